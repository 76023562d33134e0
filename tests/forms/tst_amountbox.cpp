/*
 * Tests reading a money amount from a line edit described by an AmountBox, in its two forms.
 * amountCheck reports a failure as a value and shows nothing. readAmount shows a critical box and
 * puts the focus on the box with all its text selected. Each row gives the text, the three
 * optional custom messages and the expected cents or message, and the default messages are built
 * from the field name "Rate".
 */
#include "forms/amountbox.h"

#include "platform/msgbox.h"
#include "support/shownwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

class tst_AmountBox : public QObject
{
    Q_OBJECT

private slots:
    void init() { MsgBoxScript::install(); }
    void cleanup() { MsgBoxScript::uninstall(); }

    void readAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notANumber");
        QTest::addColumn<QString>("tooLarge");
        QTest::addColumn<QString>("whenEmpty");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("message");

        // A custom notANumber message replaces only the default letters message.
        const QString own = u"The Rental Fee field contains invalid characters! "
                            u"This field must contain numbers. "_s;
        const QString paid = u"Enter the Amount Paid! "_s;
        const QString none;
        QTest::newRow("empty counts 0")
            << none << none << none << none << true << qint64(0) << none;
        QTest::newRow("blanks count 0")
            << u"  "_s << none << none << none << true << qint64(0) << none;
        QTest::newRow("an amount")
            << u"12.5"_s << none << none << none << true << qint64(1250) << none;
        // A minus sign is not refused: "-3" reads as -300 cents.
        QTest::newRow("negative stands")
            << u"-3"_s << none << none << none << true << qint64(-300) << none;
        QTest::newRow("letters refused") << u"12a"_s << none << none << none << false << qint64(0)
                                         << u"Rate is not a number! "_s;
        QTest::newRow("too large refused") << u"99999999999999"_s << none << none << none << false
                                           << qint64(0) << u"Rate is too large! "_s;
        QTest::newRow("the window's own message")
            << u"abc"_s << own << none << none << false << qint64(0) << own;
        // A custom letters message does not apply to the too-large case, which keeps its default
        // text.
        QTest::newRow("own message for letters leaves too large as it is")
            << u"99999999999999"_s << own << none << none << false << qint64(0)
            << u"Rate is too large! "_s;
        QTest::newRow("own message for too large")
            << u"99999999999999"_s << own << paid << none << false << qint64(0) << paid;
        // With whenEmpty set, blanks are refused instead of counting 0, and whenEmpty becomes the
        // message.
        QTest::newRow("an empty box refused")
            << u" "_s << none << none << paid << false << qint64(0) << paid;
        QTest::newRow("an amount where empty is refused")
            << u"4"_s << none << none << paid << true << qint64(400) << none;
    }

    void readAmount()
    {
        QFETCH(QString, text);
        QFETCH(QString, notANumber);
        QFETCH(QString, tooLarge);
        QFETCH(QString, whenEmpty);
        QFETCH(bool, read);
        QFETCH(qint64, cents);
        QFETCH(QString, message);

        Window window;
        auto *other = window.add(new QLineEdit);
        auto *box = window.add(new QLineEdit(text));
        QVERIFY(window.show());
        // Focus starts on the other box, so that a refusal can be seen moving it to the amount
        // box.
        other->setFocus();
        const AmountBox amountBox{.box = box,
                                  .fieldName = u"Rate"_s,
                                  .notANumber = notANumber,
                                  .tooLarge = tooLarge,
                                  .whenEmpty = whenEmpty};

        // The check form says the same as the box read, and shows nothing.
        Money checked = Money::fromCents(-1);
        // amountCheck returns a check that runs only when it is called. The -1 cents set before it
        // shows that a failed check leaves the output untouched.
        const std::optional<CheckFailure> failure = amountCheck(amountBox, &checked)();
        QCOMPARE(!failure, read);
        QCOMPARE(failure ? failure->message : QString(), message);
        QCOMPARE(checked.cents(), read ? cents : qint64(-1));
        QVERIFY(MsgBoxScript::takeRecords().isEmpty());
        // The check form moves no focus; only readAmount does that.
        QCOMPARE(QApplication::focusWidget(), other);

        const std::optional<Money> amount = tolvane::readAmount(amountBox);

        QCOMPARE(amount.has_value(), read);
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        if (read) {
            QCOMPARE(amount->cents(), cents);
            QVERIFY(boxes.isEmpty());
            QCOMPARE(QApplication::focusWidget(), other);
            return;
        }
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, message);
        QCOMPARE(boxes[0].icon(), int(vbCritical));
        // On a refusal the box takes the focus with its whole text selected, ready to be typed
        // over.
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), text);
    }
};

QTEST_MAIN(tst_AmountBox)
#include "tst_amountbox.moc"
