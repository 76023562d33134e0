/*
 * Helpers that write a fixed storage facility straight into a test database for the report tests.
 * blank and cents turn empty text and cent amounts into bind values, and addBusiness and addUnit
 * each insert one row with positional parameters. fillFacility builds the whole facility inside
 * one Database::Transaction, committed at its end. It adds the business, then 45 units with their
 * private or commercial account rows, derived from each unit number n, and then two invoices and
 * two receipts whose amounts are fixed by hand.
 */
#pragma once

// The rows the report tests print: a small facility written straight into a
// test installation's database.

#include "datastore/database.h"
#include "datastore/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tolvane::testing
{

/** An empty text that binds as '' rather than as NULL. */
inline QString blank()
{
    return QStringLiteral("");
}

// Binds a Money built from whole cents, so cents(1500) stands for 15.00 and cents(-2000) for a
// credit of 20.00.
inline QVariant cents(qint64 c)
{
    return QVariant::fromValue(Money::fromCents(c));
}

// Writes the single business row with a 5.5 % tax rate, a 15.00 late fee and 5 in LateTerms; every
// argument but the name is fixed.
inline void addBusiness(Database &db,
                        const QString &name = QStringLiteral("Harbour Point Self Storage"))
{
    db.execute(QStringLiteral("INSERT INTO tblBusiness (Business, OwnerMgr, Add1, Add2, City, "
                              "State, Zip, Phone1, Phone2, Email, WebURL, TaxRate, LateFee, "
                              "LateTerms) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {name, QStringLiteral("Marion Tate"), QStringLiteral("1200 Wharf Road"),
                QStringLiteral("Building C"), QStringLiteral("Port Ellis"), QStringLiteral("ME"),
                QStringLiteral("04101"), QStringLiteral("(207) 555-0142"),
                QStringLiteral("(207) 555-0143"), QStringLiteral("office@harbourpoint.example"),
                QStringLiteral("www.harbourpoint.example"), 0.055, cents(1500), 5});
}

// The defaults describe a vacant, unlocked, in-service unit with a blank customer; rate is in
// cents and goes through cents().
inline void addUnit(Database &db, const QString &id, const QString &number, const QString &size,
                    qint64 rate, const QString &vacant = QStringLiteral("YES"),
                    const QString &locked = QStringLiteral("NO"),
                    const QString &inService = QStringLiteral("YES"),
                    const QString &customer = blank())
{
    db.execute(QStringLiteral("INSERT INTO tblUnit (UnitID, UnitNo, UnitSize, Rate, Vacant, "
                              "Locked, InService, Customer) VALUES (?,?,?,?,?,?,?,?)"),
               {id, number, size, cents(rate), vacant, locked, inService, customer});
}

struct FixtureAccount {
    QString id;
    QString first; // private: first name; commercial: company
    QString last;  // private: last name; commercial: agent
    qint64 balance;
    QDate lastPay;
    bool locked;
};

/**
 * The facility of the golden pages: 45 units A1..A45, 30 private accounts on
 * A1..A30, 6 commercial accounts on A31..A36, the rest vacant (two of them
 * out of service), a few renters locked out, balances positive, zero and
 * negative, and one statement and one receipt of each kind.
 */
inline void fillFacility(Database &db)
{
    // Every insert below runs inside this transaction, which is committed only at the end of the
    // function.
    Database::Transaction tx(db);
    addBusiness(db);
    const QStringList sizes = {QStringLiteral("5X5"), QStringLiteral("5X10"),
                               QStringLiteral("10X10"), QStringLiteral("10X15"),
                               QStringLiteral("10X20")};
    // The rates line up with sizes by index, so 5X5 rents at 35.00 and 10X20 at 120.00.
    const qint64 rates[] = {3500, 4500, 7500, 9500, 12000};
    const QStringList firsts = {
        QStringLiteral("Ada"),     QStringLiteral("Bram"),   QStringLiteral("Cora"),
        QStringLiteral("Dale"),    QStringLiteral("Edith"),  QStringLiteral("Felix"),
        QStringLiteral("Greta"),   QStringLiteral("Hugo"),   QStringLiteral("Iris"),
        QStringLiteral("Jonas"),   QStringLiteral("Kira"),   QStringLiteral("Lorne"),
        QStringLiteral("Mabel"),   QStringLiteral("Nils"),   QStringLiteral("Opal"),
        QStringLiteral("Piers"),   QStringLiteral("Quinn"),  QStringLiteral("Rhea"),
        QStringLiteral("Silas"),   QStringLiteral("Tamsin"), QStringLiteral("Ulric"),
        QStringLiteral("Vera"),    QStringLiteral("Wade"),   QStringLiteral("Xenia"),
        QStringLiteral("Yusuf"),   QStringLiteral("Zora"),   QStringLiteral("Abel"),
        QStringLiteral("Bettina"), QStringLiteral("Cyrus"),  QStringLiteral("Delia")};
    const QStringList lasts = {
        QStringLiteral("Quill"),   QStringLiteral("Ashby"),   QStringLiteral("Marsh"),
        QStringLiteral("Fenwick"), QStringLiteral("Oakes"),   QStringLiteral("Brandt"),
        QStringLiteral("Holm"),    QStringLiteral("Lyle"),    QStringLiteral("Dunmore"),
        QStringLiteral("Keats"),   QStringLiteral("Rowan"),   QStringLiteral("Pike"),
        QStringLiteral("Eliot"),   QStringLiteral("Voss"),    QStringLiteral("Garner"),
        QStringLiteral("Sutter"),  QStringLiteral("Tolland"), QStringLiteral("Carver"),
        QStringLiteral("Iverson"), QStringLiteral("Nash"),    QStringLiteral("Wren"),
        QStringLiteral("Jessop"),  QStringLiteral("Ulman"),   QStringLiteral("Yates"),
        QStringLiteral("Zeller"),  QStringLiteral("Baird"),   QStringLiteral("Coles"),
        QStringLiteral("Darrow"),  QStringLiteral("Ewing"),   QStringLiteral("Hale")};
    const QStringList companies = {
        QStringLiteral("Northwind Marine Supply"), QStringLiteral("Beacon Office Movers"),
        QStringLiteral("Calloway Catering"),       QStringLiteral("Driftwood Antiques"),
        QStringLiteral("Ellis Bay Builders"),      QStringLiteral("Foxglove Florists")};
    const QStringList cycles = {QStringLiteral("Monthly"), QStringLiteral("Quarterly"),
                                QStringLiteral("Weekly"), QStringLiteral("Annually"),
                                QStringLiteral("Semi-Annually")};

    // Unit numbers are A1 to A45 and their ids U1 to U45; n alone decides the size, the renter,
    // the lock and the account row.
    for (int n = 1; n <= 45; ++n) {
        const QString number = QStringLiteral("A%1").arg(n);
        const QString id = QStringLiteral("U%1").arg(n);
        // The sizes repeat every five units: A1 is 5X5 at 35.00, A7 gives s = 1 for 5X10 at 45.00,
        // and A45 gives s = 4 for 10X20.
        const int s = (n - 1) % 5;
        QString customer = blank();
        bool locked = false;
        // Units 1 to 30 go to private renters made by pairing firsts and lasts at the same index,
        // so A1 is Ada Quill; A4 and A9 are locked out.
        if (n <= 30) {
            customer = firsts.at(n - 1) + QLatin1Char(' ') + lasts.at(n - 1);
            locked = n == 4 || n == 9;
        } else if (n <= 36) {
            customer = companies.at(n - 31);
            locked = n == 32;
        }
        // A40 and A43 both fall in the vacant range 37 to 45, so they are empty units with
        // InService set to NO.
        const bool outOfService = n == 40 || n == 43;
        // Vacant is YES exactly when no customer was assigned, so units 37 to 45 are vacant and
        // the rest are not.
        addUnit(db, id, number, sizes.at(s), rates[s],
                customer.isEmpty() ? QStringLiteral("YES") : QStringLiteral("NO"),
                locked ? QStringLiteral("YES") : QStringLiteral("NO"),
                outOfService ? QStringLiteral("NO") : QStringLiteral("YES"), customer);
        if (n <= 30) {
            // Balances: most owe, two owe nothing, one is in credit.
            const qint64 balance = n == 3 ? 0 : n == 17 ? -2000 : n == 22 ? 0 : 2500 + n * 125;
            // Unit 8 has no last payment and binds a null QVariant below; every other unit's date
            // is n days after the same start.
            const QDate lastPay = n == 8 ? QDate() : QDate(2026, 2, 1).addDays(n);
            // The 24 values follow the column list in order; PrivateID is P-n without padding,
            // Add2 is filled only when n is a multiple of 3, the cycle is cycles[n % 5] so n = 5
            // is Monthly, and the accessory fee is 12.00 only when n is a multiple of 4.
            db.execute(
                QStringLiteral(
                    "INSERT INTO tblPrivate (PrivateID, LName, FName, FullName, Add1, Add2, City, "
                    "State, Zip, Phone1, Phone2, Email, Employer, UnitID, UnitSize, Cycle, "
                    "GateCombo, Locked, StartDate, AdminFee, RentalFee, Accessory, BalanceDue, "
                    "LastPayDate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {QStringLiteral("P-%1").arg(n),
                 lasts.at(n - 1),
                 firsts.at(n - 1),
                 customer,
                 QStringLiteral("%1 Elm Street").arg(100 + n * 7),
                 n % 3 == 0 ? QStringLiteral("Apt %1").arg(n) : blank(),
                 QStringLiteral("Port Ellis"),
                 QStringLiteral("ME"),
                 QStringLiteral("04101"),
                 QStringLiteral("(207) 555-%1").arg(1000 + n),
                 QStringLiteral("(207) 555-%1").arg(2000 + n),
                 QStringLiteral("%1.%2@mail.example")
                     .arg(firsts.at(n - 1).toLower(), lasts.at(n - 1).toLower()),
                 QStringLiteral("Port Ellis Hospital"),
                 number,
                 sizes.at(s),
                 cycles.at(n % cycles.size()),
                 QStringLiteral("%1").arg(4000 + n * 37),
                 locked ? QStringLiteral("YES") : QStringLiteral("NO"),
                 QDate(2025, 6, 1).addDays(n),
                 cents(2500),
                 cents(rates[s]),
                 cents(n % 4 == 0 ? 1200 : 0),
                 cents(balance),
                 lastPay.isValid() ? QVariant(lastPay) : QVariant()});
        } else if (n <= 36) {
            // c runs from 1 to 6 for units 31 to 36, giving ids C-1 to C-6 and street numbers 20 +
            // 11c, so C-1 gets 31 and C-2 gets 42, the numbers the invoice and receipt below
            // repeat.
            const int c = n - 30;
            // Commercial balances are 10000 + 1575c cents, so C-1 owes 115.75 and C-6 owes 194.50;
            // C-4 on A34 owes nothing.
            const qint64 balance = c == 4 ? 0 : 10000 + c * 1575;
            // The agent is taken from lasts at index c rather than c - 1, so C-1's agent is Agent
            // Ashby and C-2's is Agent Marsh, as in the invoice and receipt below.
            db.execute(
                QStringLiteral(
                    "INSERT INTO tblCommercial (CompanyID, Company, Add1, Add2, City, State, Zip, "
                    "Phone1, Phone2, Agent, Email, PONo, UnitID, UnitSize, Cycle, GateCombo, "
                    "Locked, StartDate, AdminFee, RentalFee, Accessory, BalanceDue, LastPayDate) "
                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {QStringLiteral("C-%1").arg(c),
                 customer,
                 QStringLiteral("%1 Harbour Avenue").arg(20 + c * 11),
                 QStringLiteral("Unit %1").arg(c),
                 QStringLiteral("Port Ellis"),
                 QStringLiteral("ME"),
                 QStringLiteral("04102"),
                 QStringLiteral("(207) 555-%1").arg(3000 + c),
                 QStringLiteral("(207) 555-%1").arg(4000 + c),
                 QStringLiteral("Agent %1").arg(lasts.at(c)),
                 QStringLiteral("accounts%1@firm.example").arg(c),
                 QStringLiteral("PO-%1").arg(7700 + c),
                 number,
                 sizes.at(s),
                 cycles.at(c % cycles.size()),
                 QStringLiteral("%1").arg(8100 + c * 13),
                 locked ? QStringLiteral("YES") : QStringLiteral("NO"),
                 QDate(2025, 9, 1).addDays(c),
                 cents(5000),
                 cents(rates[s]),
                 cents(0),
                 cents(balance),
                 QVariant(QDate(2026, 2, 10).addDays(c))});
        }
    }

    // Both invoices bind 24 values in column order; InvoiceID is a separate value from AcctID, and
    // the Private flag with FullName or Company marks which kind of account each invoice is for.
    const QString invoice = QStringLiteral(
        "INSERT INTO tblInvoices (InvoiceID, AcctID, Private, FullName, Company, Add1, Add2, City, "
        "State, Zip, UnitID, UnitSize, PONo, Agent, AdminFee, RentalFee, Accessory, LateFee, "
        "PastDue, SubTotal, TaxAmt, TotalDue, InvoiceDate, EntryNo) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // 0 + 75.00 + 12.00 + 15.00 + 30.00 = 132.00; tax 5.5 % of 102.00 = 5.61.
    db.execute(invoice, {QStringLiteral("P-01"),
                         QStringLiteral("P-1"),
                         QStringLiteral("YES"),
                         QStringLiteral("Ada Quill"),
                         blank(),
                         QStringLiteral("107 Elm Street"),
                         blank(),
                         QStringLiteral("Port Ellis"),
                         QStringLiteral("ME"),
                         QStringLiteral("04101"),
                         QStringLiteral("A1"),
                         QStringLiteral("5X5"),
                         blank(),
                         blank(),
                         cents(0),
                         cents(7500),
                         cents(1200),
                         cents(1500),
                         cents(3000),
                         cents(13200),
                         cents(561),
                         cents(13761),
                         QDate(2026, 3, 2),
                         1});
    // The commercial invoice charges 50.00 admin and 1200.00 rent, 1250.00 in all, plus 68.75 tax
    // at 5.5 %, for 1318.75 due.
    db.execute(invoice, {QStringLiteral("C-02"),
                         QStringLiteral("C-1"),
                         QStringLiteral("NO"),
                         blank(),
                         QStringLiteral("Northwind Marine Supply"),
                         QStringLiteral("31 Harbour Avenue"),
                         QStringLiteral("Unit 1"),
                         QStringLiteral("Port Ellis"),
                         QStringLiteral("ME"),
                         QStringLiteral("04102"),
                         QStringLiteral("A31"),
                         QStringLiteral("5X5"),
                         QStringLiteral("PO-7701"),
                         QStringLiteral("Agent Ashby"),
                         cents(5000),
                         cents(120000),
                         cents(0),
                         cents(0),
                         cents(0),
                         cents(125000),
                         cents(6875),
                         cents(131875),
                         QDate(2026, 3, 3),
                         2});
    // Receipts add PaidBy, PaidAmt and BalanceDue to the invoice columns, 27 values in all; in the
    // first receipt 95.00 rent plus 5.23 tax (5.5 % of 95.00, rounded) makes 100.23, and paying
    // 120.23 leaves the -20.00 that account P-17 carries.
    const QString receipt = QStringLiteral(
        "INSERT INTO tblReceipts (ReceiptID, AcctID, Private, FullName, Company, Add1, Add2, City, "
        "State, Zip, UnitID, UnitSize, PONo, Agent, PaidBy, AdminFee, RentalFee, Accessory, "
        "LateFee, PastDue, SubTotal, TaxAmt, TotalDue, PaidAmt, BalanceDue, ReceiptDate, EntryNo) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // Paid more than was due: the balance prints negative.
    db.execute(receipt, {QStringLiteral("P-01"),
                         QStringLiteral("P-17"),
                         QStringLiteral("YES"),
                         QStringLiteral("Quinn Tolland"),
                         blank(),
                         QStringLiteral("219 Elm Street"),
                         blank(),
                         QStringLiteral("Port Ellis"),
                         QStringLiteral("ME"),
                         QStringLiteral("04101"),
                         QStringLiteral("A17"),
                         QStringLiteral("10X15"),
                         blank(),
                         blank(),
                         QStringLiteral("Money Order"),
                         cents(0),
                         cents(9500),
                         cents(0),
                         cents(0),
                         cents(0),
                         cents(9500),
                         cents(523),
                         cents(10023),
                         cents(12023),
                         cents(-2000),
                         QDate(2026, 3, 4),
                         3});
    // Tax 3.30 is 5.5 % of the 45.00 rent plus the 15.00 late fee, leaving out the 80.00 past due;
    // the total is 143.30, and paying 100.00 leaves 43.30 due.
    db.execute(receipt, {QStringLiteral("C-02"),
                         QStringLiteral("C-2"),
                         QStringLiteral("NO"),
                         blank(),
                         QStringLiteral("Beacon Office Movers"),
                         QStringLiteral("42 Harbour Avenue"),
                         QStringLiteral("Unit 2"),
                         QStringLiteral("Port Ellis"),
                         QStringLiteral("ME"),
                         QStringLiteral("04102"),
                         QStringLiteral("A32"),
                         QStringLiteral("5X10"),
                         QStringLiteral("PO-7702"),
                         QStringLiteral("Agent Marsh"),
                         QStringLiteral("Check"),
                         cents(0),
                         cents(4500),
                         cents(0),
                         cents(1500),
                         cents(8000),
                         cents(14000),
                         cents(330),
                         cents(14330),
                         cents(10000),
                         cents(4330),
                         QDate(2026, 3, 5),
                         4});
    // Committing here makes the whole facility land in one transaction.
    tx.commit();
}

} // namespace tolvane::testing
