/*
 * Table-driven checks of the money arithmetic behind statements and receipts. Each row of five
 * charges and a tax rate goes through DocumentTotals::of, and its four figures are compared in
 * cents. A total due and a payment go through balanceAfter and balanceRemainsFlag. The rows pin
 * down which charges are taxed, how tax rounds to a cent, and when a balance counts as remaining.
 */
#include "datastore/documenttotals.h"

#include <QTest>

using namespace tolvane;

using Cents = QList<qint64>;

class tst_DocumentTotals : public QObject
{
    Q_OBJECT
private slots:
    void totals_data();
    void totals();
    void balanceAfterPayment_data();
    void balanceAfterPayment();
};

namespace
{

Money money(qint64 cents)
{
    return Money::fromCents(cents);
}

} // namespace

// Charges in cents: admin fee, rental fee, accessories, late fee, past due.
// Expected in cents: sub total, taxable base, tax, total due.
void tst_DocumentTotals::totals_data()
{
    QTest::addColumn<Cents>("charges");
    QTest::addColumn<double>("rate");
    QTest::addColumn<Cents>("expected");

    // Past due 2000 counts in the sub total 7500 but not in the taxable base 5500 (0 + 5000 + 0 +
    // 500). Tax is 5500 × 0.05 = 275, and total due is 7500 + 275 = 7775.
    QTest::newRow("private statement: past due untaxed")
        << Cents{0, 5000, 0, 500, 2000} << 0.05 << Cents{7500, 5500, 275, 7775};
    QTest::newRow("private statement: tax 5.56875 shows and adds as 5.57")
        << Cents{1000, 4500, 1250, 0, 3000} << 0.0825 << Cents{9750, 6750, 557, 10307};
    QTest::newRow("commercial statement")
        << Cents{1000, 10000, 500, 1000, 5000} << 0.05 << Cents{17500, 12500, 625, 18125};
    QTest::newRow("private receipt")
        << Cents{1000, 5000, 0, 500, 2000} << 0.05 << Cents{8500, 6500, 325, 8825};
    QTest::newRow("commercial receipt: balance due as past due")
        << Cents{1000, 10000, 0, 0, 5000} << 0.05 << Cents{16000, 11000, 550, 16550};
    QTest::newRow("new account: three charges, all taxed")
        << Cents{1000, 4500, 0, 0, 0} << 0.07 << Cents{5500, 5500, 385, 5885};
    QTest::newRow("rate 0: no tax")
        << Cents{1000, 4500, 0, 0, 300} << 0.0 << Cents{5800, 5500, 0, 5800};
    // A negative rate gives a tax of 0, not 5500 × -0.05 = -275.
    QTest::newRow("negative rate: no tax")
        << Cents{1000, 4500, 0, 0, 0} << -0.05 << Cents{5500, 5500, 0, 5500};
    // 3000 × 0.0525 = 157.5 cents goes up to 158, and the -157.5 of the negative row goes to -158,
    // so an exact half rounds away from zero.
    QTest::newRow("half cent rounds up")
        << Cents{0, 3000, 0, 0, 0} << 0.0525 << Cents{3000, 3000, 158, 3158};
    // 4999 × 0.0001 = 0.4999 cents rounds to 0, while the next row's 5000 × 0.0001 = 0.5 rounds to
    // 1.
    QTest::newRow("just under half a cent rounds down")
        << Cents{0, 4999, 0, 0, 0} << 0.0001 << Cents{4999, 4999, 0, 4999};
    QTest::newRow("smallest rate on half a cent rounds up")
        << Cents{0, 5000, 0, 0, 0} << 0.0001 << Cents{5000, 5000, 1, 5001};
    QTest::newRow("negative taxable rounds away from zero")
        << Cents{0, -3000, 0, 0, 0} << 0.0525 << Cents{-3000, -3000, -158, -3158};
    // The admin credit -5000 cancels the other charges, so the sub total is 0. Leaving out the
    // past due 4000 gives a base of -4000, tax -210 and total due -210.
    QTest::newRow("a credit above the charges leaves a negative base")
        << Cents{-5000, 1000, 0, 0, 4000} << 0.0525 << Cents{0, -4000, -210, -210};
    QTest::newRow("cents that drift in floating point add exactly")
        << Cents{10, 20, 30, 0, 0} << 0.1 << Cents{60, 60, 6, 66};
    // Five boxes of 99,999,999,999 sum to 499,999,999,995. The tax 399,999,999,996 × 0.0825 ≈
    // 32,999,999,999.67 rounds to 33,000,000,000, and none of these figures fits in 32 bits.
    QTest::newRow("largest amounts in every box")
        << Cents{99'999'999'999, 99'999'999'999, 99'999'999'999, 99'999'999'999, 99'999'999'999}
        << 0.0825 << Cents{499'999'999'995, 399'999'999'996, 33'000'000'000, 532'999'999'995};
}

void tst_DocumentTotals::totals()
{
    QFETCH(Cents, charges);
    QFETCH(double, rate);
    QFETCH(Cents, expected);

    // Fills DocumentCharges in the column order given above totals_data, admin fee first and past
    // due last.
    const DocumentCharges c{money(charges[0]), money(charges[1]), money(charges[2]),
                            money(charges[3]), money(charges[4])};
    const DocumentTotals t = DocumentTotals::of(c, rate);
    QCOMPARE(qint64(t.subTotal.cents()), expected[0]);
    QCOMPARE(qint64(t.taxableBase.cents()), expected[1]);
    QCOMPARE(qint64(t.tax.cents()), expected[2]);
    QCOMPARE(qint64(t.totalDue.cents()), expected[3]);
}

void tst_DocumentTotals::balanceAfterPayment_data()
{
    QTest::addColumn<qint64>("totalDue");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<QString>("remains");

    // Balance is total due minus paid, e.g. 8825 - 10000 = -1175. The flag reads YES only while
    // the balance is above zero.
    QTest::newRow("private receipt overpaid")
        << qint64(8825) << qint64(10000) << qint64(-1175) << "NO";
    QTest::newRow("private receipt paid exactly")
        << qint64(8825) << qint64(8825) << qint64(0) << "NO";
    QTest::newRow("private receipt paid in part")
        << qint64(8825) << qint64(5000) << qint64(3825) << "YES";
    QTest::newRow("commercial receipt paid in part")
        << qint64(16550) << qint64(10000) << qint64(6550) << "YES";
    QTest::newRow("commercial receipt paid exactly")
        << qint64(16550) << qint64(16550) << qint64(0) << "NO";
    QTest::newRow("commercial receipt overpaid")
        << qint64(16550) << qint64(20000) << qint64(-3450) << "NO";
    QTest::newRow("one cent left") << qint64(8825) << qint64(8824) << qint64(1) << "YES";
    // 1000 - (-500) = 1500: a negative payment is subtracted like any other, so it raises the
    // balance.
    QTest::newRow("negative payment adds to the balance")
        << qint64(1000) << qint64(-500) << qint64(1500) << "YES";
}

void tst_DocumentTotals::balanceAfterPayment()
{
    QFETCH(qint64, totalDue);
    QFETCH(qint64, paid);
    QFETCH(qint64, balance);
    QFETCH(QString, remains);

    // Only totalDue is set, so balanceAfter is checked apart from the charges that would produce
    // the total.
    DocumentTotals t;
    t.totalDue = money(totalDue);
    const Money left = t.balanceAfter(money(paid));
    QCOMPARE(qint64(left.cents()), balance);
    QCOMPARE(balanceRemainsFlag(left), remains);
}

QTEST_GUILESS_MAIN(tst_DocumentTotals)
#include "tst_documenttotals.moc"
