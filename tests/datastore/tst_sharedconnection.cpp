// A thread's one connection per database file and password, shared by the
// components it makes (each window makes its own); the reports' data
// environment, in the program beside the component library, keeps one of its
// own. SQLCipher derives the key once per connection, every other password
// is refused as if none were open, a file put in its place or given a new key
// is never read through the connection of before, another process's writes
// and its interrupted ones are met as on a connection of one's own, and no
// holder sees another's write half done. A connection is handed out again
// only where a fresh opening would succeed, never to another thread, and a
// database another program holds locked is told as in use.

#include "support/keyderivations.h"
#include "support/lockedbyprocess.h"
#include "support/testinstallation.h"

#include "datastore/database.h"
#include "datastore/installation.h"
#include "platform/comfactory.h"
#include "reports/DataReport.h"

#include <QFile>
#include <QLibrary>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QThread>

#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <latch>
#include <thread>

using namespace tolvane;
using namespace Qt::StringLiterals;
using tolvane::testing::keyDerivations;
using tolvane::testing::TestInstallation;

namespace
{

bool addUnit(clsDataStore &store, int n)
{
    return store.AddUnit({u"A%1"_s.arg(n), u"5X5"_s, u"U%1"_s.arg(n), QString()},
                         Money::fromCents(100));
}

int units(clsDataStore &store)
{
    return store.GetUnitList()->recordCount();
}

std::shared_ptr<clsDataStore> createdAsTheProgramDoes()
{
    return Com::CreateObject(QString::fromLatin1(TOLVEX_CLASS_NAME));
}

struct Refusal {
    long number = 0;
    QString description;
};

/** The refusal of a component on the file with the password; a number of 0 when it opened. */
Refusal refusalOf(const QString &path, const QString &password)
{
    try {
        SqlCipherDataStore::open(path, password);
    } catch (const RuntimeError &e) {
        return {e.number(), e.description()};
    }
    return {};
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeOver(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool renameOver(const QString &path, const QByteArray &bytes)
{
    const QString fresh = path + u".new"_s;
    return writeOver(fresh, bytes) &&
           ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0;
}

sqlite3 *handleOf(SqlCipherDataStore &store)
{
    return store.database().handle();
}

QString integrityOf(const QString &path, const QString &password)
{
    return Database::open(path, password)
        ->query(u"PRAGMA integrity_check"_s)
        ->text(u"integrity_check"_s);
}

/**
 * Waits until the database file has been left alone long enough for its
 * status to vouch for it, then gives whether a hand-out of the connection
 * held open (after the one that takes that status in) reads nothing of the
 * file: no statement runs on the connection.
 */
bool handedOutUnread(const TestInstallation &inst)
{
    QThread::msleep(Database::ChangeTimeMargin + 200);
    const std::shared_ptr<Database> first =
        Database::openShared(inst.databasePath(), inst.password());
    int statements = 0;
    sqlite3_trace_v2(
        first->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *count, void *, void *) {
            ++*static_cast<int *>(count);
            return 0;
        },
        &statements);
    const std::shared_ptr<Database> second =
        Database::openShared(inst.databasePath(), inst.password());
    sqlite3_trace_v2(first->handle(), 0, nullptr, nullptr);
    if (second != first || statements != 0) {
        qWarning("the hand-out %s and ran %d statements",
                 second == first ? "gave the connection" : "opened anew", statements);
        return false;
    }
    return true;
}

/**
 * For its lifetime, the calling thread opens files by the rights their
 * modes give, as any user but root does: root's right to write any file is
 * set aside (and restored at the end), so a file of mode 0444 opens
 * read-only for root too, as SQLite's own opening finds it.
 */
class WithoutOverridingModes
{
public:
    WithoutOverridingModes()
    {
        if (::geteuid() != 0)
            return;
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        m_changed = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~WithoutOverridingModes()
    {
        if (m_changed)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutOverridingModes(const WithoutOverridingModes &) = delete;
    WithoutOverridingModes &operator=(const WithoutOverridingModes &) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
    bool m_changed = false;
};

/** Holds the database file under an exclusive lock until it goes. */
class ExclusiveLock
{
public:
    virtual ~ExclusiveLock() = default;
    virtual bool locked() const = 0;
};

/** The lock taken by a connection of this process. */
class LockedByConnection : public ExclusiveLock
{
public:
    LockedByConnection(const QString &path, const QString &password)
        : m_db(Database::open(path, password))
    {
        m_db->executeScript(u"BEGIN EXCLUSIVE; SELECT count(*) FROM tblUnit;"_s);
    }
    ~LockedByConnection() override { m_db->executeScript(u"ROLLBACK"_s); }
    bool locked() const override { return sqlite3_get_autocommit(m_db->handle()) == 0; }

private:
    std::unique_ptr<Database> m_db;
};

/** The lock taken by another process, which holds it until it is killed. */
class LockedByAnotherProcess : public ExclusiveLock
{
public:
    LockedByAnotherProcess(const QString &path, const QString &password) : m_lock(path, password) {}
    bool locked() const override { return m_lock.locked(); }

private:
    tolvane::testing::LockedByProcess m_lock;
};

} // namespace

class tst_SharedConnection : public QObject
{
    Q_OBJECT
private slots:
    void keyDerivedOncePerFile();
    void threadsSavingSideBySide_data();
    void threadsSavingSideBySide();
    void handedOutOnlyWhereAnOpeningSucceeds_data();
    void handedOutOnlyWhereAnOpeningSucceeds();
    void lockedDatabaseToldAsInUse_data();
    void lockedDatabaseToldAsInUse();
    void otherPasswordsRefusedAsWithNoneOpen_data();
    void otherPasswordsRefusedAsWithNoneOpen();
    void fileInItsPlace_data();
    void fileInItsPlace();
    void newKeyRefusesTheOldPassword();
    void anotherProcessKilledMidWrite();
    void halfDoneWriteNeverSeen_data();
    void halfDoneWriteNeverSeen();
    void connectionInATransactionIsNotHandedOut();
    void lastHolderClosesIt();
};

void tst_SharedConnection::keyDerivedOncePerFile()
{
    TestInstallation other;
    TestInstallation inst; // the program folder, where the reports look
    QVERIFY(inst.isValid() && other.isValid());
    QVERIFY(inst.installComponent());
    const int keyed = Database::keyedConnections();
    const int derived = keyDerivations();

    // As a run makes them: start-up's component held, a window's each time,
    // the reports' data environment. The components come from the library,
    // which keeps their connection; the reports, in the program, keep theirs.
    auto held = createdAsTheProgramDoes();
    for (int i = 1; i <= 3; ++i) {
        auto window = createdAsTheProgramDoes();
        QVERIFY(addUnit(*window, i));
        QCOMPARE(units(*held), i);
    }
    QCOMPARE(keyDerivations(), derived + 1);
    QCOMPARE(Database::keyedConnections(), keyed);
    DataReport::release();
    DataReport::instance().run(u"cmdVacantUnits"_s);
    QCOMPARE(DataReport::instance().recordset(u"cmdVacantUnits"_s)->recordCount(), 3);
    DataReport::instance().close(u"cmdVacantUnits"_s);
    QVERIFY(addUnit(*createdAsTheProgramDoes(), 4));
    DataReport::instance().run(u"cmdVacantUnits"_s);
    QCOMPARE(DataReport::instance().recordset(u"cmdVacantUnits"_s)->recordCount(), 4);
    DataReport::instance().close(u"cmdVacantUnits"_s);
    QCOMPARE(units(*held), 4);
    QCOMPARE(Database::keyedConnections(), keyed + 1);
    QCOMPARE(keyDerivations(), derived + 2);

    // Another file, and a byte copy of the first at another path: their own.
    auto second = SqlCipherDataStore::openInstallation(other.path());
    const QString copy = inst.path() + u"/copy.tvx"_s;
    QVERIFY(QFile::copy(inst.databasePath(), copy));
    auto onCopy = SqlCipherDataStore::open(copy, inst.password());
    QCOMPARE(units(*onCopy), 4);
    QCOMPARE(Database::keyedConnections(), keyed + 3);
    QCOMPARE(keyDerivations(), derived + 4);

    // Once every holder has let go, the next component opens it anew.
    held.reset();
    DataReport::release();
    QCOMPARE(units(*createdAsTheProgramDoes()), 4);
    QCOMPARE(keyDerivations(), derived + 5);
}

namespace
{

/** How the two threads of a run come by their components. */
enum class Components {
    EachItsOwn,      // each thread makes its own, the second while the first is open
    MadeByOneThread, // one thread makes both, then two others use one each
    OfAnEndedThread, // one made on a thread that ended, used while a new thread makes its own
};

/** One thread's saves: those acknowledged and refused, and the error that ended them. */
struct Saves {
    QSet<QString> acknowledged; // "UnitID UnitNo"
    int refused = 0;
    QString error;
};

/** Saves units with the next identifier the component gives, as the unit window does. */
void saveUnits(clsDataStore &store, int thread, int count, Saves &saves)
{
    try {
        for (int i = 0; i < count; ++i) {
            const int next = store.GetLastUnitID()->text(u"NewUnitID"_s).toInt() + 1;
            const QString id = u"U%1"_s.arg(next);
            const QString no = u"T%1-%2"_s.arg(thread).arg(i);
            if (store.AddUnit({no, u"5X5"_s, id, QString()}, Money::fromCents(100)))
                saves.acknowledged.insert(id + u' ' + no);
            else
                ++saves.refused;
        }
    } catch (const RuntimeError &e) {
        saves.error = e.description();
    }
}

} // namespace

void tst_SharedConnection::threadsSavingSideBySide_data()
{
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("connections"); // the key derivations the run pays
    QTest::newRow("each thread its own component") << int(Components::EachItsOwn) << 2;
    QTest::newRow("two components of one thread, used from two others")
        << int(Components::MadeByOneThread) << 1;
    QTest::newRow("a component of an ended thread beside a new thread's own")
        << int(Components::OfAnEndedThread) << 2;
}

void tst_SharedConnection::threadsSavingSideBySide()
{
    // Two threads saving units on one file through components from the
    // library as the program loads it, made within the rule or outside it:
    // the refusals (the other thread took the number) aside, every save is
    // stored and nothing else, no call fails, and the file stays whole.
    QFETCH(int, components);
    QFETCH(int, connections);
    constexpr int Runs = 3;
    constexpr int Count = 200;
    for (int run = 0; run < Runs; ++run) {
        TestInstallation inst;
        QVERIFY(inst.isValid());
        QVERIFY(inst.installComponent());
        QLibrary library(QDir(inst.path()).filePath(InstallPath::Component));
        const auto create =
            reinterpret_cast<CreateDataStoreFn>(library.resolve(TOLVEX_FACTORY_SYMBOL));
        QVERIFY(create);
        const QByteArray folder = QFile::encodeName(inst.path());
        auto make = [&]() -> std::unique_ptr<clsDataStore> {
            long number = 0;
            char text[256] = {};
            std::unique_ptr<clsDataStore> store(
                create(folder.constData(), &number, text, int(sizeof text)));
            if (!store)
                qWarning("no component: %s", text);
            return store;
        };
        const int derived = keyDerivations();
        Saves saves[2];

        switch (Components(components)) {
        case Components::EachItsOwn: {
            // The second component is made while the first is open, and
            // neither saves before both are made.
            std::latch firstMade(1);
            std::latch bothMade(2);
            auto work = [&](int t) {
                if (t == 1)
                    firstMade.wait();
                std::unique_ptr<clsDataStore> store = make();
                if (t == 0)
                    firstMade.count_down();
                bothMade.arrive_and_wait();
                if (store)
                    saveUnits(*store, t, Count, saves[t]);
                else
                    saves[t].error = u"no component"_s;
            };
            std::thread first(work, 0);
            std::thread second(work, 1);
            first.join();
            second.join();
            break;
        }
        case Components::MadeByOneThread: {
            std::unique_ptr<clsDataStore> stores[2];
            std::thread maker([&] {
                stores[0] = make();
                stores[1] = make();
            });
            maker.join();
            QVERIFY(stores[0] && stores[1]);
            std::latch bothReady(2);
            auto work = [&](int t) {
                bothReady.arrive_and_wait();
                saveUnits(*stores[t], t, Count, saves[t]);
            };
            std::thread first(work, 0);
            std::thread second(work, 1);
            first.join();
            second.join();
            break;
        }
        case Components::OfAnEndedThread: {
            // The new thread is started after the maker has ended, as a
            // thread whose id the system gives again.
            std::unique_ptr<clsDataStore> left;
            std::thread maker([&] { left = make(); });
            maker.join();
            QVERIFY(left);
            std::latch bothReady(2);
            std::thread newcomer([&] {
                std::unique_ptr<clsDataStore> own = make();
                bothReady.arrive_and_wait();
                if (own)
                    saveUnits(*own, 1, Count, saves[1]);
                else
                    saves[1].error = u"no component"_s;
            });
            bothReady.arrive_and_wait();
            saveUnits(*left, 0, Count, saves[0]);
            newcomer.join();
            break;
        }
        }

        QVERIFY2(saves[0].error.isEmpty(), qPrintable(saves[0].error));
        QVERIFY2(saves[1].error.isEmpty(), qPrintable(saves[1].error));
        QCOMPARE(keyDerivations(), derived + connections);
        const QSet<QString> acknowledged = saves[0].acknowledged | saves[1].acknowledged;
        QSet<QString> stored;
        auto store = inst.newDataStore();
        for (RecordsetPtr rows = store->GetUnitList(); !rows->eof(); rows->moveNext())
            stored.insert(rows->text(u"UnitID"_s) + u' ' + rows->text(u"UnitNo"_s));
        qInfo("run %d: saves acknowledged %d + %d (refused %d + %d), stored %d", run + 1,
              int(saves[0].acknowledged.size()), int(saves[1].acknowledged.size()),
              saves[0].refused, saves[1].refused, int(stored.size()));
        QVERIFY(!saves[0].acknowledged.isEmpty() && !saves[1].acknowledged.isEmpty());
        QCOMPARE(saves[0].acknowledged.size() + saves[1].acknowledged.size(), acknowledged.size());
        QCOMPARE(stored, acknowledged);
        QCOMPARE(integrityOf(inst.databasePath(), inst.password()), u"ok"_s);
    }
}

void tst_SharedConnection::handedOutOnlyWhereAnOpeningSucceeds_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("aged"); // the file unchanged long enough for its status to vouch
    for (const bool aged : {false, true}) {
        const char *age = aged ? ", the file's status vouching" : "";
        QTest::addRow("truncated to 0 bytes in place%s", age) << u"truncate"_s << aged;
        QTest::addRow("written over in place by a copy without tblCounter%s", age)
            << u"no counters"_s << aged;
        QTest::addRow("read-only at the first opening, writable since%s", age)
            << u"read-only"_s << aged;
    }
}

void tst_SharedConnection::handedOutOnlyWhereAnOpeningSucceeds()
{
    // What a component made while another holds the connection meets is
    // what it would meet with none open.
    QFETCH(QString, change);
    QFETCH(bool, aged);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    const QString path = inst.databasePath();
    const QByteArray mode = QFile::encodeName(path);
    std::unique_ptr<SqlCipherDataStore> held;
    if (change == u"read-only"_s) {
        QCOMPARE(::chmod(mode.constData(), 0444), 0);
        {
            WithoutOverridingModes asAnyUser;
            held = SqlCipherDataStore::openInstallation(inst.path());
            if (aged)
                QVERIFY(handedOutUnread(inst));
        }
        QCOMPARE(sqlite3_db_readonly(handleOf(*held), "main"), 1);
        QCOMPARE(::chmod(mode.constData(), 0644), 0);
    } else {
        held = SqlCipherDataStore::openInstallation(inst.path());
        QVERIFY(addUnit(*held, 1));
        if (aged)
            QVERIFY(handedOutUnread(inst));
        QByteArray replacement;
        if (change == u"no counters"_s) {
            const QString copy = inst.path() + u"/copy.tvx"_s;
            QVERIFY(QFile::copy(path, copy));
            Database::open(copy, inst.password())->executeScript(u"DROP TABLE tblCounter"_s);
            replacement = bytesOf(copy);
            QVERIFY(!replacement.isEmpty());
        }
        QVERIFY(writeOver(path, replacement));
    }

    const Refusal whileHeld = refusalOf(path, inst.password());
    Refusal noneOpen;
    try {
        Database::open(path, inst.password());
    } catch (const RuntimeError &e) {
        noneOpen = {e.number(), e.description()};
    }
    QCOMPARE(whileHeld.description, noneOpen.description);
    QCOMPARE(whileHeld.number, noneOpen.number);
    if (noneOpen.number == 0) {
        auto window = SqlCipherDataStore::openInstallation(inst.path());
        QVERIFY(handleOf(*window) != handleOf(*held));
        QVERIFY(addUnit(*window, 1));
        QCOMPARE(units(*SqlCipherDataStore::openInstallation(inst.path())), 1);
    }
}

void tst_SharedConnection::lockedDatabaseToldAsInUse_data()
{
    QTest::addColumn<bool>("byProcess"); // else by a connection of this process
    QTest::addColumn<bool>("heldOpen");  // a component holds the connection meanwhile
    QTest::addColumn<bool>("aged");      // the file's status vouching for it meanwhile
    QTest::newRow("another process, none open") << true << false << false;
    QTest::newRow("another process, a component holding the connection") << true << true << false;
    QTest::newRow("another process, a component holding the connection, the status vouching")
        << true << true << true;
    QTest::newRow("another connection, none open") << false << false << false;
    QTest::newRow("another connection, a component holding the connection")
        << false << true << false;
    QTest::newRow("another connection, a component holding the connection, the status vouching")
        << false << true << true;
}

void tst_SharedConnection::lockedDatabaseToldAsInUse()
{
    QFETCH(bool, byProcess);
    QFETCH(bool, heldOpen);
    QFETCH(bool, aged);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    // Connections opened from now on wait a moment, not the program's seconds.
    Database::setBusyTimeout(200);
    const auto restore =
        qScopeGuard([] { Database::setBusyTimeout(Database::DefaultBusyTimeout); });
    std::unique_ptr<SqlCipherDataStore> held;
    if (heldOpen)
        held = SqlCipherDataStore::openInstallation(inst.path());
    if (aged)
        QVERIFY(handedOutUnread(inst));
    Refusal locked;
    {
        std::unique_ptr<ExclusiveLock> lock;
        if (byProcess)
            lock = std::make_unique<LockedByAnotherProcess>(inst.databasePath(), inst.password());
        else
            lock = std::make_unique<LockedByConnection>(inst.databasePath(), inst.password());
        QVERIFY(lock->locked());
        locked = refusalOf(inst.databasePath(), inst.password());
    }
    QCOMPARE(locked.description,
             u"The database is in use by another program: database is locked"_s);
    QCOMPARE(locked.number, ErrorNumber::DatabaseError);
    // Once the other program lets go, it opens as ever.
    QVERIFY(addUnit(*SqlCipherDataStore::openInstallation(inst.path()), 1));
}

void tst_SharedConnection::otherPasswordsRefusedAsWithNoneOpen_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << u"not-the-key"_s;
    QTest::newRow("its password and a blank") << u"<own> "_s;
    QTest::newRow("its password in other letter case") << u"<own upper>"_s;
    QTest::newRow("its password cut short") << u"<own short>"_s;
    QTest::newRow("another database's password") << u"<other>"_s;
    QTest::newRow("empty password") << QString();
    QTest::newRow("raw key text") << u"x'00'"_s;
    QTest::newRow("another key in raw form") << u"x'%1'"_s.arg(QString(64, u'0'));
}

void tst_SharedConnection::otherPasswordsRefusedAsWithNoneOpen()
{
    QFETCH(QString, password);
    TestInstallation inst;
    TestInstallation other;
    QVERIFY(inst.isValid() && other.isValid());
    password.replace(u"<own upper>"_s, inst.password().toUpper());
    password.replace(u"<own short>"_s, inst.password().chopped(1));
    password.replace(u"<own>"_s, inst.password());
    password.replace(u"<other>"_s, other.password());
    QVERIFY(password != inst.password());

    const Refusal noneOpen = refusalOf(inst.databasePath(), password);
    QVERIFY(noneOpen.number != 0);

    // Both files open now, each with its own password.
    auto held = SqlCipherDataStore::open(inst.databasePath(), inst.password());
    auto otherHeld = SqlCipherDataStore::open(other.databasePath(), other.password());
    QVERIFY(addUnit(*held, 1));
    const Refusal open = refusalOf(inst.databasePath(), password);
    QCOMPARE(open.number, noneOpen.number);
    QCOMPARE(open.description, noneOpen.description);
    QVERIFY(!open.description.contains(inst.password()));
    QVERIFY(password.isEmpty() || !open.description.contains(password));
    QVERIFY(!open.description.contains(u"x'"_s, Qt::CaseInsensitive));
    // The refusal took nothing from the connection open.
    QCOMPARE(units(*held), 1);
    QCOMPARE(units(*SqlCipherDataStore::open(inst.databasePath(), inst.password())), 1);
}

void tst_SharedConnection::fileInItsPlace_data()
{
    QTest::addColumn<bool>("anotherDatabase"); // made anew: another salt, so another key
    QTest::addColumn<bool>("inPlace");         // its bytes written over the file's
    QTest::newRow("a backup renamed over the file") << false << false;
    QTest::newRow("a backup written over the file") << false << true;
    QTest::newRow("another database renamed over the file") << true << false;
    QTest::newRow("another database written over the file") << true << true;
}

void tst_SharedConnection::fileInItsPlace()
{
    // Put back while a component holds the connection: what comes in its
    // place holds no units, and a component made now reads that.
    QFETCH(bool, anotherDatabase);
    QFETCH(bool, inPlace);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    const QString path = inst.databasePath();
    QByteArray replacement = bytesOf(path);
    if (anotherDatabase) {
        const QString made = inst.path() + u"/made.tvx"_s;
        Database::create(made, inst.password());
        replacement = bytesOf(made);
        QVERIFY(replacement.left(16) != bytesOf(path).left(16));
    }
    QVERIFY(!replacement.isEmpty());
    auto held = SqlCipherDataStore::openInstallation(inst.path());
    QVERIFY(addUnit(*held, 1));
    QCOMPARE(units(*held), 1);

    QVERIFY(inPlace ? writeOver(path, replacement) : renameOver(path, replacement));
    auto fresh = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(units(*fresh), 0);
    if (!inPlace || anotherDatabase)
        QVERIFY(handleOf(*fresh) != handleOf(*held));
    if (inPlace) {
        // The connection of before reads the bytes as they are now or fails,
        // never its cache of the file that was.
        if (anotherDatabase)
            QVERIFY_THROWS_EXCEPTION(RuntimeError, units(*held));
        else
            QCOMPARE(units(*held), 0);
    }
    QVERIFY(addUnit(*fresh, 1)); // its counter as it is, too
    QCOMPARE(units(*fresh), 1);
}

void tst_SharedConnection::newKeyRefusesTheOldPassword()
{
    // Another connection gives the file a new key while a component holds
    // the connection keyed with the old one.
    TestInstallation inst;
    QVERIFY(inst.isValid());
    const QString path = inst.databasePath();
    const QString renewed = inst.password() + u"-new"_s;
    auto held = SqlCipherDataStore::open(path, inst.password());
    QVERIFY(addUnit(*held, 1));
    {
        auto other = Database::open(path, inst.password());
        const QByteArray key = renewed.toUtf8();
        QCOMPARE(sqlite3_rekey(other->handle(), key.constData(), int(key.size())), SQLITE_OK);
    }
    const Refusal whileHeld = refusalOf(path, inst.password());
    QVERIFY(whileHeld.number != 0);
    QVERIFY_THROWS_EXCEPTION(RuntimeError, units(*held));
    auto renewedStore = SqlCipherDataStore::open(path, renewed);
    QCOMPARE(units(*renewedStore), 1);
    QVERIFY(handleOf(*renewedStore) != handleOf(*held));

    held.reset();
    const Refusal noneOpen = refusalOf(path, inst.password());
    QCOMPARE(whileHeld.number, noneOpen.number);
    QCOMPARE(whileHeld.description, noneOpen.description);
}

void tst_SharedConnection::anotherProcessKilledMidWrite()
{
    // Another process writes three units, then is killed in the middle of a
    // large write that has already reached the file (its cache too small to
    // hold it), leaving a hot journal. The connection open all the while
    // sees the three, and nothing of the write cut short.
    TestInstallation inst;
    QVERIFY(inst.isValid());
    const QString path = inst.databasePath();
    const QString journal = path + u"-journal"_s;
    auto held = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(units(*held), 0);
    const qint64 sizeBefore = QFileInfo(path).size();

    int pipeFds[2];
    QCOMPARE(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ::close(pipeFds[0]);
        int status = 1;
        try {
            auto db = Database::open(path, inst.password());
            for (int i = 1; i <= 3; ++i)
                db->execute(u"INSERT INTO tblUnit (UnitID, UnitNo) VALUES (?, ?)"_s,
                            {u"X%1"_s.arg(i), u"X%1"_s.arg(i)});
            db->executeScript(u"PRAGMA cache_size = 2; BEGIN IMMEDIATE;"_s);
            db->execute(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                        "WHERE i < 5000) INSERT INTO tblUnit (UnitID, UnitNo, Customer) "
                        "SELECT 'Y' || i, 'Y' || i, printf('%.60c', 'x') FROM n"_s);
            db->execute(u"UPDATE tblUnit SET Customer = 'cut short' WHERE UnitID LIKE 'X%'"_s);
            status = ::write(pipeFds[1], "m", 1) == 1 ? 0 : 1;
            if (status == 0)
                ::pause();
        } catch (const RuntimeError &e) {
            qWarning("writer: %s", qPrintable(e.description()));
        }
        ::_exit(status);
    }
    ::close(pipeFds[1]);
    char midway = 0;
    const bool reached = ::read(pipeFds[0], &midway, 1) == 1;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(pipeFds[0]);
    QVERIFY(reached);
    QVERIFY(WIFSIGNALED(status));
    QVERIFY(QFileInfo(journal).size() > 0);
    const qint64 sizeKilled = QFileInfo(path).size();
    QVERIFY2(sizeKilled > sizeBefore + 64 * 1024, "the cut write never reached the file");

    QCOMPARE(units(*held), 3);
    QVERIFY(!QFile::exists(journal)); // rolled back and gone
    QVERIFY(QFileInfo(path).size() < sizeKilled);
    const RecordsetPtr rows = held->GetUnitList();
    for (; !rows->eof(); rows->moveNext())
        QCOMPARE(rows->text(u"Customer"_s), QString());
    QCOMPARE(held->database().query(u"PRAGMA integrity_check"_s)->text(u"integrity_check"_s),
             u"ok"_s);
    auto window = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(handleOf(*window), handleOf(*held));
    QVERIFY(addUnit(*window, 1));
    QCOMPARE(units(*held), 4);
}

void tst_SharedConnection::halfDoneWriteNeverSeen_data()
{
    // A unit's write raises the unit counter before it inserts the unit;
    // a trigger on the connection stops it there.
    QTest::addColumn<QString>("stop");
    QTest::addColumn<bool>("throws");
    QTest::newRow("refused midway") << u"SELECT RAISE(ABORT, 'refused midway')"_s << false;
    QTest::newRow("failing midway") << u"SELECT abs(-9223372036854775807 - 1)"_s << true;
}

void tst_SharedConnection::halfDoneWriteNeverSeen()
{
    QFETCH(QString, stop);
    QFETCH(bool, throws);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto writer = SqlCipherDataStore::openInstallation(inst.path());
    auto reader = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(handleOf(*reader), handleOf(*writer));
    writer->database().executeScript(
        u"CREATE TEMP TRIGGER tmpStop BEFORE INSERT ON main.tblUnit BEGIN %1; END"_s.arg(stop));

    if (throws)
        QVERIFY_THROWS_EXCEPTION(RuntimeError, addUnit(*writer, 1));
    else
        QVERIFY(!addUnit(*writer, 1));
    // Ended within the call: the other component reads the counter as it was.
    QCOMPARE(sqlite3_get_autocommit(handleOf(*reader)), 1);
    QCOMPARE(reader->GetLastUnitID()->text(u"NewUnitID"_s), u"0"_s);
    QCOMPARE(units(*reader), 0);

    writer->database().executeScript(u"DROP TRIGGER tmpStop"_s);
    QVERIFY(addUnit(*reader, 1)); // the number the stopped write claimed is free
    QCOMPARE(units(*writer), 1);
}

void tst_SharedConnection::connectionInATransactionIsNotHandedOut()
{
    // Whoever holds the handle and leaves a transaction open on it keeps it
    // to themselves: a newcomer gets a connection that reads what is
    // committed.
    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto held = SqlCipherDataStore::openInstallation(inst.path());
    held->database().executeScript(u"BEGIN IMMEDIATE"_s);
    held->database().execute(u"INSERT INTO tblUnit (UnitID, UnitNo) VALUES ('U1', 'A1')"_s);
    auto newcomer = SqlCipherDataStore::openInstallation(inst.path());
    QVERIFY(handleOf(*newcomer) != handleOf(*held));
    QCOMPARE(units(*newcomer), 0);
    held->database().executeScript(u"ROLLBACK"_s);
}

void tst_SharedConnection::lastHolderClosesIt()
{
    // What the last holder set on the connection goes with it: its open
    // transaction (and so its lock), its trace.
    TestInstallation inst;
    QVERIFY(inst.isValid());
    int traced = 0;
    auto onStatement = [](unsigned, void *context, void *, void *) {
        ++*static_cast<int *>(context);
        return 0;
    };
    {
        auto first = SqlCipherDataStore::openInstallation(inst.path());
        auto second = SqlCipherDataStore::openInstallation(inst.path());
        sqlite3_trace_v2(handleOf(*second), SQLITE_TRACE_STMT, onStatement, &traced);
        second.reset();
        QCOMPARE(units(*first), 0); // still open for the first
        QVERIFY(traced > 0);
        first->database().executeScript(u"BEGIN IMMEDIATE"_s);
    }
    const int before = traced;
    const int keyed = Database::keyedConnections();
    auto other = Database::open(inst.databasePath(), inst.password());
    QCOMPARE(other->execute(u"INSERT INTO tblUnit (UnitID, UnitNo) VALUES ('U9', 'A9')"_s), 1);
    auto store = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(Database::keyedConnections(), keyed + 2);
    QCOMPARE(units(*store), 1);
    QCOMPARE(traced, before);
}

QTEST_GUILESS_MAIN(tst_SharedConnection)
#include "tst_sharedconnection.moc"
