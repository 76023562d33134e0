#include "platform/fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QTest>

using namespace tolvane;

class tst_Fonts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void paintsTheStandIn_data();
    void paintsTheStandIn();
    void registeringTwiceAddsNothing();
};

void tst_Fonts::initTestCase()
{
    // Substitutes go into QFont's process-wide table, so registering once serves every row.
    registerFontSubstitutes();
}

void tst_Fonts::paintsTheStandIn_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("painted");

    QTest::newRow("Arial") << "Arial" << int(QFont::Normal) << "Liberation Sans";
    QTest::newRow("Arial bold") << "Arial" << int(QFont::Bold) << "Liberation Sans";
    QTest::newRow("Arial Black") << "Arial Black" << int(QFont::Black) << "DejaVu Sans";
    QTest::newRow("Verdana") << "Verdana" << int(QFont::Normal) << "DejaVu Sans";
    QTest::newRow("Times New Roman")
        << "Times New Roman" << int(QFont::Normal) << "Liberation Serif";
    QTest::newRow("Courier New") << "Courier New" << int(QFont::Normal) << "Liberation Mono";
    QTest::newRow("MS Sans Serif") << "MS Sans Serif" << int(QFont::Normal) << "Liberation Sans";
    QTest::newRow("Comic Sans MS bold") << "Comic Sans MS" << int(QFont::Bold) << "Comic Neue";
    QTest::newRow("Lucida Handwriting bold")
        << "Lucida Handwriting" << int(QFont::Bold) << "Dancing Script";
}

void tst_Fonts::paintsTheStandIn()
{
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFETCH(QString, painted);

    QFont font(family);
    font.setWeight(QFont::Weight(weight));
    // The font still names the face it asked for; reports print that name.
    QCOMPARE(font.family(), family);
    // A machine that has the face itself paints it; every other one the stand-in.
    const QString face = QFontInfo(font).family();
    QVERIFY2(face == family || face == painted, qPrintable(face));
}

void tst_Fonts::registeringTwiceAddsNothing()
{
    QList<QStringList> before;
    // Takes a snapshot of each family's substitutes in the order fontSubstitutes() lists them.
    for (const FontSubstitute &face : fontSubstitutes())
        before.append(QFont::substitutes(face.family));
    registerFontSubstitutes();
    // Compares by index, which holds only while fontSubstitutes() returns its entries in the same
    // order on every call.
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(QFont::substitutes(fontSubstitutes().at(i).family), before.at(i));
}

QTEST_MAIN(tst_Fonts)
#include "tst_fonts.moc"
