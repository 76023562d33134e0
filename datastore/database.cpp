#include "database.h"

#include "money.h"
#include "schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <time.h>
#include <vector>

namespace tolvane
{

namespace
{

enum class Kind { Value, Money, Date, Integer, Real, Text };

Kind kindOf(const char *declared)
{
    if (!declared)
        return Kind::Value;
    const QByteArray t = QByteArray(declared).toUpper();
    if (t.contains("MONEY"))
        return Kind::Money;
    if (t.contains("DATE"))
        return Kind::Date;
    if (t.contains("INT"))
        return Kind::Integer;
    if (t.contains("REAL") || t.contains("FLOA") || t.contains("DOUB"))
        return Kind::Real;
    if (t.contains("TEXT") || t.contains("CHAR") || t.contains("CLOB"))
        return Kind::Text;
    return Kind::Value;
}

/**
 * Puts a value into a cell that holds nothing yet, straight into the
 * variant's own storage, where a QVariant keeps values of these types: no
 * temporary variant to move from and destroy, and for a string none of the
 * copying and reference counting of QVariant(const QString &). A result of
 * many thousand rows makes a few million cells.
 */
template <typename T> void setFresh(QVariant *cell, T &&value)
{
    using Type = std::decay_t<T>;
    static_assert(QVariant::Private::CanUseInternalSpace<Type>);
    Q_ASSERT(!cell->isValid());
    QVariant::Private &d = cell->data_ptr();
    d = QVariant::Private(QMetaType::fromType<Type>());
    new (&d.data.data) Type(std::forward<T>(value));
}

/**
 * The last few distinct texts of one column. Columns such as State, Cycle,
 * Locked or UnitSize repeat a handful of values over many rows; handing out
 * one shared QString for each keeps a large result small and quick to build.
 * A column whose values rarely repeat stops looking after a trial.
 *
 * The cells given a shared text are counted here and added to the text's
 * reference count once, when the text leaves the cache (settle()), which
 * must come before any of those cells can be copied or destroyed.
 */
class TextCache
{
public:
    TextCache() = default;
    TextCache(const TextCache &) = delete;
    TextCache &operator=(const TextCache &) = delete;
    TextCache(TextCache &&) = delete;
    ~TextCache() { settle(); }

    /** Gives the cell the shared text for these bytes; false when the column keeps none. */
    bool take(QVariant *cell, const char *data, int n)
    {
        if (!m_enabled || n > 24)
            return false;
        // The value of the row before comes first: it repeats most often.
        if (matches(m_last, data, n)) {
            ++m_hits;
            give(cell, m_last);
            return true;
        }
        for (int i = 0; i < m_used; ++i) {
            if (matches(i, data, n)) {
                ++m_hits;
                m_last = i;
                give(cell, i);
                return true;
            }
        }
        if (++m_misses == Trial && m_hits < Trial) {
            m_enabled = false; // mostly distinct values: not worth looking
            return false;
        }
        const int slot = m_used < Size ? m_used++ : (m_next++ % Size);
        settle(slot);
        m_bytes[slot] = QByteArray(data, n);
        m_strings[slot] = QString::fromUtf8(data, n);
        m_last = slot;
        give(cell, slot);
        return true;
    }

    /** Adds the cells handed out to their texts' reference counts. */
    void settle()
    {
        for (int i = 0; i < m_used; ++i)
            settle(i);
    }

private:
    static constexpr int Size = 8;
    static constexpr int Trial = 32;

    bool matches(int slot, const char *data, int n) const
    {
        if (slot >= m_used || m_bytes[slot].size() != n)
            return false;
        const char *kept = m_bytes[slot].constData();
        for (int i = 0; i < n; ++i) {
            if (kept[i] != data[i])
                return false;
        }
        return true;
    }

    void give(QVariant *cell, int slot)
    {
        QStringPrivate &d = m_strings[slot].data_ptr();
        setFresh(cell, QString(QStringPrivate(d.d_ptr(), d.data(), d.size)));
        ++m_given[slot];
    }

    void settle(int slot)
    {
        if (m_given[slot] > 0)
            m_strings[slot].data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(m_given[slot]);
        m_given[slot] = 0;
    }

    QByteArray m_bytes[Size];
    QString m_strings[Size];
    int m_given[Size] = {};
    int m_used = 0;
    int m_next = 0;
    int m_last = 0;
    int m_hits = 0;
    int m_misses = 0;
    bool m_enabled = true;
};

/**
 * The texts of a result that no cache shares. Rather than one allocation per
 * text, plain-ASCII texts are widened into blocks that their strings share,
 * each text with its own terminator; a block goes when the last of its
 * strings does. A string changed later copies itself out first, as any
 * shared QString does. Other texts are converted one by one.
 *
 * While a block fills, the strings made from it are counted here rather than
 * in the block; the count is settled when the block is let go, which must
 * come before any of its strings can be copied or destroyed: when the block
 * is full, and at the end of the read (release(), or the destructor, which
 * therefore must run before the rows are destroyed).
 */
class ResultTexts
{
public:
    ResultTexts() = default;
    ResultTexts(const ResultTexts &) = delete;
    ResultTexts &operator=(const ResultTexts &) = delete;
    ~ResultTexts() { release(); }

    /** Puts the text into the cell. */
    void take(QVariant *cell, const char *data, int n)
    {
        const qsizetype need = qsizetype(n) + 1;
        if (need > m_room)
            startBlock(need);
        // Widened while it is checked: a text that turns out not to be
        // ASCII leaves what was written to be written over.
        unsigned char any = 0;
        for (int i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(data[i]);
            any |= c;
            m_next[i] = char16_t(c);
        }
        if (any >= 0x80) {
            setFresh(cell, QString::fromUtf8(data, n));
            return;
        }
        m_next[n] = u'\0';
        setFresh(cell, QString(QStringPrivate(m_block, m_next, n)));
        ++m_uncounted;
        m_next += need;
        m_room -= need;
    }

    /** Settles the current block: its strings' references counted, its own let go. */
    void release()
    {
        if (!m_block)
            return;
        m_block->ref_.fetchAndAddRelaxed(m_uncounted);
        if (!m_block->deref())
            QTypedArrayData<char16_t>::deallocate(m_block);
        m_block = nullptr;
        m_uncounted = 0;
        m_room = 0;
    }

private:
    static constexpr qsizetype BlockChars = 8192;

    void startBlock(qsizetype need)
    {
        release();
        const qsizetype size = std::max<qsizetype>(BlockChars, need);
        auto [header, block] = QTypedArrayData<char16_t>::allocate(size);
        if (!header)
            throw std::bad_alloc();
        m_block = header;
        m_next = block;
        m_room = size;
    }

    QTypedArrayData<char16_t> *m_block = nullptr;
    char16_t *m_next = nullptr;
    qsizetype m_room = 0;
    int m_uncounted = 0;
};

// Dates are stored as yyyy-mm-dd; anything else comes back as the text it is.
void setDate(QVariant *cell, const char *s, int n)
{
    auto digits = [s](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return -1;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    if (n == 10 && s[4] == '-' && s[7] == '-') {
        const QDate d(digits(0, 4), digits(5, 2), digits(8, 2));
        if (d.isValid()) {
            setFresh(cell, d);
            return;
        }
    }
    setFresh(cell, QString::fromUtf8(s, n));
}

/**
 * Reads one field into its cell, a text through the column's cache or the
 * result's texts.
 *
 * The value is taken once from the statement and read through the value
 * functions, which skip the statement's checks on every call; the
 * connection is held by the reading thread throughout the read (Hold).
 */
void readField(sqlite3_stmt *stmt, int column, Kind kind, TextCache &cache, ResultTexts &texts,
               QVariant *cell)
{
    sqlite3_value *value = sqlite3_column_value(stmt, column);
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return;
    auto text = [value] { return reinterpret_cast<const char *>(sqlite3_value_text(value)); };
    switch (kind) {
    case Kind::Money:
        if (type == SQLITE_INTEGER) {
            setFresh(cell, Money::fromCents(sqlite3_value_int64(value)));
            return;
        }
        if (type == SQLITE_FLOAT) {
            setFresh(cell, Money::fromCents(std::llround(sqlite3_value_double(value))));
            return;
        }
        break;
    case Kind::Date:
        if (type == SQLITE_TEXT) {
            const char *data = text();
            setDate(cell, data, sqlite3_value_bytes(value));
            return;
        }
        break;
    case Kind::Integer:
        if (type == SQLITE_INTEGER) {
            setFresh(cell, qlonglong(sqlite3_value_int64(value)));
            return;
        }
        break;
    case Kind::Real:
        if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
            setFresh(cell, sqlite3_value_double(value));
            return;
        }
        break;
    case Kind::Text: {
        // Any value in a text column is read as text, as SQLite converts it.
        const char *data = text();
        const int n = sqlite3_value_bytes(value);
        if (n == 0)
            setFresh(cell, QString::fromUtf8(data, 0));
        else if (!cache.take(cell, data, n))
            texts.take(cell, data, n);
        return;
    }
    case Kind::Value:
        break;
    }
    switch (type) {
    case SQLITE_INTEGER:
        setFresh(cell, qlonglong(sqlite3_value_int64(value)));
        return;
    case SQLITE_FLOAT:
        setFresh(cell, sqlite3_value_double(value));
        return;
    case SQLITE_BLOB:
        *cell = QByteArray(static_cast<const char *>(sqlite3_value_blob(value)),
                           sqlite3_value_bytes(value));
        return;
    default: {
        const char *data = text();
        setFresh(cell, QString::fromUtf8(data, sqlite3_value_bytes(value)));
    }
    }
}

/** A prepared statement that finalizes itself. */
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql) : m_db(db)
    {
        const QByteArray text = sql.toUtf8();
        m_rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ok() const { return m_rc == SQLITE_OK && m_stmt; }
    sqlite3_stmt *get() const { return m_stmt; }

    /** Binds the values in order; false on the first that does not bind. */
    bool bind(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i) {
            if (!bindOne(i + 1, values.at(i)))
                return false;
        }
        return true;
    }

private:
    bool bindOne(int index, const QVariant &v)
    {
        int rc = SQLITE_OK;
        if (v.isNull() && v.typeId() != QMetaType::QString) {
            rc = sqlite3_bind_null(m_stmt, index);
        } else if (v.typeId() == qMetaTypeId<Money>()) {
            rc = sqlite3_bind_int64(m_stmt, index, v.value<Money>().cents());
        } else {
            switch (v.typeId()) {
            case QMetaType::QString: {
                const QString s = v.toString();
                if (s.isNull()) {
                    rc = sqlite3_bind_null(m_stmt, index);
                } else {
                    const QByteArray utf8 = s.toUtf8();
                    rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()),
                                           SQLITE_TRANSIENT);
                }
                break;
            }
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::Long:
                rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong());
                break;
            case QMetaType::Bool:
                rc = sqlite3_bind_int(m_stmt, index, v.toBool() ? 1 : 0);
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_stmt, index, v.toDouble());
                break;
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                if (!d.isValid()) {
                    rc = sqlite3_bind_null(m_stmt, index);
                } else {
                    const QByteArray iso = d.toString(Qt::ISODate).toUtf8();
                    rc = sqlite3_bind_text(m_stmt, index, iso.constData(), int(iso.size()),
                                           SQLITE_TRANSIENT);
                }
                break;
            }
            default: {
                const QByteArray utf8 = v.toString().toUtf8();
                rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()),
                                       SQLITE_TRANSIENT);
            }
            }
        }
        return rc == SQLITE_OK;
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

QString sqliteMessage(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

sqlite3 *openFile(const QString &path, int flags)
{
    sqlite3 *db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &db, flags, nullptr) != SQLITE_OK) {
        const QString msg = sqliteMessage(db);
        sqlite3_close(db);
        throw RuntimeError(ErrorNumber::DatabaseError,
                           QStringLiteral("The database could not be opened: %1").arg(msg));
    }
    return db;
}

void wipe(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        explicit_bzero(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

std::atomic<int> g_keyedConnections{0};
std::atomic<int> g_busyTimeout{Database::DefaultBusyTimeout};

sqlite3 *openKeyed(const QString &path, const QString &password, int flags)
{
    if (password.isEmpty())
        throw RuntimeError(ErrorNumber::DatabaseError,
                           QStringLiteral("The database password is missing."));
    sqlite3 *db = openFile(path, flags);
    QByteArray key = password.toUtf8();
    const int rc = sqlite3_key(db, key.constData(), int(key.size()));
    wipe(key);
    g_keyedConnections.fetch_add(1, std::memory_order_relaxed);
    if (rc != SQLITE_OK) {
        const QString msg = sqliteMessage(db);
        sqlite3_close(db);
        throw RuntimeError(ErrorNumber::DatabaseError,
                           QStringLiteral("The database could not be keyed: %1").arg(msg));
    }
    sqlite3_busy_timeout(db, g_busyTimeout.load(std::memory_order_relaxed));
    return db;
}

// Reading the schema is the first read that needs the key: a wrong key or a
// file that is not a database fails here.
int readSchema(sqlite3 *db, char **error)
{
    return sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, error);
}

// Another program holding the file locked past the wait is no fault of the
// password.
bool isLocked(int rc)
{
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

[[noreturn]] void failInUse(const QString &cause)
{
    throw RuntimeError(ErrorNumber::DatabaseError,
                       QStringLiteral("The database is in use by another program: %1").arg(cause));
}

[[noreturn]] void failKeyCheck(sqlite3 *db, int rc, char *error)
{
    const QString msg = error ? QString::fromUtf8(error) : sqliteMessage(db);
    sqlite3_free(error);
    sqlite3_close(db);
    if (isLocked(rc))
        failInUse(msg);
    throw RuntimeError(
        ErrorNumber::DatabaseError,
        QStringLiteral("The database could not be opened with its password: %1").arg(msg));
}

void checkKey(sqlite3 *db)
{
    char *error = nullptr;
    const int rc = readSchema(db, &error);
    if (rc != SQLITE_OK)
        failKeyCheck(db, rc, error);
}

/**
 * The tables every installation's database holds that this one lacks. A
 * file that keys but lacks one of them (an empty file, a database of
 * something else) is damaged. False with SQLite's message in *error when
 * the schema cannot be read at all.
 */
bool findMissingTables(sqlite3 *db, QStringList *missing, QString *error)
{
    static const char *const tables[] = {"tblBusiness",   "tblUnit",     "tblPrivate",
                                         "tblCommercial", "tblInvoices", "tblReceipts",
                                         "tblCounter"};
    sqlite3_stmt *stmt = nullptr;
    const char *sql = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        *error = sqliteMessage(db);
        return false;
    }
    for (const char *table : tables) {
        sqlite3_reset(stmt);
        sqlite3_bind_text(stmt, 1, table, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) {
            missing->append(QString::fromLatin1(table));
        } else if (rc != SQLITE_ROW) {
            *error = sqliteMessage(db);
            sqlite3_finalize(stmt);
            return false;
        }
    }
    sqlite3_finalize(stmt);
    return true;
}

// Refusing a damaged file here gives one clear message instead of "no such
// table" on every later read.
void checkTables(sqlite3 *db)
{
    QStringList missing;
    QString error;
    if (!findMissingTables(db, &missing, &error)) {
        const bool locked = isLocked(sqlite3_extended_errcode(db));
        sqlite3_close(db);
        if (locked)
            failInUse(error);
        throw RuntimeError(ErrorNumber::DatabaseError,
                           QStringLiteral("The database could not be read: %1").arg(error));
    }
    if (missing.isEmpty())
        return;
    sqlite3_close(db);
    throw RuntimeError(
        ErrorNumber::DatabaseError,
        QStringLiteral("The database is damaged: it lacks the %1 %2.")
            .arg(missing.size() == 1 ? QStringLiteral("table") : QStringLiteral("tables"),
                 missing.join(QStringLiteral(", "))));
}

/**
 * Whether this process may write the file now, by its effective rights (as
 * SQLite's own opening finds them). Only asked, never opened: closing a
 * descriptor of the file would drop the locks every connection of the
 * process holds on it.
 */
bool writableNow(const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    return ::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) == 0;
}

qint64 nanoseconds(const struct timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

/** What the file is as it is now; invalid when the path names none. */
Database::FileStatus statusOf(const QString &path)
{
    Database::FileStatus status;
    struct timespec now {
    };
    ::clock_gettime(CLOCK_REALTIME, &now);
    status.askedAt = nanoseconds(now);
    struct stat info {
    };
    const QByteArray file = QFile::encodeName(path);
    if (::stat(file.constData(), &info) != 0)
        return status;
    status.device = quint64(info.st_dev);
    status.inode = quint64(info.st_ino);
    status.size = qint64(info.st_size);
    status.modified = nanoseconds(info.st_mtim);
    status.changed = nanoseconds(info.st_ctim);
    status.mode = quint32(info.st_mode);
    status.owner = quint32(info.st_uid);
    status.group = quint32(info.st_gid);
    status.valid = true;
    return status;
}

/**
 * A number of the calling thread that no other thread of the process ever
 * has: a thread's id is given again to a thread started after it ended.
 */
quint64 callingThread()
{
    static std::atomic<quint64> started{0};
    thread_local const quint64 serial = started.fetch_add(1, std::memory_order_relaxed) + 1;
    return serial;
}

/** Compares every byte whatever the first difference, so the time tells nothing. */
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

/** The connections openShared() has handed out and that are still open. */
struct SharedConnections {
    struct Entry {
        QString path;
        Database::FileStatus file;
        QByteArray password; // as SQLCipher was given it; overwritten when it goes
        quint64 thread = 0;  // the one that opened it, the only one it is handed to
        std::weak_ptr<Database> db;
        const Database *owner = nullptr;
    };

    std::mutex mutex;
    std::vector<Entry> entries;

    /** The calling thread's open connection to the file with the password, or null. */
    std::shared_ptr<Database> find(const QString &path, const Database::FileStatus &file,
                                   const QByteArray &password)
    {
        const quint64 thread = callingThread();
        const std::lock_guard lock(mutex);
        for (const Entry &e : entries) {
            if (e.thread == thread && e.file.sameFile(file) && e.path == path &&
                sameBytes(e.password, password)) {
                if (std::shared_ptr<Database> db = e.db.lock())
                    return db;
            }
        }
        return nullptr;
    }

    void add(Entry entry)
    {
        const std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }

    /** Hands the connection out no more; its holders keep it. */
    void remove(const Database *owner)
    {
        const std::lock_guard lock(mutex);
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->owner == owner) {
                wipe(it->password);
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
};

/**
 * Never destroyed: a component held in a global is let go at the end of the
 * run, after every function-local static has gone, and still looks here.
 */
SharedConnections &sharedConnections()
{
    static auto *shared = new SharedConnections;
    return *shared;
}

} // namespace

Database::Database(sqlite3 *db, QString path) : m_db(db), m_path(std::move(path)) {}

bool Database::FileStatus::sameStatus(const FileStatus &other) const
{
    return sameFile(other) && size == other.size && modified == other.modified &&
           changed == other.changed && mode == other.mode && owner == other.owner &&
           group == other.group;
}

bool Database::FileStatus::vouchesForLaterChanges() const
{
    // A change after this status was taken gets a change time later than
    // the clock then less the file system's coarseness, so it differs from
    // this one only where this one is older than that.
    constexpr qint64 margin = qint64(ChangeTimeMargin) * 1000000;
    return valid && changed <= askedAt - margin;
}

Database::Hold::Hold(const Database &db) : m_mutex(sqlite3_db_mutex(db.m_db))
{
    sqlite3_mutex_enter(m_mutex);
}

Database::Hold::~Hold()
{
    sqlite3_mutex_leave(m_mutex);
}

Database::~Database()
{
    if (m_shared)
        sharedConnections().remove(this);
    sqlite3_close_v2(m_db);
}

void Database::fail() const
{
    m_lastError = sqlite3_extended_errcode(m_db);
    // A lock held past the wait is told as at an opening, in a read or a write alike.
    if (isLocked(m_lastError))
        failInUse(sqliteMessage(m_db));
    throw RuntimeError(ErrorNumber::DatabaseError, sqliteMessage(m_db));
}

std::unique_ptr<Database> Database::open(const QString &path, const QString &password)
{
    if (!QFileInfo(path).isFile())
        throw RuntimeError(ErrorNumber::FileNotFound,
                           QStringLiteral("Database not found: %1").arg(path));
    // Serialized: a connection used from threads other than the one given it
    // serves one call at a time instead of coming apart.
    sqlite3 *db = openKeyed(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX);
    checkKey(db);
    checkTables(db);
    std::unique_ptr<Database> result(new Database(db, path));
    result->executeScript(QStringLiteral("PRAGMA journal_mode = DELETE;"));
    return result;
}

bool Database::writeLockedElsewhere() const
{
    // SQLite's own test before it reads a journal: whether a connection of
    // this process or another holds the file's reserved lock, which every
    // writer takes first.
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return true;
    int reserved = 0;
    if (file->pMethods->xCheckReservedLock(file, &reserved) != SQLITE_OK)
        return true;
    return reserved != 0;
}

bool Database::passesOpeningChecks(const FileStatus &now)
{
    const Hold hold(*this);
    // A connection inside a transaction would show the newcomer writes not
    // yet committed.
    if (sqlite3_get_autocommit(m_db) == 0)
        return false;
    // Opened read-only while the file was, it would refuse every write after
    // the file became writable again.
    if (sqlite3_db_readonly(m_db, "main") == 1 && writableNow(m_path))
        return false;
    // Nothing about the file has changed since the checks last passed, and
    // no writer holds it: what they read then holds now.
    if (m_checked.sameStatus(now) && !writeLockedElsewhere())
        return true;
    m_checked = {};
    // A file given a new key by another process no longer decrypts with the
    // key this connection holds: its next read fails, and the newcomer is
    // refused as by a connection opened now.
    char *error = nullptr;
    const int rc = readSchema(m_db, &error);
    const QString message = error ? QString::fromUtf8(error) : sqliteMessage(m_db);
    sqlite3_free(error);
    // A fresh opening would wait for the lock once more and fail alike.
    if (isLocked(rc))
        failInUse(message);
    if (rc != SQLITE_OK)
        return false;
    // Truncated or written over in place, the file may lack what an opening
    // refuses it for.
    QStringList missing;
    QString unread;
    if (!findMissingTables(m_db, &missing, &unread) || !missing.isEmpty())
        return false;
    // The status taken before the reads: a change meanwhile makes the next
    // hand-out check again.
    if (now.vouchesForLaterChanges())
        m_checked = now;
    return true;
}

std::shared_ptr<Database> Database::openShared(const QString &path, const QString &password)
{
    SharedConnections &shared = sharedConnections();
    const FileStatus file = statusOf(path);
    QByteArray key = password.toUtf8();
    const auto wipeKey = qScopeGuard([&key] { wipe(key); });
    if (file.valid && !key.isEmpty()) {
        if (std::shared_ptr<Database> db = shared.find(path, file, key)) {
            if (db->passesOpeningChecks(file))
                return db;
            shared.remove(db.get());
        }
    }
    std::shared_ptr<Database> db = open(path, password);
    // Shared only when the path named one file all the while: a file put in
    // its place meanwhile may be what the connection holds.
    const FileStatus opened = statusOf(path);
    if (file.sameFile(opened)) {
        db->m_shared = true;
        // What the opening checked vouches for the status it had before.
        if (file.vouchesForLaterChanges() && file.sameStatus(opened))
            db->m_checked = file;
        shared.add({path, file, std::move(key), callingThread(), db, db.get()});
    }
    return db;
}

void Database::setBusyTimeout(int msecs)
{
    g_busyTimeout.store(msecs, std::memory_order_relaxed);
}

int Database::keyedConnections()
{
    return g_keyedConnections.load(std::memory_order_relaxed);
}

void Database::create(const QString &path, const QString &password)
{
    const QFileInfo info(path);
    if (info.exists())
        throw RuntimeError(ErrorNumber::PathFileAccess,
                           QStringLiteral("The database exists already: %1").arg(path));
    if (password.isEmpty())
        throw RuntimeError(ErrorNumber::DatabaseError,
                           QStringLiteral("The database password is missing."));
    if (!QDir().mkpath(info.absolutePath()))
        throw RuntimeError(
            ErrorNumber::PathFileAccess,
            QStringLiteral("The folder could not be made: %1").arg(info.absolutePath()));
    sqlite3 *db = openKeyed(path, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Database created(db, path);
    try {
        created.executeScript(QStringLiteral("PRAGMA journal_mode = DELETE;"));
        created.executeScript(QStringLiteral("BEGIN;") + QString::fromUtf8(schemaSql()) +
                              QStringLiteral("\nCOMMIT;"));
    } catch (...) {
        sqlite3_close_v2(created.m_db);
        created.m_db = nullptr;
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        throw;
    }
}

RecordsetPtr Database::query(const QString &sql, const QStringList &texts)
{
    QVariantList values;
    values.reserve(texts.size());
    for (const QString &t : texts)
        values.append(t.isNull() ? QString(QLatin1String("")) : t);
    return query(sql, values);
}

RecordsetPtr Database::query(const QString &sql, const QVariantList &values)
{
    const Hold hold(*this);
    Statement stmt(m_db, sql);
    if (!stmt.ok())
        fail();
    if (!stmt.bind(values))
        fail();

    sqlite3_stmt *s = stmt.get();
    const int columns = sqlite3_column_count(s);
    QStringList names;
    QList<Kind> kinds;
    QList<QString> tables;
    QHash<QString, int> seen; // lower-case name -> how many columns carry it
    for (int i = 0; i < columns; ++i) {
        names.append(QString::fromUtf8(sqlite3_column_name(s, i)));
        kinds.append(kindOf(sqlite3_column_decltype(s, i)));
        const char *table = sqlite3_column_table_name(s, i);
        tables.append(table ? QString::fromUtf8(table) : QString());
        seen[names.last().toLower()] += 1;
    }
    // A name that columns of two different tables share is offered only
    // qualified by its table, as a SELECT * over two tables needs.
    for (int i = 0; i < columns; ++i) {
        if (seen.value(names.at(i).toLower()) > 1 && !tables.at(i).isEmpty())
            names[i] = tables.at(i) + QLatin1Char('.') + names.at(i);
    }

    const std::vector<Kind> columnKinds(kinds.begin(), kinds.end());
    QList<QVariantList> rows;
    // After the rows: the texts they share are settled before the rows can go.
    std::vector<TextCache> caches(static_cast<size_t>(columns));
    ResultTexts texts;
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail();
        QVariantList row(columns);
        QVariant *cell = row.data();
        for (int i = 0; i < columns; ++i)
            readField(s, i, columnKinds[size_t(i)], caches[size_t(i)], texts, cell + i);
        rows.append(std::move(row));
    }
    texts.release();
    for (TextCache &cache : caches)
        cache.settle();
    return std::make_shared<Recordset>(std::move(names), std::move(rows));
}

int Database::execute(const QString &sql, const QVariantList &values)
{
    const Hold hold(*this);
    Statement stmt(m_db, sql);
    if (!stmt.ok())
        fail();
    if (!stmt.bind(values))
        fail();
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail();
    return sqlite3_changes(m_db);
}

void Database::executeScript(const QString &sql)
{
    const Hold hold(*this);
    const QByteArray text = sql.toUtf8();
    // The connection's message is the one sqlite3_exec would hand out.
    if (sqlite3_exec(m_db, text.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

namespace
{

/** One of the schema's CREATE INDEX IF NOT EXISTS statements and the index it makes. */
struct SchemaIndex {
    QByteArray name;
    QByteArray statement;
};

/** The schema's indexes, in the order the schema has them. */
std::vector<SchemaIndex> schemaIndexes()
{
    static const QByteArray lead = "CREATE INDEX IF NOT EXISTS ";
    std::vector<SchemaIndex> out;
    QByteArray statement;
    for (const QByteArray &line : QByteArray(schemaSql()).split('\n')) {
        const QByteArray code = line.trimmed();
        if (code.isEmpty() || code.startsWith("--"))
            continue;
        statement += line + '\n';
        if (!sqlite3_complete(statement.constData()))
            continue;
        const QByteArray simple = statement.simplified();
        if (simple.toUpper().startsWith(lead)) {
            const QByteArray rest = simple.mid(lead.size());
            out.push_back({rest.left(rest.indexOf(' ')), statement});
        }
        statement.clear();
    }
    return out;
}

} // namespace

void Database::addSchemaIndexes()
{
    // Every opening checks; the indexes the database has already cost one
    // read of its schema, not a statement each.
    static const std::vector<SchemaIndex> indexes = schemaIndexes();
    const Hold hold(*this);
    try {
        QSet<QString> present;
        const RecordsetPtr rs =
            query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"));
        for (; !rs->eof(); rs->moveNext())
            present.insert(rs->text(QStringLiteral("name")).toLower());
        // One statement at a time, outside a transaction.
        for (const SchemaIndex &index : indexes) {
            if (!present.contains(QString::fromUtf8(index.name).toLower()))
                executeScript(QString::fromUtf8(index.statement));
        }
    } catch (const RuntimeError &) {
        clearLastError();
    }
}

QString Database::cipherVersion()
{
    const RecordsetPtr rs = query(QStringLiteral("PRAGMA cipher_version"));
    return rs->isEmpty() ? QString() : rs->text(rs->fieldNames().value(0));
}

Database::Transaction::Transaction(Database &db) : m_db(db), m_hold(db)
{
    db.executeScript(QStringLiteral("BEGIN IMMEDIATE"));
}

Database::Transaction::~Transaction()
{
    if (!m_done)
        sqlite3_exec(m_db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::commit()
{
    m_db.executeScript(QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace tolvane
