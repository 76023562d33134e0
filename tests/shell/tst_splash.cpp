/*
 * Runs the splash window's load against a fake clock and checks that its progress bar goes from 0
 * to 16 in steps of 2, and when the last step comes for two start points within a second. Each
 * clock reading moves the time forward, so time passes only as the splash reads it.
 */
#include "common/modGlobal.h"
#include "shell/frmSplash.h"

#include "platform/programfolder.h"

#include <QDateTime>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvane;

class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void progressBar_data()
    {
        QTest::addColumn<int>("startMs"); // within its second
        QTest::addColumn<int>("lastsMs");
        QTest::newRow("started on a change of second") << 0 << 8000;
        QTest::newRow("started just before a change") << 990 << 7010;
    }
    void progressBar()
    {
        QFETCH(int, startMs);
        QFETCH(int, lastsMs);
        QTemporaryDir folder; // no picture: the bar runs all the same
        setProgramFolder(folder.path());
        // The start is 9:00 on a fixed day, plus the row's offset within that second.
        const qint64 start =
            QDateTime(QDate(2026, 12, 15), QTime(9, 0)).toMSecsSinceEpoch() + startMs;
        qint64 now = start;
        // Each reading adds 10 ms and returns the new time.
        setPauseClock([&] { return now += 10; });
        frmSplash splash;
        QList<int> values;
        QList<qint64> times;
        connect(splash.progressBar(), &QProgressBar::valueChanged, this, [&](int value) {
            values.append(value);
            times.append(now);
        });

        // Takes back the first 10 ms, so the splash's first reading is exactly the start.
        now -= 10; // the first reading is the start
        splash.load();

        QCOMPARE(values, (QList<int>{0, 2, 4, 6, 8, 10, 12, 14, 16}));
        QCOMPARE(splash.progressBar()->maximum(), 16);
        // Both rows put the last value at 9:00:08 on the fake clock: 0 + 8000 and 990 + 7010.
        QCOMPARE(times.last() - start, qint64(lastsMs)); // no pause after the full bar
        // No clock reading follows the full bar.
        QCOMPARE(now, times.last());
        setPauseClock({});
        setProgramFolder(QString());
    }
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
