// The totals of the statement and receipt windows: sub total, tax on all but
// the past due, total due and the balance after a payment, in exact cents.

#include "billing/chargestotals.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace tolvane;
using namespace Qt::StringLiterals;

namespace
{

// Box labels in box order (0 admin fee through 4 past due); the refusal messages quote them, as in
// "Late Fee is not a number! " for box 3.
const std::array<QString, ChargeBoxCount> Names = {
    QStringLiteral("Admin Fee"), QStringLiteral("Rental Fee"), QStringLiteral("Accessories"),
    QStringLiteral("Late Fee"), QStringLiteral("Past Due")};

/** Five boxes and three labels in a shown window, as a billing window holds them. */
struct Panel {
    QWidget window;
    std::array<QLineEdit *, ChargeBoxCount> boxes{};
    std::array<QLabel *, 3> labels{};
    // Declared after the window, so it is destroyed first, while the boxes and labels it points to
    // still exist.
    std::unique_ptr<ChargesTotals> charges;

    Panel()
    {
        auto *layout = new QVBoxLayout(&window);
        for (auto &box : boxes) {
            box = new QLineEdit(&window);
            layout->addWidget(box);
        }
        for (auto &label : labels) {
            label = new QLabel(&window);
            layout->addWidget(label);
        }
        // Sub total and tax share the narrower pattern; the third label, total due, gets the wider
        // one.
        const QString p = QStringLiteral("###0.#0");
        charges = std::make_unique<ChargesTotals>(boxes, Names, labels,
                                                  TotalPatterns{p, p, QStringLiteral("####0.#0")});
    }
    // Missing entries become empty strings through value(i), so a short list clears the remaining
    // boxes.
    void type(const QStringList &texts)
    {
        for (int i = 0; i < ChargeBoxCount; ++i)
            boxes[i]->setText(texts.value(i));
    }
    // Label order is sub total, tax, total due.
    QStringList shown() const { return {labels[0]->text(), labels[1]->text(), labels[2]->text()}; }
    QStringList boxTexts() const
    {
        QStringList t;
        for (QLineEdit *box : boxes)
            t.append(box->text());
        return t;
    }
};

} // namespace

class tst_ChargesTotals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void totals_data();
    void totals();
    void notAnAmountIsRefused_data();
    void notAnAmountIsRefused();
    void amountArrayHoldsWhatIsShown();
};

void tst_ChargesTotals::initTestCase()
{
    // A fixed English locale makes the decimal point and group separator match the expected
    // strings, such as "1,250.00".
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_ChargesTotals::init()
{
    // Message boxes are recorded instead of shown for each test function and removed in cleanup,
    // so records never carry over between tests.
    MsgBoxScript::install();
}

void tst_ChargesTotals::cleanup()
{
    MsgBoxScript::uninstall();
}

void tst_ChargesTotals::totals_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("boxesAfter");
    QTest::addColumn<QStringList>("shown"); // sub total, tax, total due
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("balance");
    // An empty paid column skips the receipt check; flag is the balance-remains text.
    QTest::addColumn<QString>("flag");

    // Taxable is 50 + 5 = 55, with past due 20 left out and the empty boxes counted as 0; tax 55 ×
    // 0.05 = 2.75, sub total 75.00, total 77.75. The empty boxes are rewritten as 0.00 and the
    // typed ones keep their text.
    QTest::newRow("past due is not taxed; empty boxes count 0 and show 0.00")
        << 0.05 << QStringList{u""_s, u"50"_s, u""_s, u"5"_s, u"20"_s}
        << QStringList{u"0.00"_s, u"50"_s, u"0.00"_s, u"5"_s, u"20"_s}
        << QStringList{u"75.00"_s, u"2.75"_s, u"77.75"_s} << u""_s << u""_s << u""_s;
    // Taxable 10 + 45 + 12.50 = 67.50; tax 67.50 × 0.0825 = 5.56875, rounded to 5.57; total 97.50
    // + 5.57 = 103.07.
    QTest::newRow("tax rounded to the cent, total the sum of the rounded parts")
        << 0.0825 << QStringList{u"10"_s, u"45"_s, u"12.50"_s, u""_s, u"30"_s}
        << QStringList{u"10"_s, u"45"_s, u"12.50"_s, u"0.00"_s, u"30"_s}
        << QStringList{u"97.50"_s, u"5.57"_s, u"103.07"_s} << u""_s << u""_s << u""_s;
    QTest::newRow("commercial statement")
        << 0.05 << QStringList{u"10"_s, u"100"_s, u"5"_s, u"10"_s, u"50"_s}
        << QStringList{u"10"_s, u"100"_s, u"5"_s, u"10"_s, u"50"_s}
        << QStringList{u"175.00"_s, u"6.25"_s, u"181.25"_s} << u""_s << u""_s << u""_s;
    // 30.00 × 0.0525 = 1.575, which must come out as 1.58, exact to the half cent.
    QTest::newRow("half a cent of tax rounds up")
        << 0.0525 << QStringList{u""_s, u"30.00"_s, u""_s, u""_s, u""_s}
        << QStringList{u"0.00"_s, u"30.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}
        << QStringList{u"30.00"_s, u"1.58"_s, u"31.58"_s} << u""_s << u""_s << u""_s;
    // −1.575 becomes −1.58, symmetric with the positive case.
    QTest::newRow("half a cent of a credit rounds away from zero")
        << 0.0525 << QStringList{u""_s, u"-30.00"_s, u""_s, u""_s, u""_s}
        << QStringList{u"0.00"_s, u"-30.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}
        << QStringList{u"-30.00"_s, u"-1.58"_s, u"-31.58"_s} << u""_s << u""_s << u""_s;
    QTest::newRow("rate 0 gives no tax")
        << 0.0 << QStringList{u"10"_s, u"45"_s, u""_s, u""_s, u"30"_s}
        << QStringList{u"10"_s, u"45"_s, u"0.00"_s, u"0.00"_s, u"30"_s}
        << QStringList{u"85.00"_s, u"0.00"_s, u"85.00"_s} << u""_s << u""_s << u""_s;
    // A negative rate is treated like 0 rather than producing a credit.
    QTest::newRow("a negative rate gives no tax")
        << -0.05 << QStringList{u"10"_s, u"45"_s, u""_s, u""_s, u""_s}
        << QStringList{u"10"_s, u"45"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}
        << QStringList{u"55.00"_s, u"0.00"_s, u"55.00"_s} << u""_s << u""_s << u""_s;
    // The grouped text is read as 1250.00 and left in the box as typed; the labels show no
    // separator because their patterns have none.
    QTest::newRow("a fee with group separators from the list")
        << 0.05 << QStringList{u""_s, u"1,250.00"_s, u""_s, u""_s, u""_s}
        << QStringList{u"0.00"_s, u"1,250.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}
        << QStringList{u"1250.00"_s, u"62.50"_s, u"1312.50"_s} << u""_s << u""_s << u""_s;
    // 99999999.99 + 0.01 = 100000000.00; tax on 99999999.99 at 0.0725 is 7249999.999275, which
    // rounds to 7250000.00; total 107250000.00, with no drift from binary fractions.
    QTest::newRow("large amounts stay exact")
        << 0.0725 << QStringList{u""_s, u"99999999.99"_s, u""_s, u""_s, u"0.01"_s}
        << QStringList{u"0.00"_s, u"99999999.99"_s, u"0.00"_s, u"0.00"_s, u"0.01"_s}
        << QStringList{u"100000000.00"_s, u"7250000.00"_s, u"107250000.00"_s} << u""_s << u""_s
        << u""_s;
    // The blanks are ignored when reading but kept in the box.
    QTest::newRow("blanks around an amount")
        << 0.0 << QStringList{u" 12.5 "_s, u""_s, u""_s, u""_s, u""_s}
        << QStringList{u" 12.5 "_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}
        << QStringList{u"12.50"_s, u"0.00"_s, u"12.50"_s} << u""_s << u""_s << u""_s;

    // Shared private figures: taxable 10 + 50 + 5 = 65, tax 3.25, total 88.25. Paid 100 leaves
    // −11.75 (NO), paid 88.25 leaves 0.00 (NO), and paid 50 leaves 38.25 (YES).
    const QStringList privateTyped{u"10"_s, u"50"_s, u""_s, u"5"_s, u"20"_s};
    const QStringList privateAfter{u"10"_s, u"50"_s, u"0.00"_s, u"5"_s, u"20"_s};
    const QStringList privateShown{u"85.00"_s, u"3.25"_s, u"88.25"_s};
    QTest::newRow("private receipt: paid more than due")
        << 0.05 << privateTyped << privateAfter << privateShown << u"100"_s << u"-11.75"_s
        << u"NO"_s;
    QTest::newRow("private receipt: paid in full")
        << 0.05 << privateTyped << privateAfter << privateShown << u"88.25"_s << u"0.00"_s
        << u"NO"_s;
    QTest::newRow("private receipt: a balance remains")
        << 0.05 << privateTyped << privateAfter << privateShown << u"50"_s << u"38.25"_s
        << u"YES"_s;

    // Taxable 10 + 100 + 0 + 0 = 110, tax 5.50, sub total 160.00, total 165.50; the typed "0.00"
    // in box 2 stays as it is.
    const QStringList coTyped{u"10.00"_s, u"100.00"_s, u"0.00"_s, u""_s, u"50.00"_s};
    const QStringList coAfter{u"10.00"_s, u"100.00"_s, u"0.00"_s, u"0.00"_s, u"50.00"_s};
    const QStringList coShown{u"160.00"_s, u"5.50"_s, u"165.50"_s};
    QTest::newRow("commercial receipt: a balance remains")
        << 0.05 << coTyped << coAfter << coShown << u"100"_s << u"65.50"_s << u"YES"_s;
    QTest::newRow("commercial receipt: paid in full")
        << 0.05 << coTyped << coAfter << coShown << u"165.50"_s << u"0.00"_s << u"NO"_s;
    QTest::newRow("commercial receipt: paid more than due")
        << 0.05 << coTyped << coAfter << coShown << u"200"_s << u"-34.50"_s << u"NO"_s;
}

void tst_ChargesTotals::totals()
{
    QFETCH(double, rate);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, boxesAfter);
    QFETCH(QStringList, shown);
    QFETCH(QString, paid);
    QFETCH(QString, balance);
    QFETCH(QString, flag);

    Panel panel;
    panel.type(typed);
    // compute reads the boxes, fills the labels, writes 0.00 into empty boxes and returns the
    // figures; an empty optional means it refused.
    const std::optional<DocumentFigures> figures = panel.charges->compute(rate);
    QVERIFY(figures);
    QCOMPARE(panel.shown(), shown);
    QCOMPARE(panel.boxTexts(), boxesAfter);
    QVERIFY(MsgBoxScript::records().isEmpty());
    // What is shown is what the figures hold, to the cent.
    const QString p = QStringLiteral("###0.#0");
    QCOMPARE(formatAmount(figures->totals.subTotal, p), shown[0]);
    QCOMPARE(formatAmount(figures->totals.tax, p), shown[1]);
    QCOMPARE(formatAmount(figures->totals.totalDue, p), shown[2]);
    // The stored taxable base is the sub total less the past due, never the full sub total.
    QCOMPARE(figures->totals.taxableBase, figures->totals.subTotal - figures->charges.pastDue);

    if (!paid.isEmpty()) {
        // The balance is total due minus payment, and the flag is YES only when it is above zero:
        // negative and zero both give NO in the rows.
        const Money after = figures->totals.balanceAfter(Money::parse(paid).value);
        QCOMPARE(formatAmount(after, QStringLiteral("####0.#0")), balance);
        QCOMPARE(balanceRemainsFlag(after), flag);
    }
}

void tst_ChargesTotals::notAnAmountIsRefused_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    QTest::newRow("letters in the admin fee") << 0 << u"abc"_s << u"Admin Fee is not a number! "_s;
    QTest::newRow("digits then letters in the late fee")
        << 3 << u"12x"_s << u"Late Fee is not a number! "_s;
    // Ten digits before the point exceed what an amount holds, so this box is refused for size,
    // not for format.
    QTest::newRow("too large for an amount")
        << 4 << u"9999999999"_s << u"Past Due is too large! "_s;
}

void tst_ChargesTotals::notAnAmountIsRefused()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, message);

    Panel panel;
    // The window must be shown and active for the focus check after the refusal to mean anything.
    panel.window.show();
    panel.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel.window));
    panel.type({u"10"_s, u"20"_s, u""_s, u""_s, u""_s});
    // A first good compute fills the labels and writes 0.00 into box 2; clearing box 2 afterwards
    // lets the test show that the refused compute neither fills it nor keeps the old totals.
    QVERIFY(panel.charges->compute(0.05));
    QStringList typed = panel.boxTexts();
    typed[box] = text;
    panel.type(typed);
    panel.boxes[2]->clear();

    QVERIFY(!panel.charges->compute(0.05));
    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().prompt, message);
    QCOMPARE(boxes.first().icon(), int(vbCritical));
    // Focus goes to the offending box with its whole text selected, ready to be retyped.
    QCOMPARE(QApplication::focusWidget(), panel.boxes[box]);
    QCOMPARE(panel.boxes[box]->selectedText(), text);
    // Nothing counts the box as 0: no totals are shown, no empty box is filled.
    QCOMPARE(panel.shown(), (QStringList{u""_s, u""_s, u""_s}));
    QCOMPARE(panel.boxes[box]->text(), text);
    QCOMPARE(panel.boxes[2]->text(), QString());
}

void tst_ChargesTotals::amountArrayHoldsWhatIsShown()
{
    Panel panel;
    panel.type({u"10"_s, u"45"_s, u"12.50"_s, u""_s, u"30"_s});
    const std::optional<DocumentFigures> figures = panel.charges->compute(0.0825);
    QVERIFY(figures);
    const auto c = [](qint64 cents) { return Money::fromCents(cents); };
    // The array holds the five box amounts, then sub total 97.50, taxable base 67.50, tax 5.57 and
    // total 103.07 in cents, then a zero; the second argument sets its length, so 9 gives nine
    // entries.
    QCOMPARE(documentAmounts(*figures, 10),
             (AmountArray{c(1000), c(4500), c(1250), c(0), c(3000), c(9750), c(6750), c(557),
                          c(10307), c(0)}));
    QCOMPARE(documentAmounts(*figures, 9).size(), 9);
}

QTEST_MAIN(tst_ChargesTotals)
#include "tst_chargestotals.moc"
