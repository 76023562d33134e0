/*
 * Defines the fixed list of report commands, each with a SQL text, an optional single parameter,
 * the recordset name "rs" plus the command name, and the report it feeds. One DataReport, created
 * on first use by instance(), holds one recordset per command at that command's position in
 * commands(). run finds a command, opens the shared database connection on first need, and
 * replaces that command's recordset with the query result. close closes it so run can be called
 * again.
 */
#include "DataReport.h"

#include "common/modGlobal.h"

#include "datastore/database.h"
#include "datastore/installation.h"
#include "platform/programfolder.h"

namespace tolvane
{

namespace
{

std::unique_ptr<DataReport> &holder()
{
    // Owns the one DataReport; release empties it, and a later instance() builds a fresh one.
    static std::unique_ptr<DataReport> instance;
    return instance;
}

constexpr long ObjectOpen = 3705; // operation not allowed while the object is open

// For "cmdCoInvoice" the recordset name is "rscmdCoInvoice".
DataReport::Command command(const char *name, const char *sql, const char *parameter,
                            const char *report)
{
    const QString n = QString::fromLatin1(name);
    return {n, QString::fromLatin1(sql), QString::fromLatin1(parameter), QStringLiteral("rs") + n,
            QString::fromLatin1(report)};
}

QList<DataReport::Command> buildCommands()
{
    // Each '?' is bound to the run parameter; an empty parameter name means the query gets no
    // values.
    return {
        command("cmdCoInvoice",
                "SELECT * FROM tblInvoices, tblBusiness WHERE tblInvoices.Private = 'NO' AND "
                "tblInvoices.InvoiceID = ?",
                "InvID", "rptCoInvoice"),
        command("cmdPrvInvoice",
                "SELECT * FROM tblInvoices, tblBusiness WHERE tblInvoices.Private = 'YES' AND "
                "tblInvoices.InvoiceID = ?",
                "InvID", "rptPrvInvoice"),
        command("cmdCoReceipt",
                "SELECT * FROM tblReceipts, tblBusiness WHERE tblReceipts.Private = 'NO' and "
                "tblReceipts.ReceiptID = ?",
                "RecID", "rptCoReceipt"),
        command("cmdPrvReceipt",
                "SELECT * FROM tblReceipts, tblBusiness WHERE tblReceipts.Private = 'YES' and "
                "tblReceipts.ReceiptID = ?",
                "RecID", "rptPrvReceipt"),
        command("cmdCoPastDue", "SELECT * FROM tblCommercial WHERE BalanceDue > 0.00", "",
                "rptCoPastDue"),
        command("cmdPrvPastDue", "SELECT * FROM tblPrivate WHERE BalanceDue > 0.00", "",
                "rptPrvPastDue"),
        command("cmdCommercial", "SELECT * FROM tblCommercial WHERE CompanyID = ?", "CoID",
                "rptCoProfile"),
        command("cmdPrivate", "SELECT * FROM tblPrivate WHERE PrivateID = ?", "PrvID",
                "rptPrvProfile"),
        command("cmdCommercialList",
                "SELECT CompanyID, Company, UnitID, UnitSize, GateCombo, RentalFee, Cycle FROM "
                "tblCommercial ORDER BY Company",
                "", "rptCommercialList"),
        command("cmdPrivateList",
                "SELECT PrivateID, FullName, LName, UnitID, UnitSize, GateCombo, RentalFee, Cycle "
                "FROM tblPrivate ORDER BY LName",
                "", "rptPrivateList"),
        command("cmdVacantUnits", "SELECT * FROM tblUnit WHERE Vacant =  'YES' ORDER BY UnitNo", "",
                "rptVacantUnits"),
        command("cmdOccupiedUnits", "SELECT * FROM tblUnit WHERE Vacant = 'NO' ORDER BY UnitNo", "",
                "rptOccupiedUnits"),
        command("cmdLocked", "SELECT * FROM tblUnit WHERE Locked = 'YES'", "", "rptLocked"),
        command("cmdOutOfService", "SELECT * FROM tblUnit WHERE InService = 'NO'", "",
                "rptOutOfService"),
        command("cmdWalkOuList", "SELECT * FROM tblUnit", "", "rptWalkOut"),
    };
}

} // namespace

const QList<DataReport::Command> &DataReport::commands()
{
    // Built once and never changed, so pointers handed out by findCommand and commandOfReport stay
    // valid and positions stay fixed.
    static const QList<Command> all = buildCommands();
    return all;
}

const DataReport::Command *DataReport::findCommand(const QString &name)
{
    for (const Command &c : commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

const DataReport::Command *DataReport::commandOfReport(const QString &reportName)
{
    for (const Command &c : commands())
        if (c.report == reportName)
            return &c;
    return nullptr;
}

DataReport &DataReport::instance()
{
    auto &h = holder();
    if (!h) {
        h.reset(new DataReport);
        // Shutdown releases the data environment and its connection once.
        static bool registered = false;
        if (!registered) {
            registered = true;
            addShutDownRelease([] { DataReport::release(); });
        }
    }
    return *h;
}

bool DataReport::exists()
{
    return bool(holder());
}

void DataReport::release()
{
    holder().reset();
}

DataReport::DataReport()
{
    // Starts with an empty recordset per command so indices match commands() and recordset() finds
    // one for each known name.
    for (qsizetype i = 0; i < commands().size(); ++i)
        m_recordsets.append(std::make_shared<Recordset>());
}

DataReport::~DataReport() = default;

void DataReport::connect()
{
    // Opens the connection once per instance, with the password from the installation settings in
    // the program folder.
    if (m_conReport)
        return;
    const InstallationSettings settings = InstallationSettings::load(programFolder());
    m_conReport =
        Database::openShared(programPath(InstallPath::Database), settings.databasePassword);
}

void DataReport::run(const QString &name, const QString &parameter)
{
    const qsizetype index = [&] {
        for (qsizetype i = 0; i < commands().size(); ++i)
            if (commands().at(i).name == name)
                return i;
        return qsizetype(-1);
    }();
    if (index < 0)
        throw RuntimeError(ErrorNumber::ItemNotFound,
                           QStringLiteral("The report command %1 does not exist.").arg(name));
    // A command's recordset must be closed before the command runs again; an open one throws
    // instead of being replaced.
    if (m_recordsets.at(index)->isOpen())
        throw RuntimeError(ObjectOpen,
                           QStringLiteral("Operation is not allowed when the object is open."));
    const Command &c = commands().at(index);
    connect();
    // The parameter is passed only when the command declares one; otherwise it is ignored.
    const QStringList values = c.parameter.isEmpty() ? QStringList() : QStringList{parameter};
    RecordsetPtr rows = m_conReport->query(c.sql, values);
    // A null result is stored as an empty recordset, so the list never holds null.
    m_recordsets[index] = rows ? rows : std::make_shared<Recordset>();
}

RecordsetPtr DataReport::recordset(const QString &name) const
{
    for (qsizetype i = 0; i < commands().size(); ++i)
        if (commands().at(i).name == name)
            return m_recordsets.at(i);
    // Null only for a name not in the command list.
    return nullptr;
}

bool DataReport::isOpen(const QString &name) const
{
    const RecordsetPtr rs = recordset(name);
    return rs && rs->isOpen();
}

// Closing a recordset that is not open, or one with an unknown name, does nothing.
void DataReport::close(const QString &name)
{
    const RecordsetPtr rs = recordset(name);
    if (rs && rs->isOpen())
        rs->close();
}

} // namespace tolvane
