#include "datastore/records.h"
#include "support/testinstallation.h"

#include <QTest>

#include <functional>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

/**
 * Writes the component refuses: each returns false and leaves every table,
 * the counters included, exactly as it was.
 *
 * The facility: units A1 (let to P-1), A2 (let to C-1) and A3 (vacant);
 * statement P-01 and receipt C-01; the business profile.
 */
class tst_Refusals : public QObject
{
    Q_OBJECT
private slots:
    void refusedWriteChangesNothing_data();
    void refusedWriteChangesNothing();
    void otherFailuresAreErrors();
};

using Write = std::function<bool(SqlCipherDataStore &)>;
Q_DECLARE_METATYPE(Write)

void tst_Refusals::refusedWriteChangesNothing_data()
{
    QTest::addColumn<Write>("write");
    const QDate day(2026, 3, 1);
    const QString tooLong56(56, QLatin1Char('x'));

    QTest::newRow("employer longer than 55") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-2", "A3", "Doe", "Jo", tooLong56), day,
                                       openingAmounts(100, 0));
    });
    QTest::newRow("business name longer than 75") << Write([=](SqlCipherDataStore &s) {
        return s.UpdateBusinessProfile(profile(QString(76, QLatin1Char('b'))), 0.05, cents(0), 0);
    });
    QTest::newRow("statement text too long after its number was drawn")
        << Write([=](SqlCipherDataStore &s) {
               TextArray t = statement("P-02", "P-1", "Jane Doe");
               t[3] = QString(36, QLatin1Char('a'));
               return s.SaveNewPrivateInvoice(t, statementAmounts(100), day);
           });
    QTest::newRow("unit number in use") << Write(
        [](SqlCipherDataStore &s) { return s.AddUnit(unitRecord("A1", "U4"), cents(100)); });
    QTest::newRow("unit renamed to a number in use") << Write(
        [](SqlCipherDataStore &s) { return s.UpdateUnit(unitUpdate("U3", "A1"), cents(100)); });
    QTest::newRow("unit that does not exist") << Write(
        [](SqlCipherDataStore &s) { return s.UpdateUnit(unitUpdate("U9", "Z9"), cents(100)); });
    QTest::newRow("re-open of a unit that does not exist")
        << Write([](SqlCipherDataStore &s) { return s.ReopenUnit(u"U9"_s); });
    QTest::newRow("in-service flag other than YES or NO") << Write([](SqlCipherDataStore &s) {
        return s.UpdateUnit(unitUpdate("U3", "A3", "MAYBE"), cents(100));
    });
    QTest::newRow("new account on a let unit") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewCommercialAccount(commercialAccount("C-2", "A1"), day, openingAmounts());
    });
    QTest::newRow("new account on no unit") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-2", "NOSUCH"), day, openingAmounts());
    });
    QTest::newRow("new account on a unit number in other letter case")
        << Write([=](SqlCipherDataStore &s) {
               return s.SaveNewPrivateAccount(privateAccount("P-2", "a3"), day, openingAmounts());
           });
    QTest::newRow("account number issued before") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-1", "A3"), day, openingAmounts());
    });
    QTest::newRow("account number without a number") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-x", "A3"), day, openingAmounts());
    });
    QTest::newRow("move to a unit let to another account") << Write([=](SqlCipherDataStore &s) {
        return s.UpdatePrivateAccount(privateUpdate(privateAccount("P-1", "A1"), "A2", "NO", "A1"),
                                      day, cents(100));
    });
    QTest::newRow("move to no unit") << Write([=](SqlCipherDataStore &s) {
        return s.UpdateCommercialAccount(
            commercialUpdate(commercialAccount("C-1", "A2"), "ZZ", "NO", "A2"), day, cents(100));
    });
    QTest::newRow("update of an unknown account") << Write([=](SqlCipherDataStore &s) {
        return s.UpdatePrivateAccount(privateUpdate(privateAccount("P-7", "A3"), "A3", "NO", "A3"),
                                      day, cents(100));
    });
    QTest::newRow("lock-out flag other than YES or NO") << Write([=](SqlCipherDataStore &s) {
        return s.UpdatePrivateAccount(privateUpdate(privateAccount("P-1", "A1"), "A1", "yes", "A1"),
                                      day, cents(100));
    });
    QTest::newRow("delete of an unknown account") << Write(
        [](SqlCipherDataStore &s) { return s.DeleteCommercialAccount(u"C-9"_s, u"A3"_s); });
    QTest::newRow("second business profile") << Write([](SqlCipherDataStore &s) {
        return s.AddBusinessProfile(profile("Other"), 0.05, cents(0), 0);
    });
    QTest::newRow("statement number issued to the other kind") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewCommercialInvoice(statement("C-01", "C-1", "Harbor"), statementAmounts(100),
                                          day);
    });
    QTest::newRow("receipt number issued before") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateReceipt(receipt("P-01", "P-1", "Jane"), receiptAmounts(1, 1), day);
    });
    QTest::newRow("private statement deleted as commercial")
        << Write([](SqlCipherDataStore &s) { return s.DeleteCommercialInvoice(u"P-01"_s); });
    QTest::newRow("unknown receipt")
        << Write([](SqlCipherDataStore &s) { return s.DeleteReceipt(u"C-099"_s); });
}

void tst_Refusals::refusedWriteChangesNothing()
{
    QFETCH(Write, write);
    TestInstallation inst;
    auto store = inst.newDataStore();
    const QDate day(2026, 1, 5);
    for (int i = 1; i <= 3; ++i)
        QVERIFY(store->AddUnit(
            unitRecord(QStringLiteral("A%1").arg(i), QStringLiteral("U%1").arg(i)), cents(4500)));
    QVERIFY(store->SaveNewPrivateAccount(privateAccount("P-1", "A1"), day, openingAmounts(100, 0)));
    QVERIFY(store->SaveNewCommercialAccount(commercialAccount("C-1", "A2"), day, openingAmounts()));
    QVERIFY(store->SaveNewPrivateInvoice(statement("P-01", "P-1", "Jane Doe"),
                                         statementAmounts(100), day));
    QVERIFY(store->SaveNewCommercialReceipt(receipt("C-01", "C-1", "Harbor"),
                                            receiptAmounts(100, 100), day));
    QVERIFY(store->AddBusinessProfile(profile(), 0.05, cents(0), 0));

    const QString before = snapshot(store->database());
    QVERIFY(!write(*store));
    QCOMPARE(snapshot(store->database()), before);
    // The other connection, as the reports hold one, sees the same.
    QCOMPARE(snapshot(inst.newDataStore()->database()), before);
}

void tst_Refusals::otherFailuresAreErrors()
{
    TestInstallation inst;
    auto store = inst.newDataStore();
    QVERIFY_THROWS_EXCEPTION(RuntimeError, store->GetUnitsByStatus(u"5"_s));
    // A write that fails for another reason than a refusal is an error, not a "no".
    store->database().executeScript(QStringLiteral("DROP TABLE tblUnit"));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, store->AddUnit(unitRecord("A1", "U1"), cents(1)));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, store->GetUnitList());
    QCOMPARE(store->GetLastUnitID()->value(u"NewUnitID"_s).toLongLong(), 0);
}

QTEST_GUILESS_MAIN(tst_Refusals)
#include "tst_refusals.moc"
