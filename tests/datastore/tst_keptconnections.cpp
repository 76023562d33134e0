// The component's connections kept open once let go, and taken up again by
// the next component on the same file: what they read is the file as it is
// now, and nothing of the component before them comes along.

#include "support/testinstallation.h"

#include "datastore/database.h"
#include "datastore/idleconnections.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

using namespace tolvane;
using namespace Qt::StringLiterals;
using tolvane::testing::TestInstallation;

namespace
{

// Adds unit A<n> with id U<n> at 100 cents and returns the store's own result.
bool addUnit(SqlCipherDataStore &store, int n)
{
    return store.AddUnit({u"A%1"_s.arg(n), u"5X5"_s, u"U%1"_s.arg(n), QString()},
                         Money::fromCents(100));
}

int units(SqlCipherDataStore &store)
{
    return store.GetUnitList()->recordCount();
}

// Reads the whole file, or gives an empty array when it cannot be opened.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_KeptConnections : public QObject
{
    Q_OBJECT

private slots:
    // Forgetting the keys also drops every kept connection, as takenUpWithWhatOthersWrote shows.
    // Doing it before and after each test means none starts with a key or connection another left
    // behind.
    void init() { Database::forgetDerivedKeys(); }
    void cleanup() { Database::forgetDerivedKeys(); }

    void takenUpWithWhatOthersWrote();
    void fileInItsPlace_data();
    void fileInItsPlace();
    void transactionLeftOpenIsNotKept();
    void handlersAreNotHandedOn();
    void otherPasswordsAsWithoutAKeptOne();
};

void tst_KeptConnections::takenUpWithWhatOthersWrote()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    auto first = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(units(*first), 0);
    auto second = SqlCipherDataStore::openInstallation(inst.path());
    QVERIFY(addUnit(*second, 1));
    first.reset();
    // Releasing first keeps its connection idle instead of closing it.
    QCOMPARE(IdleConnections::count(), 1);
    // Written while the first connection is kept: its cache no longer holds.
    QVERIFY(addUnit(*second, 2));
    second.reset();
    QCOMPARE(IdleConnections::count(), 2);

    // Each new component takes a kept connection, so the count falls to 1 and then to 0.
    auto third = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(IdleConnections::count(), 1);
    // third reads 2 units, though the connection it took may be the one kept while unit 2 was
    // written.
    QCOMPARE(units(*third), 2);
    QVERIFY(addUnit(*third, 3));
    auto fourth = SqlCipherDataStore::openInstallation(inst.path());
    QCOMPARE(IdleConnections::count(), 0);
    QCOMPARE(units(*fourth), 3);

    // Once the keys are let go, no connection keyed before is handed on.
    third.reset();
    QCOMPARE(IdleConnections::count(), 1);
    Database::forgetDerivedKeys();
    // Forgetting the keys drops the kept connection too, and releasing fourth afterwards keeps
    // nothing.
    QCOMPARE(IdleConnections::count(), 0);
    fourth.reset();
    QCOMPARE(IdleConnections::count(), 0);
    const int derived = Database::keyDerivations();
    QCOMPARE(units(*SqlCipherDataStore::openInstallation(inst.path())), 3);
    // With nothing held, the next open derives the key once more.
    QCOMPARE(Database::keyDerivations(), derived + 1);
}

void tst_KeptConnections::fileInItsPlace_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("a copy renamed over the file") << false;
    QTest::newRow("a copy written over the file") << true;
}

void tst_KeptConnections::fileInItsPlace()
{
    // A backup put back while the program runs: the same salt and key, the
    // rows of before.
    QFETCH(bool, inPlace);
    TestInstallation inst;
    QVERIFY(inst.isValid());
    const QString path = inst.databasePath();
    // The bytes are taken before unit 1 is added, so they hold an empty unit table.
    const QByteArray copy = bytesOf(path);
    QVERIFY(!copy.isEmpty());
    {
        auto store = SqlCipherDataStore::openInstallation(inst.path());
        QVERIFY(addUnit(*store, 1));
        QCOMPARE(units(*store), 1);
    }
    // The block's store is released and its connection kept for the next open.
    QCOMPARE(IdleConnections::count(), 1);

    if (inPlace) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(copy), copy.size());
    } else {
        QFile file(path + u".new"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(copy), copy.size());
        file.close();
        // ::rename puts a new file at the path in place of the old one, so the kept connection's
        // file is no longer the one found there.
        QCOMPARE(::rename(QFile::encodeName(file.fileName()).constData(),
                          QFile::encodeName(path).constData()),
                 0);
    }
    auto store = SqlCipherDataStore::openInstallation(inst.path());
    // Either way the new component sees the copy's 0 units, not the unit added through the kept
    // connection.
    QCOMPARE(units(*store), 0);
    QVERIFY(addUnit(*store, 1)); // its counter as it was, too
    QCOMPARE(units(*store), 1);
}

void tst_KeptConnections::transactionLeftOpenIsNotKept()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    {
        auto store = SqlCipherDataStore::openInstallation(inst.path());
        // BEGIN IMMEDIATE takes the write lock, and the store is released with the transaction
        // still open.
        store->database().executeScript(u"BEGIN IMMEDIATE"_s);
    }
    QCOMPARE(IdleConnections::count(), 0);
    // Closed, so its write lock is gone.
    auto other = Database::open(inst.databasePath(), inst.password());
    // The insert changes its one row because the lock went away with the closed connection.
    QCOMPARE(other->execute(u"INSERT INTO tblUnit (UnitID, UnitNo) VALUES ('U1', 'A1')"_s), 1);
}

void tst_KeptConnections::handlersAreNotHandedOn()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    int traced = 0;
    // Counts each traced statement through the context pointer. A lambda without captures converts
    // to the plain function pointer that sqlite3_trace_v2 takes.
    auto onStatement = [](unsigned, void *context, void *, void *) {
        ++*static_cast<int *>(context);
        return 0;
    };
    {
        auto store = SqlCipherDataStore::openInstallation(inst.path());
        sqlite3_trace_v2(store->database().handle(), SQLITE_TRACE_STMT, onStatement, &traced);
        QCOMPARE(units(*store), 0);
        QVERIFY(traced > 0);
    }
    QCOMPARE(IdleConnections::count(), 1);
    const int before = traced;
    auto store = SqlCipherDataStore::openInstallation(inst.path());
    // The next component takes the traced connection, yet its statements leave the count
    // unchanged: the trace handler does not come along.
    QCOMPARE(IdleConnections::count(), 0);
    QVERIFY(addUnit(*store, 1));
    QCOMPARE(units(*store), 1);
    QCOMPARE(traced, before);
}

void tst_KeptConnections::otherPasswordsAsWithoutAKeptOne()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    const QString path = inst.databasePath();
    auto refusal = [&](const QString &password) {
        try {
            SqlCipherDataStore::open(path, password);
        } catch (const RuntimeError &e) {
            return e.description();
        }
        return QString();
    };
    const QString wrong = inst.password() + u" "_s;
    // The refusal text from before any connection is kept, which the later refusals must match.
    const QString unkept = refusal(wrong);
    QVERIFY(!unkept.isEmpty());

    // The returned store is dropped at the end of the statement, leaving its connection kept.
    SqlCipherDataStore::open(path, inst.password());
    QCOMPARE(IdleConnections::count(), 1);
    // Passwords with a trailing blank or in upper case get the same refusal. The kept connection
    // is neither taken nor added to.
    QCOMPARE(refusal(wrong), unkept);
    QCOMPARE(refusal(inst.password().toUpper()), unkept);
    QCOMPARE(IdleConnections::count(), 1);
}

QTEST_GUILESS_MAIN(tst_KeptConnections)
#include "tst_keptconnections.moc"
