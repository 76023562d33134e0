/*
 * Tests ValueLabel, a label that sits beside a bordered caption in a grid of fixed size. Setting
 * any text leaves its size hints and both widgets' geometry unchanged. Text that does not fit is
 * shown cut with an ellipsis. The accessible name comes from the constructor, and the full text is
 * given as the accessible description and value. A final pixel comparison against a plain QLabel
 * shows that the widget paints exactly its shown text.
 */
#include "forms/valuelabel.h"

#include "forms/windowstyle.h"

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QTest>

using namespace tolvane;
using namespace Qt::StringLiterals;

class tst_ValueLabel : public QObject
{
    Q_OBJECT

private slots:
    void valueLabel_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");

        // Fifty W characters are wider than the value column of a 260-pixel window, so this text
        // is always cut.
        const QString longName = QString(50, u'W');
        const int left = Qt::AlignLeft | Qt::AlignVCenter, centre = Qt::AlignCenter,
                  right = Qt::AlignRight | Qt::AlignVCenter;
        QTest::newRow("short, left, framed") << left << true << u"Ann Lee"_s << false;
        QTest::newRow("long, left, framed") << left << true << longName << true;
        QTest::newRow("long, centred, framed") << centre << true << longName << true;
        QTest::newRow("long, right, framed") << right << true << longName << true;
        QTest::newRow("long, left, no frame") << left << false << longName << true;
        // The tags count as text: the shown text starts with "<b>" and is cut like the rest, not
        // rendered as bold.
        QTest::newRow("markup, long") << left << true << u"<b>"_s + longName + u"</b>"_s << true;
        QTest::newRow("empty") << left << true << QString() << false;
    }

    // A value label beside a caption in a window of fixed size, as the
    // account panels have them: the text never moves the caption, and what
    // does not fit is cut at its end, its whole text still heard.
    void valueLabel()
    {
        QFETCH(int, alignment);
        QFETCH(bool, framed);
        QFETCH(QString, text);
        QFETCH(bool, cut);

        QWidget window;
        auto *grid = new QGridLayout(&window);
        QLabel *caption = borderedLabel(u" Company"_s, &window);
        // The string passed here becomes the accessible name, not the shown text.
        auto *value = new ValueLabel(u" Company"_s, &window);
        if (framed)
            bordered(value);
        value->setAlignment(Qt::Alignment(alignment));
        grid->addWidget(caption, 0, 0);
        grid->addWidget(value, 0, 1);
        grid->setColumnStretch(1, 1);
        window.resize(260, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect captionPlace = caption->geometry(), valuePlace = value->geometry();
        // The hint is taken before any text is set, so the comparisons show that the text has no
        // effect on it.
        const QSize hint = value->sizeHint();

        value->setText(text);
        // Posting a layout request and flushing it lets any size change caused by the new text
        // reach the geometry before it is compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(value->sizeHint(), hint);
        QCOMPARE(value->minimumSizeHint(), hint);
        QCOMPARE(caption->geometry(), captionPlace);
        QCOMPARE(value->geometry(), valuePlace);

        const QString shown = value->shownText();
        QCOMPARE(value->text(), text);
        QCOMPARE(shown != text, cut);
        // The shown text must fit inside the label's contents, inside its frame if it has one.
        QVERIFY(value->fontMetrics().horizontalAdvance(shown) <= value->contentsRect().width());
        if (cut) {
            QVERIFY(shown.endsWith(u'…'));
            QVERIFY(shown.size() > 1);
            // The cut keeps a leading part of the text: everything but the final ellipsis must be
            // a prefix of the full text.
            QVERIFY(text.startsWith(shown.chopped(1)));
        }
        QVERIFY(value->toolTip().isEmpty());

        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(value);
        QVERIFY(heard);
        QCOMPARE(heard->text(QAccessible::Name), u" Company"_s);
        QCOMPARE(heard->text(QAccessible::Description), text);
        QCOMPARE(heard->text(QAccessible::Value), text);

        // What it paints is the shown text, as a plain label of its looks paints it.
        QLabel plain(shown);
        plain.setTextFormat(Qt::PlainText);
        plain.setFrameStyle(value->frameStyle());
        plain.setAlignment(value->alignment());
        plain.setFont(value->font());
        plain.setPalette(value->palette());
        plain.resize(value->size());
        const auto picture = [](QWidget &w) {
            return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(picture(*value), picture(plain));
    }
};

QTEST_MAIN(tst_ValueLabel)
#include "tst_valuelabel.moc"
