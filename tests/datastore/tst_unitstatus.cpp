/*
 * Drives the data store through short scripts of account and unit changes and checks the resulting
 * rows of tblUnit, tblPrivate and tblCommercial. transitions() sets up two units, parses each
 * script line into one store call, and fails on the first call that returns false. It then
 * compares flattened text from units() and accounts() against the row's expected strings. The two
 * remaining cases check which records follow a unit rename or a customer name change and which
 * keep the value they were saved with.
 */
#include "datastore/records.h"
#include "support/testinstallation.h"

#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

/**
 * The status of the units as the accounts come and go: Vacant, Locked,
 * InService and Customer, which the unit reports print, and the unit number
 * the accounts hold.
 *
 * Each case runs a short script on units A1 and A2 (U1, U2) and one private
 * account P-1 ("Jane Doe") or commercial account C-1, then compares every
 * unit's status and every account's unit.
 */
class tst_UnitStatus : public QObject
{
    Q_OBJECT
private slots:
    void transitions_data();
    void transitions();
    void renamedUnitKeepsDocumentsNumber();
    void nameChangeRenewsCustomer();

private:
    static QString units(SqlCipherDataStore &store);
    static QString accounts(SqlCipherDataStore &store);
};

// Flattens tblUnit into one string, with the cells of a row joined by spaces and the rows joined
// by "; ". Rows are ordered by UnitID, so U1 comes before U2. An empty Customer cell still adds
// its separating space, which is why a vacant unit reads "A1 YES NO YES " with a trailing space.
QString tst_UnitStatus::units(SqlCipherDataStore &store)
{
    QStringList out;
    const RecordsetPtr rs = store.database().query(QStringLiteral(
        "SELECT UnitNo, Vacant, Locked, InService, Customer FROM tblUnit ORDER BY UnitID"));
    for (const QVariantList &row : rs->rows()) {
        QStringList cells;
        for (const QVariant &v : row)
            cells.append(v.toString());
        out.append(cells.join(QLatin1Char(' ')));
    }
    return out.join(QStringLiteral("; "));
}

// Lists private rows first, then commercial rows, each as "ID unit Locked". With no accounts the
// join gives an empty string, which the rows write as "" or QString(). The UnitID column of an
// account holds the unit number (A1), not the unit's ID (U1).
QString tst_UnitStatus::accounts(SqlCipherDataStore &store)
{
    QStringList out;
    const RecordsetPtr rs = store.database().query(
        QStringLiteral("SELECT PrivateID, UnitID, Locked FROM tblPrivate UNION ALL "
                       "SELECT CompanyID, UnitID, Locked FROM tblCommercial"));
    for (const QVariantList &row : rs->rows())
        out.append(QStringLiteral("%1 %2 %3")
                       .arg(row[0].toString(), row[1].toString(), row[2].toString()));
    return out.join(QStringLiteral("; "));
}

void tst_UnitStatus::transitions_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("expectedUnits");
    QTest::addColumn<QString>("expectedAccounts");

    // Both units as added: vacant, unlocked, in service, with no customer.
    const QString bothVacant = u"A1 YES NO YES ; A2 YES NO YES "_s;
    QTest::newRow("added units are vacant and in service") << QStringList{} << bothVacant << "";
    QTest::newRow("private account lets its unit")
        << QStringList{u"let P A1"_s} << u"A1 NO NO YES Jane Doe; A2 YES NO YES "_s << "P-1 A1 NO";
    QTest::newRow("commercial account lets its unit")
        << QStringList{u"let C A2"_s} << u"A1 YES NO YES ; A2 NO NO YES Harbor Freight Co"_s
        << "C-1 A2 NO";
    // The lock is set first so the row also shows that a move sends Locked as NO, clearing it.
    QTest::newRow("move frees the old unit")
        << QStringList{u"let P A1"_s, u"lock P YES"_s, u"move P A2 A1"_s}
        << "A1 YES NO YES ; A2 NO NO YES Jane Doe"
        << "P-1 A2 NO";
    // A "-" in the script sends an empty held unit. A1 must still be freed through the unit the
    // account has stored.
    QTest::newRow("move with an empty held unit still frees the stored one")
        << QStringList{u"let C A1"_s, u"move C A2 -"_s}
        << "A1 YES NO YES ; A2 NO NO YES Harbor Freight Co"
        << "C-1 A2 NO";
    QTest::newRow("lock out") << QStringList{u"let P A1"_s, u"lock P YES"_s}
                              << "A1 NO YES YES Jane Doe; A2 YES NO YES "
                              << "P-1 A1 YES";
    QTest::newRow("lock lifted") << QStringList{u"let C A1"_s, u"lock C YES"_s, u"lock C NO"_s}
                                 << "A1 NO NO YES Harbor Freight Co; A2 YES NO YES "
                                 << "C-1 A1 NO";
    QTest::newRow("delete frees the unit")
        << QStringList{u"let P A1"_s, u"lock P YES"_s, u"delete P A1"_s} << bothVacant << QString();
    // The delete names A2, but the private account holds A1. The expected rows show A1 freed and
    // A2 left with the commercial account.
    QTest::newRow("delete frees the held unit, not the one the window shows")
        << QStringList{u"let P A1"_s, u"let C A2"_s, u"delete P A2"_s}
        << "A1 YES NO YES ; A2 NO NO YES Harbor Freight Co"
        << "C-1 A2 NO";
    QTest::newRow("out of service")
        << QStringList{u"service U1 NO"_s} << u"A1 YES NO NO ; A2 YES NO YES "_s << "";
    QTest::newRow("re-open") << QStringList{u"service U1 NO"_s, u"reopen U1"_s} << bothVacant
                             << QString();
    // The account's unit column follows the new unit number Z9.
    QTest::newRow("renamed unit carried into its account")
        << QStringList{u"let C A1"_s, u"rename U1 Z9"_s}
        << "Z9 NO NO YES Harbor Freight Co; A2 YES NO YES "
        << "C-1 Z9 NO";
}

void tst_UnitStatus::transitions()
{
    QFETCH(QStringList, script);
    QFETCH(QString, expectedUnits);
    QFETCH(QString, expectedAccounts);

    // Each row gets a fresh installation with A1 (ID U1) and A2 (ID U2). The first argument of
    // unitRecord is the number and the second is the ID.
    TestInstallation inst;
    auto store = inst.newDataStore();
    QVERIFY(store->AddUnit(unitRecord("A1", "U1"), cents(4500)));
    QVERIFY(store->AddUnit(unitRecord("A2", "U2"), cents(5500)));
    // Base records for lock and move updates. Both name A1, but each update replaces the unit with
    // the script's value.
    const TextArray jane = privateAccount("P-1", "A1");
    TextArray harbor = commercialAccount("C-1", "A1");

    for (const QString &line : script) {
        // Word 1 is P for the private account. Anything else, including a unit ID such as U1,
        // selects the commercial branch, which unit commands ignore.
        const QStringList w = line.split(QLatin1Char(' '));
        const bool p = w.value(1) == QLatin1String("P");
        bool ok = false;
        if (w[0] == QLatin1String("let")) {
            ok = p ? store->SaveNewPrivateAccount(privateAccount("P-1", w[2]), QDate(2026, 1, 5),
                                                  openingAmounts())
                   : store->SaveNewCommercialAccount(commercialAccount("C-1", w[2]),
                                                     QDate(2026, 1, 5), openingAmounts());
        } else if (w[0] == QLatin1String("lock") || w[0] == QLatin1String("move")) {
            // Reads the account's current unit without a WHERE clause. This relies on each table
            // holding at most one account in every case.
            const QString current = store->database()
                                        .query(QStringLiteral("SELECT UnitID FROM %1")
                                                   .arg(p ? QStringLiteral("tblPrivate")
                                                          : QStringLiteral("tblCommercial")))
                                        ->text(u"UnitID"_s);
            const bool move = w[0] == QLatin1String("move");
            // For lock, the unit and the held unit both stay at the current unit and word 2 is the
            // new Locked flag. For move, word 2 is the new unit and word 3 is the held unit.
            const QString unit = move ? w[2] : current;
            const QString held = move ? (w[3] == QLatin1String("-") ? QString() : w[3]) : current;
            const QString locked = move ? QStringLiteral("NO") : w[2];
            ok = p ? store->UpdatePrivateAccount(privateUpdate(jane, unit, locked, held),
                                                 QDate(2026, 1, 5), cents(4500))
                   : store->UpdateCommercialAccount(commercialUpdate(harbor, unit, locked, held),
                                                    QDate(2026, 1, 5), cents(4500));
        } else if (w[0] == QLatin1String("delete")) {
            ok = p ? store->DeletePrivateAccount(u"P-1"_s, w[2])
                   : store->DeleteCommercialAccount(u"C-1"_s, w[2]);
        } else if (w[0] == QLatin1String("service")) {
            // unitUpdate here takes both the ID and the unit number. Only U1 and U2 exist, so
            // anything other than U1 maps to A2.
            const QString no = w[1] == QLatin1String("U1") ? u"A1"_s : u"A2"_s;
            ok = store->UpdateUnit(unitUpdate(w[1], no, w[2]), cents(4500));
        } else if (w[0] == QLatin1String("reopen")) {
            ok = store->ReopenUnit(w[1]);
        } else if (w[0] == QLatin1String("rename")) {
            // Two arguments: the unit ID and its new number.
            ok = store->UpdateUnit(unitUpdate(w[1], w[2]), cents(4500));
        }
        // A failed step stops the row and reports the script line that failed.
        QVERIFY2(ok, qPrintable(line));
    }
    QCOMPARE(units(*store), expectedUnits);
    QCOMPARE(accounts(*store), expectedAccounts);
}

// An invoice saved while the unit was A1 must keep A1 after U1 is renamed to B7. The account moves
// to B7, and the unit list still reports the unchanged ID U1.
void tst_UnitStatus::renamedUnitKeepsDocumentsNumber()
{
    TestInstallation inst;
    auto store = inst.newDataStore();
    QVERIFY(store->AddUnit(unitRecord("A1", "U1"), cents(4500)));
    QVERIFY(store->SaveNewPrivateAccount(privateAccount("P-1", "A1"), QDate(2026, 1, 5),
                                         openingAmounts()));
    QVERIFY(store->SaveNewPrivateInvoice(statement("P-01", "P-1", "Jane Doe"),
                                         statementAmounts(4500), QDate(2026, 2, 1)));
    QVERIFY(store->UpdateUnit(unitUpdate("U1", "B7"), cents(4500)));

    QCOMPARE(store->GetPrivateAccounts()->text(u"UnitID"_s), QStringLiteral("B7"));
    QCOMPARE(store->GetUnitList()->text(u"UnitID"_s), QStringLiteral("U1"));
    QCOMPARE(store->database()
                 .query(QStringLiteral("SELECT UnitID FROM tblInvoices"))
                 ->text(u"UnitID"_s),
             QStringLiteral("A1"));
}

// Changing only the last name, with the same unit, unlocked, and the same held unit, must update
// the close-out list and the unit's Customer. The receipt saved earlier keeps the name it was
// written with.
void tst_UnitStatus::nameChangeRenewsCustomer()
{
    TestInstallation inst;
    auto store = inst.newDataStore();
    QVERIFY(store->AddUnit(unitRecord("A1", "U1"), cents(4500)));
    const TextArray jane = privateAccount("P-1", "A1");
    QVERIFY(store->SaveNewPrivateAccount(jane, QDate(2026, 1, 5), openingAmounts()));
    QVERIFY(store->SaveNewPrivateReceipt(receipt("P-01", "P-1", "Jane Doe"),
                                         receiptAmounts(100, 100), QDate(2026, 2, 1)));

    TextArray married = privateUpdate(jane, "A1", "NO", "A1");
    married[PrivateUpdateText::LastName] = QStringLiteral("Smith");
    QVERIFY(store->UpdatePrivateAccount(married, QDate(2026, 1, 5), cents(4500)));

    QCOMPARE(store->GetPrivateCloseOutList()->text(u"FullName"_s), QStringLiteral("Jane Smith"));
    QCOMPARE(store->GetUnitList()->text(u"Customer"_s), QStringLiteral("Jane Smith"));
    QCOMPARE(store->GetPrivateReceipts()->text(u"FullName"_s), QStringLiteral("Jane Doe"));
}

QTEST_GUILESS_MAIN(tst_UnitStatus)
#include "tst_unitstatus.moc"
