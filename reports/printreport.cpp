/*
 * Drives every report print from one table of callers. Each row names the report, an optional
 * Yes/No question, whether to Pause first, the rounds of pending events, and whether it comes from
 * a menu. PrintReport looks up the caller's row, the report's layout and its command. It refuses a
 * report already under way, then closes the old record set and preview. It then runs the command
 * through the DataReport instance and shows a ReportWindow as a child of the MDI area. openWindows
 * and printsUnderWay are shared state keyed by report name.
 */
#include "printreport.h"

#include "DataReport.h"
#include "reportlayout.h"
#include "reportwindow.h"

#include "common/modGlobal.h"
#include "datastore/installation.h"
#include "platform/msgbox.h"
#include "platform/pictures.h"
#include "platform/pointer.h"
#include "platform/programfolder.h"

#include <QApplication>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSet>

namespace tolvane
{

namespace
{

const QString ProfileQuestion =
    QStringLiteral("Do you want to print this customer's profile record now? ");

// Menu rows ask nothing, never Pause, run no event rounds and take no parameter; the two update
// rows run their rounds after the Pause, the two receipt rows before it.
QList<ReportCallerRow> buildCallers()
{
    using C = ReportCaller;
    using E = EventRounds;
    auto menu = [](C c, const char *report) {
        return ReportCallerRow{c, QString::fromLatin1(report), QString(), false, E::None, true};
    };
    return {
        menu(C::MenuVacantUnits, "rptVacantUnits"),
        menu(C::MenuOccupiedUnits, "rptOccupiedUnits"),
        menu(C::MenuLockedUnits, "rptLocked"),
        menu(C::MenuOutOfService, "rptOutOfService"),
        menu(C::MenuDailyCheckList, "rptWalkOut"),
        menu(C::MenuCommercialList, "rptCommercialList"),
        menu(C::MenuPrivateList, "rptPrivateList"),
        menu(C::MenuPrivateBalanceDue, "rptPrvPastDue"),
        menu(C::MenuCommercialBalanceDue, "rptCoPastDue"),
        {C::NewAccountPrivateProfile, QStringLiteral("rptPrvProfile"), ProfileQuestion, true,
         E::None, false},
        {C::NewAccountCommercialProfile, QStringLiteral("rptCoProfile"), ProfileQuestion, true,
         E::None, false},
        {C::UpdatePrivateProfile, QStringLiteral("rptPrvProfile"), ProfileQuestion, true,
         E::AfterWait, false},
        {C::UpdateCommercialProfile, QStringLiteral("rptCoProfile"),
         QStringLiteral("Do you want to print this customer's profile now? "), true, E::AfterWait,
         false},
        {C::PrivateStatement, QStringLiteral("rptPrvInvoice"),
         QStringLiteral("Do you want to print this invoice now? "), true, E::None, false},
        {C::CommercialStatement, QStringLiteral("rptCoInvoice"),
         QStringLiteral("Do you want to print this invoice now? "), true, E::None, false},
        {C::PrivateReceipt, QStringLiteral("rptPrvReceipt"), QString(), true, E::BeforeWait, false},
        {C::CommercialReceipt, QStringLiteral("rptCoReceipt"), QString(), true, E::BeforeWait,
         false},
    };
}

/** The open preview of each report. */
QHash<QString, QPointer<QMdiSubWindow>> &openWindows()
{
    // QPointer reads as null once a child window is destroyed, so a preview the user closed needs
    // no removal here; its key simply stays with a null value.
    static QHash<QString, QPointer<QMdiSubWindow>> windows;
    return windows;
}

/** The reports whose print is under way. */
QSet<QString> &printsUnderWay()
{
    static QSet<QString> reports;
    return reports;
}

void runPendingEvents(int rounds)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}

void showFailure(const QString &what, const RuntimeError &error)
{
    // The hourglass goes first, so the modal message never shows under it.
    setPointer(Pointer::Default);
    MsgBox(what + QStringLiteral("\r\n\r\nError: ") + QString::number(error.number()) +
               QStringLiteral("  -  ") + error.description() + QLatin1Char(' '),
           vbCritical + vbOKOnly);
}

/** Creates the report's preview with the rows its record set holds now. */
QMdiSubWindow *showReport(const report::ReportLayout &layout, const Recordset &rows, QMdiArea *area)
{
    report::ReportContext context;
    context.title = gBusinessName;
    context.today = QDate::currentDate();
    context.locale = QLocale();
    context.webAddress = InstallationSettings::load(programFolder()).makerWebAddress;

    // The window is deleted here only if laying out throws; afterwards it belongs to its child
    // window or, with no area, to itself via WA_DeleteOnClose.
    auto *window = new ReportWindow(layout, rows, context);
    // Laying the pages out first finds a design the rows cannot fill
    // before any window appears; the window keeps the pages for its preview.
    try {
        window->laidOut();
    } catch (...) {
        delete window;
        throw;
    }
    window->setWindowTitle(programTitle() + layout.titleSuffix);
    // A missing icon file falls back to the built-in icon; the report shows.
    window->setWindowIcon(programIcon());
    // With no area the preview is a top-level window and null is returned, so PrintReport never
    // records it and unloadReport cannot close it.
    QMdiSubWindow *sub = area ? area->addSubWindow(window) : nullptr;
    QWidget *shown = sub ? static_cast<QWidget *>(sub) : window;
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->setWindowTitle(window->windowTitle());
    shown->setWindowIcon(window->windowIcon());
    shown->resize(900, 680);
    shown->show();
    return sub;
}

} // namespace

const QList<ReportCallerRow> &reportCallers()
{
    static const QList<ReportCallerRow> rows = buildCallers();
    return rows;
}

const ReportCallerRow &reportCaller(ReportCaller caller)
{
    for (const ReportCallerRow &row : reportCallers())
        if (row.caller == caller)
            return row;
    // A caller with no row falls back to the first row, the vacant units menu.
    return reportCallers().first();
}

QMdiArea *mainWindowArea()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<QMainWindow *>(w))
            if (auto *area = qobject_cast<QMdiArea *>(main->centralWidget()))
                return area;
    return nullptr;
}

QMdiSubWindow *openReportSubWindow(const QString &reportName)
{
    return openWindows().value(reportName).data();
}

QMdiSubWindow *shownPreview(ReportCaller caller, PrintResult result)
{
    return result == PrintResult::Shown ? openReportSubWindow(reportCaller(caller).report)
                                        : nullptr;
}

ReportWindow *openReportWindow(const QString &reportName)
{
    QMdiSubWindow *sub = openReportSubWindow(reportName);
    return sub ? qobject_cast<ReportWindow *>(sub->widget()) : nullptr;
}

void unloadReport(const QString &reportName)
{
    // take drops the entry first. close on a WA_DeleteOnClose window only schedules deletion, so
    // the delete removes the window at once before the next run.
    QPointer<QMdiSubWindow> sub = openWindows().take(reportName);
    if (sub) {
        sub->close();
        delete sub.data();
    }
}

PrintResult PrintReport(ReportCaller caller, const QString &parameter, QMdiArea *givenArea)
{
    const ReportCallerRow &row = reportCaller(caller);
    const report::ReportLayout *layout = report::findLayout(row.report);
    const DataReport::Command *command = DataReport::commandOfReport(row.report);
    // An unknown layout or command fails without any message.
    if (!layout || !command)
        return PrintResult::Failed;

    // A second press while this report's print waits is refused.
    if (printsUnderWay().contains(row.report))
        return PrintResult::Busy;

    if (!row.question.isEmpty() &&
        MsgBox(row.question, vbYesNo + vbQuestion + vbDefaultButton1) == vbNo)
        return PrintResult::Declined;

    printsUnderWay().insert(row.report);
    // The destructor removes the mark on every return below, failures included.
    struct Release {
        QString report;
        ~Release() { printsUnderWay().remove(report); }
    } release{row.report};
    // Pause and processEvents may let the area be destroyed; QPointer then reads null and nothing
    // is added to it.
    QPointer<QMdiArea> area = givenArea ? givenArea : mainWindowArea();

    setPointer(Pointer::Hourglass);
    // For example, AfterWait gives Pause(1), three rounds, then three more at the rounds step
    // below: six in all.
    if (row.rounds == EventRounds::BeforeWait)
        runPendingEvents(3);
    if (row.wait)
        Pause(1);
    if (row.rounds == EventRounds::AfterWait)
        runPendingEvents(3);

    DataReport &data = DataReport::instance();
    // The old record set must be closed before run, which throws on an open one; the old preview
    // goes too, so a failed run leaves no stale rows on screen.
    if (data.isOpen(command->name)) {
        data.close(command->name);
        unloadReport(row.report);
    }
    // Menu prints drop the hourglass before the command runs; the others keep it until the rows
    // are read.
    if (row.menu)
        setPointer(Pointer::Default);
    if (row.rounds != EventRounds::None)
        runPendingEvents(3);

    try {
        data.run(command->name, parameter);
    } catch (const RuntimeError &e) {
        showFailure(QStringLiteral("The report could not be read from the database. "), e);
        return PrintResult::Failed;
    }
    setPointer(Pointer::Default);

    PrintResult result = PrintResult::Shown;
    try {
        const RecordsetPtr rows = data.recordset(command->name);
        // Only a child window is recorded, under the report's name, replacing any earlier entry.
        if (QMdiSubWindow *sub = showReport(*layout, *rows, area))
            openWindows().insert(row.report, sub);
    } catch (const RuntimeError &e) {
        showFailure(QStringLiteral("The report could not be shown. "), e);
        result = PrintResult::Failed;
    }
    // Cascading happens even after a failed show.
    if (area)
        area->cascadeSubWindows();
    setPointer(Pointer::Default);
    return result;
}

PrintResult PrintListReport(const QString &reportName, QMdiArea *area)
{
    // Only menu rows match, so a profile, invoice or receipt name returns Failed.
    for (const ReportCallerRow &row : reportCallers())
        if (row.menu && row.report == reportName)
            return PrintReport(row.caller, QString(), area);
    return PrintResult::Failed;
}

} // namespace tolvane
