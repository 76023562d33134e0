// Times the data-access component on a large facility:
//   bench_datastore [--folder PATH] [--scale F] [--saves N] [--rounds N]
// At scale 1: 100,000 private and 100,000 commercial accounts, 200,000 units
// and 1,000,000 statements and receipts. The generated installation is kept
// in the folder (default /tmp/tolvane-bench-<scale>) and reused by later runs.
//
// Reads: each getter (and the list commands of the reports, which run on the
// same kind of connection) read whole, against a raw SQLCipher read of the
// same SQL on the same connection that steps the rows and takes every value
// as SQLite hands it out; alternated round by round. Goal: within 1.3x.
// For the ordered reads, the raw read of the same rows without the order
// shows what the order costs (an index that serves it costs next to nothing).
//
// Saves: a unit, an account on it and a statement, one transaction each,
// alternated with a bare commit of one changed row, the least any durable
// write pays on this disk. Goal: each within 2x the bare commit.

#include "benchsupport.h"

#include "reports/DataReport.h"
#include "tolvex/sqlcipherdatastore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <vector>

using namespace tolvane;

namespace
{

// Scales the facility from the counts at scale 1, truncating each with int(); at scale 0.5 that is
// 50,000 private and 50,000 commercial accounts, 100,000 units and 500,000 documents, handed to
// bench::openInstallation with the folder.
std::unique_ptr<SqlCipherDataStore> prepare(const QString &folder, double scale)
{
    bench::DataGenOptions o;
    o.privateAccounts = int(100000 * scale);
    o.commercialAccounts = int(100000 * scale);
    o.units = int(200000 * scale);
    o.documents = int(1000000 * scale);
    return bench::openInstallation(folder, o);
}

/** One read of the component. */
struct Read {
    // Printed as the first column of the read's line.
    const char *name;
    std::function<RecordsetPtr()> read;
};

/** The SQL text of the one statement a read runs, as SQLite saw it. */
QString sqlOf(Database &db, const Read &read)
{
    // The trace callback overwrites this with the text of every statement it sees, so it ends up
    // holding the last statement the read ran; the read is therefore run once here, untimed.
    QString sql;
    // Captures nothing, so it converts to the plain function pointer sqlite3_trace_v2 takes; the
    // context pointer is the address of sql.
    auto trace = [](unsigned, void *context, void *statement, void *) {
        *static_cast<QString *>(context) =
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        return 0;
    };
    sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, trace, &sql);
    read.read();
    // Turns the trace off before sql goes out of scope; left on, the next statement on this
    // connection would write into a destroyed string.
    sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
    return sql;
}

// Cuts the text at its last " ORDER BY ", dropping everything after it as well: "SELECT * FROM t
// ORDER BY a" gives "SELECT * FROM t". Text with no ORDER BY gives an empty string, which
// timeReads takes as having no unordered read.
QString withoutOrder(const QString &sql)
{
    const qsizetype at = sql.lastIndexOf(QLatin1String(" ORDER BY "));
    return at < 0 ? QString() : sql.left(at);
}

void timeReads(SqlCipherDataStore &store, int rounds)
{
    Database &db = store.database();
    // Looks up a report command's SQL once and returns a closure that runs it through db.query, so
    // the report lists are timed like the getters.
    auto command = [&db](const char *name) {
        const QString sql = DataReport::findCommand(QString::fromLatin1(name))->sql;
        return [&db, sql] { return db.query(sql); };
    };
    const std::vector<Read> reads = {
        {"GetPrivateAccounts", [&] { return store.GetPrivateAccounts(); }},
        {"GetCommercialAccounts", [&] { return store.GetCommercialAccounts(); }},
        {"GetUnitList", [&] { return store.GetUnitList(); }},
        {"cmdPrivateList", command("cmdPrivateList")},
        {"cmdCommercialList", command("cmdCommercialList")},
    };

    std::printf("%-22s %8s %10s %10s %7s %14s\n", "read", "rows", "component", "raw", "ratio",
                "order costs");
    for (const Read &r : reads) {
        // The SQL comes from running the read itself, so the raw read times exactly the statement
        // the component ran.
        const QString text = sqlOf(db, r);
        const QByteArray sql = text.toUtf8();
        const QByteArray unordered = withoutOrder(text).toUtf8();
        std::vector<double> component, raw, plain;
        // One untimed run of each side before the rounds; rows from here is the count the first
        // round's component result is checked against if the raw side runs second.
        int rows = bench::rawRead(db.handle(), sql, bench::RawValues::AsStored); // warm-up of each
        r.read();
        for (int i = 0; i < rounds; ++i) {
            RecordsetPtr rs;
            auto timeRaw = [&] {
                QElapsedTimer t;
                t.start();
                rows = bench::rawRead(db.handle(), sql, bench::RawValues::AsStored);
                raw.push_back(bench::msSince(t));
            };
            auto timeComponent = [&] {
                QElapsedTimer t;
                t.start();
                rs = r.read();
                component.push_back(bench::msSince(t));
            };
            // Round i decides which of the two runs first, so neither side always gets the warmer
            // cache.
            bench::alternate(i, timeRaw, timeComponent);
            // The ratio means nothing unless both sides fetched the same rows; rows is the raw
            // count, rs the component's recordset.
            if (rs->recordCount() != rows)
                throw RuntimeError(0, QStringLiteral("the component and the raw read disagree"));
            rs.reset();
            QElapsedTimer t;
            // Only reads with an ORDER BY get the unordered run, timed on its own after both timed
            // sides.
            if (!unordered.isEmpty()) {
                t.start();
                bench::rawRead(db.handle(), unordered, bench::RawValues::AsStored);
                plain.push_back(bench::msSince(t));
            }
        }
        const double c = bench::median(component);
        const double w = bench::median(raw);
        QString order = QStringLiteral("-");
        if (!plain.empty())
            order = QStringLiteral("%1x").arg(w / bench::median(plain), 0, 'f', 2);
        // The goal column compares the component's median with the raw median: 13 ms against 10 ms
        // is 1.30x and still ok.
        std::printf("%-22s %8d %8.1fms %8.1fms %6.2fx %14s  %s\n", r.name, rows, c, w, c / w,
                    qPrintable(order), c / w <= 1.3 ? "ok" : "MISSED (goal <= 1.3x)");
    }
}

/** A save and its times. */
struct Save {
    const char *name;
    std::vector<double> times;
};

// Unit number 42 gives "Z42" and unit id "U42"; slots not set here keep their default-constructed
// value.
TextArray unitTexts(qint64 number)
{
    TextArray t(AddUnitText::Count);
    t[AddUnitText::UnitNo] = QStringLiteral("Z%1").arg(number);
    t[AddUnitText::UnitSize] = QStringLiteral("10X10");
    t[AddUnitText::UnitId] = QStringLiteral("U%1").arg(number);
    return t;
}

// The same renter every round; only the account number and the unit it rents change, the unit
// being the one added in the same round.
TextArray accountTexts(qint64 account, const QString &unitNo)
{
    namespace T = NewPrivateAccountText;
    TextArray t(T::Count);
    t[T::Account] = QStringLiteral("P-%1").arg(account);
    t[T::LastName] = QStringLiteral("Lindqvist");
    t[T::FirstName] = QStringLiteral("Maren");
    t[T::Address1] = QStringLiteral("14 Quay Street");
    t[T::City] = QStringLiteral("Portsmouth");
    t[T::State] = QStringLiteral("NH");
    t[T::PostalCode] = QStringLiteral("03801");
    t[T::HomePhone] = QStringLiteral("(603) 555-0100");
    t[T::UnitNo] = unitNo;
    t[T::UnitSize] = QStringLiteral("10X10");
    t[T::Cycle] = QStringLiteral("Monthly");
    t[T::FullName] = QStringLiteral("Maren Lindqvist");
    t[T::GateCombo] = QStringLiteral("4711");
    return t;
}

TextArray invoiceTexts(qint64 invoice, qint64 account, const QString &unitNo)
{
    namespace T = PrivateStatementText;
    TextArray t(T::Count);
    // Invoice 17 gives "P-017", the account 42 "P-42".
    t[T::Number] = QStringLiteral("P-0%1").arg(invoice);
    t[T::Account] = QStringLiteral("P-%1").arg(account);
    t[T::Name] = QStringLiteral("Maren Lindqvist");
    t[T::Address1] = QStringLiteral("14 Quay Street");
    t[T::City] = QStringLiteral("Portsmouth");
    t[T::State] = QStringLiteral("NH");
    t[T::PostalCode] = QStringLiteral("03801");
    t[T::UnitNo] = unitNo;
    t[T::UnitSize] = QStringLiteral("10X10");
    return t;
}

// Reads the named field of the recordset's current row as a number; a value QVariant cannot
// convert gives 0, so the next number drawn would be 1.
qint64 last(const RecordsetPtr &rs, const char *field)
{
    return rs->value(QString::fromLatin1(field)).toLongLong();
}

void timeSaves(SqlCipherDataStore &store, int rounds)
{
    Database &db = store.database();
    Save unit{"AddUnit", {}}, account{"SaveNewPrivateAccount", {}},
        invoice{"SaveNewPrivateInvoice", {}}, commit{"bare one-row commit", {}};
    // 85.00 rent, with the statement adding 4.46 tax on an 85.00 taxable base for 89.46 due.
    AmountArray accountAmounts(NewAccountAmount::Count);
    accountAmounts[NewAccountAmount::RentalFee] = Money::fromCents(8500);
    accountAmounts[NewAccountAmount::TotalDue] = Money::fromCents(8500);
    AmountArray invoiceAmounts(StatementAmount::Count);
    invoiceAmounts[StatementAmount::RentalFee] = Money::fromCents(8500);
    invoiceAmounts[StatementAmount::SubTotal] = Money::fromCents(8500);
    invoiceAmounts[StatementAmount::TaxableBase] = Money::fromCents(8500);
    invoiceAmounts[StatementAmount::Tax] = Money::fromCents(446);
    invoiceAmounts[StatementAmount::TotalDue] = Money::fromCents(8946);
    // A save that returns false ends the benchmark with the save's name; a time is kept only for a
    // save that went through.
    auto timed = [](Save &save, const std::function<bool()> &work) {
        QElapsedTimer t;
        t.start();
        if (!work())
            throw RuntimeError(0, QStringLiteral("a save was refused: ") +
                                      QString::fromLatin1(save.name));
        save.times.push_back(bench::msSince(t));
    };
    // The order within a round matters: the account rents the unit just added and the statement is
    // drawn on that account.
    for (int i = 0; i < rounds; ++i) {
        // The numbers are drawn as the windows draw them, outside the timing.
        const qint64 unitNo = last(store.GetLastUnitID(), "NewUnitID") + 1;
        const QString unitNumber = QStringLiteral("Z%1").arg(unitNo);
        timed(unit, [&] { return store.AddUnit(unitTexts(unitNo), Money::fromCents(8500)); });
        const qint64 accountNo = last(store.GetLastPrivateID(), "NewPrivateID") + 1;
        timed(account, [&] {
            return store.SaveNewPrivateAccount(accountTexts(accountNo, unitNumber),
                                               QDate::currentDate(), accountAmounts);
        });
        const qint64 invoiceNo = last(store.GetLastInvoiceID(), "NewInvoiceID") + 1;
        timed(invoice, [&] {
            return store.SaveNewPrivateInvoice(invoiceTexts(invoiceNo, accountNo, unitNumber),
                                               invoiceAmounts, QDate::currentDate());
        });
        // Sets one row's Value to itself inside its own transaction, so the round pays a commit of
        // one row and no data changes.
        timed(commit, [&] {
            Database::Transaction transaction(db);
            db.execute(QStringLiteral("UPDATE tblCounter SET Value = Value WHERE Name = 'Entry'"));
            transaction.commit();
            return true;
        });
    }
    // Each save's ratio is its median over this one, printed as "ok" at 2x or below.
    const double bare = bench::median(commit.times);
    std::printf("%-22s %8s %10s %7s\n", "save", "rounds", "median", "ratio");
    std::printf("%-22s %8d %8.2fms\n", commit.name, rounds, bare);
    for (const Save *s : {&unit, &account, &invoice}) {
        const double m = bench::median(s->times);
        std::printf("%-22s %8d %8.2fms %6.2fx  %s\n", s->name, rounds, m, m / bare,
                    m / bare <= 2.0 ? "ok" : "MISSED (goal <= 2x the bare commit)");
    }
}

} // namespace

// Reads are timed before saves, and each save commits into the kept installation, so a later run
// on the same folder reads those added rows too.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption folderOpt(QStringLiteral("folder"),
                                       QStringLiteral("Installation to use or make."),
                                       QStringLiteral("PATH"));
    const QCommandLineOption scaleOpt(QStringLiteral("scale"),
                                      QStringLiteral("Size of the facility (1 = full)."),
                                      QStringLiteral("F"), QStringLiteral("1"));
    const QCommandLineOption savesOpt(QStringLiteral("saves"),
                                      QStringLiteral("Rounds of saves, one of each kind."),
                                      QStringLiteral("N"), QStringLiteral("100"));
    const QCommandLineOption roundsOpt(QStringLiteral("rounds"),
                                       QStringLiteral("Rounds of each read."), QStringLiteral("N"),
                                       QStringLiteral("7"));
    parser.addOptions({folderOpt, scaleOpt, savesOpt, roundsOpt});
    parser.process(app);
    const double scale = parser.value(scaleOpt).toDouble();
    // Without --folder the folder follows the scale, so scale 1 uses /tmp/tolvane-bench-1 and each
    // scale keeps its own installation.
    const QString folder = parser.isSet(folderOpt)
                               ? parser.value(folderOpt)
                               : QStringLiteral("/tmp/tolvane-bench-%1").arg(scale);

    try {
        auto store = prepare(folder, scale);
        timeReads(*store, parser.value(roundsOpt).toInt());
        timeSaves(*store, parser.value(savesOpt).toInt());
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "bench_datastore: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
