// What a hand-out of the open connection costs (Database::openShared() on a
// file this thread holds open, as every window's component asks for it),
// against a SELECT 1 on the same connection:
//
//     bench_handout [--folder PATH] [--rounds N] [--calls N]
//
// The installation (default /tmp/tolvane-bench-handout, 100 private and 100
// commercial accounts) is made on the first run and kept. The file is first
// left alone until its status can vouch for it; then every round times a
// batch of hand-outs and a batch of SELECT 1, each round starting with the
// other; medians of the per-call times. Goal: a hand-out within 20x a
// SELECT 1. For reference, measured after them: hand-outs within moments
// of a change of the file, when each one reads the file to check it.

#include "benchsupport.h"

#include "datastore/database.h"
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
#include <vector>

using namespace tolvane;

namespace
{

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

/** Microseconds per call of a batch. */
double perCall(int calls, const std::function<void()> &call)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < calls; ++i)
        call();
    return double(t.nsecsElapsed()) / 1000.0 / calls;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption folderOpt(
        QStringLiteral("folder"), QStringLiteral("Installation to use or make."),
        QStringLiteral("PATH"), QStringLiteral("/tmp/tolvane-bench-handout"));
    const QCommandLineOption roundsOpt(QStringLiteral("rounds"), QStringLiteral("Rounds."),
                                       QStringLiteral("N"), QStringLiteral("15"));
    const QCommandLineOption callsOpt(QStringLiteral("calls"),
                                      QStringLiteral("Calls in a round's batch."),
                                      QStringLiteral("N"), QStringLiteral("2000"));
    parser.addOptions({folderOpt, roundsOpt, callsOpt});
    parser.process(app);
    const QString folder = parser.value(folderOpt);
    const int rounds = std::max(5, parser.value(roundsOpt).toInt());
    const int calls = std::max(100, parser.value(callsOpt).toInt());

    try {
        bench::DataGenOptions o;
        o.privateAccounts = 100;
        o.commercialAccounts = 100;
        o.units = 200;
        o.documents = 400;
        bench::openInstallation(folder, o);
        const QString path = QDir(folder).filePath(InstallPath::Database);
        const QString password = InstallationSettings::load(folder).databasePassword;
        const std::shared_ptr<Database> held = Database::openShared(path, password);
        leaveAlone(path, 2500);

        auto handOut = [&] {
            const std::shared_ptr<Database> db = Database::openShared(path, password);
            if (db != held)
                throw RuntimeError(0, QStringLiteral("the open connection was not handed out"));
        };
        auto selectOne = [&] {
            if (sqlite3_exec(held->handle(), "SELECT 1", nullptr, nullptr, nullptr) != SQLITE_OK)
                throw RuntimeError(0, QStringLiteral("SELECT 1 failed"));
        };
        perCall(calls, handOut); // warm-up
        perCall(calls, selectOne);

        std::vector<double> handOuts, selects;
        for (int round = 0; round < rounds; ++round) {
            bench::alternate(
                round, [&] { handOuts.push_back(perCall(calls, handOut)); },
                [&] { selects.push_back(perCall(calls, selectOne)); });
        }
        const double h = bench::median(handOuts);
        const double s = bench::median(selects);

        // A change of the file: every hand-out reads it for a while.
        const QByteArray file = QFile::encodeName(path);
        if (::utimensat(AT_FDCWD, file.constData(), nullptr, 0) != 0)
            throw RuntimeError(0, QStringLiteral("the file's times could not be set"));
        std::vector<double> afterChange;
        for (int round = 0; round < rounds; ++round)
            afterChange.push_back(perCall(std::max(1, calls / 20), handOut));
        const double c = bench::median(afterChange);

        std::printf("per call, median of %d rounds of %d calls\n", rounds, calls);
        std::printf("%-48s %9.2f us\n", "hand-out of the open connection", h);
        std::printf("%-48s %9.2f us\n", "SELECT 1 on the same connection", s);
        std::printf("%-48s %9.2f us\n", "hand-out just after a change (reads the file)", c);
        std::printf("ratio hand-out / SELECT 1: %.1fx  %s\n", h / s,
                    h / s <= 20.0 ? "ok" : "MISSED (goal <= 20x)");
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "bench_handout: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
