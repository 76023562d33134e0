#pragma once

#include "idleconnections.h"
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
 * The component, the reports' own connection and the setup tool all use
 * it. The password is handed to SQLCipher as a key and never appears in SQL
 * text or in a message. The connection keeps a rollback journal (so a byte
 * copy of the closed file is a whole database) and waits a few seconds for
 * a lock another connection holds.
 *
 * Every failure throws RuntimeError (ErrorNumber::DatabaseError unless said
 * otherwise) with SQLite's own message.
 */
class Database
{
public:
    /**
     * Opens an existing database file with its password and checks the key
     * by reading the schema. Throws when the file does not exist
     * (ErrorNumber::FileNotFound), the password is empty, the key does not
     * open it, or one of the program's tables is missing (an empty file, a
     * damaged one), which the message names.
     *
     * The key derived from a password is held for the rest of the run (in
     * memory only), so that only the first opening of a file with its
     * password pays the derivation; later ones, each a connection of its
     * own, are keyed with the derived key. A wrong password is refused as
     * on the first opening.
     */
    static std::unique_ptr<Database> open(const QString &path, const QString &password);

    /**
     * As open(), for a connection that is only read and written through
     * (as the component's is): when let go outside a transaction it is kept
     * open (see IdleConnections), and a later openKept() of the same file
     * with the same password takes it up again instead of opening anew, its
     * page cache still warm. Whatever is set on its handle beyond that (a
     * new key, an attached file) would be handed on with it.
     */
    static std::unique_ptr<Database> openKept(const QString &path, const QString &password);

    /**
     * Lets go every derived key held and closes every kept connection: the
     * next opening of each file derives its key again.
     */
    static void forgetDerivedKeys();
    /** How many times this process has derived a key from a password to open a file. */
    static int keyDerivations();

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
    /** The raw handle, for benchmarks and bulk writers that step statements themselves. */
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
    static std::unique_ptr<Database> open(const QString &path, const QString &password, bool kept);
    [[noreturn]] void fail(const QString &what) const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    IdleConnections::Key m_keptAs; // valid: kept when let go
    mutable int m_lastError = 0;
};

} // namespace tolvane
