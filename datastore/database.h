#pragma once

#include "recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_mutex;

namespace tolvane
{

/**
 * One connection to a keyed SQLCipher database file.
 *
 * The users of one thread share one per file (openShared()): the components
 * among themselves in the component library, the reports in the program,
 * each of which carries its own copy of this code. The setup tool opens one
 * of its own. A connection is handed out only to the thread that opened it;
 * used from other threads all the same, it serves one call at a time (SQLite's
 * serialized mode, and a Hold over every statement and every transaction),
 * so a caller's wrong thread costs waiting, never the file. The password is
 * handed to SQLCipher as a key and never appears in SQL
 * text or in a message. The connection keeps a rollback journal (so a byte
 * copy of the closed file is a whole database) and waits a few seconds
 * (DefaultBusyTimeout) for a lock another connection holds; a lock held
 * longer than that is reported as the database being in use by another
 * program.
 *
 * Every failure throws RuntimeError (ErrorNumber::DatabaseError unless said
 * otherwise) with SQLite's own message; a lock another connection holds past
 * the wait, whether met at the opening, in a read or in a write, reads "The
 * database is in use by another program: " and SQLite's message.
 */
class Database
{
public:
    /**
     * Opens an existing database file with its password, on a connection of
     * its own, and checks the key by reading the schema. Throws when the
     * file does not exist (ErrorNumber::FileNotFound), the password is
     * empty, the key does not open it, another program holds it locked past
     * the wait (the message says it is in use by another program, with
     * SQLite's cause), or one of the program's tables is missing (an empty
     * file, a damaged one), which the message names.
     *
     * SQLCipher derives the file's key from the password on the first read
     * of every connection opened so; openShared() pays that once per file.
     */
    static std::unique_ptr<Database> open(const QString &path, const QString &password);

    /**
     * The calling thread's connection to the file with the password, as a
     * driver shares one session among its users: a connection this thread
     * opened on the file (known by its path, device and inode, so a file put
     * in its place is another file) with the same password is handed out
     * again when it passes what a fresh opening checks (its key reads the
     * file, the program's tables are there, no other connection holds the
     * file locked past the wait) and is not read-only on a file that can now
     * be written. A new one is opened (as open() does, with its refusals)
     * when there is none, when the one open fails those checks, or when it
     * is inside a transaction. No other thread, running or started after
     * this one has ended, ever gets this thread's connection: it opens its
     * own. The connection closes when the last of its holders lets it go.
     *
     * The checks read the file only when it may have changed since they last
     * passed: its status (size, times, mode, owner) differs, or it was
     * changed too shortly before that check for its times to tell a later
     * change (ChangeTimeMargin), or another connection holds a write lock
     * on it. Otherwise a hand-out costs a look at the file's status and at
     * its locks.
     *
     * Its holders never leave a transaction open between two of their
     * calls, so none of them sees another's half-done write. Whatever is
     * set on its handle (a trace, a function, a new key) every holder
     * shares: set such things on a connection of one's own.
     *
     * To tell the password again, its bytes are held beside the connection
     * in this process's memory while the connection is open, and overwritten
     * when it closes.
     */
    static std::shared_ptr<Database> openShared(const QString &path, const QString &password);

    /**
     * How many connections this copy of the code (the program and the
     * component library each link their own) has keyed with a password: each
     * pays SQLCipher's key derivation on its first read.
     */
    static int keyedConnections();

    /**
     * How long after a change of the file its status cannot yet vouch that
     * nothing changed since: a file system keeps its times coarser than the
     * clock (two seconds at the coarsest), so a change within that time of
     * the last check may leave the times it saw.
     */
    static constexpr int ChangeTimeMargin = 2000; // ms

    /** How long a connection waits for another's lock before it gives up. */
    static constexpr int DefaultBusyTimeout = 5000; // ms
    /**
     * Sets that wait for the connections this copy of the code opens from
     * now on (a test that holds the file locked need not wait the whole
     * time).
     */
    static void setBusyTimeout(int msecs);

    /**
     * Creates a new keyed database holding the program's tables and no rows;
     * creates the folder when needed. Refuses a file that exists already and
     * an empty password, so that an installed database is never overwritten
     * and never left unencrypted.
     */
    static void create(const QString &path, const QString &password);

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    /**
     * Runs one statement with the values bound to its '?' placeholders in
     * order and returns every row read whole.
     *
     * Values: QString binds text (a null QString binds NULL), integers bind
     * as integers, Money as its cents, QDate as its ISO text (an invalid date
     * binds NULL), double as a real, a null QVariant as NULL.
     *
     * Fields take the type their column is declared with: MONEY gives Money,
     * DATE gives QDate, INTEGER qlonglong, REAL double, TEXT QString; NULL
     * gives a null QVariant. A column that is no plain table column takes the
     * type of its value. When a name belongs to columns of more than one
     * table (SELECT * over two tables), those columns are named
     * "table.column"; other names stay plain.
     */
    RecordsetPtr query(const QString &sql, const QVariantList &values = {});
    /** As query(), binding text values, for callers that only pass texts. */
    RecordsetPtr query(const QString &sql, const QStringList &texts);

    /** Runs one statement that returns no rows; returns the number of rows changed. */
    int execute(const QString &sql, const QVariantList &values = {});
    /** Runs a script of several statements without values. */
    void executeScript(const QString &sql);

    /**
     * Makes every index of the program's schema the database does not have
     * yet, as a database made before an index was added lacks it. Indexes
     * only speed reads up: when they cannot be made now (the file is
     * read-only, another connection holds it), the database works on
     * without them and the next opening tries again.
     */
    void addSchemaIndexes();

    /** The version text of SQLCipher ("4.5.x community"), empty when plain SQLite answers. */
    QString cipherVersion();

    /**
     * The SQLite result code of the last failure this connection threw for
     * (SQLITE_CONSTRAINT and its extended codes for a refused write), 0
     * after clearLastError().
     */
    int lastErrorCode() const { return m_lastError; }
    void clearLastError() { m_lastError = 0; }

    QString path() const { return m_path; }
    /**
     * The raw handle, for benchmarks and bulk writers that step statements
     * themselves, under a Hold where other threads may use the connection.
     * On a shared connection, what is set on it is shared.
     */
    sqlite3 *handle() const { return m_db; }

    /**
     * Keeps the connection to the calling thread while it lives: a call of
     * another thread on it waits until the hold ends. Holds nest. Every
     * statement and every Transaction holds the connection; a caller holds
     * it over several statements that belong together, and over a failure
     * and the reading of its lastErrorCode().
     */
    class Hold
    {
    public:
        explicit Hold(const Database &db);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        sqlite3_mutex *m_mutex;
    };

    /**
     * A write transaction, which holds the connection: begun immediately (so no other connection
     * can slip a write in between a read and the write that depends on it), committed by commit(),
     * rolled back when it goes out of scope without.
     */
    class Transaction
    {
    public:
        explicit Transaction(Database &db);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;
        void commit();

    private:
        Database &m_db;
        Hold m_hold;
        bool m_done = false;
    };

    /** What stat() tells of a file, and when it was asked. */
    struct FileStatus {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // ns
        qint64 changed = 0;  // ns: no caller can set it back
        quint32 mode = 0;
        quint32 owner = 0;
        quint32 group = 0;
        qint64 askedAt = 0; // ns, just before stat()
        bool valid = false;

        /** The same file as the other, as paths name files. */
        bool sameFile(const FileStatus &other) const
        {
            return valid && other.valid && device == other.device && inode == other.inode;
        }
        /** Nothing about the file differs from the other. */
        bool sameStatus(const FileStatus &other) const;
        /** Whether a later change of the file shows in its status. */
        bool vouchesForLaterChanges() const;
    };

private:
    Database(sqlite3 *db, QString path);
    /** Throws for the failure SQLite has just reported on the connection, under a Hold. */
    [[noreturn]] void fail() const;
    /**
     * Whether the shared connection can be handed out again as it is, the
     * file's status being as given; throws when another program holds the
     * file locked.
     */
    bool passesOpeningChecks(const FileStatus &now);
    /** Whether a connection other than this holds a write lock on the file. */
    bool writeLockedElsewhere() const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_shared = false; // handed out by openShared()
    // The file's status when the checks last passed, if it vouches for later
    // changes; held with the connection.
    FileStatus m_checked;
    mutable int m_lastError = 0;
};

} // namespace tolvane
