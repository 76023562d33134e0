#pragma once

#include "recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3;

namespace tolvane
{

/**
 * One connection to a keyed SQLCipher database file.
 *
 * The users of one thread share one per file (openShared()): the components
 * among themselves in the component library, the reports in the program,
 * each of which carries its own copy of this code. The setup tool opens one
 * of its own. A connection serves the thread that opened it, and only that
 * one. The password is handed to SQLCipher as a key and never appears in SQL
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
     * file, the program's tables are there) and is not read-only on a file
     * that can now be written. A new one is opened (as open() does, with its
     * refusals) when there is none, when the one open fails those checks,
     * or when it is inside a transaction. Another thread never gets this
     * thread's connection: it opens its own. The connection closes when the
     * last of its holders lets it go.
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
     * themselves. On a shared connection, what is set on it is shared.
     */
    sqlite3 *handle() const { return m_db; }

    /**
     * A write transaction: begun immediately (so no other connection can
     * slip a write in between a read and the write that depends on it),
     * committed by commit(), rolled back when it goes out of scope without.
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
        bool m_done = false;
    };

private:
    Database(sqlite3 *db, QString path);
    [[noreturn]] void fail(const QString &what) const;
    /**
     * Whether the shared connection can be handed out again as it is; throws
     * when another program holds the file locked.
     */
    bool passesOpeningChecks() const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_shared = false; // handed out by openShared()
    mutable int m_lastError = 0;
};

} // namespace tolvane
