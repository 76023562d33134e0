#include "datastore/records.h"
#include "support/testinstallation.h"

#include <QTest>

#include <functional>

using namespace tolvane;
using namespace tolvane::testing;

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

private:
    std::unique_ptr<TestInstallation> m_inst;
    std::shared_ptr<SqlCipherDataStore> m_store;
};

void tst_Getters::initTestCase()
{
    m_inst = std::make_unique<TestInstallation>();
    QVERIFY(m_inst->isValid());
    m_store = m_inst->newDataStore();
    auto &s = *m_store;
    for (int i = 1; i <= 6; ++i)
        QVERIFY(s.AddUnit(unitRecord(QStringLiteral("A%1").arg(i), QStringLiteral("U%1").arg(i)),
                          cents(4000 + i)));
    QVERIFY(s.UpdateUnit(unitUpdate("U4", "A4", "NO"), cents(4004)));
    const QDate opened(2026, 1, 5);
    QVERIFY(s.SaveNewPrivateAccount(privateAccount("P-1", "A1"), opened, openingAmounts()));
    QVERIFY(s.SaveNewPrivateAccount(privateAccount("P-2", "A5", "Roe", "John", "Roe & Sons"),
                                    opened, openingAmounts(10000, 10000)));
    const TextArray harbor = commercialAccount("C-1", "A2");
    QVERIFY(s.SaveNewCommercialAccount(harbor, opened, openingAmounts()));
    QVERIFY(s.UpdateCommercialAccount(commercialUpdate(harbor, "A2", "YES", "A2"), opened,
                                      cents(4500)));
    QVERIFY(s.SaveNewCommercialAccount(commercialAccount("C-2", "A6", "Bay Traders"), opened,
                                       openingAmounts(300, 0)));
    const QDate day(2026, 2, 1);
    QVERIFY(
        s.SaveNewPrivateInvoice(statement("P-01", "P-1", "Jane Doe"), statementAmounts(5000), day));
    QVERIFY(s.SaveNewCommercialInvoice(statement("C-02", "C-1", "Harbor Freight Co"),
                                       statementAmounts(7000), day));
    QVERIFY(s.SaveNewPrivateAccount(privateAccount("P-3", "A3", "Away", "Gone", "Gone Ltd"), opened,
                                    openingAmounts()));
    QVERIFY(
        s.SaveNewPrivateInvoice(statement("P-03", "P-3", "Gone Away"), statementAmounts(100), day));
    QVERIFY(s.DeletePrivateAccount("P-3", "A3"));
    QVERIFY(s.SaveNewPrivateReceipt(receipt("P-01", "P-1", "Jane Doe"), receiptAmounts(5000, 2000),
                                    day));
    QVERIFY(s.SaveNewCommercialReceipt(receipt("C-02", "C-1", "Harbor Freight Co"),
                                       receiptAmounts(7000, 7000), day));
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

    const QStringList unitFields{"UnitID", "UnitNo", "UnitSize", "Rate"};
    QTest::newRow("status 0: vacant") << "GetUnitsByStatus 0"
                                      << "A3 A4" << QStringList{"UnitNo"};
    QTest::newRow("status 1: occupied") << "GetUnitsByStatus 1"
                                        << "A1 A2 A5 A6" << QStringList{"UnitNo"};
    QTest::newRow("status 2: locked out") << "GetUnitsByStatus 2"
                                          << "A2" << QStringList{"UnitNo"};
    QTest::newRow("status 3: every unit") << "GetUnitsByStatus 3"
                                          << "A1 A2 A3 A4 A5 A6" << QStringList{"UnitNo"};
    QTest::newRow("status 4: out of service") << "GetUnitsByStatus 4"
                                              << "A4" << QStringList{"UnitNo"};
    QTest::newRow("unit found by number") << "FindUnitByNumber A3"
                                          << "A3" << QStringList{"UnitNo"};
    QTest::newRow("unit number compared exactly") << "FindUnitByNumber a3"
                                                  << "" << QStringList{"UnitNo"};
    QTest::newRow("unit list") << "GetUnitList"
                               << "A1 A2 A3 A4 A5 A6"
                               << (QStringList{"UnitNo"} + unitFields + QStringList{"InService"});
    QTest::newRow("out-of-service units") << "GetOutOfServiceUnits"
                                          << "A4" << (QStringList{"UnitNo"} + unitFields);
    QTest::newRow("vacant units leave out those out of service")
        << "GetVacantUnits"
        << "A3" << QStringList{"UnitNo", "UnitSize", "Rate"};
    QTest::newRow("private accounts")
        << "GetPrivateAccounts"
        << "P-1 P-2"
        << QStringList{"PrivateID", "LName",     "FName",     "Add1",   "Add2",   "City",
                       "State",     "Zip",       "Phone1",    "Phone2", "Email",  "Employer",
                       "AdminFee",  "RentalFee", "Accessory", "Cycle",  "UnitID", "UnitSize",
                       "StartDate", "GateCombo", "Locked"};
    QTest::newRow("private close-out list")
        << "GetPrivateCloseOutList"
        << "P-1 P-2" << QStringList{"PrivateID", "FullName", "UnitID"};
    QTest::newRow("private statements")
        << "GetPrivateInvoices"
        << "P-01 P-03" << QStringList{"InvoiceID", "AcctID", "FullName", "InvoiceDate", "Add1",
                                      "City",      "State",  "Zip",      "Employer"};
    QTest::newRow("private receipts")
        << "GetPrivateReceipts"
        << "P-01" << QStringList{"ReceiptID", "AcctID", "FullName", "ReceiptDate",
                                 "Add1",      "City",   "State",    "Zip"};
    QTest::newRow("private balance due") << "GetPrivateBalanceDue"
                                         << "P-1" << QStringList{"PrivateID", "BalanceDue"};
    QTest::newRow("commercial receipts")
        << "GetCommercialReceipts"
        << "C-02" << QStringList{"ReceiptID", "AcctID", "Company", "ReceiptDate", "Add1",
                                 "City",      "State",  "Zip",     "Agent"};
    QTest::newRow("commercial statements")
        << "GetCommercialInvoices"
        << "C-02" << QStringList{"InvoiceID", "AcctID", "Company", "InvoiceDate", "Add1",
                                 "City",      "State",  "Zip",     "Agent"};
    QTest::newRow("commercial accounts")
        << "GetCommercialAccounts"
        << "C-1 C-2"
        << QStringList{"CompanyID", "Company",   "Add1",      "Add2",      "City",   "State",
                       "Zip",       "Phone1",    "FPhone",    "Agent",     "Email",  "PONo",
                       "AdminFee",  "RentalFee", "Accessory", "Cycle",     "UnitID", "UnitSize",
                       "StartDate", "GateCombo", "Locked",    "BalanceDue"};
    QTest::newRow("commercial close-out list")
        << "GetCommercialCloseOutList"
        << "C-1 C-2" << QStringList{"CompanyID", "Company", "UnitID"};
    QTest::newRow("commercial balance due") << "GetCommercialBalanceDue"
                                            << "C-2" << QStringList{"CompanyID", "BalanceDue"};
    QTest::newRow("business profile")
        << "GetBusinessProfile"
        << "Seacoast Storage"
        << QStringList{"Business", "TaxRate", "OwnerMgr", "Add1",     "Add2",
                       "City",     "State",   "Zip",      "Phone1",   "Phone2",
                       "Email",    "WebURL",  "LateFee",  "LateTerms"};
    QTest::newRow("business record") << "GetBusinessRecord"
                                     << "Seacoast Storage" << QStringList{"Business", "TaxRate"};
}

void tst_Getters::selection()
{
    QFETCH(QString, getter);
    QFETCH(QString, keys);
    QFETCH(QStringList, fields);

    const QString name = getter.section(QLatin1Char(' '), 0, 0);
    const QString arg = getter.section(QLatin1Char(' '), 1);
    auto &s = *m_store;
    const QHash<QString, std::function<RecordsetPtr()>> getters{
        {"GetUnitsByStatus", [&] { return s.GetUnitsByStatus(arg); }},
        {"FindUnitByNumber", [&] { return s.FindUnitByNumber(arg); }},
        {"GetUnitList", [&] { return s.GetUnitList(); }},
        {"GetOutOfServiceUnits", [&] { return s.GetOutOfServiceUnits(); }},
        {"GetVacantUnits", [&] { return s.GetVacantUnits(); }},
        {"GetPrivateAccounts", [&] { return s.GetPrivateAccounts(); }},
        {"GetPrivateCloseOutList", [&] { return s.GetPrivateCloseOutList(); }},
        {"GetPrivateInvoices", [&] { return s.GetPrivateInvoices(); }},
        {"GetPrivateReceipts", [&] { return s.GetPrivateReceipts(); }},
        {"GetPrivateBalanceDue", [&] { return s.GetPrivateBalanceDue(); }},
        {"GetCommercialReceipts", [&] { return s.GetCommercialReceipts(); }},
        {"GetCommercialInvoices", [&] { return s.GetCommercialInvoices(); }},
        {"GetCommercialAccounts", [&] { return s.GetCommercialAccounts(); }},
        {"GetCommercialCloseOutList", [&] { return s.GetCommercialCloseOutList(); }},
        {"GetCommercialBalanceDue", [&] { return s.GetCommercialBalanceDue(); }},
        {"GetBusinessProfile", [&] { return s.GetBusinessProfile(); }},
        {"GetBusinessRecord", [&] { return s.GetBusinessRecord(); }},
    };
    QVERIFY(getters.contains(name));
    const RecordsetPtr rs = getters.value(name)();
    for (const QString &f : fields)
        QVERIFY2(rs->hasField(f), qPrintable(f));

    QStringList found;
    for (; !rs->eof(); rs->moveNext())
        found.append(rs->text(fields.first()));
    found.sort();
    QCOMPARE(found.join(QLatin1Char(' ')), keys);
    QCOMPARE(rs->isEmpty(), keys.isEmpty());
}

void tst_Getters::commercialFaxIsFPhone()
{
    const RecordsetPtr rs = m_store->GetCommercialAccounts();
    QCOMPARE(rs->text("CompanyID"), QStringLiteral("C-1"));
    QCOMPARE(rs->text("FPhone"), QStringLiteral("603-555-0299"));
    QCOMPARE(rs->text("Phone1"), QStringLiteral("603-555-0200"));
}

void tst_Getters::privateStatementsCarryTheEmployer()
{
    QHash<QString, QString> employer;
    for (const RecordsetPtr rs = m_store->GetPrivateInvoices(); !rs->eof(); rs->moveNext())
        employer.insert(rs->text("InvoiceID"), rs->text("Employer"));
    QCOMPARE(employer.value("P-01"), QStringLiteral("Acme Mills"));
    QCOMPARE(employer.value("P-03"), QString());
    QVERIFY(employer.contains("P-03"));
}

void tst_Getters::profileRoundTrip_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("storedRate");
    QTest::newRow("5.25 %") << 0.0525 << 0.0525;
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
    QVERIFY(!store->UpdateBusinessProfile(profile(), rate, cents(0), 0));
    QVERIFY(store->AddBusinessProfile(profile("First Name"), 0.07, cents(100), 3));
    QVERIFY(store->UpdateBusinessProfile(profile(), rate, cents(1250), 15));
    const RecordsetPtr rs = store->GetBusinessProfile();
    QCOMPARE(rs->recordCount(), 1);
    QCOMPARE(rs->text("Business"), QStringLiteral("Seacoast Storage"));
    QCOMPARE(rs->value("TaxRate").toDouble(), storedRate);
    QCOMPARE(rs->value("LateFee").value<Money>(), cents(1250));
    QCOMPARE(rs->value("LateTerms").toInt(), 15);
    QCOMPARE(rs->text("WebURL"), QStringLiteral("www.seacoast.example"));
}

void tst_Getters::profileIsOneRow()
{
    QVERIFY(!m_store->AddBusinessProfile(profile("Second Business"), 0.05, cents(0), 0));
    QCOMPARE(m_store->GetBusinessRecord()->recordCount(), 1);
    QCOMPARE(m_store->GetBusinessRecord()->text("Business"), QStringLiteral("Seacoast Storage"));
}

void tst_Getters::textsComeBackVerbatim_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << QStringLiteral("O'Neil \"Big\" Doe");
    QTest::newRow("semicolons") << QStringLiteral("a; b;; DELETE FROM tblPrivate;");
    QTest::newRow("keywords") << QStringLiteral("' OR 1=1 -- SELECT DROP");
    QTest::newRow("blanks kept") << QStringLiteral("  spaced  ");
    QTest::newRow("accents") << QStringLiteral("Hélène Müller-Øst");
}

void tst_Getters::textsComeBackVerbatim()
{
    QFETCH(QString, text);
    TestInstallation inst;
    auto store = inst.newDataStore();
    QVERIFY(store->AddUnit(unitRecord(text, "U1"), cents(100)));
    QVERIFY(store->SaveNewPrivateAccount(privateAccount("P-1", text, text, "Jo", text),
                                         QDate(2026, 1, 5), openingAmounts()));
    QVERIFY(!store->FindUnitByNumber(text)->isEmpty());
    const RecordsetPtr rs = store->GetPrivateAccounts();
    QCOMPARE(rs->recordCount(), 1);
    QCOMPARE(rs->text("LName"), text);
    QCOMPARE(rs->text("Employer"), text);
    QCOMPARE(rs->text("UnitID"), text);
    QCOMPARE(store->GetUnitList()->text("Customer"), QStringLiteral("Jo ") + text);
}

QTEST_GUILESS_MAIN(tst_Getters)
#include "tst_getters.moc"
