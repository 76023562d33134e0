/*
 * Checks how the component factory finds, loads and registers the component library. Each case
 * builds a TestInstallation, usually passes an empty factory override, copies the built library
 * into the installation, and writes or leaves out the InprocServer registry value before calling
 * Com::CreateObject. creationError turns a thrown RuntimeError into its number and description,
 * and 0 means an instance was made. The registration cases check that RegisterServer and
 * UnregisterServer leave an earlier or foreign registration alone. The wait cases start the
 * registration tool, or a plain sleep, as a detached process and hand its pid to the factory
 * through noteRegistrationStarted.
 */
#include "datastore/installation.h"
#include "platform/comfactory.h"
#include "platform/registry.h"
#include "platform/urlopener.h"
#include "support/testinstallation.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>

using namespace tolvane;
using tolvane::testing::TestInstallation;

namespace
{

const QString ClassName = QString::fromLatin1(TOLVEX_CLASS_NAME);
// Registry key under HKEY_CLASSES_ROOT whose default value, the empty value name, holds the
// library path; the tests write it directly to set up each case.
const QString ClassKey = ClassName + QStringLiteral("\\InprocServer");

QString builtComponent()
{
    // The library as the build put it out, in the folder named by TOLVANE_BUILD_BIN; the same
    // relative InstallPath::Component gives its place inside an installation.
    return QDir(qEnvironmentVariable("TOLVANE_BUILD_BIN")).filePath(InstallPath::Component);
}

/** A real shared library that is no component: the one SQLite lives in. */
QString foreignLibrary()
{
    Dl_info info{};
    // dladdr on a symbol of SQLite yields the file that symbol was loaded from; if it fails or
    // gives no file name the result is empty, which callers check before use.
    if (!dladdr(reinterpret_cast<void *>(&sqlite3_libversion), &info) || !info.dli_fname)
        return QString();
    return QFile::decodeName(info.dli_fname);
}

/** Copies the built component into the installation, as the setup tool does. */
QString installComponent(const TestInstallation &inst)
{
    const QString target = QDir(inst.path()).filePath(InstallPath::Component);
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(target);
    // An empty string reports a failed copy; callers check for it.
    return QFile::copy(builtComponent(), target) ? target : QString();
}

// Returns 0 when CreateObject returns without throwing, otherwise the RuntimeError's number; only
// RuntimeError is caught, so any other exception leaves the test.
long creationError(QString *description = nullptr)
{
    try {
        Com::CreateObject(ClassName);
    } catch (const RuntimeError &e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

} // namespace

class tst_ComFactory : public QObject
{
    Q_OBJECT
private slots:
    void creationFails_data();
    void creationFails();
    void unopenableDatabaseGivesTheComponentsError_data();
    void unopenableDatabaseGivesTheComponentsError();
    void registeredComponentCreatesAnInstance();
    void creationWaitsOnceForAStartedRegistration_data();
    void creationWaitsOnceForAStartedRegistration();
    void registrationRefusesWhatIsNoComponent_data();
    void registrationRefusesWhatIsNoComponent();
    void unregisterRemovesOnlyItsOwnRegistration();
};

void tst_ComFactory::creationFails_data()
{
    // The registered library path; an empty string writes no value at all, and the two names
    // starting with @ are replaced by a real file in the test.
    QTest::addColumn<QString>("registered");
    QTest::addColumn<long>("number");
    QTest::newRow("class not registered") << QString() << ErrorNumber::CannotCreateObject;
    // The relative path names a real copy in the current folder, yet creation must still refuse it
    // with CannotCreateObject rather than FileNotFoundDll.
    QTest::newRow("relative path refused")
        << InstallPath::Component << ErrorNumber::CannotCreateObject;
    QTest::newRow("library missing")
        << QStringLiteral("/nonexistent/libtolvex.so") << ErrorNumber::FileNotFoundDll;
    QTest::newRow("not a library")
        << QStringLiteral("@notalibrary") << ErrorNumber::FileNotFoundDll;
    QTest::newRow("library without factory")
        << QStringLiteral("@foreign") << ErrorNumber::FileNotFoundDll;
}

void tst_ComFactory::creationFails()
{
    QFETCH(QString, registered);
    QFETCH(long, number);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    Com::setFactoryOverride({});
    // A component in the current folder must never be picked up by a
    // relative registration.
    QVERIFY(!installComponent(inst).isEmpty());
    const QString previous = QDir::currentPath();
    // The current folder becomes the installation, so the relative registration would resolve to a
    // real copy if it were followed.
    QDir::setCurrent(inst.path());

    if (registered == QLatin1String("@notalibrary")) {
        // A file with a library's suffix but plain text inside, so loading fails on the content,
        // not on a missing file.
        registered = QDir(inst.path()).filePath(QStringLiteral("text.so"));
        QFile f(registered);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not an ELF file");
    } else if (registered == QLatin1String("@foreign")) {
        registered = foreignLibrary();
        QVERIFY(!registered.isEmpty());
    }
    // Writes the value only when there is one, so the unregistered row leaves the key absent.
    if (!registered.isEmpty())
        QVERIFY(Registry::setValue(Registry::HKEY_CLASSES_ROOT, ClassKey, QString(), registered));

    QString description;
    const long got = creationError(&description);
    // The folder is restored before the comparisons, so a failing comparison does not leave later
    // tests running in the installation.
    QDir::setCurrent(previous);
    QCOMPARE(got, number);
    // Every failure carries a description, whatever its number.
    QVERIFY(!description.isEmpty());
}

void tst_ComFactory::unopenableDatabaseGivesTheComponentsError_data()
{
    QTest::addColumn<bool>("removeDatabase");
    QTest::newRow("wrong password") << false;
    QTest::newRow("no database file") << true;
}

void tst_ComFactory::unopenableDatabaseGivesTheComponentsError()
{
    QFETCH(bool, removeDatabase);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    Com::setFactoryOverride({});
    const QString library = installComponent(inst);
    QVERIFY(!library.isEmpty());
    // The component is registered correctly, so the only fault left is the database it opens.
    QVERIFY(Com::RegisterServer(library));

    InstallationSettings settings = InstallationSettings::load(inst.path());
    // Built from the real password, so checking the description for both strings covers the right
    // password and the wrong one.
    const QString wrong = QStringLiteral("not-") + inst.password();
    if (removeDatabase) {
        QVERIFY(QFile::remove(inst.databasePath()));
    } else {
        settings.databasePassword = wrong;
        QVERIFY(settings.save(inst.path()));
    }

    QString description;
    const long number = creationError(&description);
    QVERIFY(number != 0);
    QVERIFY(!description.isEmpty());
    QVERIFY2(!description.contains(inst.password()) && !description.contains(wrong),
             "the password must not show in the error");
    // Only the missing-file row pins the number; for a wrong password any non-zero number passes.
    if (removeDatabase)
        QCOMPARE(number, ErrorNumber::FileNotFound);
}

void tst_ComFactory::registeredComponentCreatesAnInstance()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    Com::setFactoryOverride({});
    const QString library = installComponent(inst);
    QVERIFY(!library.isEmpty());
    QString error;
    QVERIFY2(Com::RegisterServer(library, &error), qPrintable(error));
    // registeredLibrary reads back the exact path that RegisterServer stored.
    QCOMPARE(Com::registeredLibrary(ClassName), library);

    std::shared_ptr<clsDataStore> store;
    try {
        store = Com::CreateObject(ClassName);
    } catch (const RuntimeError &e) {
        // QFAIL ends the test here, so a failed creation never reaches the null check.
        QFAIL(qPrintable(e.description()));
    }
    QVERIFY(store);
    // The instance works on the installation beside the library.
    QVERIFY(store->AddUnit(
        {QStringLiteral("A-101"), QStringLiteral("10X10"), QStringLiteral("U1"), QString()},
        Money::fromCents(8500)));
    // A second data store on the same installation reads back the unit the created instance added,
    // which shows both worked on one database.
    auto other = inst.newDataStore();
    RecordsetPtr units = other->GetUnitList();
    QVERIFY(!units->isEmpty());
    QCOMPARE(units->text(QStringLiteral("UnitNo")), QStringLiteral("A-101"));
}

void tst_ComFactory::creationWaitsOnceForAStartedRegistration_data()
{
    // "register" runs the registration tool on the installed library, "register <path>" runs it on
    // that path, "sleep" runs a process that never registers, and an empty value starts nothing.
    QTest::addColumn<QString>("started"); // what runs when creation looks
    QTest::addColumn<int>("waitMsecs");
    QTest::addColumn<long>("number"); // 0: an instance is made
    QTest::newRow("registration started moments before") << "register" << 5000 << 0L;
    QTest::newRow("nothing started") << "" << 5000 << ErrorNumber::CannotCreateObject;
    QTest::newRow("registration that fails")
        << "register /nonexistent/libtolvex.so" << 5000 << ErrorNumber::CannotCreateObject;
    QTest::newRow("registration still running when the wait ends")
        << "sleep" << 200 << ErrorNumber::CannotCreateObject;
}

void tst_ComFactory::creationWaitsOnceForAStartedRegistration()
{
    QFETCH(QString, started);
    QFETCH(int, waitMsecs);
    QFETCH(long, number);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    Com::setFactoryOverride({});
    // Each row starts from pid 0, the same value later passed when nothing was started.
    Com::noteRegistrationStarted(0);
    const QString library = installComponent(inst);
    QVERIFY(!library.isEmpty());
    // Precondition: nothing is registered yet, so only the started process can make creation
    // succeed.
    QCOMPARE(Com::registeredLibrary(ClassName), QString());

    // The registration tool is another process: it finds the registry of
    // this installation through the environment.
    const QByteArray previousRegistry = qgetenv("TOLVANE_REGISTRY");
    qputenv("TOLVANE_REGISTRY", QFile::encodeName(Registry::storeFile()));
    qint64 pid = 0;
    if (started.startsWith(QLatin1String("register"))) {
        // The text after the first space; for a plain "register" it is empty and the installed
        // library is used.
        const QString target = started.section(QLatin1Char(' '), 1);
        QVERIFY(startDetachedProcess(
            QDir(qEnvironmentVariable("TOLVANE_BUILD_BIN")).filePath(QStringLiteral("tolvregsvr")),
            {QStringLiteral("/s"), target.isEmpty() ? library : target}, &pid));
    } else if (started == QLatin1String("sleep")) {
        QVERIFY(startDetachedProcess(QStandardPaths::findExecutable(QStringLiteral("sleep")),
                                     {QStringLiteral("30")}, &pid));
    }
    // The variable is put back right after the start, so only the child process sees the test's
    // store.
    qputenv("TOLVANE_REGISTRY", previousRegistry);
    if (!started.isEmpty())
        QVERIFY(pid > 0);
    // The factory learns the pid and how long, in milliseconds, it may wait for that process.
    Com::noteRegistrationStarted(pid, waitMsecs);

    QString description;
    const long got = creationError(&description);
    // A zero wait only polls whether the process has ended by the time creation returned.
    const bool stillRunning = pid > 0 && !waitForProcessEnd(pid, 0);
    if (started == QLatin1String("sleep"))
        ::kill(pid_t(pid), SIGKILL);
    QVERIFY2(got == number, qPrintable(description));
    // The wait is bounded: it gave up on the process that runs on.
    QCOMPARE(stillRunning, started == QLatin1String("sleep"));
    if (number == 0)
        QCOMPARE(Com::registeredLibrary(ClassName), library);
}

void tst_ComFactory::registrationRefusesWhatIsNoComponent_data()
{
    QTest::addColumn<QString>("library");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/libtolvex.so");
    QTest::newRow("library without factory") << QStringLiteral("@foreign");
}

void tst_ComFactory::registrationRefusesWhatIsNoComponent()
{
    QFETCH(QString, library);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    if (library == QLatin1String("@foreign"))
        library = foreignLibrary();
    // An earlier registration is planted so the test can see that a refused library does not
    // replace it.
    QVERIFY(Registry::setValue(Registry::HKEY_CLASSES_ROOT, ClassKey, QString(),
                               QStringLiteral("/earlier/libtolvex.so")));
    QString error;
    QVERIFY(!Com::RegisterServer(library, &error));
    // The error names the refused library, and the earlier path stays registered.
    QVERIFY(error.contains(library));
    QCOMPARE(Com::registeredLibrary(ClassName), QStringLiteral("/earlier/libtolvex.so"));
}

void tst_ComFactory::unregisterRemovesOnlyItsOwnRegistration()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    const QString library = installComponent(inst);
    QVERIFY(Com::RegisterServer(library));
    QString error;
    // The build output copy is a different path from the registered one, so unregistering it is
    // refused, and the error names the library actually registered.
    QVERIFY(!Com::UnregisterServer(builtComponent(), &error));
    QVERIFY(error.contains(library));
    QCOMPARE(Com::registeredLibrary(ClassName), library);
    QVERIFY(Com::UnregisterServer(library));
    QCOMPARE(Com::registeredLibrary(ClassName), QString());
    // With nothing registered any more, a second unregister of the same path also fails.
    QVERIFY(!Com::UnregisterServer(library));
}

QTEST_GUILESS_MAIN(tst_ComFactory)
#include "tst_comfactory.moc"
