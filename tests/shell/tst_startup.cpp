/*
 * Runs the program's Main start-up routine under a StartupFixture and checks each way it can end:
 * running with a stored or a newly entered profile, a missing or damaged database, a second
 * instance, a failed component creation, and an unreadable registry or profile. Results are read
 * from Main's return status, the message boxes MsgBoxScript recorded, the error log in the program
 * folder, and globals such as gBusinessName and gTaxRate. Answers to message boxes are queued
 * before Main is called, and ModalDriver acts on modal windows that open while Main waits. Slots
 * that run Main twice delete the main window and release the single-instance lock in between.
 */
#include "startupfixture.h"

#include "platform/pictures.h"

#include "support/testinstallation.h"

#include "facility/businessprofileform.h"
#include "facility/frmAddBusiness.h"
#include "shell/errorlog.h"
#include "shell/modMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLockFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <sys/prctl.h>
#include <sys/resource.h>

using namespace tolvane;
using namespace tolvane::testing;

namespace
{

// This is the exact missing-database prompt, shared by missingDatabase and by the creationError
// rows whose errors are passed over.
const QString NotFound = QStringLiteral("Database Not Found.\r\n\r\nThe database must reside in "
                                        "the folder where it was originally installed.");

// Returns an empty string when the log can't be opened, so content checks fail rather than stop
// the test. The bytes are decoded with the local 8-bit encoding.
QString readLog(const QString &programFolder)
{
    QFile log(QDir(programFolder).filePath(QStringLiteral("error.log")));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(log.readAll());
}

// Acts on the first modal window that opens, checking every few
// milliseconds while a test waits inside start-up; stops with its scope.
class ModalDriver
{
public:
    // The 10 ms timer runs inside the event loop of whatever modal window Main has opened, so the
    // test can act while Main is blocked. The timer stops before m_act is called, so only the
    // first modal window is acted on.
    explicit ModalDriver(std::function<void(QWidget *)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                m_timer.stop();
                m_seen = true;
                m_act(modal);
            }
        });
        m_timer.start(10);
    }
    // Slots that expect no window at all check that this is still false after Main.
    bool seen() const { return m_seen; }

private:
    QTimer m_timer;
    std::function<void(QWidget *)> m_act;
    bool m_seen = false;
};

QString builtFile(const QString &name)
{
    // If the variable is unset, the empty path leaves QDir on the current directory.
    return QDir(qEnvironmentVariable("TOLVANE_BUILD_BIN")).filePath(name);
}

bool storeProfile(const TestInstallation &installation)
{
    // Only the first of the twelve texts is filled; it is the business name that
    // firstStartAfterTheRegistryLostTheComponent expects in gBusinessName.
    TextArray texts(12);
    texts[0] = QStringLiteral("Harbor Storage");
    return installation.newDataStore()->AddBusinessProfile(texts, 0.05, Money(), 0);
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void keyStaysOutOfCoreFiles()
    {
        StartupFixture f;
        Main();
        // After Main, the process must not be dumpable, and both the soft and the hard core-file
        // size limits must be zero, so no core file can be written.
        QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
        rlimit core{};
        QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
        QCOMPARE(core.rlim_cur, rlim_t(0));
        QCOMPARE(core.rlim_max, rlim_t(0));
    }

    void damagedInstallationIsLogged_data()
    {
        // Each row names a kind of damage, which the slot acts on below, and the description
        // expected in both the message box and the log.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("description");
        QTest::newRow("zero-byte database")
            << "empty database"
            << "The database is damaged: it lacks the tables tblBusiness, tblUnit, tblPrivate, "
               "tblCommercial, tblInvoices, tblReceipts, tblCounter.";
        QTest::newRow("database without a table")
            << "drop tblCounter"
            << "The database is damaged: it lacks the table tblCounter.";
        QTest::newRow("database locked by another program")
            << "locked"
            << "The database is in use by another program: database is locked";
        QTest::newRow("settings file missing") << "no settings"
                                               << "tolvane.ini was not found";
        QTest::newRow("settings without a password") << "no password"
                                                     << "tolvane.ini has no database password";
    }
    void damagedInstallationIsLogged()
    {
        QFETCH(QString, damage);
        QFETCH(QString, description);
        StartupFixture f;
        TestInstallation installation; // components open its real files
        QVERIFY(installation.isValid());
        const QString ini = QDir(installation.path()).filePath(QStringLiteral("tolvane.ini"));
        // The other program's lock is waited for a moment, not the program's seconds.
        Database::setBusyTimeout(200);
        // The 200 ms busy timeout makes the locked row fail quickly. The guard restores the
        // default even when a failing check returns early from the slot.
        const auto restore =
            qScopeGuard([] { Database::setBusyTimeout(Database::DefaultBusyTimeout); });
        // Declared before Main, this keeps the exclusive transaction, and so the lock, open for
        // the whole start-up.
        std::unique_ptr<Database> otherProgram;
        if (damage == QLatin1String("empty database")) {
            QFile db(installation.databasePath());
            // Opening with Truncate empties the file; it is closed at the end of the block and
            // left at zero bytes.
            QVERIFY(db.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else if (damage == QLatin1String("drop tblCounter")) {
            installation.newDataStore()->database().executeScript(
                QStringLiteral("DROP TABLE tblCounter"));
        } else if (damage == QLatin1String("locked")) {
            otherProgram = Database::open(installation.databasePath(), installation.password());
            otherProgram->executeScript(QStringLiteral("BEGIN EXCLUSIVE; SELECT 1 FROM tblUnit;"));
        } else if (damage == QLatin1String("no settings")) {
            QVERIFY(QFile::remove(ini));
        } else {
            // The remaining row, "no password", removes only the password key and leaves the rest
            // of the file.
            QSettings settings(ini, QSettings::IniFormat);
            settings.remove(QStringLiteral("Database/Password"));
        }

        QCOMPARE(Main(), int(StartupFailed));

        const QList<MsgBoxRecord> boxes = MsgBoxScript::records();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().style, vbCritical);
        // Expected prompt: "ERROR #" with the database error number, a blank line, the row's
        // description, then a line end.
        QVERIFY2(boxes.first().prompt.startsWith(
                     QStringLiteral("ERROR #%1\r\n\r\n").arg(ErrorNumber::DatabaseError) +
                     description + QStringLiteral("\r\n")),
                 qPrintable(boxes.first().prompt));
        const QString log = readLog(installation.path());
        QVERIFY2(log.contains(QStringLiteral("\r\n") + description + QStringLiteral("\r\n")),
                 qPrintable(log));
        // The database password must never reach the log.
        QVERIFY(!log.contains(installation.password()));
        QVERIFY(!mainWindow());
        if (damage == QLatin1String("empty database"))
            QCOMPARE(QFileInfo(installation.databasePath()).size(), 0);
    }

    void unreadableRegistryIsKeptAsideAndToldOnce()
    {
        StartupFixture f;
        f.makeDatabase();
        f.setProfile(QStringLiteral("Harbor Storage"), 0.05);
        // This JSON is cut off in the middle of a key, so the registry file cannot be parsed.
        const QByteArray torn("{\"HKEY_CLASSES_ROOT\": {\"tolvex.clsdatastore\\\\inproc");
        {
            QFile registry(Registry::storeFile());
            QVERIFY(registry.open(QIODevice::WriteOnly));
            registry.write(torn);
        }
        // vbOK answers the registry notice and vbNo answers the backup question.
        MsgBoxScript::queue({vbOK, vbNo});

        QCOMPARE(Main(), int(StartupRunning));

        // The damaged file is kept under a name that starts with registry.json.damaged-. Exactly
        // one such file must exist, byte for byte the torn text.
        const QStringList kept =
            QDir(f.folder.path()).entryList({QStringLiteral("registry.json.damaged-*")});
        QCOMPARE(kept.size(), 1);
        QFile keptFile(f.path(kept.first()));
        QVERIFY(keptFile.open(QIODevice::ReadOnly));
        QCOMPARE(keptFile.readAll(), torn);
        QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 2); // the registry, then the backup question
        QCOMPARE(boxes.first().prompt,
                 QStringLiteral("The registry could not be read. It was kept as ") +
                     keptFile.fileName() + QStringLiteral(" and a new one was begun. "));
        QCOMPARE(boxes.first().style, vbExclamation);
        // Start-up goes on: the registration is started as on every start.
        QCOMPARE(f.started.size(), 1);

        // The next start has nothing to tell.
        delete mainWindow();
        // Deleting the main window and releasing the lock lets Main run again. A single box on
        // that second run, the backup question, shows that the notice is given only once.
        SingleInstance::release();
        MsgBoxScript::queue({vbNo});
        QCOMPARE(Main(), int(StartupRunning));
        QCOMPARE(MsgBoxScript::takeRecords().size(), 1);
    }

    void firstStartAfterTheRegistryLostTheComponent()
    {
        StartupFixture f;
        TestInstallation installation;
        QVERIFY(installation.isValid());
        QVERIFY(storeProfile(installation));
        const QString component =
            QDir(installation.path()).filePath(QStringLiteral("libtolvex.so"));
        // The built component is copied into the installation folder, and the registry holds no
        // library for its class before Main runs.
        QVERIFY(QFile::copy(builtFile(QStringLiteral("libtolvex.so")), component));
        QCOMPARE(Com::registeredLibrary(QString::fromLatin1(TOLVEX_CLASS_NAME)), QString());
        // The real registration tool, on this installation's registry; the
        // component is made from the registered library.
        Com::setFactoryOverride({});
        // Clearing both overrides makes Main create the component and start the registration tool
        // for real.
        setProcessStarter({});
        const QByteArray previousRegistry = qgetenv("TOLVANE_REGISTRY");
        // TOLVANE_REGISTRY is pointed at this installation's registry file while Main runs, and
        // set back afterwards.
        qputenv("TOLVANE_REGISTRY", QFile::encodeName(Registry::storeFile()));
        MsgBoxScript::queue({vbNo});

        const int status = Main();

        qputenv("TOLVANE_REGISTRY", previousRegistry);
        QStringList prompts;
        for (const MsgBoxRecord &box : MsgBoxScript::takeRecords())
            prompts.append(box.prompt);
        // On failure, the prompts of all the boxes are shown, joined by " | ".
        QVERIFY2(status == StartupRunning, qPrintable(prompts.join(QStringLiteral(" | "))));
        // After Main, the registry maps the class to the library that was copied into the
        // installation.
        QCOMPARE(Com::registeredLibrary(QString::fromLatin1(TOLVEX_CLASS_NAME)), component);
        QVERIFY(gDataStore);
        QCOMPARE(gBusinessName, QStringLiteral("Harbor Storage"));
    }

    void missingDatabase()
    {
        StartupFixture f;
        QDir::setCurrent(QDir::tempPath());

        // Main is started from the temporary folder. The last checks show that it moves the
        // current directory to the program folder before looking for the database.
        QCOMPARE(Main(), int(StartupDatabaseMissing));

        const QList<MsgBoxRecord> boxes = MsgBoxScript::records();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().prompt, NotFound);
        QCOMPARE(boxes.first().style, vbCritical);
        QCOMPARE(boxes.first().title, QStringLiteral(" ERROR - DATABASE NOT FOUND"));
        QCOMPARE(f.shutDowns, 1);
        // A missing database is told in a box but not written to error.log.
        QVERIFY(!QFile::exists(f.path(QStringLiteral("error.log"))));
        QCOMPARE(QDir::currentPath(), QDir(f.folder.path()).canonicalPath());
        QVERIFY(!mainWindow());
    }

    void secondInstanceRefused()
    {
        StartupFixture f;
        f.makeDatabase();
        QLockFile running(SingleInstance::lockFile());
        // Holding the instance lock in the test makes Main find a running copy. Nothing is then
        // started, created or shut down.
        QVERIFY(running.tryLock(0));

        QCOMPARE(Main(), int(StartupAlreadyRunning));

        const QList<MsgBoxRecord> boxes = MsgBoxScript::records();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().prompt,
                 QStringLiteral("Tolvane is already running on this computer! "));
        QCOMPARE(boxes.first().style, vbExclamation);
        QVERIFY(f.started.isEmpty());
        QCOMPARE(f.created, 0);
        QCOMPARE(f.shutDowns, 0);
    }

    void creationError_data()
    {
        // Numbers 429 and 48 end start-up and are logged. Numbers 53 and 75 are passed over, and
        // Main goes on to its database check.
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("logged");
        QTest::newRow("not registered") << 429 << true;
        QTest::newRow("library not loaded") << 48 << true;
        QTest::newRow("file not found passed over") << 53 << false;
        QTest::newRow("path or file access passed over") << 75 << false;
    }
    void creationError()
    {
        QFETCH(int, number);
        QFETCH(bool, logged);
        StartupFixture f;
        const QString description = QStringLiteral("ActiveX component can't create object");
        // Every component creation throws the row's error number with the fixed description.
        f.failCreation = [&] { throw RuntimeError(number, description); };

        // Two runs check that the header is written once and that the second entry is added after
        // the first.
        for (int run = 1; run <= 2; ++run) {
            const int status = Main();
            // Releasing the lock after each run keeps the second run from being refused as a
            // second instance.
            SingleInstance::release();
            const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
            QCOMPARE(boxes.size(), 1);
            if (!logged) {
                // Start-up went on to the database check.
                QCOMPARE(status, int(StartupDatabaseMissing));
                QCOMPARE(boxes.first().prompt, NotFound);
                QVERIFY(!QFile::exists(f.path(QStringLiteral("error.log"))));
                continue;
            }
            QCOMPARE(status, int(StartupFailed));
            QCOMPARE(boxes.first().prompt, QStringLiteral("ERROR #%1\r\n\r\n").arg(number) +
                                               description +
                                               QStringLiteral("\r\nIn the: ModMain code module"
                                                              "\r\nProcedure: SubMain Load "
                                                              "Procedure"));
            QCOMPARE(boxes.first().style, vbCritical);
            QCOMPARE(boxes.first().title, QStringLiteral("Tolvane"));

            const QString log = readLog(f.folder.path());
            QVERIFY(log.startsWith(ErrorLog::headerText()));
            QCOMPARE(log.count(QStringLiteral("Tolvane - Error Log")), 1);
            // After the header, the log is split at CRLF. Each entry takes six pieces and the
            // final line end leaves one empty piece, so run 1 gives 7 pieces and run 2 gives 13.
            const QStringList lines =
                log.mid(ErrorLog::headerText().size()).split(QStringLiteral("\r\n"));
            QCOMPARE(lines.size(), 6 * run + 1); // the last line end leaves an empty piece
            // This run's six lines are a border of 51 spaces between % signs, the stamp line, the
            // procedure name, "---", the description, and a border of 51 dashes.
            const QStringList entry = lines.mid(6 * (run - 1), 6);
            QCOMPARE(entry.at(0),
                     QLatin1Char('%') + QString(51, QLatin1Char(' ')) + QLatin1Char('%'));
            QVERIFY2(entry.at(1).endsWith(QStringLiteral("Error: %1").arg(number)),
                     qPrintable(entry.at(1)));
            QCOMPARE(entry.at(2), QStringLiteral("SubMain Load Procedure"));
            QCOMPARE(entry.at(3), QStringLiteral("---"));
            QCOMPARE(entry.at(4), description);
            QCOMPARE(entry.at(5),
                     QLatin1Char('%') + QString(51, QLatin1Char('-')) + QLatin1Char('%'));
        }
        QVERIFY(!mainWindow());
    }

    void unreadableProfileIsLogged()
    {
        StartupFixture f;
        f.makeDatabase();
        // GetBusinessRecord is made to fail. The checks below expect "disk I/O error" as its
        // message.
        f.store->failing.insert(QStringLiteral("GetBusinessRecord"));
        MsgBoxScript::queue({vbNo});
        // Closes a window that should not open, so that the test fails
        // instead of waiting for ever.
        ModalDriver guard([](QWidget *modal) { modal->hide(); });

        QCOMPARE(Main(), int(StartupFailed));

        // A failed profile read must neither open the first-use form nor store a new profile.
        QVERIFY(!guard.seen());
        QVERIFY(!f.store->calls.contains(QStringLiteral("AddBusinessProfile")));
        const QList<MsgBoxRecord> boxes = MsgBoxScript::records();
        QCOMPARE(boxes.size(), 2); // the backup question, then the error
        QVERIFY(boxes.at(1).prompt.startsWith(
            QStringLiteral("ERROR #%1\r\n\r\ndisk I/O error\r\n").arg(ErrorNumber::DatabaseError)));
        QVERIFY(readLog(f.folder.path()).contains(QStringLiteral("\r\ndisk I/O error\r\n")));
        QVERIFY(!mainWindow());
    }

    void startsWithStoredProfile()
    {
        StartupFixture f;
        f.makeDatabase();
        // The stored rate 0.0525 must come through unchanged into gTaxRate.
        f.setProfile(QStringLiteral("Harbor Storage"), 0.0525);
        MsgBoxScript::queue({vbNo});
        QDir::setCurrent(QDir::tempPath());

        QCOMPARE(Main(), int(StartupRunning));

        QCOMPARE(MsgBoxScript::records().size(), 1); // the backup question only
        QCOMPARE(gBusinessName, QStringLiteral("Harbor Storage"));
        QCOMPARE(gTaxRate, 0.0525);
        QVERIFY(mainWindow() && mainWindow()->isVisible());
        // The title is "Tolvane", two spaces, the version, four spaces, then the business name.
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Tolvane  5.1.1    Harbor Storage"));
        QCOMPARE(f.created, 2); // start-up's instance, then the main window's fresh one
        QCOMPARE(f.shutDowns, 0);
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != QLatin1String("frmSplash") || !w->isVisible());
        // The windows Qt makes itself, such as the print dialog, carry the program's icon.
        QVERIFY(!QApplication::windowIcon().isNull());
        // The icons are compared as 32-pixel images.
        QCOMPARE(QApplication::windowIcon().pixmap(32).toImage(),
                 programIcon().pixmap(32).toImage());

        // Registration is started, not waited for, with the component's absolute path.
        QCOMPARE(f.started.size(), 1);
        // The first argument list is the tool's path ending in /tolvregsvr, then "/s" and the
        // component's absolute path in the program folder.
        QVERIFY(f.started.first().first().endsWith(QStringLiteral("/tolvregsvr")));
        QCOMPARE(f.started.first().mid(1),
                 (QStringList{QStringLiteral("/s"), f.path(QStringLiteral("libtolvex.so"))}));
        QVERIFY(QFileInfo(f.started.first().at(2)).isAbsolute());
    }

    void firstUseProfileCarriesIntoTheTitle()
    {
        StartupFixture f;
        // With no profile stored, Main opens frmAddBusiness and waits in it.
        TestInstallation installation; // a real keyed database with no profile
        QVERIFY(installation.isValid());
        MsgBoxScript::queue({vbNo});
        // Any other modal window is hidden, so the test fails instead of waiting.
        ModalDriver driver([](QWidget *modal) {
            auto *window = qobject_cast<frmAddBusiness *>(modal);
            if (!window) {
                modal->hide();
                return;
            }
            const QStringList values = {QStringLiteral("Harbor Storage"),
                                        QStringLiteral("Ann Lee"),
                                        QStringLiteral("1 Dock Road"),
                                        QString(),
                                        QStringLiteral("Portland"),
                                        QStringLiteral("OR"),
                                        QStringLiteral("97201"),
                                        QStringLiteral("503-555-0100"),
                                        QStringLiteral("503-555-0101"),
                                        QStringLiteral("office@harbor.example"),
                                        QStringLiteral("www.harbor.example"),
                                        QStringLiteral("5.00"),
                                        QStringLiteral("10")};
            // ProfileBoxCount boxes are filled in order from the list. The combo text ".0525"
            // becomes the tax rate checked on the next start.
            for (int i = 0; i < ProfileBoxCount; ++i)
                window->form()->txtBox[i]->setText(values.at(i));
            window->form()->cboBox->setEditText(QStringLiteral(".0525"));
            // The answers are queued before the click, because the save asks its questions while
            // the click runs.
            MsgBoxScript::queue({vbYes, vbOK}); // "Is everything correct? ", then "Saved!"
            for (QPushButton *button : window->findChildren<QPushButton *>()) {
                if (button->objectName() == QLatin1String("cmdSave"))
                    button->click();
            }
            // If saving did not close the form, a yes is queued for the questions that closing
            // asks, and reject closes the form. Main then returns and the title check fails.
            if (window->isVisible()) {
                MsgBoxScript::queue({vbYes});
                window->reject();
            }
        });

        const int status = Main();

        QVERIFY(driver.seen());
        QStringList prompts;
        for (const MsgBoxRecord &box : MsgBoxScript::takeRecords())
            prompts.append(box.prompt);
        QVERIFY2(status == StartupRunning, qPrintable(prompts.join(QStringLiteral(" | "))));
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Tolvane  5.1.1    Harbor Storage"));

        // The next start reads the stored profile and asks for none.
        delete mainWindow();
        // The globals are cleared as well, so on the second run the title and the tax rate can
        // only come from the stored profile.
        SingleInstance::release();
        gBusinessName.clear();
        gTaxRate = 0;
        MsgBoxScript::queue({vbNo});
        // The second run must open no modal window at all.
        ModalDriver guard([](QWidget *modal) { modal->hide(); });
        QCOMPARE(Main(), int(StartupRunning));
        QVERIFY(!guard.seen());
        QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("Tolvane  5.1.1    Harbor Storage"));
        QCOMPARE(gTaxRate, 0.0525);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
