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
//
// Then the hand-out itself (Database::openShared() on the file the holder
// keeps open) against a SELECT 1 on the same connection, per call, once the
// file has been left alone long enough for its status to vouch for it: a
// batch of each every round, each round starting with the other; medians.
// Goal: a hand-out within 20x a SELECT 1. For reference, after them: the
// hand-outs within moments of a change of the file, each of which reads the
// file to check it.

#include "benchsupport.h"

#include "datastore/installation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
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

/** Microseconds per call of a batch. */
double perCall(int calls, const std::function<void()> &call)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < calls; ++i)
        call();
    return double(t.nsecsElapsed()) / 1000.0 / calls;
}

/** Waits until the file has not changed for the time given. */
void leaveAlone(const QString &path, qint64 msecs)
{
    for (;;) {
        struct stat info {
        };
        struct timespec now {
        };
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            throw RuntimeError(0, QStringLiteral("the database file is gone"));
        ::clock_gettime(CLOCK_REALTIME, &now);
        const qint64 age = (qint64(now.tv_sec) - info.st_ctim.tv_sec) * 1000 +
                           (now.tv_nsec - info.st_ctim.tv_nsec) / 1000000;
        if (age >= msecs)
            return;
        QThread::msleep(static_cast<unsigned long>(msecs - age + 10));
    }
}

/** The hand-out of the connection the holder keeps open, against a SELECT 1 on it. */
void handOutFigures(const QString &databasePath, const QString &password, int rounds)
{
    constexpr int Calls = 2000;
    const std::shared_ptr<Database> held = Database::openShared(databasePath, password);
    leaveAlone(databasePath, 2500);
    auto handOut = [&] {
        if (Database::openShared(databasePath, password) != held)
            throw RuntimeError(0, QStringLiteral("the open connection was not handed out"));
    };
    auto selectOne = [&] {
        if (sqlite3_exec(held->handle(), "SELECT 1", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw RuntimeError(0, QStringLiteral("SELECT 1 failed"));
    };
    perCall(Calls, handOut); // warm-up
    perCall(Calls, selectOne);
    std::vector<double> handOuts, selects;
    for (int round = 0; round < rounds; ++round) {
        bench::alternate(
            round, [&] { handOuts.push_back(perCall(Calls, handOut)); },
            [&] { selects.push_back(perCall(Calls, selectOne)); });
    }
    const double h = bench::median(handOuts);
    const double s = bench::median(selects);

    // A change of the file: for a while every hand-out reads it.
    if (::utimensat(AT_FDCWD, QFile::encodeName(databasePath).constData(), nullptr, 0) != 0)
        throw RuntimeError(0, QStringLiteral("the file's times could not be set"));
    std::vector<double> afterChange;
    for (int round = 0; round < rounds; ++round)
        afterChange.push_back(perCall(Calls / 20, handOut));
    const double c = bench::median(afterChange);

    std::printf("\nhand-out of the open connection, per call, median of %d rounds of %d calls\n",
                rounds, Calls);
    std::printf("%-48s %9.2f us\n", "hand-out, the file unchanged", h);
    std::printf("%-48s %9.2f us\n", "SELECT 1 on the same connection", s);
    std::printf("%-48s %9.2f us\n", "hand-out just after a change (reads the file)", c);
    std::printf("ratio hand-out / SELECT 1: %.1fx  %s\n", h / s,
                h / s <= 20.0 ? "ok" : "MISSED (goal <= 20x)");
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
        handOutFigures(databasePath, password, rounds);
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "bench_componentopen: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
