#pragma once

#include <QList>
#include <QString>

class QMdiArea;
class QMdiSubWindow;

namespace tolvane
{

class ReportWindow;

/** Every place of the program that prints a report. */
enum class ReportCaller {
    MenuVacantUnits,
    MenuOccupiedUnits,
    MenuLockedUnits,
    MenuOutOfService,
    MenuDailyCheckList,
    MenuCommercialList,
    MenuPrivateList,
    MenuPrivateBalanceDue,
    MenuCommercialBalanceDue,
    NewAccountPrivateProfile,
    NewAccountCommercialProfile,
    UpdatePrivateProfile,
    UpdateCommercialProfile,
    PrivateStatement,
    CommercialStatement,
    PrivateReceipt,
    CommercialReceipt,
};

/** When a caller lets pending window events run three times. */
enum class EventRounds {
    None,
    AfterWait,  // three after the wait, three again before the command runs
    BeforeWait, // three before the wait, three again before the command runs
};

/** What a caller adds to the printing protocol. */
struct ReportCallerRow {
    ReportCaller caller;
    QString report;   // rptVacantUnits
    QString question; // asked first with Yes and No; empty: no question
    bool wait;        // Pause(1) before the command runs
    EventRounds rounds;
    bool menu; // the main window's menus: no parameter
};

/** The table of callers, one row each. */
const QList<ReportCallerRow> &reportCallers();
const ReportCallerRow &reportCaller(ReportCaller caller);

enum class PrintResult {
    Shown,    // the preview is open with the new rows
    Declined, // the user answered No to the question
    Busy,     // a print of the same report is still waiting
    Failed,   // the command or the report failed; a critical message said why
};

/**
 * Prints a report the one way every caller does: the caller's question,
 * the hourglass, the caller's wait and rounds of pending events; closes the
 * report's record set and its preview when open, runs the command with the
 * parameter (account, statement or receipt number) and shows the preview as
 * a child window of the area, then cascades the child windows.
 *
 * A command that fails shows a critical message and no preview; the
 * earlier preview is gone by then, so no window shows an earlier run's rows.
 * While the wait of one print runs, a second print of the same report is
 * refused (Busy). With no area given, the main window's is used.
 */
PrintResult PrintReport(ReportCaller caller, const QString &parameter = QString(),
                        QMdiArea *area = nullptr);

/** The menu caller of a list or unit report named like "rptVacantUnits". */
PrintResult PrintListReport(const QString &reportName, QMdiArea *area = nullptr);

/** The child-window area of the main window: the QMdiArea at the centre of a top-level QMainWindow.
 */
QMdiArea *mainWindowArea();

/** The open preview of a report, or null. */
ReportWindow *openReportWindow(const QString &reportName);
QMdiSubWindow *openReportSubWindow(const QString &reportName);

/**
 * The preview a print of the caller has just shown, or null when it showed
 * none (the question answered No, a failure, a second press): the window
 * to keep in front of the caller's window when that comes back.
 */
QMdiSubWindow *shownPreview(ReportCaller caller, PrintResult result);

/** Closes a report's preview window, if it is open. */
void unloadReport(const QString &reportName);

} // namespace tolvane
