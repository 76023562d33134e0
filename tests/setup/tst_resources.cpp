/*
 * Checks the resource files in the build folder: the compiled help file, the icon, splash and
 * background pictures, an image built into the program, and two rich-text files. helpPage opens
 * the help file with chmlib, resolves one page by its path and reads its bytes, and the tests look
 * for a title or a page name in them. The RTF files are read through readRtf into a QTextDocument,
 * whose plain text must hold a phrase and no leftover markup.
 */
#include "datastore/installation.h"
#include "platform/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSvgRenderer>
#include <QTest>
#include <QTextDocument>

#include <chm_lib.h>

using namespace tolvane;

namespace
{

QString built(const QString &relative)
{
    // Every resource is looked up under TOLVANE_BUILD_BIN, where the build places it.
    return QDir(qEnvironmentVariable("TOLVANE_BUILD_BIN")).filePath(relative);
}

QByteArray helpPage(const QString &page)
{
    // Returns an empty array when the file cannot be opened or the page is not found; the test
    // reports either as a missing page.
    chmFile *file = chm_open(QFile::encodeName(built(InstallPath::HelpFile)).constData());
    if (!file)
        return {};
    QByteArray text;
    chmUnitInfo info{};
    // Paths inside the help file start at its root, so "index.htm" is looked up as "/index.htm".
    const QByteArray name = "/" + page.toUtf8();
    if (chm_resolve_object(file, name.constData(), &info) == CHM_RESOLVE_SUCCESS) {
        // The buffer is sized to the page's length, then cut to the bytes actually retrieved; a
        // negative count leaves it empty.
        text.resize(qsizetype(info.length));
        const LONGINT64 got = chm_retrieve_object(
            file, &info, reinterpret_cast<unsigned char *>(text.data()), 0, LONGINT64(info.length));
        text.resize(qsizetype(qMax<LONGINT64>(got, 0)));
    }
    // Reached whether or not the page was found, so the file is closed on both paths once it has
    // been opened.
    chm_close(file);
    return text;
}

} // namespace

class tst_Resources : public QObject
{
    Q_OBJECT
private slots:
    void helpFileHoldsTheTopics_data();
    void helpFileHoldsTheTopics();
    void picturesLoad();
    void richTextsRead_data();
    void richTextsRead();
};

void tst_Resources::helpFileHoldsTheTopics_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("start page") << "index.htm" << QByteArray("<title>Tolvane Help</title>");
    QTest::newRow("profile") << "business profile and configuration.htm"
                             << QByteArray("<title>Business profile and configuration</title>");
    QTest::newRow("units") << "adding units.htm" << QByteArray("<title>Adding units</title>");
    QTest::newRow("utilities") << "utilities.htm" << QByteArray("<title>Utilities</title>");
    QTest::newRow("payments") << "credit cards.htm"
                              << QByteArray("<title>Receipts and payments</title>");
    QTest::newRow("backup") << "restoring the backup.htm"
                            << QByteArray("<title>Restoring the backup copy</title>");
    // The contents file is checked for a link to a topic page instead of a title.
    QTest::newRow("contents") << "tolvane.hhc" << QByteArray("restoring the backup.htm");
}

void tst_Resources::helpFileHoldsTheTopics()
{
    QFETCH(QString, page);
    QFETCH(QByteArray, title);
    const QByteArray text = helpPage(page);
    QVERIFY2(!text.isEmpty(), qPrintable(page));
    QVERIFY(text.contains(title));
}

void tst_Resources::picturesLoad()
{
    QImageReader icon(built(InstallPath::Icon));
    QVERIFY(icon.canRead());
    QList<int> sizes;
    // A do-while reads the first image before any jump and then records the width of every further
    // image in the icon file.
    do {
        sizes << icon.read().width();
    } while (icon.jumpToNextImage());
    // 16, 32 and 48 must each be present; other sizes in the file are allowed.
    for (int size : {16, 32, 48})
        QVERIFY2(sizes.contains(size), qPrintable(QString::number(size)));

    const QImage splash(built(InstallPath::Splash));
    QCOMPARE(splash.size(), QSize(320, 200));
    QVERIFY(QSvgRenderer(built(InstallPath::Background)).isValid());
    // The ":/" path reads from Qt resources built into the binary, not from the build folder.
    QVERIFY(!QImage(QStringLiteral(":/tolvane/corvel.png")).isNull());
}

void tst_Resources::richTextsRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("about") << InstallPath::AboutText << "Corvel Software";
    QTest::newRow("tax rate") << InstallPath::TaxText << "decimal fraction";
}

void tst_Resources::richTextsRead()
{
    QFETCH(QString, file);
    QFETCH(QString, phrase);
    QFile f(built(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTextDocument document;
    QVERIFY(readRtf(f.readAll(), &document));
    const QString text = document.toPlainText();
    QVERIFY2(text.contains(phrase), qPrintable(text));
    // A backslash or brace in the plain text would mean RTF control words or groups were passed
    // through as text.
    QVERIFY(!text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char('{')));
}

QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
