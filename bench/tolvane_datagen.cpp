// Fills an installation's database with demo data:
//   tolvane_datagen <program folder> [--private N] [--commercial N] [--units N] [--documents N]
//                   [--seed N]
// The database password is read from the folder's tolvane.ini.

#include "datagen.h"

#include "datastore/installation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

using namespace tolvane;

// Parses one program folder and five counts, opens the folder's database with the password from
// its settings, and runs the generator. It exits with 0 on success, 2 on a bad command line, and 1
// when loading, opening or generating throws RuntimeError.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Fills the database of a Tolvane program folder with demo data."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("The program folder."));
    const QCommandLineOption privateOpt(QStringLiteral("private"),
                                        QStringLiteral("Private accounts (default 40)."),
                                        QStringLiteral("N"), QStringLiteral("40"));
    const QCommandLineOption commercialOpt(QStringLiteral("commercial"),
                                           QStringLiteral("Commercial accounts (default 15)."),
                                           QStringLiteral("N"), QStringLiteral("15"));
    const QCommandLineOption unitsOpt(QStringLiteral("units"),
                                      QStringLiteral("Units in all (default 80)."),
                                      QStringLiteral("N"), QStringLiteral("80"));
    const QCommandLineOption documentsOpt(QStringLiteral("documents"),
                                          QStringLiteral("Statements and receipts (default 200)."),
                                          QStringLiteral("N"), QStringLiteral("200"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"),
                                     QStringLiteral("Random seed (default 1)."),
                                     QStringLiteral("N"), QStringLiteral("1"));
    parser.addOptions({privateOpt, commercialOpt, unitsOpt, documentsOpt, seedOpt});
    parser.process(app);
    // Exactly one folder is accepted; showHelp prints the help and ends the process with code 2,
    // so nothing below runs.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    bench::DataGenOptions options;
    bool ok = true;
    // Reads one option as an int. A non-number or a negative value clears ok rather than
    // returning, so every option is checked before the single error message. Example: "--units
    // abc" makes toInt fail, n is 0 and ok becomes false.
    auto number = [&](const QCommandLineOption &o) {
        bool good = false;
        const int n = parser.value(o).toInt(&good);
        if (!good || n < 0)
            ok = false;
        return n;
    };
    options.privateAccounts = number(privateOpt);
    options.commercialAccounts = number(commercialOpt);
    options.units = number(unitsOpt);
    options.documents = number(documentsOpt);
    // The seed goes through the same check, so only 0 up to INT_MAX reach the cast to quint32.
    options.seed = quint32(number(seedOpt));
    if (!ok) {
        std::fprintf(stderr, "tolvane_datagen: every count must be a whole number of 0 or more\n");
        return 2;
    }

    const QString folder = parser.positionalArguments().constFirst();
    try {
        const InstallationSettings settings = InstallationSettings::load(folder);
        auto db =
            Database::open(QDir(folder).filePath(InstallPath::Database), settings.databasePassword);
        // The timer starts once the database is open, so the reported time covers generation only;
        // elapsed() counts milliseconds, hence the division by 1000.
        QElapsedTimer timer;
        timer.start();
        // options.today is left invalid, so the newest documents are dated today.
        const bench::DataGenResult r = bench::generateData(*db, options);
        std::printf("%d units, %d private and %d commercial accounts, %d statements and %d "
                    "receipts written in %.1f s\n",
                    r.units, r.privateAccounts, r.commercialAccounts, r.statements, r.receipts,
                    double(timer.elapsed()) / 1000.0);
    } catch (const RuntimeError &e) {
        std::fprintf(stderr, "tolvane_datagen: %s\n", qPrintable(e.description()));
        return 1;
    }
    return 0;
}
