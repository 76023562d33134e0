// How SQLite runs the reads of the component and of the report commands: the
// ordered ones from an index without a sort, the look-ups through an index,
// the unordered ones in the table's own order; and an older database getting
// the schema's indexes when the component opens it.

#include "support/testinstallation.h"

#include "datastore/database.h"
#include "datastore/money.h"
#include "reports/DataReport.h"
#include "tolvex/sqlcipherdatastore.h"

#include <QtTest>

#include <sqlite3.h>

#include <functional>

using namespace tolvane;
using tolvane::testing::TestInstallation;

// Registering these function types lets QTest columns hold them. The reads and save rows are
// std::function values that run against a store.
Q_DECLARE_METATYPE(std::function<RecordsetPtr(SqlCipherDataStore &)>)
Q_DECLARE_METATYPE(std::function<bool(SqlCipherDataStore &)>)

namespace
{

using Read = std::function<RecordsetPtr(SqlCipherDataStore &)>;

/** How a read is expected to run. */
enum class Plan {
    OrderedByIndex, // rows in the asked order straight from an index
    FoundByIndex,   // the rows asked for found through an index
    TableOrder,     // the whole table scanned in its own order
};

/** The SQL texts of the statements the work runs, in order. */
QStringList statementsOf(SqlCipherDataStore &store, const std::function<void()> &work)
{
    QStringList sql;
    // SQLITE_TRACE_STMT hands the prepared statement as the third argument, and sqlite3_sql gives
    // its SQL text as prepared. The context pointer is the local list, so each statement run while
    // tracing is appended in order.
    auto trace = [](unsigned, void *context, void *statement, void *) {
        static_cast<QStringList *>(context)->append(
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))));
        return 0;
    };
    sqlite3 *db = store.database().handle();
    // Tracing is switched on only around work() and switched off before returning. The callback's
    // context points at the local list, which must not be written after this function ends.
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, trace, &sql);
    work();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    return sql;
}

/** The SQL text of the one statement a read runs. */
QString sqlOf(SqlCipherDataStore &store, const Read &read)
{
    // value(0) yields an empty string when the read ran no statement, which reads() then rejects.
    // Only the first statement is kept, so each read row must run a single statement.
    return statementsOf(store, [&] { read(store); }).value(0);
}

// Joins the detail column of each EXPLAIN QUERY PLAN row into one string, for example "SCAN
// tblUnit; USE TEMP B-TREE FOR ORDER BY". This lets the checks search the whole plan at once.
QString planOf(Database &db, const QString &sql)
{
    QStringList steps;
    const RecordsetPtr plan = db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    for (; !plan->eof(); plan->moveNext())
        steps.append(plan->text(QStringLiteral("detail")));
    return steps.join(QStringLiteral("; "));
}

// Looks up the report command's SQL once, when the data rows are built, and captures it by value.
// The returned read runs that SQL on the store's own database.
Read command(const char *name)
{
    const QString sql = DataReport::findCommand(QString::fromLatin1(name))->sql;
    return [sql](SqlCipherDataStore &store) { return store.database().query(sql); };
}

// Indexes with NULL sql are the ones SQLite creates for UNIQUE and PRIMARY KEY constraints, so
// only the schema's own named indexes are listed. Ordering by name lets two lists be compared
// directly.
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
    void unitNumberCheckReadsNoWholeTable_data();
    void unitNumberCheckReadsNoWholeTable();
    void unitNumberCheckFindsEveryClash_data();
    void unitNumberCheckFindsEveryClash();
    void olderDatabaseGetsTheIndexes();
};

void tst_QueryPlans::reads_data()
{
    QTest::addColumn<Read>("read");
    QTest::addColumn<Plan>("plan");
    using S = SqlCipherDataStore;
    // Builds a read of GetUnitsByStatus for one status code, so each status row differs only in
    // its code.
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
    // Each row gets a fresh installation, so plans are taken on the schema as the component
    // creates it.
    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto store = SqlCipherDataStore::openInstallation(inst.path());
    const QString sql = sqlOf(*store, read);
    QVERIFY(!sql.isEmpty());
    const QString steps = planOf(store->database(), sql);
    // On failure the message shows the SQL and its plan together.
    const QString what = sql + QStringLiteral(" -> ") + steps;
    switch (plan) {
    // An ordered read must use an index and must not need a temporary B-tree, which SQLite adds
    // when it sorts separately for ORDER BY.
    case Plan::OrderedByIndex:
        QVERIFY2(steps.contains(QLatin1String("INDEX")), qPrintable(what));
        QVERIFY2(!steps.contains(QLatin1String("TEMP B-TREE")), qPrintable(what));
        break;
    case Plan::FoundByIndex:
        // A look-up must SEARCH, that is, visit only matching rows, and do so through an index.
        QVERIFY2(steps.contains(QLatin1String("SEARCH")), qPrintable(what));
        QVERIFY2(steps.contains(QLatin1String("INDEX")), qPrintable(what));
        break;
    case Plan::TableOrder:
        // An unordered read must begin with a full SCAN and use no index anywhere in its plan.
        QVERIFY2(steps.startsWith(QLatin1String("SCAN")), qPrintable(what));
        QVERIFY2(!steps.contains(QLatin1String("INDEX")), qPrintable(what));
        break;
    }
}

void tst_QueryPlans::unitNumberCheckReadsNoWholeTable_data()
{
    QTest::addColumn<std::function<bool(SqlCipherDataStore &)>>("save");
    QTest::newRow("new unit") << std::function<bool(SqlCipherDataStore &)>(
        [](SqlCipherDataStore &s) {
            return s.AddUnit({QStringLiteral("B-7"), QStringLiteral("5X5"), QStringLiteral("U2")},
                             Money::fromCents(100));
        });
    QTest::newRow("unit renamed") << std::function<bool(SqlCipherDataStore &)>(
        [](SqlCipherDataStore &s) {
            return s.UpdateUnit({QStringLiteral("U1"), QStringLiteral("B-8"), QStringLiteral("5X5"),
                                 QStringLiteral("YES")},
                                Money::fromCents(100));
        });
}

void tst_QueryPlans::unitNumberCheckReadsNoWholeTable()
{
    // A large facility checks a new unit number against every other: each
    // step of the check goes through an index.
    QFETCH(std::function<bool(SqlCipherDataStore &)>, save);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto store = SqlCipherDataStore::openInstallation(inst.path());
    // An existing unit gives the check a row to compare the new number against.
    QVERIFY(store->AddUnit({QStringLiteral("A-1"), QStringLiteral("5X5"), QStringLiteral("U1")},
                           Money::fromCents(100)));
    bool saved = false;
    // The save runs inside the trace, so the list holds every statement it runs, the uniqueness
    // check among them.
    const QStringList statements = statementsOf(*store, [&] { saved = save(*store); });
    QVERIFY(saved);
    QString check;
    // The check is found by the SQL function name it contains. If several statements match, the
    // last one is kept.
    for (const QString &sql : statements)
        if (sql.contains(QLatin1String("tolvex_same_unit_number")))
            check = sql;
    QVERIFY(!check.isEmpty());
    const RecordsetPtr plan =
        store->database().query(QStringLiteral("EXPLAIN QUERY PLAN ") + check);
    for (; !plan->eof(); plan->moveNext()) {
        const QString step = plan->text(QStringLiteral("detail"));
        // Only steps that touch tblUnit must go through an index; steps on other tables are not
        // checked.
        if (step.contains(QLatin1String("tblUnit")))
            QVERIFY2(step.contains(QLatin1String("INDEX")), qPrintable(step));
    }
}

void tst_QueryPlans::unitNumberCheckFindsEveryClash_data()
{
    // The check goes through its indexes; it still finds every number that
    // is another's, letter case and surrounding blanks aside, whatever the
    // characters (U+212A is the Kelvin sign, whose case folding is "k").
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("taken");
    // U+212A folds to 'k', so the two rows that use it test folding in both directions: stored
    // text versus wanted text.
    const QString kelvin = QString(QChar(0x212A));
    QTest::newRow("same number") << "A1"
                                 << "A1" << true;
    QTest::newRow("other letter case") << "A1"
                                       << "a1" << true;
    QTest::newRow("surrounding blanks") << "A1"
                                        << " A1\t" << true;
    QTest::newRow("stored with blanks") << " B2 "
                                        << "b2" << true;
    QTest::newRow("accented, other case") << QStringLiteral("Ä1") << QStringLiteral("ä1") << true;
    QTest::newRow("sign folding to a stored letter")
        << "k1" << kelvin + QStringLiteral("1") << true;
    QTest::newRow("stored sign folding to the letter")
        << kelvin + QStringLiteral("1") << "K1" << true;
    QTest::newRow("another number") << "A1"
                                    << "A2" << false;
    QTest::newRow("accent makes another number") << QStringLiteral("Ä1") << "A1" << false;
    QTest::newRow("inner blank makes another number") << "A 1"
                                                      << "A1" << false;
}

void tst_QueryPlans::unitNumberCheckFindsEveryClash()
{
    QFETCH(QString, stored);
    QFETCH(QString, wanted);
    QFETCH(bool, taken);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto store = SqlCipherDataStore::openInstallation(inst.path());
    // Written straight, as an older database may hold a number.
    store->database().execute(
        QStringLiteral("INSERT INTO tblUnit (UnitID, UnitNo) VALUES ('U9', ?)"), {stored});
    // With the counter at 9, U10 is the next unit identifier, so AddUnit below can fail only
    // because of a number clash.
    store->database().execute(
        QStringLiteral("UPDATE tblCounter SET Value = 9 WHERE Name = 'Unit'"));
    const TextArray unit{wanted, QStringLiteral("5X5"), QStringLiteral("U10")};
    // AddUnit must succeed exactly when the wanted number does not clash with the stored one.
    QCOMPARE(store->AddUnit(unit, Money::fromCents(100)), !taken);
}

void tst_QueryPlans::olderDatabaseGetsTheIndexes()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    QStringList all;
    {
        // The database is opened directly, not through the component, so nothing recreates the
        // indexes while this block runs.
        auto db = Database::open(inst.databasePath(), inst.password());
        all = indexNames(*db);
        // The schema is expected to bring at least this many named indexes; the list found here is
        // what reopening must restore.
        QVERIFY(all.size() >= 11);
        // What a database made before the indexes has: none of them.
        for (const QString &name : all)
            db->executeScript(QStringLiteral("DROP INDEX %1").arg(name));
        // A row written while no index exists; GetUnitList later shows it survives the indexes
        // being built.
        db->execute(QStringLiteral("INSERT INTO tblUnit (UnitID, UnitNo) VALUES ('U1', 'A1')"));
        QVERIFY(indexNames(*db).isEmpty());
    }
    // Opening through the component happens after the block above has closed the direct
    // connection. This open must recreate every dropped index.
    auto store = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(indexNames(store->database()), all);
    QCOMPARE(store->GetUnitList()->recordCount(), 1);
    // Opening again finds them there and changes nothing.
    store.reset();
    store = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(indexNames(store->database()), all);
    // A database that lacks some of them gets those.
    store->database().executeScript(
        QStringLiteral("DROP INDEX %1; DROP INDEX %2").arg(all.first(), all.last()));
    store.reset();
    store = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(indexNames(store->database()), all);
}

QTEST_GUILESS_MAIN(tst_QueryPlans)
#include "tst_queryplans.moc"
