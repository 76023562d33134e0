/*
 * Tests that SingleInstance::acquire gets the lock file named through setLockFile when nobody
 * holds it or when its holder has died, and fails while a live QLockFile holds it.
 */
#include "platform/singleinstance.h"

#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace tolvane;

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after every row, so releasing the lock and clearing the path stops one row's lock
        // from deciding the next row.
        SingleInstance::release();
        SingleInstance::setLockFile(QString());
    }

    void lock_data()
    {
        QTest::addColumn<QString>("holder"); // who holds the lock before this instance starts
        QTest::addColumn<bool>("acquired");
        QTest::newRow("nobody") << "none" << true;
        QTest::newRow("a running instance") << "running" << false;
        QTest::newRow("an instance that died") << "dead" << true;
    }
    void lock()
    {
        QFETCH(QString, holder);
        QFETCH(bool, acquired);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("tolvane.lock"));
        SingleInstance::setLockFile(path);
        QLockFile running(path);
        if (holder == QLatin1String("running")) {
            QVERIFY(running.tryLock(0));
        } else if (holder == QLatin1String("dead")) {
            // A process that takes the lock and ends without giving it up.
            const pid_t child = ::fork();
            if (child == 0) {
                // _exit ends the child without running the QLockFile destructor, so the lock file
                // stays on disk while its process is gone; exit code 0 shows the child did get the
                // lock.
                QLockFile lock(path);
                ::_exit(lock.tryLock(0) ? 0 : 1);
            }
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QCOMPARE(WEXITSTATUS(status), 0);
            // The lock file left behind is what acquire must then take over.
            QVERIFY(QFile::exists(path));
        }
        QCOMPARE(SingleInstance::acquire(), acquired);
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
