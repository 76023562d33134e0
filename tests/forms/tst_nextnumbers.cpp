/*
 * Drives drawNextNumber through a fake data store, one data row per case. Each row names a
 * counter, the store operation it reads, the last number stored and how the read goes, then checks
 * the number drawn or the refusal. The drawn number is the counter's prefix followed by the last
 * value plus one, so a null, zero or empty last value starts at 1. Every refusal must show exactly
 * one critical box that begins with the caller's save message. In every case the store is called
 * once, the global recordset is left closed and the pointer is restored.
 */
#include "forms/counters.h"
#include "forms/dataaccess.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "support/fakestorefixture.h"

#include <QHash>
#include <QTest>

#include <optional>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

RecordsetPtr counterRow(const QString &field, const QVariant &value)
{
    return FakeDataStore::rows({field}, {{value}});
}

const QString NotSaved = u"Record was NOT Saved! "_s;

} // namespace

class tst_NextNumbers : public QObject
{
    Q_OBJECT

private:
    std::optional<FakeStoreInUse> m_inUse;
    std::shared_ptr<FakeDataStore> m_store;

private slots:
    // QtTest calls init and cleanup around every data row, so each row gets a fresh fake store
    // with no results, failures or recorded calls left from the row before.
    void init() { m_store = m_inUse.emplace().store; }
    void cleanup() { m_inUse.reset(); }

    void drawNextNumber_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("hasRow");
        QTest::addColumn<QVariant>("last"); // invalid: a null field
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("number");  // empty: refused
        QTest::addColumn<QString>("message"); // part of the critical message

        QTest::newRow("first unit (null)") << u"unit"_s << u"GetLastUnitID"_s << true << QVariant()
                                           << false << u"U1"_s << QString();
        QTest::newRow("first unit (0)") << u"unit"_s << u"GetLastUnitID"_s << true << QVariant(0)
                                        << false << u"U1"_s << QString();
        QTest::newRow("after 9") << u"unit"_s << u"GetLastUnitID"_s << true << QVariant(9) << false
                                 << u"U10"_s << QString();
        QTest::newRow("private account") << u"private"_s << u"GetLastPrivateID"_s << true
                                         << QVariant(41) << false << u"P-42"_s << QString();
        QTest::newRow("commercial account, empty text")
            << u"commercial"_s << u"GetLastCompanyID"_s << true << QVariant(QString()) << false
            << u"C-1"_s << QString();
        // The prefix is kept as given: "P-0" with last 0 gives "P-01", and "C-0" with 124 gives
        // "C-0125".
        QTest::newRow("first statement") << u"statement"_s << u"GetLastInvoiceID"_s << true
                                         << QVariant(0) << false << u"P-01"_s << QString();
        QTest::newRow("receipt after 124") << u"receipt"_s << u"GetLastReceiptID"_s << true
                                           << QVariant(124) << false << u"C-0125"_s << QString();
        QTest::newRow("a failing read refuses")
            << u"unit"_s << u"GetLastUnitID"_s << true << QVariant(3) << true << QString()
            << u"disk I/O error"_s;
        // With only the column and no row the read yields nothing. The expected text "Error: " is
        // already in every refusal's prefix, so this row checks only the refusal itself.
        QTest::newRow("no row refuses") << u"statement"_s << u"GetLastInvoiceID"_s << false
                                        << QVariant() << false << QString() << u"Error: "_s;
        QTest::newRow("not a number refuses")
            << u"unit"_s << u"GetLastUnitID"_s << true << QVariant(u"abc"_s) << false << QString()
            << u"The next unit identifier could not be read"_s;
        // 2147483647 is the largest 32-bit int, so the next value would not fit, and the draw is
        // expected to refuse rather than wrap.
        QTest::newRow("no number left refuses")
            << u"receipt"_s << u"GetLastReceiptID"_s << true << QVariant(qint64(2147483647))
            << false << QString() << u"The next receipt number could not be read"_s;
    }

    void drawNextNumber()
    {
        QFETCH(QString, counter);
        QFETCH(QString, operation);
        QFETCH(bool, hasRow);
        QFETCH(QVariant, last);
        QFETCH(bool, fails);
        QFETCH(QString, number);
        QFETCH(QString, message);

        const QHash<QString, NumberCounter> counters{
            {u"unit"_s, counters::unit()},
            {u"private"_s, counters::privateAccount()},
            {u"commercial"_s, counters::commercialAccount()},
            {u"statement"_s, counters::statement(u"P-0"_s)},
            {u"receipt"_s, counters::receipt(u"C-0"_s)},
        };
        const NumberCounter chosen = counters.value(counter);
        // Without a row the store still returns the counter's column, so this case is an empty
        // result rather than a missing one.
        m_store->results.insert(operation, hasRow ? counterRow(chosen.field, last)
                                                  : FakeDataStore::rows({chosen.field}, {}));
        if (fails)
            m_store->failing.insert(operation);

        const std::optional<QString> drawn =
            tolvane::drawNextNumber(chosen, SaveReads(NotSaved, vbCritical, u" ERROR"_s));

        QCOMPARE(drawn.value_or(QString()), number);
        // Exactly one store call, the counter's own operation, is allowed: no retry after a
        // failure and no second read.
        QCOMPARE(m_store->calls, QStringList{operation});
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), number.isEmpty() ? 1 : 0);
        if (number.isEmpty()) {
            QCOMPARE(boxes[0].icon(), int(vbCritical));
            QCOMPARE(boxes[0].title, u" ERROR"_s);
            // The save was not done: its own message first, then why.
            QVERIFY2(boxes[0].prompt.startsWith(NotSaved + u"\r\n\r\nError: "_s),
                     qPrintable(boxes[0].prompt));
            QVERIFY2(boxes[0].prompt.contains(message), qPrintable(boxes[0].prompt));
        }
        // Whatever the outcome, the global recordset must be absent or closed, and the busy
        // pointer must be put back to Default.
        QVERIFY(!gRecordset || !gRecordset->isOpen());
        QCOMPARE(currentPointer(), Pointer::Default);
    }

    void drawNextNumberWithoutComponent()
    {
        // With no data component at all the draw must refuse with one critical box. SaveReads is
        // given no title here, so only the icon and the prompt prefix are checked.
        gDataStore.reset();
        QVERIFY(!tolvane::drawNextNumber(counters::unit(), SaveReads(NotSaved, vbCritical)));
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon(), int(vbCritical));
        QVERIFY2(boxes[0].prompt.startsWith(NotSaved), qPrintable(boxes[0].prompt));
    }
};

QTEST_MAIN(tst_NextNumbers)
#include "tst_nextnumbers.moc"
