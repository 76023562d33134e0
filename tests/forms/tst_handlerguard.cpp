/*
 * Checks HandlerGuard, which refuses a second entry into a window's handler while the first is
 * still waiting, and Hourglass, which restores the pointer when it goes out of scope. The handler
 * queues a call to itself and, in one row, the window's deletion. Pause(1) then lets both run
 * inside the wait. Afterwards the test checks that the queued press was refused, what windowAlive
 * and the pointer report after the wait, and that the guard can be entered again once released.
 */
#include "forms/handlerguard.h"

#include "common/modGlobal.h"
#include "platform/pointer.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <functional>

using namespace tolvane;
using namespace Qt::StringLiterals;

class tst_HandlerGuard : public QObject
{
    Q_OBJECT

private slots:
    // Removes the clock that handlerGuard installs, so it cannot reach later tests or rows.
    void cleanup() { setPauseClock({}); }

    void handlerGuard_data()
    {
        QTest::addColumn<bool>("closeDuringWait");
        QTest::newRow("a second press during the wait is refused") << false;
        QTest::newRow("a window destroyed during the wait is left alone") << true;
    }

    void handlerGuard()
    {
        QFETCH(bool, closeDuringWait);

        qint64 now = 1'000'000;
        // Each read moves the clock on by 100 from 1,000,000, so the wait in Pause(1) runs on this
        // clock and not on real time.
        setPauseClock([&now] { return now += 100; });
        auto *window = new QWidget;
        // The QPointer turns null when the queued delete runs, which lets the test tell whether
        // the window is gone.
        QPointer<QWidget> watch(window);
        int ran = 0;
        int refused = 0;
        bool aliveAfterWait = true;
        Pointer pointerAfterWait = Pointer::Hourglass;

        std::function<void()> handler = [&] {
            HandlerGuard guard(window);
            if (!guard.entered()) {
                ++refused;
                return;
            }
            ++ran;
            QMetaObject::invokeMethod(
                qApp, [&] { handler(); }, Qt::QueuedConnection);
            if (closeDuringWait)
                QMetaObject::invokeMethod(
                    qApp, [&] { delete window; }, Qt::QueuedConnection);
            QVERIFY(HandlerGuard::isBusy(window));
            setPointer(Pointer::Hourglass);
            Pause(1);
            aliveAfterWait = guard.windowAlive();
            pointerAfterWait = currentPointer();
        };
        handler();

        QCOMPARE(ran, 1);
        QCOMPARE(aliveAfterWait, !closeDuringWait);
        // A window that goes away takes the hourglass of its wait with it.
        QCOMPARE(pointerAfterWait, closeDuringWait ? Pointer::Default : Pointer::Hourglass);
        setPointer(Pointer::Default);
        QCOMPARE(watch.isNull(), closeDuringWait);
        // The second press came while the first waited.
        QCOMPARE(refused, 1);
        if (!closeDuringWait) {
            // Once the first handler has returned, its guard has released the window and a new
            // guard is admitted.
            QVERIFY(!HandlerGuard::isBusy(window));
            HandlerGuard later(window);
            QVERIFY(later.entered());
        }
        // Deletes the window only if it still lives; in the closing row data() is null and
        // deleting null does nothing.
        delete watch.data();
    }

    void hourglass()
    {
        {
            Hourglass wait;
            QCOMPARE(currentPointer(), Pointer::Hourglass);
        }
        QCOMPARE(currentPointer(), Pointer::Default);
    }
};

QTEST_MAIN(tst_HandlerGuard)
#include "tst_handlerguard.moc"
