// Times the data-access component on a large facility:
//   bench_datastore [--folder PATH] [--scale F] [--saves N]
// At scale 1: 100,000 private and 100,000 commercial accounts, 200,000 units
// and 1,000,000 statements and receipts. The generated installation is kept
// in the folder (default /tmp/tolvane-bench-<scale>) and reused by later runs.
//
// Figures: GetPrivateAccounts read whole against a raw SELECT of the same
// rows on the same connection (goal: within 1.5 times), and
// SaveNewPrivateInvoice one at a time (goal: median under 10 ms).

#include "datagen.h"

#include "datastore/installation.h"
#include "tolvex/sqlcipherdatastore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tolvane;

namespace
{

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
}

// Steps the rows and takes every value as SQLite hands it out: the least any
// reader of these rows has to do.
qint64 rawRead(sqlite3 *db, int *rows)
{
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM tblPrivate", -1, &stmt, nullptr);
    qint64 touched = 0;
    *rows = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                touched += sqlite3_column_int64(stmt, i);
                break;
            case SQLITE_TEXT:
                touched += sqlite3_column_text(stmt, i)[0] + sqlite3_column_bytes(stmt, i);
                break;
            default:
                break;
            }
        }
        ++*rows;
    }
    sqlite3_finalize(stmt);
    return touched;
}

std::unique_ptr<SqlCipherDataStore> prepare(const QString &folder, double scale)
{
    const QString dbPath = QDir(folder).filePath(InstallPath::Database);
    if (QFile::exists(dbPath))
        return SqlCipherDataStore::openInstallation(folder);

    QDir().mkpath(folder);
    InstallationSettings settings;
    const QByteArray random = QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    settings.databasePassword = QString::fromLatin1(random);
    if (!settings.save(folder))
        throw RuntimeError(ErrorNumber::PathFileAccess, QStringLiteral("cannot write settings"));
    Database::create(dbPath, settings.databasePassword);
    auto store = SqlCipherDataStore::openInstallation(folder);
    bench::DataGenOptions o;
    o.privateAccounts = int(100000 * scale);
    o.commercialAccounts = int(100000 * scale);
    o.units = int(200000 * scale);
    o.documents = int(1000000 * scale);
    QElapsedTimer t;
    t.start();
    const bench::DataGenResult r = bench::generateData(store->database(), o);
    std::printf("generated %d units, %d + %d accounts, %d statements, %d receipts in %.1f s\n",
                r.units, r.privateAccounts, r.commercialAccounts, r.statements, r.receipts,
                double(t.elapsed()) / 1000.0);
    return store;
}

} // namespace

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
                                      QStringLiteral("Statements to save one by one."),
                                      QStringLiteral("N"), QStringLiteral("200"));
    parser.addOptions({folderOpt, scaleOpt, savesOpt});
    parser.process(app);
    const double scale = parser.value(scaleOpt).toDouble();
    const int saves = parser.value(savesOpt).toInt();
    const QString folder = parser.isSet(folderOpt)
                               ? parser.value(folderOpt)
                               : QStringLiteral("/tmp/tolvane-bench-%1").arg(scale);

    try {
        auto store = prepare(folder, scale);

        // Reads: alternate the two so neither profits from a warmer cache.
        std::vector<double> raw, getter;
        int rows = 0;
        rawRead(store->database().handle(), &rows);
        store->GetPrivateAccounts();
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer t;
            t.start();
            rawRead(store->database().handle(), &rows);
            raw.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            const RecordsetPtr rs = store->GetPrivateAccounts();
            getter.push_back(double(t.nsecsElapsed()) / 1e6);
            if (rs->recordCount() != rows)
                throw RuntimeError(0, QStringLiteral("the getter and the raw read disagree"));
        }
        const double ratio = median(getter) / median(raw);
        std::printf("GetPrivateAccounts, %d rows: median %.1f ms; raw SELECT %.1f ms; ratio %.2f "
                    "(goal <= 1.5: %s)\n",
                    rows, median(getter), median(raw), ratio, ratio <= 1.5 ? "met" : "MISSED");

        // Saves, one at a time, as the statement window makes them.
        const RecordsetPtr accounts = store->database().query(
            QStringLiteral("SELECT PrivateID, FullName, Add1, City, State, Zip, UnitID, UnitSize "
                           "FROM tblPrivate LIMIT 1000"));
        std::vector<double> times;
        for (int i = 0; i < saves && !accounts->eof(); ++i, accounts->moveNext()) {
            const qint64 last =
                store->GetLastInvoiceID()->value(QStringLiteral("NewInvoiceID")).toLongLong();
            TextArray texts(12);
            texts[0] = QStringLiteral("P-0%1").arg(last + 1);
            texts[1] = accounts->text(QStringLiteral("PrivateID"));
            texts[2] = accounts->text(QStringLiteral("FullName"));
            texts[3] = accounts->text(QStringLiteral("Add1"));
            texts[5] = accounts->text(QStringLiteral("City"));
            texts[6] = accounts->text(QStringLiteral("State"));
            texts[7] = accounts->text(QStringLiteral("Zip"));
            texts[8] = accounts->text(QStringLiteral("UnitID"));
            texts[9] = accounts->text(QStringLiteral("UnitSize"));
            AmountArray amounts(10);
            amounts[1] = Money::fromCents(8500);
            amounts[5] = Money::fromCents(8500);
            amounts[6] = Money::fromCents(8500);
            amounts[7] = Money::fromCents(446);
            amounts[8] = Money::fromCents(8946);
            QElapsedTimer t;
            t.start();
            if (!store->SaveNewPrivateInvoice(texts, amounts, QDate::currentDate()))
                throw RuntimeError(0, QStringLiteral("a statement save was refused"));
            times.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        // The floor any durable write pays on this disk: one row changed and
        // committed, as the journal and the file are synced.
        std::vector<double> commits;
        for (int i = 0; i < 50; ++i) {
            QElapsedTimer t;
            t.start();
            Database::Transaction transaction(store->database());
            store->database().execute(
                QStringLiteral("UPDATE tblCounter SET Value = Value WHERE Name = 'Private'"));
            transaction.commit();
            commits.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("one-row commit on this disk: median %.2f ms\n", median(commits));
        std::printf("SaveNewPrivateInvoice, %zu saves: median %.2f ms, 90th percentile %.2f ms, "
                    "slowest %.2f ms (goal median < 10 ms: %s)\n",
                    times.size(), median(times), percentile(times, 0.9),
                    times.empty() ? 0.0 : *std::max_element(times.begin(), times.end()),
                    median(times) < 10.0 ? "met" : "MISSED");
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "bench_datastore: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
