// tolvane-setup: lays out a Tolvane program folder (an installation).
//
//   tolvane-setup --target DIR [--demo] [--password-file FILE]
//                 [--web-address URL] [--address-line1 TEXT] [--address-line2 TEXT]
//
// Copies the program, the registration tool, the component, the pictures, rich texts and help file
// from the folder of this tool, writes tolvane.ini (owner-only), creates a
// new keyed database tolv/tolv.tvx with the tables and no rows, and
// registers the component. An existing database is never touched.
//
// The database password comes from --password-file, else the environment
// variable TOLVANE_DB_PASSWORD, else (with --demo) a random one, else a
// prompt on the terminal. It is never printed.

#include "datastore/database.h"
#include "datastore/installation.h"
#include "datastore/runtimeerror.h"
#include "platform/comfactory.h"
#include "platform/coredumps.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <cstdio>
#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

using namespace tolvane;

namespace
{

// Bad arguments and any password that is missing or rejected exit with Usage; an existing database
// has its own code, so a caller can tell a refusal from a failure.
enum Exit { Done = 0, Usage = 1, DatabaseExists = 2, Failed = 3 };

const QString DefaultWebAddress = QStringLiteral("https://corvel.example");
const QString DefaultAddress1 = QStringLiteral("418 Larkspur Avenue, Suite 200");
const QString DefaultAddress2 = QStringLiteral("Millbrook, OR 97999");
// Checked in passwordProblem against QString::size, so the count is in UTF-16 code units.
constexpr int MinimumPasswordLength = 6;
constexpr int DemoPasswordLength = 20;

void say(const QString &text)
{
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
}

void complain(const QString &text)
{
    std::fprintf(stderr, "tolvane-setup: %s\n", text.toLocal8Bit().constData());
}

QString randomPassword()
{
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    QString password;
    auto *random = QRandomGenerator::system();
    for (int i = 0; i < DemoPasswordLength; ++i)
        password += QLatin1Char(alphabet[random->bounded(int(sizeof alphabet) - 1)]);
    return password;
}

std::optional<QString> readLineWithoutEcho(const char *prompt)
{
    std::fprintf(stderr, "%s", prompt);
    std::fflush(stderr);
    termios saved{};
    // Echo is switched off only when stdin is a terminal; piped input is read as it is.
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also discards input typed before the prompt, so it cannot become part of the
        // password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    bool ok = false;
    // Reads byte by byte up to the first newline, which is not kept; end of input also ends the
    // line.
    for (int c; (c = std::fgetc(stdin)) != EOF;) {
        if (c == '\n') {
            ok = true;
            break;
        }
        line += char(c);
    }
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // With echo off the user's Enter shows nothing, so the line break is written here.
    std::fprintf(stderr, "\n");
    // Only end of input before any character counts as no answer; a last line without a newline is
    // still returned.
    if (!ok && line.empty())
        return std::nullopt;
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

/** The password from its first source, or an error text in *error. */
std::optional<QString> obtainPassword(const QCommandLineParser &args, bool demo, QString *error)
{
    if (args.isSet(QStringLiteral("password-file"))) {
        QFile file(args.value(QStringLiteral("password-file")));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read the password file %1: %2")
                         .arg(file.fileName(), file.errorString());
            return std::nullopt;
        }
        // The first line is the password; a final line break is not part of it.
        QByteArray line = file.readLine();
        // Every trailing CR and LF is chopped, so CRLF files work; an empty file gives an empty
        // password, which passwordProblem then rejects.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return QString::fromUtf8(line);
    }
    const QByteArray fromEnvironment = qgetenv("TOLVANE_DB_PASSWORD");
    // An empty variable counts as unset and falls through to the next source.
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    if (demo)
        return randomPassword();
    if (!isatty(STDIN_FILENO)) {
        *error = QStringLiteral("no database password given: use --password-file FILE, set "
                                "TOLVANE_DB_PASSWORD, run on a terminal to be asked, or use "
                                "--demo for a demo installation with a random password");
        return std::nullopt;
    }
    const auto first = readLineWithoutEcho("Database password: ");
    // The second prompt is skipped once the first got no answer, so both are then empty.
    const auto second = first ? readLineWithoutEcho("Database password again: ") : first;
    if (!first || !second) {
        *error = QStringLiteral("no database password given");
        return std::nullopt;
    }
    if (*first != *second) {
        *error = QStringLiteral("the two passwords differ");
        return std::nullopt;
    }
    return first;
}

QString passwordProblem(const QString &password)
{
    if (password.size() < MinimumPasswordLength)
        return QStringLiteral("the database password must have at least %1 characters")
            .arg(MinimumPasswordLength);
    // Control characters such as a tab or an escape are refused.
    for (const QChar c : password) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("the database password must not hold control characters");
    }
    return QString();
}

/** Copies one file, replacing an older copy; keeps its permissions. */
bool copyFile(const QString &from, const QString &to, QString *error)
{
    // QFile::copy will not overwrite an existing file, so an older copy is removed first.
    if (QFileInfo::exists(to) && !QFile::remove(to)) {
        *error = QStringLiteral("cannot replace %1").arg(to);
        return false;
    }
    if (!QFile::copy(from, to)) {
        *error = QStringLiteral("cannot copy %1 to %2").arg(from, to);
        return false;
    }
    return true;
}

/** Copies the files of one folder of the source into the same folder of the target. */
bool copyFolder(const QDir &source, const QDir &target, const QString &name, QString *error)
{
    const QDir from(source.filePath(name));
    // The folder is created even when the source has no such folder or no files in it.
    if (!target.mkpath(name)) {
        *error = QStringLiteral("cannot create %1").arg(target.filePath(name));
        return false;
    }
    const QDir to(target.filePath(name));
    // Only plain files are copied; subfolders are not followed.
    const auto files = from.entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &file : files) {
        if (!copyFile(file.absoluteFilePath(), to.filePath(file.fileName()), error))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The process is about to hold the database password.
    tolvane::disableCoreDumps();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tolvane-setup"));

    QCommandLineParser args;
    args.setApplicationDescription(
        QStringLiteral("Lays out a Tolvane program folder with a new, empty database."));
    args.addHelpOption();
    args.addOptions({
        {QStringLiteral("target"), QStringLiteral("The program folder to lay out."),
         QStringLiteral("DIR")},
        {QStringLiteral("demo"),
         QStringLiteral("A demo installation: a random database password unless one is given.")},
        {QStringLiteral("password-file"),
         QStringLiteral("Read the database password from the first line of FILE."),
         QStringLiteral("FILE")},
        {QStringLiteral("web-address"), QStringLiteral("The maker's web address (http or https)."),
         QStringLiteral("URL"), DefaultWebAddress},
        {QStringLiteral("address-line1"), QStringLiteral("The maker's first mailing-address line."),
         QStringLiteral("TEXT"), DefaultAddress1},
        {QStringLiteral("address-line2"),
         QStringLiteral("The maker's second mailing-address line."), QStringLiteral("TEXT"),
         DefaultAddress2},
    });
    if (!args.parse(app.arguments())) {
        complain(args.errorText());
        return Usage;
    }
    if (args.isSet(QStringLiteral("help"))) {
        say(args.helpText());
        return Done;
    }
    // Stray positional arguments are refused along with a missing target, so a folder name given
    // without --target is not ignored silently.
    if (!args.positionalArguments().isEmpty() || args.value(QStringLiteral("target")).isEmpty()) {
        complain(QStringLiteral("name the program folder with --target DIR"));
        return Usage;
    }
    // StrictMode rejects malformed text, and an address with no host, or a scheme other than http
    // or https, is refused as well.
    const QUrl web(args.value(QStringLiteral("web-address")), QUrl::StrictMode);
    const QString scheme = web.scheme().toLower();
    if (!web.isValid() || web.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        complain(QStringLiteral("the web address must be an http or https address"));
        return Usage;
    }

    // A relative target is resolved from the current folder, so every path reported later is
    // absolute.
    const QDir target(QDir(args.value(QStringLiteral("target"))).absolutePath());
    const QString database = target.filePath(InstallPath::Database);
    // Checked before anything is made or asked, so that a refusal changes nothing.
    if (QFileInfo::exists(database) || QFileInfo(database).isSymLink()) {
        complain(QStringLiteral("a database already exists at %1; setup never overwrites a "
                                "database. Nothing was changed.")
                     .arg(database));
        return DatabaseExists;
    }

    const QDir source(QCoreApplication::applicationDirPath());
    // The registration tool goes beside the program, which starts it at every start.
    const QStringList programs = {QStringLiteral("tolvane"), QStringLiteral("tolvregsvr"),
                                  InstallPath::Component};
    // Every file the installation needs is checked before the password is asked or anything is
    // written, so a missing file changes nothing.
    const QStringList needed = programs + QStringList{InstallPath::Icon,    InstallPath::Background,
                                                      InstallPath::Splash,  InstallPath::AboutText,
                                                      InstallPath::TaxText, InstallPath::HelpFile};
    for (const QString &file : needed) {
        if (!QFileInfo(source.filePath(file)).isFile()) {
            complain(QStringLiteral("%1 is missing beside the setup tool; build the program "
                                    "first. Nothing was changed.")
                         .arg(source.filePath(file)));
            return Failed;
        }
    }

    QString error;
    // The password is obtained only after all argument checks, so a bad option never leads to a
    // prompt.
    const auto password = obtainPassword(args, args.isSet(QStringLiteral("demo")), &error);
    if (!password) {
        complain(error + QStringLiteral(". Nothing was changed."));
        return Usage;
    }
    if (const QString problem = passwordProblem(*password); !problem.isEmpty()) {
        complain(problem + QStringLiteral(". Nothing was changed."));
        return Usage;
    }

    // Creates the target folder along with any missing parents; an existing folder is accepted.
    if (!target.mkpath(QStringLiteral("."))) {
        complain(QStringLiteral("cannot create the program folder %1").arg(target.path()));
        return Failed;
    }
    for (const QString &file : programs) {
        if (!copyFile(source.filePath(file), target.filePath(file), &error)) {
            complain(error);
            return Failed;
        }
    }
    // The folders themselves were not in the earlier check; a missing one ends up created empty.
    for (const QString &folder :
         {QStringLiteral("images"), QStringLiteral("text"), QStringLiteral("help")}) {
        if (!copyFolder(source, target, folder, &error)) {
            complain(error);
            return Failed;
        }
    }

    InstallationSettings settings;
    settings.databasePassword = *password;
    settings.makerWebAddress = web.toString();
    settings.makerAddress1 = args.value(QStringLiteral("address-line1"));
    settings.makerAddress2 = args.value(QStringLiteral("address-line2"));
    // The settings, password included, are written before the database, so the database is only
    // made once its password is on disk.
    if (!settings.save(target.path())) {
        complain(QStringLiteral("cannot write %1").arg(target.filePath(InstallPath::Settings)));
        return Failed;
    }

    try {
        Database::create(database, *password);
    } catch (const RuntimeError &e) {
        complain(
            QStringLiteral("cannot create the database %1: %2").arg(database, e.description()));
        // Only the partly made database file is removed; the copied files and the settings remain.
        QFile::remove(database);
        return Failed;
    }

    // The component is registered from its copy in the target folder, not from the folder of this
    // tool.
    if (!Com::RegisterServer(target.filePath(InstallPath::Component), &error)) {
        complain(QStringLiteral("the installation is laid out, but the component could not be "
                                "registered: %1")
                     .arg(error));
        return Failed;
    }

    say(QStringLiteral("Tolvane is installed in %1.").arg(target.path()));
    say(QStringLiteral("The database password is kept in %1 (readable by you only).")
            .arg(target.filePath(InstallPath::Settings)));
    return Done;
}
