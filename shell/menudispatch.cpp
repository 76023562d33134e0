/*
 * Keeps one table of the menu items that open a working window or run a list report, and acts on a
 * chosen row. menuTargets builds the table once; menuTarget finds a row by its menu name.
 * dispatchMenuItem opens a window without a check at once. Otherwise it runs the row's read into
 * the shared gRecordset and closes it again. It then reports a failed read, shows the row's
 * message for an empty result, or opens the window or runs the report. Window rows pair a registry
 * key with a factory; report rows pair a report name with a null factory.
 */
#include "menudispatch.h"

#include "common/modGlobal.h"
#include "frmMain.h"

#include "forms/dataaccess.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"

#include "accounts/accountupdatewindow.h"
#include "accounts/frmCloseOut.h"
#include "accounts/frmNewClients.h"
#include "billing/frmDeleteDocuments.h"
#include "billing/receiptwindow.h"
#include "billing/statementwindow.h"
#include "facility/frmAddUnits.h"
#include "facility/frmUpdateBusiness.h"
#include "facility/frmUpdateUnits.h"
#include "facility/frmVacantUnits.h"
#include "reports/printreport.h"

#include <QWidget>

namespace tolvane
{

namespace
{

using Read = std::function<RecordsetPtr(clsDataStore &)>;

// Returns a read of the units with the given status code. The code is copied into the lambda as a
// QString, so the char pointer need not outlive this call.
Read units(const char *status)
{
    return [code = QString::fromLatin1(status)](clsDataStore &ds) {
        return ds.GetUnitsByStatus(code);
    };
}

// A window target: its class name and how to make it.
#define WINDOW(cls) QStringLiteral(#cls), [] { return static_cast<QWidget *>(new cls); }
// A form name with its window: one class configured under several names.
#define FORM(name, cls, config)                                                                    \
    QStringLiteral(#name), [] { return static_cast<QWidget *>(new cls(config())); }
// Names a clsDataStore method that takes no arguments and returns the recordset whose emptiness
// the row checks.
#define READ(operation) [](clsDataStore &ds) { return ds.operation(); }
// A report target fills the target and window fields with the report's name and a null factory,
// because it opens no window.
#define REPORT(name) QStringLiteral(name), nullptr

// Shown when Add New Accounts finds no units. Unlike the other empty messages, it goes with
// vbInformation rather than vbExclamation.
const QString UnitsText =
    QStringLiteral("No Units Records Were Found! ") + QStringLiteral("\r\n\r\n") +
    QStringLiteral("You must add your Units (Number, Size, Rate, etc.) before you can add ") +
    QStringLiteral("new Accounts. To add Units select Add Unit Numbers and Sizes from the ") +
    QStringLiteral("File Menu option above.  You should add all your units before adding ") +
    QStringLiteral("any accounts. ");

// Each row lists, in order, the menu name, caption, way, read, empty message, icon, hourglass
// flag, target name and factory. WINDOW, FORM and REPORT each expand to the last two. Rows without
// a check carry a null read, an empty message, icon 0 and no hourglass. Among the rows with a
// check, only Update Unit Numbers and Sizes runs its read without the hourglass.
QList<MenuTarget> buildTable()
{
    using M = MenuTarget;
    // Turns the Latin-1 literals of the table into QStrings.
    const auto S = [](const char *text) { return QString::fromLatin1(text); };
    const int Ex = vbExclamation;
    return {
        // Windows with a check.
        {S("mnuFileNewClients"), S("Add New Accounts"), M::WindowWithCheck, units("3"), UnitsText,
         vbInformation, true, WINDOW(frmNewClients)},
        {S("mnuFileReOpenUnits"), S("ReOpen Out Of Service Units"), M::WindowWithCheck, units("4"),
         S("No Out Of Service Units Were Found! "), Ex, true, WINDOW(frmVacantUnits)},
        {S("mnuUtilsUpdateUnits"), S("Update Unit Numbers and Sizes"), M::WindowWithCheck,
         units("3"), S("No Unit Records Were Found! "), Ex, false, WINDOW(frmUpdateUnits)},
        {S("mnuDeletePrivateInvoices"), S("Delete Private Invoices"), M::WindowWithCheck,
         READ(GetPrivateInvoices), S("No Private Statement Records Were Found! "), Ex, true,
         FORM(frmDeletePrvInvoice, RecordListWindow, deletePrivateStatementsConfig)},
        {S("mnuDeleteCommercialInvoices"), S("Delete Commercial Invoices"), M::WindowWithCheck,
         READ(GetCommercialInvoices), S("No Commercial Statement Records Were Found! "), Ex, true,
         FORM(frmDeleteCommercialInvoice, RecordListWindow, deleteCommercialStatementsConfig)},
        {S("mnuDeletePrivateReceipts"), S("Delete Private Receipts"), M::WindowWithCheck,
         READ(GetPrivateReceipts), S("No Private Receipt Records Were Found! "), Ex, true,
         FORM(frmDeletePrvReceipts, RecordListWindow, deletePrivateReceiptsConfig)},
        {S("mnuDeleteCommercialReceipts"), S("Delete Commercial Receipts"), M::WindowWithCheck,
         READ(GetCommercialReceipts), S("No Commercial Receipt Records Were Found! "), Ex, true,
         FORM(frmDeleteCommercialReceipts, RecordListWindow, deleteCommercialReceiptsConfig)},
        {S("mnuManagePrivate"), S("Update Private Accounts"), M::WindowWithCheck,
         READ(GetPrivateAccounts), S("No Private Customer Account Records Were Found! "), Ex, true,
         FORM(frmUpdatePrivate, AccountUpdateWindow, AccountUpdateConfig::privateAccounts)},
        {S("mnuManageCommercial"), S("Update Commercial Accounts"), M::WindowWithCheck,
         READ(GetCommercialAccounts), S("No Commercial Account Records Were Found! "), Ex, true,
         FORM(frmUpdateCommercial, AccountUpdateWindow, AccountUpdateConfig::commercialAccounts)},
        {S("mnuBillingPrivate"), S("Private Account Statements"), M::WindowWithCheck,
         READ(GetPrivateAccounts), S("No Private Account Records Were Found! "), Ex, true,
         FORM(frmBillPrivate, StatementWindow, privateStatementConfig)},
        {S("mnuBillingCommercial"), S("Commercial Account Statements"), M::WindowWithCheck,
         READ(GetCommercialAccounts), S("No Commercial Account Records Were Found! "), Ex, true,
         FORM(frmBillCommercial, StatementWindow, commercialStatementConfig)},
        {S("mnuBillingPrivateReceipts"), S("Private Account Receipts"), M::WindowWithCheck,
         READ(GetPrivateAccounts), S("No Private Account Records Were Found! "), Ex, true,
         FORM(frmPrvReceipt, ReceiptWindow, privateReceiptConfig)},
        {S("mnuBillingCommercialReceipts"), S("Commercial Account Receipts"), M::WindowWithCheck,
         READ(GetCommercialAccounts), S("No Commercial Account Records Were Found! "), Ex, true,
         FORM(frmCoReceipt, ReceiptWindow, commercialReceiptConfig)},

        // Windows without a check: they read, and warn, for themselves.
        {S("mnuFileAddUnits"), S("Add Unit Numbers and Sizes"), M::WindowWithoutCheck, nullptr,
         QString(), 0, false, WINDOW(frmAddUnits)},
        {S("mnuUtilEditProfile"), S("Update Business Profile"), M::WindowWithoutCheck, nullptr,
         QString(), 0, false, WINDOW(frmUpdateBusiness)},
        {S("mnuManagePrivateCloseOut"), S("Close Out Private Accounts"), M::WindowWithoutCheck,
         nullptr, QString(), 0, false,
         FORM(frmCloseOutPrivate, RecordListWindow, closeOutPrivateConfig)},
        {S("mnuManageCommercialCloseOut"), S("Close Out Commercial Accounts"),
         M::WindowWithoutCheck, nullptr, QString(), 0, false,
         FORM(frmCloseOutCommercial, RecordListWindow, closeOutCommercialConfig)},

        // List reports with a check.
        {S("mnuReportsPrvBalanceDue"), S("Private Accounts With Balance Due"), M::ReportWithCheck,
         READ(GetPrivateBalanceDue), S("No Accounts With Balance Due Were Found! "), Ex, true,
         REPORT("rptPrvPastDue")},
        {S("mnuReportsCoBalanceDue"), S("Commercial Accounts With Balance Due"), M::ReportWithCheck,
         READ(GetCommercialBalanceDue), S("No Accounts With Balance Due Were Found! "), Ex, true,
         REPORT("rptCoPastDue")},
        {S("mnuReportsVacantUnits"), S("Vacant Units Report"), M::ReportWithCheck, units("0"),
         S("No Vacant Units Were Found! "), Ex, true, REPORT("rptVacantUnits")},
        {S("mnuReportsOccupiedUnits"), S("Occupied Units Report"), M::ReportWithCheck, units("1"),
         S("No Occupied Units Were Found! "), Ex, true, REPORT("rptOccupiedUnits")},
        {S("mnuReportsLockedUnits"), S("Locked Out Report"), M::ReportWithCheck, units("2"),
         S("No Locked Units Were Found! "), Ex, true, REPORT("rptLocked")},
        {S("mnuReportsOutOfService"), S("Out Of Service Report"), M::ReportWithCheck, units("4"),
         S("No Out Of Service Units Were Found! "), Ex, true, REPORT("rptOutOfService")},
        {S("mnuReportsDailyCheckList"), S("Daily Check list"), M::ReportWithCheck, units("3"),
         S("No Unit Records Were Found! "), Ex, true, REPORT("rptWalkOut")},
        {S("mnuReportsCommercialCustomerList"), S("Commercial Account Customer List"),
         M::ReportWithCheck, READ(GetCommercialAccounts),
         S("No Commercial Customer Accounts Were Found! "), Ex, true, REPORT("rptCommercialList")},
        {S("mnuReportsPrivateCustomerList"), S("Private Account Customer list"), M::ReportWithCheck,
         READ(GetPrivateAccounts), S("No Private Customer Accounts Were Found! "), Ex, true,
         REPORT("rptPrivateList")},
    };
}

#undef WINDOW
#undef FORM
#undef READ
#undef REPORT

// Opens or brings forward the row's window under its class-name key. A failure while the window
// loads is reported as a read failure. The child windows are arranged whether or not the show
// succeeded.
void openWindow(const MenuTarget &item, frmMain &main)
{
    // A window that fails while it loads is not shown, and says why; the
    // others are still cascaded.
    try {
        main.showChild(item.target, item.window);
    } catch (const RuntimeError &error) {
        reportReadFailure(error.description());
    } catch (const std::exception &error) {
        reportReadFailure(QString::fromLocal8Bit(error.what()));
    }
    main.Arrange(0);
}

} // namespace

const QList<MenuTarget> &menuTargets()
{
    // A function-local static is built on the first call only. The references and row pointers
    // handed out stay valid for the rest of the program.
    static const QList<MenuTarget> table = buildTable();
    return table;
}

const MenuTarget *menuTarget(const QString &menuName)
{
    // A linear search; should two rows share a menu name, the first one wins.
    for (const MenuTarget &item : menuTargets()) {
        if (item.menuName == menuName)
            return &item;
    }
    return nullptr;
}

void dispatchMenuItem(const MenuTarget &item, frmMain &main)
{
    // These windows do their own reading and warning, so neither the read nor the hourglass runs
    // here.
    if (item.way == MenuTarget::WindowWithoutCheck) {
        openWindow(item, main);
        return;
    }

    if (item.hourglass)
        setPointer(Pointer::Hourglass);
    // If the read throws, empty stays true, but failed is tested first, so the empty message never
    // stands in for a failed read.
    bool empty = true;
    bool failed = false;
    QString failure;
    try {
        gRecordset = item.read(dataStore());
        // A null recordset counts as empty, the same as one with no rows.
        empty = !gRecordset || gRecordset->isEmpty();
    } catch (const RuntimeError &error) {
        failed = true;
        failure = error.description();
    } catch (const std::exception &error) {
        failed = true;
        failure = QString::fromLocal8Bit(error.what());
    }
    // Runs after a successful read and after a thrown one alike. gRecordset is closed and released
    // before any message, window or report follows; only emptiness was needed.
    CloseRecordset();

    // A read that failed says so: "nothing found" would be a wrong answer.
    if (failed) {
        reportReadFailure(failure);
        return;
    }
    if (empty) {
        setPointer(Pointer::Default);
        // The row's icon flag is added to vbOKOnly. For example, a vbExclamation row shows an
        // exclamation box with a single OK button.
        MsgBox(item.emptyMessage, item.icon + vbOKOnly);
        return;
    }

    // Restores the pointer only if this row set the hourglass, then opens the window the same way
    // as the rows without a check.
    if (item.way == MenuTarget::WindowWithCheck) {
        if (item.hourglass)
            setPointer(Pointer::Default);
        openWindow(item, main);
        return;
    }
    // For reports, the pointer is reset both before the report runs and again after it returns.
    setPointer(Pointer::Default);
    runListReport(item.target);
    setPointer(Pointer::Default);
}

void runListReport(const QString &reportName)
{
    // All work for a list report is handed to PrintListReport with the report's name and no
    // parameter.
    PrintListReport(reportName);
}

} // namespace tolvane
