// How SQLite runs the reads of the component and of the report commands: the
// ordered ones from an index without a sort, the look-ups through an index,
// the unordered ones in the table's own order; and an older database getting
// the schema's indexes when the component opens it.

#include "support/testinstallation.h"

#include "datastore/database.h"
#include "reports/DataReport.h"
#include "tolvex/sqlcipherdatastore.h"

#include <QtTest>

#include <sqlite3.h>

#include <functional>

using namespace tolvane;
using tolvane::testing::TestInstallation;

Q_DECLARE_METATYPE(std::function<RecordsetPtr(SqlCipherDataStore &)>)

namespace
{

using Read = std::function<RecordsetPtr(SqlCipherDataStore &)>;

/** How a read is expected to run. */
enum class Plan {
    OrderedByIndex, // rows in the asked order straight from an index
    FoundByIndex,   // the rows asked for found through an index
    TableOrder,     // the whole table scanned in its own order
};

/** The SQL text of the one statement a read runs. */
QString sqlOf(SqlCipherDataStore &store, const Read &read)
{
    QString sql;
    auto trace = [](unsigned, void *context, void *statement, void *) {
        *static_cast<QString *>(context) =
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        return 0;
    };
    sqlite3 *db = store.database().handle();
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, trace, &sql);
    read(store);
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return sql;
}

QString planOf(Database &db, const QString &sql)
{
    QStringList steps;
    const RecordsetPtr plan = db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    for (; !plan->eof(); plan->moveNext())
        steps.append(plan->text(QStringLiteral("detail")));
    return steps.join(QStringLiteral("; "));
}

Read command(const char *name)
{
    const QString sql = DataReport::findCommand(QString::fromLatin1(name))->sql;
    return [sql](SqlCipherDataStore &store) { return store.database().query(sql); };
}

QStringList indexNames(Database &db)
{
    QStringList names;
    const RecordsetPtr rs = db.query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
    for (; !rs->eof(); rs->moveNext())
        names.append(rs->text(QStringLiteral("name")));
    return names;
}

} // namespace

class tst_QueryPlans : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void olderDatabaseGetsTheIndexes();
};

void tst_QueryPlans::reads_data()
{
    QTest::addColumn<Read>("read");
    QTest::addColumn<Plan>("plan");
    using S = SqlCipherDataStore;
    auto status = [](const char *code) {
        return [code](S &s) { return s.GetUnitsByStatus(QString::fromLatin1(code)); };
    };
    QTest::newRow("unit list") << Read([](S &s) { return s.GetUnitList(); })
                               << Plan::OrderedByIndex;
    QTest::newRow("vacant units check") << Read(status("0")) << Plan::OrderedByIndex;
    QTest::newRow("occupied units check") << Read(status("1")) << Plan::OrderedByIndex;
    QTest::newRow("vacant units for a new account")
        << Read([](S &s) { return s.GetVacantUnits(); }) << Plan::OrderedByIndex;
    QTest::newRow("out of service units")
        << Read([](S &s) { return s.GetOutOfServiceUnits(); }) << Plan::OrderedByIndex;
    QTest::newRow("private list report") << command("cmdPrivateList") << Plan::OrderedByIndex;
    QTest::newRow("commercial list report") << command("cmdCommercialList") << Plan::OrderedByIndex;
    QTest::newRow("vacant units report") << command("cmdVacantUnits") << Plan::OrderedByIndex;
    QTest::newRow("occupied units report") << command("cmdOccupiedUnits") << Plan::OrderedByIndex;

    QTest::newRow("unit by its number")
        << Read([](S &s) { return s.FindUnitByNumber(QStringLiteral("A-01")); })
        << Plan::FoundByIndex;
    QTest::newRow("private statement") << command("cmdPrvInvoice") << Plan::FoundByIndex;
    QTest::newRow("commercial statement") << command("cmdCoInvoice") << Plan::FoundByIndex;
    QTest::newRow("private receipt") << command("cmdPrvReceipt") << Plan::FoundByIndex;
    QTest::newRow("commercial receipt") << command("cmdCoReceipt") << Plan::FoundByIndex;
    QTest::newRow("private profile") << command("cmdPrivate") << Plan::FoundByIndex;

    QTest::newRow("private accounts")
        << Read([](S &s) { return s.GetPrivateAccounts(); }) << Plan::TableOrder;
    QTest::newRow("commercial accounts")
        << Read([](S &s) { return s.GetCommercialAccounts(); }) << Plan::TableOrder;
    QTest::newRow("private close-out list")
        << Read([](S &s) { return s.GetPrivateCloseOutList(); }) << Plan::TableOrder;
    QTest::newRow("commercial close-out list")
        << Read([](S &s) { return s.GetCommercialCloseOutList(); }) << Plan::TableOrder;
    QTest::newRow("private balances due")
        << Read([](S &s) { return s.GetPrivateBalanceDue(); }) << Plan::TableOrder;
    QTest::newRow("all units check") << Read(status("3")) << Plan::TableOrder;
    QTest::newRow("locked units check") << Read(status("2")) << Plan::TableOrder;
    QTest::newRow("daily check list report") << command("cmdWalkOuList") << Plan::TableOrder;
}

void tst_QueryPlans::reads()
{
    QFETCH(Read, read);
    QFETCH(Plan, plan);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto store = SqlCipherDataStore::openInstallation(inst.path());
    const QString sql = sqlOf(*store, read);
    QVERIFY(!sql.isEmpty());
    const QString steps = planOf(store->database(), sql);
    const QString what = sql + QStringLiteral(" -> ") + steps;
    switch (plan) {
    case Plan::OrderedByIndex:
        QVERIFY2(steps.contains(QLatin1String("INDEX")), qPrintable(what));
        QVERIFY2(!steps.contains(QLatin1String("TEMP B-TREE")), qPrintable(what));
        break;
    case Plan::FoundByIndex:
        QVERIFY2(steps.contains(QLatin1String("SEARCH")), qPrintable(what));
        QVERIFY2(steps.contains(QLatin1String("INDEX")), qPrintable(what));
        break;
    case Plan::TableOrder:
        QVERIFY2(steps.startsWith(QLatin1String("SCAN")), qPrintable(what));
        QVERIFY2(!steps.contains(QLatin1String("INDEX")), qPrintable(what));
        break;
    }
}

void tst_QueryPlans::olderDatabaseGetsTheIndexes()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    QStringList all;
    {
        auto db = Database::open(inst.databasePath(), inst.password());
        all = indexNames(*db);
        QVERIFY(all.size() >= 9);
        // What a database made before the indexes has: none of them.
        for (const QString &name : all)
            db->executeScript(QStringLiteral("DROP INDEX %1").arg(name));
        db->execute(QStringLiteral("INSERT INTO tblUnit (UnitID, UnitNo) VALUES ('U1', 'A1')"));
        QVERIFY(indexNames(*db).isEmpty());
    }
    auto store = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(indexNames(store->database()), all);
    QCOMPARE(store->GetUnitList()->recordCount(), 1);
    // Opening again finds them there and changes nothing.
    store.reset();
    store = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(indexNames(store->database()), all);
}

QTEST_GUILESS_MAIN(tst_QueryPlans)
#include "tst_queryplans.moc"
