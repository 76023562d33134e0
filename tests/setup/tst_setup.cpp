/*
 * Runs the built tolvane-setup program and checks the program folder, settings file, encrypted
 * database and registry entry it produces, and that refused input leaves nothing behind. Each test
 * gets a fresh temporary folder from init, with Registry pointed at a file inside it that setup
 * passes to the child through TOLVANE_REGISTRY; cleanup undoes both. setup clears any inherited
 * TOLVANE_DB_PASSWORD, sets it only when a password is given, closes the child's input and gathers
 * the exit code and both output streams in a Run. The last test calls InstallationSettings::save
 * in this process to check file permissions under a permissive umask.
 */
#include "datastore/installation.h"
#include "datastore/runtimeerror.h"
#include "platform/comfactory.h"
#include "platform/registry.h"
#include "tolvex/sqlcipherdatastore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tolvane;

namespace
{

// exitCode stays -1 when the program times out or does not exit normally, so neither case reads as
// a real exit code.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// SHA-256 of the whole file, used to show that a file is unchanged byte for byte; empty when the
// file cannot be opened.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class tst_Setup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void laysOutTheProgramFolder_data();
    void laysOutTheProgramFolder();
    void demoPasswordsAreRandom();
    void refusesAnExistingDatabase();
    void refusesBadInput_data();
    void refusesBadInput();
    void settingsReplaceAnOlderFileOwnerOnly();

private:
    Run setup(const QStringList &arguments, const QString &environmentPassword = QString());
    // The folder does not exist until setup creates it, which refusesBadInput relies on.
    QString target() const { return m_dir->filePath(QStringLiteral("Tolvane")); }
    QString registryFile() const { return m_dir->filePath(QStringLiteral("registry.json")); }

    // Created in init and deleted in cleanup, so no test sees another's files.
    QTemporaryDir *m_dir = nullptr;
};

void tst_Setup::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    Registry::setStoreFile(registryFile());
}

void tst_Setup::cleanup()
{
    Registry::setStoreFile(QString());
    delete m_dir;
    m_dir = nullptr;
}

Run tst_Setup::setup(const QStringList &arguments, const QString &environmentPassword)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOLVANE_REGISTRY"), registryFile());
    // Removing the variable first keeps a password in the calling environment from reaching rows
    // meant to have none, such as the one without a terminal.
    env.remove(QStringLiteral("TOLVANE_DB_PASSWORD"));
    if (!environmentPassword.isEmpty())
        env.insert(QStringLiteral("TOLVANE_DB_PASSWORD"), environmentPassword);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(
        QDir(qEnvironmentVariable("TOLVANE_BUILD_BIN")).filePath(QStringLiteral("tolvane-setup")),
        arguments);
    // Closing standard input gives the program end of input at once, so a password prompt cannot
    // wait for typing.
    p.closeWriteChannel();
    Run run;
    // Waits at most 60 seconds; on timeout the Run keeps its -1.
    if (!p.waitForFinished(60000))
        return run;
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

void tst_Setup::laysOutTheProgramFolder_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("password");
    // Odd characters must survive the settings file unchanged.
    QTest::newRow("password file") << "file" << QStringLiteral("k\"p 48;29=x\\y");
    QTest::newRow("environment") << "environment" << QStringLiteral("kp4829#[x]");
    QTest::newRow("demo") << "demo" << QString();
}

void tst_Setup::laysOutTheProgramFolder()
{
    QFETCH(QString, source);
    QFETCH(QString, password);
    QStringList args = {QStringLiteral("--target"), target()};
    QString environmentPassword;
    if (source == QLatin1String("file")) {
        const QString file = m_dir->filePath(QStringLiteral("password.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file ends with a newline, yet the stored password is compared without it, so setup
        // must drop the line end.
        f.write(password.toUtf8() + "\n");
        f.close();
        args << QStringLiteral("--password-file") << file;
    } else if (source == QLatin1String("environment")) {
        environmentPassword = password;
    } else {
        args << QStringLiteral("--demo");
    }

    const Run run = setup(args, environmentPassword);
    // On failure the program's error output is shown as the message.
    QVERIFY2(run.exitCode == 0, run.err.constData());

    const QDir folder(target());
    // Every file of the installed program must be a regular file in the target folder.
    for (const QString &file :
         {QStringLiteral("tolvane"), QStringLiteral("tolvregsvr"), InstallPath::Component,
          InstallPath::Settings, InstallPath::Database, InstallPath::Icon, InstallPath::Background,
          InstallPath::Splash, InstallPath::AboutText, InstallPath::TaxText, InstallPath::HelpFile})
        QVERIFY2(QFileInfo(folder.filePath(file)).isFile(), qPrintable(file));
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("tolvane"))).isExecutable());
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("tolvregsvr"))).isExecutable());

    struct stat ini {
    };
    QCOMPARE(::stat(QFile::encodeName(folder.filePath(InstallPath::Settings)).constData(), &ini),
             0);
    // Only the permission bits are compared: 0600 means only the owner can read or write the
    // settings, which hold the password.
    QCOMPARE(ini.st_mode & 07777, mode_t(0600));
    const InstallationSettings settings = InstallationSettings::load(target());
    if (source == QLatin1String("demo"))
        QVERIFY(settings.databasePassword.size() >= 6);
    else
        QCOMPARE(settings.databasePassword, password);
    QVERIFY(settings.makerWebAddress.startsWith(QLatin1String("https://")));
    // The default maker address must point at a host under the reserved .example domain.
    QVERIFY(QUrl(settings.makerWebAddress).host().endsWith(QLatin1String(".example")));
    QVERIFY(!settings.makerAddress1.isEmpty() && !settings.makerAddress2.isEmpty());
    // The password is never printed.
    QVERIFY(!run.out.contains(settings.databasePassword.toUtf8()));
    QVERIFY(!run.err.contains(settings.databasePassword.toUtf8()));

    // The database is keyed with the password and holds no rows.
    const QString database = folder.filePath(InstallPath::Database);
    try {
        // Opening and reading an empty store shows the password keys the database; any
        // RuntimeError fails the test with its description.
        auto store = SqlCipherDataStore::open(database, settings.databasePassword);
        QVERIFY(store->GetUnitList()->isEmpty());
        QVERIFY(store->GetBusinessRecord()->isEmpty());
        QVERIFY(store->GetPrivateAccounts()->isEmpty());
    } catch (const RuntimeError &e) {
        QFAIL(qPrintable(e.description()));
    }
    // A wrong password must throw instead of opening the store.
    QVERIFY_THROWS_EXCEPTION(RuntimeError,
                             SqlCipherDataStore::open(database, QStringLiteral("wrong password")));
    QFile raw(database);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // A plain SQLite file starts with "SQLite format 3", so its absence from the first 16 bytes
    // shows the file is encrypted on disk.
    QVERIFY(!raw.read(16).startsWith("SQLite format 3"));

    // The component is registered where it was installed.
    QCOMPARE(Com::registeredLibrary(QString::fromLatin1(TOLVEX_CLASS_NAME)),
             folder.filePath(InstallPath::Component));
}

void tst_Setup::demoPasswordsAreRandom()
{
    // A second target in the same temporary folder, so both installs share one registry file.
    const QString second = m_dir->filePath(QStringLiteral("Second"));
    QCOMPARE(setup({QStringLiteral("--demo"), QStringLiteral("--target"), target()}).exitCode, 0);
    QCOMPARE(setup({QStringLiteral("--demo"), QStringLiteral("--target"), second}).exitCode, 0);
    QVERIFY(InstallationSettings::load(target()).databasePassword !=
            InstallationSettings::load(second).databasePassword);
}

void tst_Setup::refusesAnExistingDatabase()
{
    QCOMPARE(setup({QStringLiteral("--demo"), QStringLiteral("--target"), target()}).exitCode, 0);
    const QDir folder(target());
    const QByteArray database = fileHash(folder.filePath(InstallPath::Database));
    const QByteArray ini = fileHash(folder.filePath(InstallPath::Settings));
    // The icon is removed so that, if the second run copied files before refusing, the icon would
    // reappear.
    QFile::remove(folder.filePath(InstallPath::Icon));

    const Run again = setup({QStringLiteral("--target"), target()}, QStringLiteral("another one"));
    // Exit code 2 marks a target that already holds a database; both files must keep their earlier
    // hashes.
    QCOMPARE(again.exitCode, 2);
    QVERIFY2(again.err.contains("already exists"), again.err.constData());
    QCOMPARE(fileHash(folder.filePath(InstallPath::Database)), database);
    QCOMPARE(fileHash(folder.filePath(InstallPath::Settings)), ini);
    QVERIFY2(!QFileInfo::exists(folder.filePath(InstallPath::Icon)), "nothing may be copied");
}

void tst_Setup::refusesBadInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environmentPassword");
    QTest::addColumn<QByteArray>("message");
    // @target is a placeholder, since target() needs the folder that init makes.
    const QString t = QStringLiteral("@target");
    QTest::newRow("no password and no terminal")
        << QStringList{QStringLiteral("--target"), t} << QString() << QByteArray("password");
    QTest::newRow("password too short") << QStringList{QStringLiteral("--target"), t}
                                        << QStringLiteral("abc") << QByteArray("at least 6");
    QTest::newRow("password file missing")
        << QStringList{QStringLiteral("--target"), t, QStringLiteral("--password-file"),
                       QStringLiteral("/nonexistent/password")}
        << QString() << QByteArray("password file");
    QTest::newRow("no target") << QStringList{QStringLiteral("--demo")} << QString()
                               << QByteArray("--target");
    QTest::newRow("web address not http")
        << QStringList{QStringLiteral("--demo"), QStringLiteral("--target"), t,
                       QStringLiteral("--web-address"), QStringLiteral("file:///etc/passwd")}
        << QString() << QByteArray("http");
}

void tst_Setup::refusesBadInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environmentPassword);
    QFETCH(QByteArray, message);
    arguments.replaceInStrings(QStringLiteral("@target"), target());
    const Run run = setup(arguments, environmentPassword);
    QVERIFY(run.exitCode > 0);
    QVERIFY2(run.err.contains(message), run.err.constData());
    // A refused run must create neither the program folder nor the registry file.
    QVERIFY(!QFileInfo::exists(target()));
    QVERIFY(!QFileInfo::exists(registryFile()));
}

void tst_Setup::settingsReplaceAnOlderFileOwnerOnly()
{
    // An older file readable by everyone, and a umask that would let new
    // files be read by everyone: neither may leak the new password.
    const QString path = m_dir->filePath(InstallPath::Settings);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("[Database]\nPassword=old-secret\n");
    old.close();
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    // umask 0 clears no bits from the mode a new file is created with, so the 0600 checked below
    // has to come from save itself.
    const mode_t previousMask = ::umask(0);

    // The settings are written by this process, not by the setup program.
    InstallationSettings settings;
    settings.databasePassword = QStringLiteral("new secret; \"quoted\"");
    settings.makerWebAddress = QStringLiteral("https://www.corvel.example/");
    settings.makerAddress1 = QStringLiteral("418 Larkspur Avenue, Suite 200");
    settings.makerAddress2 = QStringLiteral("Millbrook, OR 97999");
    const bool saved = settings.save(m_dir->path());
    ::umask(previousMask);
    QVERIFY(saved);

    struct stat st {
    };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Owner-only even though the older file was 0644 and the umask allowed any mode.
    QCOMPARE(st.st_mode & 07777, mode_t(0600));
    const InstallationSettings back = InstallationSettings::load(m_dir->path());
    QCOMPARE(back.databasePassword, settings.databasePassword);
    QCOMPARE(back.makerAddress1, settings.makerAddress1);
    // Nothing of the writing is left behind.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{InstallPath::Settings});
}

QTEST_GUILESS_MAIN(tst_Setup)
#include "tst_setup.moc"
