/*
 * Tests Money in three ways: parsing text into cents with a status, formatting cents through a
 * number pattern, and multiplying by a tax rate with rounding. Each `*_data` slot builds rows that
 * its matching slot fetches with QFETCH. For parse rows, the cents column is compared only when
 * the parse reports ok(), so failing rows carry 0 as filler.
 */
#include "datastore/money.h"
#include "platform/numberformat.h"

#include <QTest>

using namespace tolvane;

class tst_Money : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void format_data();
    void format();
    void taxRoundsHalfAwayFromZero();
};

void tst_Money::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("cents");
    // Text of blanks only is expected to give the Empty status rather than TypeMismatch.
    QTest::newRow("empty") << "  " << int(Money::ParseStatus::Empty) << qint64(0);
    QTest::newRow("whole") << "45" << int(Money::ParseStatus::Ok) << qint64(4500);
    QTest::newRow("grouped") << "1,234.5" << int(Money::ParseStatus::Ok) << qint64(123450);
    // A third decimal rounds the cent: 0.125 is 12.5 cents, which becomes 13.
    QTest::newRow("rounds third decimal") << "0.125" << int(Money::ParseStatus::Ok) << qint64(13);
    QTest::newRow("negative") << "-3.10" << int(Money::ParseStatus::Ok) << qint64(-310);
    QTest::newRow("letters") << "12a" << int(Money::ParseStatus::TypeMismatch) << qint64(0);
    QTest::newRow("percent") << "5%" << int(Money::ParseStatus::TypeMismatch) << qint64(0);
    // Both an exponent form and an eleven-digit whole number are expected to report Overflow, not
    // TypeMismatch.
    QTest::newRow("huge") << "1e39" << int(Money::ParseStatus::Overflow) << qint64(0);
    QTest::newRow("too many digits")
        << "10000000000" << int(Money::ParseStatus::Overflow) << qint64(0);
}

void tst_Money::parse()
{
    QFETCH(QString, text);
    QFETCH(int, status);
    QFETCH(qint64, cents);
    // The C locale makes ',' the group separator and '.' the decimal point, whatever locale the
    // test machine uses.
    const auto r = Money::parse(text, QLocale::c());
    QCOMPARE(int(r.status), status);
    if (r.ok())
        QCOMPARE(qint64(r.value.cents()), cents);
}

void tst_Money::format_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    // Here the '#' placeholders after the point still give two decimals for a whole amount: 4500
    // cents prints as 45.00.
    QTest::newRow("whole amount keeps two decimals") << qint64(4500) << "###0.#0"
                                                     << "45.00";
    QTest::newRow("grouped") << qint64(123456789) << "##,##0.#0"
                             << "1,234,567.89";
    QTest::newRow("dollar") << qint64(157) << "$#,##0.00"
                            << "$1.57";
    // A ';' in the pattern gives negatives their own form, so -250 prints as (2.50) with no minus
    // sign. Without it, as in the next row, the same amount prints as -2.50.
    QTest::newRow("parenthesised negative") << qint64(-250) << "0.00;(0.00)"
                                            << "(2.50)";
    QTest::newRow("plain negative") << qint64(-250) << "0.00"
                                    << "-2.50";
    QTest::newRow("zero") << qint64(0) << "###0.#0"
                          << "0.00";
}

void tst_Money::format()
{
    QFETCH(qint64, cents);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(formatAmount(Money::fromCents(cents), pattern, QLocale::c()), expected);
}

void tst_Money::taxRoundsHalfAwayFromZero()
{
    // 5.25 % of 30.00 is 1.575: the statement shows 1.58 and totals 31.58.
    const Money base = Money::fromCents(3000);
    // 3000 cents times 0.0525 is 157.5 cents, which rounds to 158. The negative case below gives
    // -157.5, which rounds to -158, away from zero.
    const Money tax = base.times(0.0525);
    QCOMPARE(tax.cents(), 158);
    QCOMPARE((base + tax).cents(), 3158);
    QCOMPARE(Money::fromCents(-3000).times(0.0525).cents(), -158);
}

QTEST_GUILESS_MAIN(tst_Money)
#include "tst_money.moc"
