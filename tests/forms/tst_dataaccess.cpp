/*
 * Tests the data-access wrappers that turn a store call's outcome into a result and, on failure, a
 * report or message box. readOf builds a read that first fills gRecordset and then succeeds,
 * throws a RuntimeError with number 75, or throws bad_alloc. The expected texts show that
 * bad_alloc is reported as "Error: 7  -  Out of memory". After a failed read, gRecordset is
 * expected to be closed, and each test closes whatever a successful read left open.
 */
#include "forms/dataaccess.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "support/fakestorefixture.h"

#include <QTest>

#include <new>
#include <optional>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

/** A read that succeeds (0), fails with its own error (2) or runs out of memory (3). */
std::function<void()> readOf(int outcome)
{
    // Only outcomes 2 and 3 throw; any other value gives a read that succeeds.
    return [outcome] {
        // The record set a failing read leaves open is closed by the report.
        gRecordset = FakeDataStore::rows({u"ID"_s}, {{1}});
        if (outcome == 2)
            throw RuntimeError(ErrorNumber::PathFileAccess,
                               QStringLiteral("Path/File access error"));
        if (outcome == 3)
            throw std::bad_alloc();
    };
}

} // namespace

class tst_DataAccess : public QObject
{
    Q_OBJECT

private:
    std::optional<FakeStoreInUse> m_inUse;
    std::shared_ptr<FakeDataStore> m_store;

private slots:
    // Each test gets a fresh FakeStoreInUse and keeps its store; cleanup destroys it by resetting
    // the optional.
    void init() { m_store = m_inUse.emplace().store; }
    void cleanup() { m_inUse.reset(); }

    void dataStoreWithoutComponent()
    {
        gDataStore.reset();
        // dataStore throws when there is no global store. Once gDataStore is set, dataStore
        // returns a reference to that same object.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, dataStore());
        gDataStore = m_store;
        QCOMPARE(&dataStore(), m_store.get());
    }

    void writeOutcomes_data()
    {
        QTest::addColumn<int>("outcome"); // 0 done, 1 refused, 2 its own error, 3 out of memory
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("failure");
        QTest::newRow("done") << 0 << true << QString();
        // A write that returns false without throwing is refused silently, and the report ends up
        // empty.
        QTest::newRow("refused: no report") << 1 << false << QString();
        QTest::newRow("an error: its report on lines of its own")
            << 2 << false << QStringLiteral("\r\n\r\nError: 75  -  Path/File access error ");
        QTest::newRow("no memory: told as such")
            << 3 << false << QStringLiteral("\r\n\r\nError: 7  -  Out of memory ");
    }

    void writeOutcomes()
    {
        QFETCH(int, outcome);
        QFETCH(bool, done);
        QFETCH(QString, failure);

        // What an earlier write left is never taken for this one's failure.
        QString report = QStringLiteral("left over");
        // The report is preset to "left over" and must be replaced in every case; for example
        // outcome 0 leaves it empty.
        const bool written = tryWrite(
            [outcome] {
                if (outcome == 2)
                    throw RuntimeError(ErrorNumber::PathFileAccess,
                                       QStringLiteral("Path/File access error"));
                if (outcome == 3)
                    throw std::bad_alloc();
                return outcome == 0;
            },
            &report);
        QCOMPARE(written, done);
        QCOMPARE(report, failure);
    }

    void readFailures_data()
    {
        QTest::addColumn<bool>("reload"); // tryReload, else tryRead inside a check
        QTest::addColumn<int>("outcome"); // 0 read, 2 its own error, 3 out of memory
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::newRow("a check's read") << false << 0 << QString() << 0;
        QTest::newRow("a check's read fails: the error report in the check's box")
            << false << 2 << u"Error: 75  -  Path/File access error"_s << int(vbOKOnly);
        QTest::newRow("a check's read runs out of memory")
            << false << 3 << u"Error: 7  -  Out of memory"_s << int(vbOKOnly);
        QTest::newRow("a reload") << true << 0 << QString() << 0;
        QTest::newRow("a reload fails: the records could not be read")
            << true << 2 << u"The records could not be read: Path/File access error "_s
            << int(vbCritical + vbOKOnly);
        QTest::newRow("a reload runs out of memory")
            << true << 3 << u"The records could not be read: Out of memory "_s
            << int(vbCritical + vbOKOnly);
    }

    void readFailures()
    {
        QFETCH(bool, reload);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(int, style);

        const auto read = readOf(outcome);
        // tryRead shows the bare error line with the style the caller passes. tryReload shows its
        // own "could not be read" text as a critical OK box.
        const bool done = reload ? tryReload(read) : tryRead(read, vbOKOnly);
        QCOMPARE(done, outcome == 0);
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(boxes[0].prompt, message);
            QCOMPARE(boxes[0].style, style);
            // A failed read leaves gRecordset closed.
            QVERIFY(!gRecordset);
        }
        // This closes the record set a successful read left open, so the next row starts without
        // one.
        CloseRecordset();
    }

    void saveReadFailures_data()
    {
        QTest::addColumn<bool>("inCheck"); // SaveReads::check, else SaveReads::run
        QTest::addColumn<int>("outcome");  // 0 read, 2 its own error, 3 out of memory
        QTest::addColumn<QString>("message");
        const QString notSaved = u"Statement Record was NOT Saved! "_s;
        QTest::newRow("a save's read") << false << 0 << QString();
        QTest::newRow("a save's read fails: not saved, and why")
            << false << 2 << notSaved + u"\r\n\r\nError: 75  -  Path/File access error "_s;
        QTest::newRow("a save's read runs out of memory")
            << false << 3 << notSaved + u"\r\n\r\nError: 7  -  Out of memory "_s;
        QTest::newRow("a check's read") << true << 0 << QString();
        QTest::newRow("a check's read fails: the check's failure says not saved, and why")
            << true << 2 << notSaved + u"\r\n\r\nError: 75  -  Path/File access error "_s;
    }

    void saveReadFailures()
    {
        QFETCH(bool, inCheck);
        QFETCH(int, outcome);
        QFETCH(QString, message);

        const auto read = readOf(outcome);
        // The headline, the style and the title given here are reused in both the box and the
        // check's failure.
        const SaveReads reads(u"Statement Record was NOT Saved! "_s, vbCritical, u" ERROR"_s);
        QWidget field;
        if (inCheck) {
            // check returns the failure instead of showing it, and names the field that the focus
            // should go to.
            const std::optional<CheckFailure> failure = reads.check(read, &field);
            QCOMPARE(failure.has_value(), !message.isEmpty());
            if (failure) {
                QCOMPARE(failure->message, message);
                QCOMPARE(failure->style, int(vbCritical));
                QCOMPARE(failure->title, u" ERROR"_s);
                QCOMPARE(failure->field.data(), &field);
            }
        } else {
            // run returns true when the read succeeds and shows the box itself when it fails.
            QCOMPARE(reads.run(read), message.isEmpty());
        }
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        // A check's failure is shown by the checks, with the others'.
        QCOMPARE(boxes.size(), message.isEmpty() || inCheck ? 0 : 1);
        if (!boxes.isEmpty()) {
            QCOMPARE(boxes[0].prompt, message);
            QCOMPARE(boxes[0].style, int(vbCritical));
            QCOMPARE(boxes[0].title, u" ERROR"_s);
        }
        if (!message.isEmpty())
            QVERIFY(!gRecordset);
        CloseRecordset();
    }
};

QTEST_MAIN(tst_DataAccess)
#include "tst_dataaccess.moc"
