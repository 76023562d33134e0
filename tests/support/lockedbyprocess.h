#pragma once

// Another program holding the database: a child process that takes the
// file's exclusive lock and keeps it until it is let go.

#include "datastore/database.h"
#include "datastore/runtimeerror.h"

#include <QString>
#include <QtGlobal>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane::testing
{

/**
 * Forks a child that opens the database on a connection of its own, begins
 * an exclusive transaction and reads, so that every other connection meets
 * the lock, then waits until it is killed. The lock is held once the
 * constructor returns with locked() true; release() (or the destructor)
 * kills the child and waits for it, after which the file is free again.
 *
 *     LockedByProcess lock(inst.databasePath(), inst.password());
 *     QVERIFY(lock.locked());
 *     ...every read and write of the program fails as in use...
 *     lock.release();
 */
class LockedByProcess
{
public:
    LockedByProcess(const QString &path, const QString &password)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            int status = 1;
            try {
                auto db = Database::open(path, password);
                db->executeScript(QStringLiteral("BEGIN EXCLUSIVE; SELECT count(*) FROM tblUnit;"));
                status = ::write(fds[1], "l", 1) == 1 ? 0 : 1;
                if (status == 0)
                    ::pause();
            } catch (const RuntimeError &e) {
                qWarning("locker: %s", qPrintable(e.description()));
            }
            ::_exit(status);
        }
        ::close(fds[1]);
        char locked = 0;
        m_locked = m_pid > 0 && ::read(fds[0], &locked, 1) == 1;
        ::close(fds[0]);
    }
    ~LockedByProcess() { release(); }
    LockedByProcess(const LockedByProcess &) = delete;
    LockedByProcess &operator=(const LockedByProcess &) = delete;

    /** Whether the child holds the lock. */
    bool locked() const { return m_locked; }

    /** Lets the lock go: the child is killed and waited for. */
    void release()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        m_locked = false;
    }

private:
    pid_t m_pid = -1;
    bool m_locked = false;
};

} // namespace tolvane::testing
