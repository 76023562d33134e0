/*
 * Checks the data store's record getters against one facility that initTestCase builds once, so
 * every selection row depends on the units, accounts, statements and receipts it saves and on the
 * order it saves them in. Each data row names a getter, with any argument after a space. It also
 * gives the keys expected in its first listed field, sorted and joined with spaces, and the fields
 * the recordset must carry. commercialFaxIsFPhone, privateStatementsCarryTheEmployer and
 * profileIsOneRow read the same shared store; profileIsOneRow relies on the profile initTestCase
 * added. profileRoundTrip and the text checks each build a fresh installation of their own.
 */
#include "datastore/records.h"
#include "support/testinstallation.h"

#include <QTest>

#include <functional>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

/**
 * What each getter selects and the fields it delivers, on one facility:
 *
 *   A1 let to P-1 Jane Doe (owes 30.00)     A2 let to C-1 Harbor, locked out
 *   A3 vacant                               A4 vacant, out of service
 *   A5 let to P-2 John Roe (owes 0.00)      A6 let to C-2 Bay Traders (owes 3.00)
 *   statements P-01 (P-1), C-02 (C-1), P-03 (P-3, an account since gone)
 *   receipts P-01 (P-1), C-02 (C-1)
 */
class tst_Getters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void selection_data();
    void selection();
    void commercialFaxIsFPhone();
    void privateStatementsCarryTheEmployer();
    void profileRoundTrip_data();
    void profileRoundTrip();
    void profileIsOneRow();
    void textsComeBackVerbatim_data();
    void textsComeBackVerbatim();
    void textNoWriteStoresFindsNoUnit();

private:
    // The installation and store shared by the slots that read the facility. cleanupTestCase drops
    // the store before the installation it was opened from.
    std::unique_ptr<TestInstallation> m_inst;
    std::shared_ptr<SqlCipherDataStore> m_store;
};

void tst_Getters::initTestCase()
{
    m_inst = std::make_unique<TestInstallation>();
    QVERIFY(m_inst->isValid());
    m_store = m_inst->newDataStore();
    auto &s = *m_store;
    // Units A1 to A6 get ids U1 to U6 and rates of 4001 to 4006 cents.
    for (int i = 1; i <= 6; ++i)
        QVERIFY(s.AddUnit(unitRecord(QStringLiteral("A%1").arg(i), QStringLiteral("U%1").arg(i)),
                          cents(4000 + i)));
    // The NO marks U4 out of service: GetOutOfServiceUnits returns only A4, and GetVacantUnits
    // leaves it out.
    QVERIFY(s.UpdateUnit(unitUpdate("U4", "A4", "NO"), cents(4004)));
    const QDate opened(2026, 1, 5);
    QVERIFY(s.SaveNewPrivateAccount(privateAccount("P-1", "A1"), opened, openingAmounts()));
    QVERIFY(s.SaveNewPrivateAccount(privateAccount("P-2", "A5", "Roe", "John", "Roe & Sons"),
                                    opened, openingAmounts(10000, 10000)));
    const TextArray harbor = commercialAccount("C-1", "A2");
    QVERIFY(s.SaveNewCommercialAccount(harbor, opened, openingAmounts()));
    // Updating C-1 with YES locks it out, which makes A2 the only unit of status 2 while it still
    // counts as occupied.
    QVERIFY(s.UpdateCommercialAccount(commercialUpdate(harbor, "A2", "YES", "A2"), opened,
                                      cents(4500)));
    QVERIFY(s.SaveNewCommercialAccount(commercialAccount("C-2", "A6", "Bay Traders"), opened,
                                       openingAmounts(300, 0)));
    const QDate day(2026, 2, 1);
    QVERIFY(
        s.SaveNewPrivateInvoice(statement("P-01", "P-1", "Jane Doe"), statementAmounts(5000), day));
    QVERIFY(s.SaveNewCommercialInvoice(statement("C-02", "C-1", "Harbor Freight Co"),
                                       statementAmounts(7000), day));
    // P-3 gets a statement and is then deleted, in that order, so P-03 outlives its account:
    // GetPrivateInvoices still returns it and A3 comes back vacant.
    QVERIFY(s.SaveNewPrivateAccount(privateAccount("P-3", "A3", "Away", "Gone", "Gone Ltd"), opened,
                                    openingAmounts()));
    QVERIFY(
        s.SaveNewPrivateInvoice(statement("P-03", "P-3", "Gone Away"), statementAmounts(100), day));
    QVERIFY(s.DeletePrivateAccount(u"P-3"_s, u"A3"_s));
    QVERIFY(s.SaveNewPrivateReceipt(receipt("P-01", "P-1", "Jane Doe"), receiptAmounts(5000, 2000),
                                    day));
    QVERIFY(s.SaveNewCommercialReceipt(receipt("C-02", "C-1", "Harbor Freight Co"),
                                       receiptAmounts(7000, 7000), day));
    // The profile added here is the one profileIsOneRow expects to stay in place.
    QVERIFY(s.AddBusinessProfile(profile(), 0.0525, cents(1500), 10));
}

void tst_Getters::cleanupTestCase()
{
    m_store.reset();
    m_inst.reset();
}

void tst_Getters::selection_data()
{
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("fields");

    const QStringList unitFields{u"UnitID"_s, u"UnitNo"_s, u"UnitSize"_s, u"Rate"_s};
    // A2 counts as both occupied and locked out, and A4 as both vacant and out of service, so a
    // unit can appear under more than one status.
    QTest::newRow("status 0: vacant")
        << "GetUnitsByStatus 0" << u"A3 A4"_s << QStringList{u"UnitNo"_s};
    QTest::newRow("status 1: occupied")
        << "GetUnitsByStatus 1" << u"A1 A2 A5 A6"_s << QStringList{u"UnitNo"_s};
    QTest::newRow("status 2: locked out")
        << "GetUnitsByStatus 2" << u"A2"_s << QStringList{u"UnitNo"_s};
    QTest::newRow("status 3: every unit")
        << "GetUnitsByStatus 3" << u"A1 A2 A3 A4 A5 A6"_s << QStringList{u"UnitNo"_s};
    QTest::newRow("status 4: out of service")
        << "GetUnitsByStatus 4" << u"A4"_s << QStringList{u"UnitNo"_s};
    QTest::newRow("unit found by number")
        << "FindUnitByNumber A3" << u"A3"_s << QStringList{u"UnitNo"_s};
    // Lower-case a3 finds nothing, so the lookup by unit number tells letter case apart.
    QTest::newRow("unit number compared exactly")
        << "FindUnitByNumber a3" << QString() << QStringList{u"UnitNo"_s};
    QTest::newRow("unit list") << "GetUnitList"
                               << "A1 A2 A3 A4 A5 A6"
                               << (QStringList{u"UnitNo"_s} + unitFields +
                                   QStringList{u"InService"_s});
    QTest::newRow("out-of-service units")
        << "GetOutOfServiceUnits" << u"A4"_s << (QStringList{u"UnitNo"_s} + unitFields);
    QTest::newRow("vacant units leave out those out of service")
        << "GetVacantUnits" << u"A3"_s << QStringList{u"UnitNo"_s, u"UnitSize"_s, u"Rate"_s};
    // P-3 is absent because its account was deleted in initTestCase.
    QTest::newRow("private accounts")
        << u"GetPrivateAccounts"_s << u"P-1 P-2"_s
        << QStringList{u"PrivateID"_s, u"LName"_s,    u"FName"_s,    u"Add1"_s,      u"Add2"_s,
                       u"City"_s,      u"State"_s,    u"Zip"_s,      u"Phone1"_s,    u"Phone2"_s,
                       u"Email"_s,     u"Employer"_s, u"AdminFee"_s, u"RentalFee"_s, u"Accessory"_s,
                       u"Cycle"_s,     u"UnitID"_s,   u"UnitSize"_s, u"StartDate"_s, u"GateCombo"_s,
                       u"Locked"_s};
    QTest::newRow("private close-out list")
        << "GetPrivateCloseOutList" << u"P-1 P-2"_s
        << QStringList{u"PrivateID"_s, u"FullName"_s, u"UnitID"_s};
    // P-03 is listed although its account is gone.
    QTest::newRow("private statements")
        << u"GetPrivateInvoices"_s << u"P-01 P-03"_s
        << QStringList{u"InvoiceID"_s, u"AcctID"_s, u"FullName"_s, u"InvoiceDate"_s, u"Add1"_s,
                       u"City"_s,      u"State"_s,  u"Zip"_s,      u"Employer"_s};
    QTest::newRow("private receipts")
        << u"GetPrivateReceipts"_s << u"P-01"_s
        << QStringList{u"ReceiptID"_s, u"AcctID"_s, u"FullName"_s, u"ReceiptDate"_s,
                       u"Add1"_s,      u"City"_s,   u"State"_s,    u"Zip"_s};
    // Only P-1 is listed; P-2, which owes 0.00, is not.
    QTest::newRow("private balance due")
        << "GetPrivateBalanceDue" << u"P-1"_s << QStringList{u"PrivateID"_s, u"BalanceDue"_s};
    QTest::newRow("commercial receipts")
        << u"GetCommercialReceipts"_s << u"C-02"_s
        << QStringList{u"ReceiptID"_s, u"AcctID"_s, u"Company"_s, u"ReceiptDate"_s, u"Add1"_s,
                       u"City"_s,      u"State"_s,  u"Zip"_s,     u"Agent"_s};
    QTest::newRow("commercial statements")
        << u"GetCommercialInvoices"_s << u"C-02"_s
        << QStringList{u"InvoiceID"_s, u"AcctID"_s, u"Company"_s, u"InvoiceDate"_s, u"Add1"_s,
                       u"City"_s,      u"State"_s,  u"Zip"_s,     u"Agent"_s};
    QTest::newRow("commercial accounts")
        << u"GetCommercialAccounts"_s << u"C-1 C-2"_s
        << QStringList{u"CompanyID"_s, u"Company"_s,   u"Add1"_s,      u"Add2"_s,
                       u"City"_s,      u"State"_s,     u"Zip"_s,       u"Phone1"_s,
                       u"FPhone"_s,    u"Agent"_s,     u"Email"_s,     u"PONo"_s,
                       u"AdminFee"_s,  u"RentalFee"_s, u"Accessory"_s, u"Cycle"_s,
                       u"UnitID"_s,    u"UnitSize"_s,  u"StartDate"_s, u"GateCombo"_s,
                       u"Locked"_s,    u"BalanceDue"_s};
    QTest::newRow("commercial close-out list")
        << "GetCommercialCloseOutList" << u"C-1 C-2"_s
        << QStringList{u"CompanyID"_s, u"Company"_s, u"UnitID"_s};
    QTest::newRow("commercial balance due")
        << "GetCommercialBalanceDue" << u"C-2"_s << QStringList{u"CompanyID"_s, u"BalanceDue"_s};
    // Keys come from the Business field, so the expected text is the name that profile() gives the
    // business.
    QTest::newRow("business profile")
        << u"GetBusinessProfile"_s << u"Seacoast Storage"_s
        << QStringList{u"Business"_s, u"TaxRate"_s, u"OwnerMgr"_s, u"Add1"_s,     u"Add2"_s,
                       u"City"_s,     u"State"_s,   u"Zip"_s,      u"Phone1"_s,   u"Phone2"_s,
                       u"Email"_s,    u"WebURL"_s,  u"LateFee"_s,  u"LateTerms"_s};
    QTest::newRow("business record")
        << "GetBusinessRecord" << u"Seacoast Storage"_s << QStringList{u"Business"_s, u"TaxRate"_s};
}

void tst_Getters::selection()
{
    QFETCH(QString, getter);
    QFETCH(QString, keys);
    QFETCH(QStringList, fields);

    // Splits at the first space: "GetUnitsByStatus 0" gives name GetUnitsByStatus and argument 0,
    // and a bare name leaves the argument empty.
    const QString name = getter.section(QLatin1Char(' '), 0, 0);
    const QString arg = getter.section(QLatin1Char(' '), 1);
    auto &s = *m_store;
    // The lambdas capture arg and the store by reference and run within this slot while both are
    // alive. Getters that take no argument ignore arg.
    const QHash<QString, std::function<RecordsetPtr()>> getters{
        {u"GetUnitsByStatus"_s, [&] { return s.GetUnitsByStatus(arg); }},
        {u"FindUnitByNumber"_s, [&] { return s.FindUnitByNumber(arg); }},
        {u"GetUnitList"_s, [&] { return s.GetUnitList(); }},
        {u"GetOutOfServiceUnits"_s, [&] { return s.GetOutOfServiceUnits(); }},
        {u"GetVacantUnits"_s, [&] { return s.GetVacantUnits(); }},
        {u"GetPrivateAccounts"_s, [&] { return s.GetPrivateAccounts(); }},
        {u"GetPrivateCloseOutList"_s, [&] { return s.GetPrivateCloseOutList(); }},
        {u"GetPrivateInvoices"_s, [&] { return s.GetPrivateInvoices(); }},
        {u"GetPrivateReceipts"_s, [&] { return s.GetPrivateReceipts(); }},
        {u"GetPrivateBalanceDue"_s, [&] { return s.GetPrivateBalanceDue(); }},
        {u"GetCommercialReceipts"_s, [&] { return s.GetCommercialReceipts(); }},
        {u"GetCommercialInvoices"_s, [&] { return s.GetCommercialInvoices(); }},
        {u"GetCommercialAccounts"_s, [&] { return s.GetCommercialAccounts(); }},
        {u"GetCommercialCloseOutList"_s, [&] { return s.GetCommercialCloseOutList(); }},
        {u"GetCommercialBalanceDue"_s, [&] { return s.GetCommercialBalanceDue(); }},
        {u"GetBusinessProfile"_s, [&] { return s.GetBusinessProfile(); }},
        {u"GetBusinessRecord"_s, [&] { return s.GetBusinessRecord(); }},
    };
    // Stops a row that names a getter missing from the table; value() would otherwise return an
    // empty std::function, and calling it would throw.
    QVERIFY(getters.contains(name));
    const RecordsetPtr rs = getters.value(name)();
    // Every listed field must be present, even when the set has no rows.
    for (const QString &f : fields)
        QVERIFY2(rs->hasField(f), qPrintable(f));

    QStringList found;
    // Only the first field is read for the keys. Sorting makes the comparison independent of the
    // order in which the getter returns rows.
    for (; !rs->eof(); rs->moveNext())
        found.append(rs->text(fields.first()));
    found.sort();
    QCOMPARE(found.join(QLatin1Char(' ')), keys);
    // An empty keys text means the getter returned no rows, and isEmpty must agree.
    QCOMPARE(rs->isEmpty(), keys.isEmpty());
}

void tst_Getters::commercialFaxIsFPhone()
{
    // Reads the first row without moving, so C-1 must come first in the set. Its fax number
    // arrives under FPhone, apart from Phone1.
    const RecordsetPtr rs = m_store->GetCommercialAccounts();
    QCOMPARE(rs->text(u"CompanyID"_s), QStringLiteral("C-1"));
    QCOMPARE(rs->text(u"FPhone"_s), QStringLiteral("603-555-0299"));
    QCOMPARE(rs->text(u"Phone1"_s), QStringLiteral("603-555-0200"));
}

void tst_Getters::privateStatementsCarryTheEmployer()
{
    QHash<QString, QString> employer;
    for (const RecordsetPtr rs = m_store->GetPrivateInvoices(); !rs->eof(); rs->moveNext())
        employer.insert(rs->text(u"InvoiceID"_s), rs->text(u"Employer"_s));
    QCOMPARE(employer.value(u"P-01"_s), QStringLiteral("Acme Mills"));
    // value() also gives an empty string for a missing key, so contains is what proves P-03's row
    // came back with an empty employer rather than not at all.
    QCOMPARE(employer.value(u"P-03"_s), QString());
    QVERIFY(employer.contains(u"P-03"_s));
}

void tst_Getters::profileRoundTrip_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("storedRate");
    QTest::newRow("5.25 %") << 0.0525 << 0.0525;
    // 0.0525f widened to double is not exactly 0.0525, yet the rate is expected back as 0.0525:
    // the stored rate does not keep the float's error.
    QTest::newRow("single precision 0.0525f") << double(0.0525f) << 0.0525;
    QTest::newRow("no tax") << 0.0 << 0.0;
    QTest::newRow("18 %") << 0.18 << 0.18;
}

void tst_Getters::profileRoundTrip()
{
    QFETCH(double, rate);
    QFETCH(double, storedRate);
    TestInstallation inst;
    auto store = inst.newDataStore();
    QVERIFY(store->GetBusinessRecord()->isEmpty());
    // With no profile yet, an update is refused; a profile has to be added first.
    QVERIFY(!store->UpdateBusinessProfile(profile(), rate, cents(0), 0));
    QVERIFY(store->AddBusinessProfile(profile("First Name"), 0.07, cents(100), 3));
    // The profile was added under another name, and reading back Seacoast Storage shows the update
    // rewrites the name as well as the rate, late fee and late terms.
    QVERIFY(store->UpdateBusinessProfile(profile(), rate, cents(1250), 15));
    const RecordsetPtr rs = store->GetBusinessProfile();
    QCOMPARE(rs->recordCount(), 1);
    QCOMPARE(rs->text(u"Business"_s), QStringLiteral("Seacoast Storage"));
    QCOMPARE(rs->value(u"TaxRate"_s).toDouble(), storedRate);
    QCOMPARE(rs->value(u"LateFee"_s).value<Money>(), cents(1250));
    QCOMPARE(rs->value(u"LateTerms"_s).toInt(), 15);
    QCOMPARE(rs->text(u"WebURL"_s), QStringLiteral("www.seacoast.example"));
}

void tst_Getters::profileIsOneRow()
{
    // A second add is refused while the profile from initTestCase exists. The table keeps one row
    // and the first business name.
    QVERIFY(!m_store->AddBusinessProfile(profile("Second Business"), 0.05, cents(0), 0));
    QCOMPARE(m_store->GetBusinessRecord()->recordCount(), 1);
    QCOMPARE(m_store->GetBusinessRecord()->text(u"Business"_s), QStringLiteral("Seacoast Storage"));
}

void tst_Getters::textsComeBackVerbatim_data()
{
    QTest::addColumn<QString>("text");
    // Rows with quotes, semicolons and SQL words expect the text back unchanged, with blanks kept
    // and characters outside the Basic Multilingual Plane intact.
    QTest::newRow("quotes") << QStringLiteral("O'Neil \"Big\" Doe");
    QTest::newRow("semicolons") << QStringLiteral("a; b;; DELETE FROM tblPrivate;");
    QTest::newRow("keywords") << QStringLiteral("' OR 1=1 -- SELECT DROP");
    QTest::newRow("blanks kept") << QStringLiteral("  spaced  ");
    QTest::newRow("accents") << QStringLiteral("Hélène Müller-Øst");
    QTest::newRow("surrogate pairs") << QStringLiteral("Box \U0001F4E6 \U0001D11E");
}

void tst_Getters::textsComeBackVerbatim()
{
    QFETCH(QString, text);
    TestInstallation inst;
    auto store = inst.newDataStore();
    QVERIFY(store->AddUnit(unitRecord(text, "U1"), cents(100)));
    // The text serves as the unit number, last name and employer, with Jo as the first name.
    QVERIFY(store->SaveNewPrivateAccount(privateAccount("P-1", text, text, "Jo", text),
                                         QDate(2026, 1, 5), openingAmounts()));
    QVERIFY(!store->FindUnitByNumber(text)->isEmpty());
    const RecordsetPtr rs = store->GetPrivateAccounts();
    QCOMPARE(rs->recordCount(), 1);
    QCOMPARE(rs->text(u"LName"_s), text);
    QCOMPARE(rs->text(u"Employer"_s), text);
    // UnitID in the account set holds the unit number the account was saved with, here the text
    // itself.
    QCOMPARE(rs->text(u"UnitID"_s), text);
    // The unit list's Customer joins the first name, a blank and the last name.
    QCOMPARE(store->GetUnitList()->text(u"Customer"_s), QStringLiteral("Jo ") + text);
}

void tst_Getters::textNoWriteStoresFindsNoUnit()
{
    // A lone surrogate has no UTF-8 form: bound as it stands, it would be
    // looked for as "?" and find the unit of that number.
    TestInstallation inst;
    auto store = inst.newDataStore();
    QVERIFY(store->AddUnit(unitRecord("A?", "U1"), cents(100)));
    // A? is found first, so the empty result below comes from the lone surrogate and not from a
    // missing unit.
    QVERIFY(!store->FindUnitByNumber(u"A?"_s)->isEmpty());
    const RecordsetPtr rs = store->FindUnitByNumber(u"A"_s + QChar(char16_t(0xDC00)));
    QVERIFY(rs->isEmpty());
    // The empty set still carries its columns, so callers can read field names from it.
    QVERIFY(rs->fieldNames().contains(u"UnitNo"_s));
}

QTEST_GUILESS_MAIN(tst_Getters)
#include "tst_getters.moc"
