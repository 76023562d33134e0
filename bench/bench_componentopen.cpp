// What a window pays for its fresh component: the opening of a component on
// the installation and one small read (the business record), while another
// component holds the connection open (as the main window's does) against
// the same with no connection open, as every window paid before components
// shared one. Beside them, for reference, a bare SQLCipher connection keyed
// with the password and reading the same row: SQLCipher's own derivation.
//
//     bench_componentopen [--folder PATH] [--accounts N] [--rounds N]
//
// The installation (default /tmp/tolvane-bench-open, 1,000 private and 1,000
// commercial accounts) is made on the first run and kept. The three are
// timed in every round, each round starting with another. Goal: the opening
// on the open connection within 0.2x the one that opens it (the key
// derivation is most of what a fresh connection costs).

#include "benchsupport.h"

#include "datastore/installation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tolvane;

namespace
{

/** A component as a window makes one, and the read of a menu check. */
void openAndRead(const QString &folder)
{
    auto store = SqlCipherDataStore::openInstallation(folder);
    const RecordsetPtr rs = store->GetBusinessRecord();
    if (rs->isEmpty())
        throw RuntimeError(0, QStringLiteral("the installation has no business record"));
    bench::keep(rs->recordCount());
}

/** A bare connection keyed with the password (SQLCipher derives the key) and the same read. */
void passwordKeyedRead(const QString &databasePath, const QString &password)
{
    sqlite3 *db = nullptr;
    const QByteArray file = QFile::encodeName(databasePath);
    QByteArray key = password.toUtf8();
    const bool ok =
        sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK &&
        sqlite3_exec(db, "SELECT * FROM tblBusiness", nullptr, nullptr, nullptr) == SQLITE_OK;
    key.fill('\0');
    sqlite3_close(db);
    if (!ok)
        throw RuntimeError(0, QStringLiteral("the bare keyed read failed"));
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return bench::msSince(t);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption folderOpt(
        QStringLiteral("folder"), QStringLiteral("Installation to use or make."),
        QStringLiteral("PATH"), QStringLiteral("/tmp/tolvane-bench-open"));
    const QCommandLineOption accountsOpt(QStringLiteral("accounts"),
                                         QStringLiteral("Private and commercial accounts each, "
                                                        "when the installation is made."),
                                         QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption roundsOpt(QStringLiteral("rounds"), QStringLiteral("Rounds."),
                                       QStringLiteral("N"), QStringLiteral("15"));
    parser.addOptions({folderOpt, accountsOpt, roundsOpt});
    parser.process(app);
    const QString folder = parser.value(folderOpt);
    const int rounds = std::max(5, parser.value(roundsOpt).toInt());

    try {
        bench::DataGenOptions o;
        o.privateAccounts = parser.value(accountsOpt).toInt();
        o.commercialAccounts = o.privateAccounts;
        o.units = 2 * o.privateAccounts;
        o.documents = 4 * o.privateAccounts;
        // Made when missing; held open as the main window's component holds it.
        std::unique_ptr<SqlCipherDataStore> holder = bench::openInstallation(folder, o);
        const QString databasePath = QDir(folder).filePath(InstallPath::Database);
        const QString password = InstallationSettings::load(folder).databasePassword;

        std::vector<double> shared, fresh, bare;
        const std::vector<std::function<void()>> variants = {
            [&] {
                const int before = Database::keyedConnections();
                shared.push_back(timed([&] { openAndRead(folder); }));
                if (Database::keyedConnections() != before)
                    throw RuntimeError(0, QStringLiteral("the open connection was not shared"));
            },
            [&] {
                holder.reset();
                const int before = Database::keyedConnections();
                fresh.push_back(timed([&] { openAndRead(folder); }));
                if (Database::keyedConnections() != before + 1)
                    throw RuntimeError(0, QStringLiteral("no new connection was opened"));
                holder = SqlCipherDataStore::openInstallation(folder);
            },
            [&] { bare.push_back(timed([&] { passwordKeyedRead(databasePath, password); })); },
        };
        openAndRead(folder); // warm-up
        for (int round = 0; round < rounds; ++round) {
            for (size_t i = 0; i < variants.size(); ++i)
                variants[(size_t(round) + i) % variants.size()]();
        }

        const double h = bench::median(shared);
        const double d = bench::median(fresh);
        const double b = bench::median(bare);
        std::printf("fresh component + one small read, median of %d rounds\n", rounds);
        std::printf("%-40s %9.2f ms\n", "connection open (later windows)", h);
        std::printf("%-40s %9.2f ms\n", "none open (start-up)", d);
        std::printf("%-40s %9.2f ms\n", "bare connection keyed with the password", b);
        std::printf("ratio open / none open: %.3fx (%.1fx faster, %.2f ms saved per window)  %s\n",
                    h / d, d / h, d - h, h / d <= 0.2 ? "ok" : "MISSED (goal <= 0.2x)");
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "bench_componentopen: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
