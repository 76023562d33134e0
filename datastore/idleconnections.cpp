#include "idleconnections.h"

#include "derivedkeys.h"

#include <QFile>

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <deque>
#include <mutex>

namespace tolvane::IdleConnections
{

namespace
{

// A window's new component takes up the connection the one it replaces
// left, which is kept in its place: the program keeps one at a time. A few
// more serve a process that opens several files or passwords by turns.
constexpr size_t MaxKept = 4;

struct Kept {
    Key key;
    sqlite3 *db = nullptr;
};

bool sameKey(const Key &a, const Key &b)
{
    return a.device == b.device && a.inode == b.inode && a.path == b.path && a.digest == b.digest;
}

struct Pool;
std::atomic<Pool *> g_pool{nullptr};
std::atomic<bool> g_poolGone{false}; // at the end of the run: nothing is kept any more
std::atomic<quint64> g_generation{0};

/** The connections kept; those left are closed at the end of the run. */
struct Pool {
    std::mutex mutex;
    std::deque<Kept> kept;

    Pool() { g_pool = this; }
    ~Pool()
    {
        g_poolGone = true;
        g_pool = nullptr;
        for (const Kept &k : kept)
            sqlite3_close_v2(k.db);
    }
};

/**
 * The pool, made by the first connection kept: after the cipher's library
 * has started (it keyed that connection), so that the pool goes first at the
 * end of the run.
 */
Pool &madePool()
{
    static Pool p;
    return p;
}

/** Whether the connection can be handed on as a fresh one would be. */
bool isIdle(sqlite3 *db)
{
    return sqlite3_get_autocommit(db) != 0 && sqlite3_next_stmt(db, nullptr) == nullptr;
}

/** Lets go what a user of the connection may have set on its handle. */
void releaseHandlers(sqlite3 *db)
{
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    sqlite3_commit_hook(db, nullptr, nullptr);
    sqlite3_rollback_hook(db, nullptr, nullptr);
    sqlite3_update_hook(db, nullptr, nullptr);
    sqlite3_busy_timeout(db, 5000);
}

} // namespace

Key keyOf(const QString &path, const QByteArray &salt, const QString &password)
{
    struct stat info {
    };
    const QByteArray file = QFile::encodeName(path);
    if (salt.isEmpty() || password.isEmpty() || ::stat(file.constData(), &info) != 0)
        return {};
    return {path, quint64(info.st_dev), quint64(info.st_ino),
            DerivedKeys::passwordDigest(salt, password), g_generation.load()};
}

sqlite3 *take(const Key &key)
{
    Pool *p = g_pool;
    if (!key.isValid() || !p)
        return nullptr;
    const std::lock_guard lock(p->mutex);
    for (auto it = p->kept.begin(); it != p->kept.end(); ++it) {
        if (sameKey(it->key, key)) {
            sqlite3 *db = it->db;
            p->kept.erase(it);
            return db;
        }
    }
    return nullptr;
}

void keep(const Key &key, sqlite3 *db)
{
    if (!db)
        return;
    // A component that outlives the pool (a global one) closes its own.
    if (!key.isValid() || key.generation != g_generation.load() || !isIdle(db) || g_poolGone) {
        sqlite3_close_v2(db);
        return;
    }
    releaseHandlers(db);
    sqlite3 *closing = nullptr;
    {
        Pool &p = madePool();
        const std::lock_guard lock(p.mutex);
        if (p.kept.size() >= MaxKept) {
            closing = p.kept.front().db;
            p.kept.pop_front();
        }
        p.kept.push_back(Kept{key, db});
    }
    sqlite3_close_v2(closing);
}

void closeAll()
{
    g_generation.fetch_add(1);
    std::deque<Kept> closing;
    if (Pool *p = g_pool) {
        const std::lock_guard lock(p->mutex);
        closing.swap(p->kept);
    }
    for (const Kept &k : closing)
        sqlite3_close_v2(k.db);
}

int count()
{
    Pool *p = g_pool;
    if (!p)
        return 0;
    const std::lock_guard lock(p->mutex);
    return int(p->kept.size());
}

} // namespace tolvane::IdleConnections
