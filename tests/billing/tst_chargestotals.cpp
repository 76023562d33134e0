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

namespace
{

const std::array<QString, ChargeBoxCount> Names = {
    QStringLiteral("Admin Fee"), QStringLiteral("Rental Fee"), QStringLiteral("Accessories"),
    QStringLiteral("Late Fee"), QStringLiteral("Past Due")};

/** Five boxes and three labels in a shown window, as a billing window holds them. */
struct Panel {
    QWidget window;
    std::array<QLineEdit *, ChargeBoxCount> boxes{};
    std::array<QLabel *, 3> labels{};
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
        const QString p = QStringLiteral("###0.#0");
        charges = std::make_unique<ChargesTotals>(boxes, Names, labels,
                                                  TotalPatterns{p, p, QStringLiteral("####0.#0")});
    }
    void type(const QStringList &texts)
    {
        for (int i = 0; i < ChargeBoxCount; ++i)
            boxes[i]->setText(texts.value(i));
    }
    QStringList shown() const
    {
        return {labels[0]->text(), labels[1]->text(), labels[2]->text()};
    }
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
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_ChargesTotals::init()
{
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
    QTest::addColumn<QString>("flag");

    QTest::newRow("past due is not taxed; empty boxes count 0 and show 0.00")
        << 0.05 << QStringList{"", "50", "", "5", "20"} << QStringList{"0.00", "50", "0.00", "5", "20"}
        << QStringList{"75.00", "2.75", "77.75"} << "" << "" << "";
    QTest::newRow("tax rounded to the cent, total the sum of the rounded parts")
        << 0.0825 << QStringList{"10", "45", "12.50", "", "30"}
        << QStringList{"10", "45", "12.50", "0.00", "30"} << QStringList{"97.50", "5.57", "103.07"}
        << "" << "" << "";
    QTest::newRow("commercial statement")
        << 0.05 << QStringList{"10", "100", "5", "10", "50"}
        << QStringList{"10", "100", "5", "10", "50"} << QStringList{"175.00", "6.25", "181.25"}
        << "" << "" << "";
    QTest::newRow("half a cent of tax rounds up")
        << 0.0525 << QStringList{"", "30.00", "", "", ""}
        << QStringList{"0.00", "30.00", "0.00", "0.00", "0.00"}
        << QStringList{"30.00", "1.58", "31.58"} << "" << "" << "";
    QTest::newRow("half a cent of a credit rounds away from zero")
        << 0.0525 << QStringList{"", "-30.00", "", "", ""}
        << QStringList{"0.00", "-30.00", "0.00", "0.00", "0.00"}
        << QStringList{"-30.00", "-1.58", "-31.58"} << "" << "" << "";
    QTest::newRow("rate 0 gives no tax") << 0.0 << QStringList{"10", "45", "", "", "30"}
                                         << QStringList{"10", "45", "0.00", "0.00", "30"}
                                         << QStringList{"85.00", "0.00", "85.00"} << "" << ""
                                         << "";
    QTest::newRow("a negative rate gives no tax")
        << -0.05 << QStringList{"10", "45", "", "", ""}
        << QStringList{"10", "45", "0.00", "0.00", "0.00"} << QStringList{"55.00", "0.00", "55.00"}
        << "" << "" << "";
    QTest::newRow("a fee with group separators from the list")
        << 0.05 << QStringList{"", "1,250.00", "", "", ""}
        << QStringList{"0.00", "1,250.00", "0.00", "0.00", "0.00"}
        << QStringList{"1250.00", "62.50", "1312.50"} << "" << "" << "";
    QTest::newRow("large amounts stay exact")
        << 0.0725 << QStringList{"", "99999999.99", "", "", "0.01"}
        << QStringList{"0.00", "99999999.99", "0.00", "0.00", "0.01"}
        << QStringList{"100000000.00", "7250000.00", "107250000.00"} << "" << "" << "";
    QTest::newRow("blanks around an amount") << 0.0 << QStringList{" 12.5 ", "", "", "", ""}
                                             << QStringList{" 12.5 ", "0.00", "0.00", "0.00", "0.00"}
                                             << QStringList{"12.50", "0.00", "12.50"} << "" << ""
                                             << "";

    const QStringList privateTyped{"10", "50", "", "5", "20"};
    const QStringList privateAfter{"10", "50", "0.00", "5", "20"};
    const QStringList privateShown{"85.00", "3.25", "88.25"};
    QTest::newRow("private receipt: paid more than due") << 0.05 << privateTyped << privateAfter
                                                         << privateShown << "100" << "-11.75"
                                                         << "NO";
    QTest::newRow("private receipt: paid in full")
        << 0.05 << privateTyped << privateAfter << privateShown << "88.25" << "0.00" << "NO";
    QTest::newRow("private receipt: a balance remains")
        << 0.05 << privateTyped << privateAfter << privateShown << "50" << "38.25" << "YES";

    const QStringList coTyped{"10.00", "100.00", "0.00", "", "50.00"};
    const QStringList coAfter{"10.00", "100.00", "0.00", "0.00", "50.00"};
    const QStringList coShown{"160.00", "5.50", "165.50"};
    QTest::newRow("commercial receipt: a balance remains")
        << 0.05 << coTyped << coAfter << coShown << "100" << "65.50" << "YES";
    QTest::newRow("commercial receipt: paid in full")
        << 0.05 << coTyped << coAfter << coShown << "165.50" << "0.00" << "NO";
    QTest::newRow("commercial receipt: paid more than due")
        << 0.05 << coTyped << coAfter << coShown << "200" << "-34.50" << "NO";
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
    QCOMPARE(figures->totals.taxableBase, figures->totals.subTotal - figures->charges.pastDue);

    if (!paid.isEmpty()) {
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

    QTest::newRow("letters in the admin fee") << 0 << "abc" << "Admin Fee is not a number! ";
    QTest::newRow("digits then letters in the late fee") << 3 << "12x" << "Late Fee is not a number! ";
    QTest::newRow("too large for an amount") << 4 << "9999999999" << "Past Due is too large! ";
}

void tst_ChargesTotals::notAnAmountIsRefused()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, message);

    Panel panel;
    panel.window.show();
    panel.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&panel.window));
    panel.type({"10", "20", "", "", ""});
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
    QCOMPARE(QApplication::focusWidget(), panel.boxes[box]);
    QCOMPARE(panel.boxes[box]->selectedText(), text);
    // Nothing counts the box as 0: no totals are shown, no empty box is filled.
    QCOMPARE(panel.shown(), (QStringList{"", "", ""}));
    QCOMPARE(panel.boxes[box]->text(), text);
    QCOMPARE(panel.boxes[2]->text(), QString());
}

void tst_ChargesTotals::amountArrayHoldsWhatIsShown()
{
    Panel panel;
    panel.type({"10", "45", "12.50", "", "30"});
    const std::optional<DocumentFigures> figures = panel.charges->compute(0.0825);
    QVERIFY(figures);
    const auto c = [](qint64 cents) { return Money::fromCents(cents); };
    QCOMPARE(documentAmounts(*figures, 10),
             (AmountArray{c(1000), c(4500), c(1250), c(0), c(3000), c(9750), c(6750), c(557),
                          c(10307), c(0)}));
    QCOMPARE(documentAmounts(*figures, 9).size(), 9);
}

QTEST_MAIN(tst_ChargesTotals)
#include "tst_chargestotals.moc"
