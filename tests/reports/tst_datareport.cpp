// The report data environment on a test installation: which rows each
// command selects, its record sets, its failures and its connection.

#include "reportfixture.h"
#include "support/testinstallation.h"

#include "reports/DataReport.h"

#include <QFile>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

/** The values of one column of a record set, in its order. */
QStringList column(const Recordset &rs, const QString &name)
{
    // Looks the column up once by name, then reads that position from every row. QList::value
    // gives an empty QVariant for an index outside the row, so an unknown name yields one empty
    // string per row rather than failing.
    QStringList out;
    const int index = rs.indexOf(name);
    for (const QVariantList &row : rs.rows())
        out << row.value(index).toString();
    return out;
}

// FName is always Sam and FullName is Sam followed by the last name, so private rows differ only
// by id, last name and balance. The values are bound to the ? placeholders in order, and the
// balance goes through cents before binding.
void addPrivate(Database &db, const QString &id, const QString &last, qint64 balance)
{
    db.execute(QStringLiteral("INSERT INTO tblPrivate (PrivateID, LName, FName, FullName, "
                              "BalanceDue) VALUES (?,?,?,?,?)"),
               {id, last, QStringLiteral("Sam"), QStringLiteral("Sam ") + last, cents(balance)});
}

// Binds id, company and balance to the placeholders in order. As for private rows, the balance
// goes through cents.
void addCommercial(Database &db, const QString &id, const QString &company, qint64 balance)
{
    db.execute(QStringLiteral("INSERT INTO tblCommercial (CompanyID, Company, BalanceDue) "
                              "VALUES (?,?,?)"),
               {id, company, cents(balance)});
}

// Every invoice gets AcctID P-1 and the same address whatever its flag. Only the Private text, YES
// or NO, separates what the private and commercial statement commands find in the selections rows.
void addInvoice(Database &db, const QString &id, bool isPrivate, int entry)
{
    db.execute(QStringLiteral("INSERT INTO tblInvoices (InvoiceID, AcctID, Private, Add1, "
                              "EntryNo) VALUES (?,?,?,?,?)"),
               {id, QStringLiteral("P-1"), isPrivate ? QStringLiteral("YES") : QStringLiteral("NO"),
                QStringLiteral("9 Renter Lane"), entry});
}

// Like addInvoice, but every receipt is on account C-1. The Private flag decides which receipt
// command may find it, as the rows for P-03 and C-04 show.
void addReceipt(Database &db, const QString &id, bool isPrivate, int entry)
{
    db.execute(QStringLiteral("INSERT INTO tblReceipts (ReceiptID, AcctID, Private, Add1, "
                              "EntryNo) VALUES (?,?,?,?,?)"),
               {id, QStringLiteral("C-1"), isPrivate ? QStringLiteral("YES") : QStringLiteral("NO"),
                QStringLiteral("9 Renter Lane"), entry});
}

/** A few rows of every table that the selections tell apart. */
void fillSmall(Database &db, bool withProfile)
{
    // The profile row is optional so that the selections can check what statements and receipts
    // give when it is absent.
    if (withProfile)
        addBusiness(db);
    // U1, U2, U6 and U7 take addUnit's defaults and are all expected as vacant. Their numbers 9,
    // 10, B4 and a5 test the text ordering.
    addUnit(db, QStringLiteral("U1"), QStringLiteral("9"), QStringLiteral("5X5"), 3500);
    addUnit(db, QStringLiteral("U2"), QStringLiteral("10"), QStringLiteral("5X5"), 3500);
    // Going by the expected rows, U3 (unit 2) is the one unit that is both occupied and locked,
    // and U4 (unit 11) is occupied only.
    addUnit(db, QStringLiteral("U3"), QStringLiteral("2"), QStringLiteral("5X5"), 3500,
            QStringLiteral("NO"), QStringLiteral("YES"), QStringLiteral("YES"),
            QStringLiteral("Sam Zed"));
    addUnit(db, QStringLiteral("U4"), QStringLiteral("11"), QStringLiteral("5X5"), 3500,
            QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("YES"),
            QStringLiteral("Sam Abe"));
    // U5 (unit 1) is expected out of service, yet the vacant selection still lists it.
    addUnit(db, QStringLiteral("U5"), QStringLiteral("1"), QStringLiteral("5X5"), 3500,
            QStringLiteral("YES"), QStringLiteral("NO"), QStringLiteral("NO"));
    addUnit(db, QStringLiteral("U6"), QStringLiteral("B4"), QStringLiteral("5X5"), 3500);
    addUnit(db, QStringLiteral("U7"), QStringLiteral("a5"), QStringLiteral("5X5"), 3500);
    // The balances cover positive, zero, negative and the smallest positive value, and only P-1
    // (4500) and P-4 (1) are expected past due. The lower-case last name de Vries tests the name
    // order.
    addPrivate(db, QStringLiteral("P-1"), QStringLiteral("Zed"), 4500);
    addPrivate(db, QStringLiteral("P-2"), QStringLiteral("Abe"), 0);
    addPrivate(db, QStringLiteral("P-3"), QStringLiteral("Moss"), -1500);
    addPrivate(db, QStringLiteral("P-4"), QStringLiteral("Kent"), 1);
    addPrivate(db, QStringLiteral("P-5"), QStringLiteral("de Vries"), 0);
    // C-4's lower-case company name checks that the commercial list ignores letter case. Only C-2
    // has a positive balance.
    addCommercial(db, QStringLiteral("C-1"), QStringLiteral("Willow Ltd"), 0);
    addCommercial(db, QStringLiteral("C-2"), QStringLiteral("Acorn Co"), 20000);
    addCommercial(db, QStringLiteral("C-3"), QStringLiteral("Maple Inc"), -100);
    addCommercial(db, QStringLiteral("C-4"), QStringLiteral("bay Traders"), 0);
    // The P and C prefixes of the document ids match the Private flag each document gets, and each
    // entry number from 1 to 4 is used once.
    addInvoice(db, QStringLiteral("P-01"), true, 1);
    addInvoice(db, QStringLiteral("C-02"), false, 2);
    addReceipt(db, QStringLiteral("P-03"), true, 3);
    addReceipt(db, QStringLiteral("C-04"), false, 4);
}

} // namespace

// The data-driven selections run on one shared database. Every other slot gets its own
// TestInstallation in init and drops it in cleanup.
class tst_DataReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void selections_data();
    void selections();
    void documentsJoinTheProfile();
    void runWhileOpenFails();
    void failedRunLeavesRecordsetClosed();
    void connectionLeavesTheFileFree();

private:
    // The selections share one installation (a keyed database is slow to
    // make); every other test makes its own.
    std::unique_ptr<TestInstallation> m_shared;
    // Stays open for the whole run, so that selections can change the profile row between its data
    // rows.
    std::unique_ptr<Database> m_sharedDb;
    // Only set for tests other than selections, and reset in cleanup.
    std::unique_ptr<TestInstallation> m_installation;
};

void tst_DataReport::initTestCase()
{
    // Made once for all selections rows. The QVERIFY returns before the database is opened if the
    // installation is not valid.
    m_shared = std::make_unique<TestInstallation>();
    QVERIFY(m_shared->isValid());
    m_sharedDb = Database::open(m_shared->databasePath(), m_shared->password());
    fillSmall(*m_sharedDb, true);
}

void tst_DataReport::init()
{
    // The test name is compared because init also runs before every data row of selections, and
    // those rows must keep the shared installation. DataReport::release comes before the new
    // installation is made, so nothing run in the previous test is still held.
    if (QByteArray(QTest::currentTestFunction()) != "selections") {
        DataReport::release();
        m_installation = std::make_unique<TestInstallation>();
        QVERIFY(m_installation->isValid());
    }
}

void tst_DataReport::cleanup()
{
    // Releases DataReport before dropping the installation it ran against.
    if (QByteArray(QTest::currentTestFunction()) != "selections") {
        DataReport::release();
        m_installation.reset();
    }
}

void tst_DataReport::selections_data()
{
    // key names the column that is compared, and expected lists its values in record-set order. An
    // empty list means the command runs and stays open but returns no row.
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("expected");

    // Text order compares character by character, so 10 comes before 9 because 1 is less than 9.
    // a5 before B4 shows that letter case is ignored.
    QTest::newRow("vacant units sort as text, letter case aside: 10 before 9, a5 before B4")
        << true << "cmdVacantUnits"
        << "" << u"UnitNo"_s << QStringList{u"1"_s, u"10"_s, u"9"_s, u"a5"_s, u"B4"_s};
    QTest::newRow("occupied units") << true << "cmdOccupiedUnits"
                                    << "" << u"UnitNo"_s << QStringList{u"11"_s, u"2"_s};
    QTest::newRow("locked units") << true << "cmdLocked"
                                  << "" << u"UnitNo"_s << QStringList{u"2"_s};
    QTest::newRow("out of service") << true << "cmdOutOfService"
                                    << "" << u"UnitNo"_s << QStringList{u"1"_s};
    QTest::newRow("check list reads every unit")
        << true << "cmdWalkOuList"
        << "" << u"UnitID"_s
        << QStringList{u"U1"_s, u"U2"_s, u"U3"_s, u"U4"_s, u"U5"_s, u"U6"_s, u"U7"_s};
    QTest::newRow("private balance due leaves out zero and credit")
        << true << "cmdPrvPastDue"
        << "" << u"PrivateID"_s << QStringList{u"P-1"_s, u"P-4"_s};
    QTest::newRow("commercial balance due leaves out zero and credit")
        << true << "cmdCoPastDue"
        << "" << u"CompanyID"_s << QStringList{u"C-2"_s};
    // The expected order is Abe, de Vries, Kent, Moss, Zed: de Vries sorts under d although it
    // starts in lower case.
    QTest::newRow("private list by last name, de Vries among the D's")
        << true << "cmdPrivateList"
        << "" << u"PrivateID"_s << QStringList{u"P-2"_s, u"P-5"_s, u"P-4"_s, u"P-3"_s, u"P-1"_s};
    QTest::newRow("commercial list by company, letter case aside")
        << true << "cmdCommercialList"
        << "" << u"CompanyID"_s << QStringList{u"C-2"_s, u"C-4"_s, u"C-3"_s, u"C-1"_s};
    QTest::newRow("one private account") << true << "cmdPrivate"
                                         << "P-3" << u"PrivateID"_s << QStringList{u"P-3"_s};
    QTest::newRow("one commercial account") << true << "cmdCommercial"
                                            << "C-1" << u"CompanyID"_s << QStringList{u"C-1"_s};
    // The trailing space must stop the parameter from matching P-3.
    QTest::newRow("account number compared whole") << true << "cmdPrivate"
                                                   << "P-3 "
                                                   << "PrivateID" << QStringList{};
    // Spliced into the SQL text, the OR clause would return every private row. Bound as a value,
    // it matches none.
    QTest::newRow("parameter is a value, never SQL") << true << "cmdPrivate"
                                                     << "P-3' OR '1'='1"
                                                     << "PrivateID" << QStringList{};
    QTest::newRow("private statement") << true << "cmdPrvInvoice"
                                       << "P-01" << u"InvoiceID"_s << QStringList{u"P-01"_s};
    QTest::newRow("commercial statement") << true << "cmdCoInvoice"
                                          << "C-02" << u"InvoiceID"_s << QStringList{u"C-02"_s};
    // Invoice P-01 was stored with Private YES, so the commercial statement command finds nothing.
    QTest::newRow("private statement asked as commercial finds nothing")
        << true << "cmdCoInvoice"
        << "P-01"
        << "InvoiceID" << QStringList{};
    QTest::newRow("commercial statement asked as private finds nothing")
        << true << "cmdPrvInvoice"
        << "C-02"
        << "InvoiceID" << QStringList{};
    QTest::newRow("private receipt") << true << "cmdPrvReceipt"
                                     << "P-03" << u"ReceiptID"_s << QStringList{u"P-03"_s};
    QTest::newRow("commercial receipt asked as private finds nothing")
        << true << "cmdPrvReceipt"
        << "C-04"
        << "ReceiptID" << QStringList{};
    // Runs with tblBusiness emptied. The document record sets carry tblBusiness fields, and with
    // no profile row they give no row even though the invoice exists.
    QTest::newRow("no profile row: a statement gives no row") << false << "cmdPrvInvoice"
                                                              << "P-01"
                                                              << "InvoiceID" << QStringList{};
    QTest::newRow("no profile row: a receipt gives no row") << false << "cmdCoReceipt"
                                                            << "C-04"
                                                            << "ReceiptID" << QStringList{};
}

void tst_DataReport::selections()
{
    QFETCH(bool, withProfile);
    QFETCH(QString, command);
    QFETCH(QString, parameter);
    QFETCH(QString, key);
    QFETCH(QStringList, expected);

    Database *db = m_sharedDb.get();
    // The profile change is committed before the report runs, so the run sees the table as this
    // row needs it.
    Database::Transaction tx(*db);
    // Rows without a profile delete it, and a later row with a profile puts it back only if it is
    // missing. That way the rows give the same result in any order.
    if (!withProfile)
        db->execute(QStringLiteral("DELETE FROM tblBusiness"));
    else if (db->query(QStringLiteral("SELECT * FROM tblBusiness"))->isEmpty())
        addBusiness(*db);
    tx.commit();
    DataReport &data = DataReport::instance();
    // The shared DataReport may still hold this command open from an earlier row, and run throws
    // on an open command, so the command is closed first.
    data.close(command);
    data.run(command, parameter);
    // The command must be open even when no row matches.
    QVERIFY(data.isOpen(command));
    QCOMPARE(column(*data.recordset(command), key), expected);
}

void tst_DataReport::documentsJoinTheProfile()
{
    // One profile row: the statement comes once, with the names both tables
    // have offered under their table and the others plain.
    fillSmall(*Database::open(m_installation->databasePath(), m_installation->password()), true);
    // The temporary Database on the line above is destroyed at the end of that statement, so only
    // the report's connection is open during the run.
    DataReport &data = DataReport::instance();
    data.run(QStringLiteral("cmdPrvInvoice"), QStringLiteral("P-01"));
    const Recordset &rs = *data.recordset(QStringLiteral("cmdPrvInvoice"));
    // A single row shows the join with the one profile row did not repeat the invoice.
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text(QStringLiteral("tblInvoices.Add1")), QStringLiteral("9 Renter Lane"));
    QCOMPARE(rs.text(QStringLiteral("tblBusiness.Add1")), QStringLiteral("1200 Wharf Road"));
    QCOMPARE(rs.text(QStringLiteral("Business")), QStringLiteral("Harbour Point Self Storage"));
    QVERIFY(rs.hasField(QStringLiteral("tblInvoices.LateFee")));
    // Add1 exists in both tables, so only the table-qualified names are offered.
    QVERIFY(!rs.hasField(QStringLiteral("Add1")));
}

void tst_DataReport::runWhileOpenFails()
{
    DataReport &data = DataReport::instance();
    data.run(QStringLiteral("cmdWalkOuList"));
    // A second run on the same open command throws RuntimeError instead of reopening it. Closing
    // the command makes it runnable again.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, data.run(QStringLiteral("cmdWalkOuList")));
    data.close(QStringLiteral("cmdWalkOuList"));
    data.run(QStringLiteral("cmdWalkOuList"));
    QVERIFY(data.isOpen(QStringLiteral("cmdWalkOuList")));
}

void tst_DataReport::failedRunLeavesRecordsetClosed()
{
    // With the database file gone, the run cannot connect.
    QVERIFY(QFile::remove(m_installation->databasePath()));
    DataReport &data = DataReport::instance();
    QVERIFY_THROWS_EXCEPTION(RuntimeError, data.run(QStringLiteral("cmdVacantUnits")));
    // After a failed run, neither the recordset nor a connection is left behind.
    QVERIFY(!data.isOpen(QStringLiteral("cmdVacantUnits")));
    QVERIFY(!data.isConnected());
}

void tst_DataReport::connectionLeavesTheFileFree()
{
    // conReport stays open after a run; the component's write meanwhile is
    // not refused for a lock the reports hold, and the next run sees it.
    DataReport &data = DataReport::instance();
    // The fresh installation has no units, so the first run returns no row but leaves the
    // connection open.
    data.run(QStringLiteral("cmdVacantUnits"));
    QVERIFY(data.isConnected());
    QCOMPARE(data.recordset(QStringLiteral("cmdVacantUnits"))->recordCount(), 0);

    // A second writer works on the same database while the report connection is still open, and
    // its AddUnit must succeed.
    auto store = m_installation->newDataStore();
    QVERIFY(store->AddUnit(
        {QStringLiteral("B7"), QStringLiteral("10X10"), QStringLiteral("U1"), QString()},
        Money::fromCents(7500)));

    // Closing and running again makes a new query, which lists the added B7 as the only vacant
    // unit.
    data.close(QStringLiteral("cmdVacantUnits"));
    data.run(QStringLiteral("cmdVacantUnits"));
    QCOMPARE(column(*data.recordset(QStringLiteral("cmdVacantUnits")), QStringLiteral("UnitNo")),
             QStringList{QStringLiteral("B7")});
}

QTEST_MAIN(tst_DataReport)
#include "tst_datareport.moc"
