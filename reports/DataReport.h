#pragma once

#include "datastore/recordset.h"

#include <QList>
#include <QString>

#include <memory>

namespace tolvane
{

class Database;

/**
 * The report data environment: its connection conReport and the 15 named
 * commands the printed reports read from, each with one record set (rs
 * followed by the command's name).
 *
 * conReport is the program's connection to the database file
 * (Database::openShared() of the thread that runs the reports), taken on the
 * first command run and held to the end of the run. The components keep one
 * of their own: the component library carries its own data layer. It never
 * keeps the file busy: every result is read whole and its statement finished
 * at once, and no transaction is ever begun on it, so a component can write
 * between two reports (on this connection or another) and the next run sees
 * the write.
 */
class DataReport
{
public:
    /** One command as the data environment defines it. */
    struct Command {
        QString name;      // cmdVacantUnits
        QString sql;       // the exact SQL text; '?' marks the one parameter
        QString parameter; // InvID, RecID, CoID, PrvID, or empty
        QString recordset; // rscmdVacantUnits
        QString report;    // rptVacantUnits
    };

    /** The 15 commands in the order the data environment defines them. */
    static const QList<Command> &commands();
    static const Command *findCommand(const QString &name);
    static const Command *commandOfReport(const QString &reportName);

    /** The one instance, created on its first use. */
    static DataReport &instance();
    /** Whether the instance exists (it does after its first use). */
    static bool exists();
    /** Releases the instance and its connection; the next use creates it afresh. */
    static void release();

    ~DataReport();
    DataReport(const DataReport &) = delete;
    DataReport &operator=(const DataReport &) = delete;

    /**
     * Runs the named command with its parameter value bound as text (ignored
     * by the commands without one) and opens its record set on the rows.
     * Opens conReport first when it is not open. Throws RuntimeError when the
     * command is unknown, when its record set is still open, or when the
     * database cannot be opened or read; the record set then stays closed.
     */
    void run(const QString &command, const QString &parameter = QString());

    /** The record set of a command (closed until the command first runs). */
    RecordsetPtr recordset(const QString &command) const;
    /** Whether the command's record set is open (state 1). */
    bool isOpen(const QString &command) const;
    /** Closes the command's record set; closing a closed one does nothing. */
    void close(const QString &command);

    /** Whether conReport has been opened. */
    bool isConnected() const { return bool(m_conReport); }

private:
    DataReport();
    void connect();

    std::shared_ptr<Database> m_conReport;
    QList<RecordsetPtr> m_recordsets; // one per command, in the order of commands()
};

} // namespace tolvane
