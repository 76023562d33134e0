// The printing protocol every caller follows, and the preview windows it
// opens in the main window's child-window area.

#include "reportfixture.h"
#include "support/testinstallation.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "platform/programfolder.h"
#include "reports/DataReport.h"
#include "reports/printreport.h"
#include "reports/reportwindow.h"
#include "shell/menudispatch.h"

#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::testing;

// Lets ReportCaller serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(tolvane::ReportCaller)

namespace
{

/** A clock for Pause that moves 50 ms on every reading, so waits end at once. */
void useQuickClock(int *readings = nullptr)
{
    // The start time is fixed, and the shared_ptr lets every copy of the lambda advance the same
    // value. Each reading adds 50 ms before returning, so any wait is over after a few readings.
    auto now =
        std::make_shared<qint64>(QDateTime(QDate(2026, 3, 7), QTime(9, 0)).toMSecsSinceEpoch());
    setPauseClock([now, readings] {
        // readings counts the calls, so a test can tell whether a print waited at all.
        if (readings)
            ++*readings;
        return *now += 50;
    });
}

/** The pages of a PDF file as its page objects count them. */
int pdfPageCount(const QString &path)
{
    // Returns -1 for an unreadable file, which never equals an expected page count.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // After /Page and optional whitespace, the next character must be a newline, a slash or >.
    // That rules out /Type /Pages, the page tree node, so only real pages are counted.
    static const QRegularExpression page(QStringLiteral("/Type /Page\\s*[\\n/>]"));
    // Latin-1 maps each byte to one character, so the binary file can be searched as text.
    return int(QString::fromLatin1(file.readAll()).count(page));
}

/**
 * Which page of the daily check list of the facility each printed page is,
 * told by the units it lists (A1 opens page 1, A18 page 2, A35 page 3);
 * empty when pdftotext is not installed.
 */
QStringList checkListPages(const QString &path)
{
    // An empty result tells the caller to skip the text check.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {};
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // If pdftotext hangs for 30 s, the function returns a one-item list. That list fails the
    // comparison instead of causing a skip.
    if (!process.waitForFinished(30000))
        return {QStringLiteral("pdftotext did not finish")};
    // pdftotext ends each page with a form feed, which leaves an empty last piece to drop.
    QStringList texts = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!texts.isEmpty() && texts.last().trimmed().isEmpty())
        texts.removeLast();
    QStringList pages;
    for (const QString &text : texts) {
        QStringList found;
        // The \b boundaries keep A1 from matching inside A18 or A35. A page that lists none of the
        // three gives an empty string, and one that lists several joins them with +.
        for (const char *first : {"A1", "A18", "A35"})
            if (text.contains(
                    QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(first)))))
                found.append(QLatin1String(first));
        pages.append(found.join(QLatin1Char('+')));
    }
    return pages;
}

// Counts children whose title matches exactly, used to check that printing the same report again
// leaves one preview.
int previewsOf(QMdiArea &area, const QString &title)
{
    int n = 0;
    for (QMdiSubWindow *sub : area.subWindowList())
        if (sub->windowTitle() == title)
            ++n;
    return n;
}

} // namespace

// Every test shares one filled installation. init gives each test a fresh MDI area, a released
// DataReport, scripted message boxes and the quick clock.
class tst_PrintReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void callers_data();
    void callers();
    void declinedQuestionChangesNothing();
    void sameReportAgainReplacesPreview();
    void differentReportsStayOpen();
    void failedRunShowsNoPreview();
    void missingIconStillShows();
    void secondPrintWhileWaitingIsRefused();
    void previewClosedDuringWaitIsLeftAlone();
    void previewPrintsToPdf();
    void printsWhatTheDialogAsks_data();
    void printsWhatTheDialogAsks();
    void printDialogBoundedByThePages();
    void pagesLaidOutOncePerPrint();
    void menuItemOpensInMainWindow();

private:
    std::unique_ptr<TestInstallation> m_installation;
    std::unique_ptr<Database> m_db;
    // Recreated for each test, so one test's previews never count in the next.
    std::unique_ptr<QMdiArea> m_area;
};

void tst_PrintReport::initTestCase()
{
    // There is one installation for all tests, so a test that changes the data must undo the
    // change.
    m_installation = std::make_unique<TestInstallation>();
    QVERIFY(m_installation->isValid());
    m_db = Database::open(m_installation->databasePath(), m_installation->password());
    fillFacility(*m_db);
    // callers expects this name as the context title of each preview.
    gBusinessName = QStringLiteral("Harbour Point Self Storage");
}

void tst_PrintReport::init()
{
    // Released first, so that no recordset left open by the previous test makes the next run
    // throw.
    DataReport::release();
    // From here on, message boxes take their answers from MsgBoxScript::queue and are recorded for
    // takeRecords.
    MsgBoxScript::install();
    useQuickClock();
    // The pointer starts at Default, so tests can check what a print leaves it at.
    setPointer(Pointer::Default);
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1200, 900);
    m_area->show();
}

void tst_PrintReport::cleanup()
{
    // The area and its previews go before the clock and the message script are removed.
    m_area.reset();
    setPauseClock({});
    MsgBoxScript::uninstall();
    DataReport::release();
}

void tst_PrintReport::callers_data()
{
    // question is the exact prompt expected, trailing space included, or empty when no box should
    // appear. waits says whether the print must read the pause clock.
    QTest::addColumn<ReportCaller>("caller");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("waits");

    using C = ReportCaller;
    const QString profile =
        QStringLiteral("Do you want to print this customer's profile record now? ");
    const QString invoice = QStringLiteral("Do you want to print this invoice now? ");
    // Menu reports take no parameter, ask nothing and do not wait.
    QTest::newRow("vacant units") << C::MenuVacantUnits << ""
                                  << ""
                                  << "Tolvane - Vacant Units Report" << false;
    QTest::newRow("occupied units") << C::MenuOccupiedUnits << ""
                                    << ""
                                    << "Tolvane - Occupied Units Report" << false;
    QTest::newRow("locked units") << C::MenuLockedUnits << ""
                                  << ""
                                  << "Tolvane - Locked Units Report" << false;
    QTest::newRow("out of service") << C::MenuOutOfService << ""
                                    << ""
                                    << "Tolvane - Units Out Of Service Report" << false;
    QTest::newRow("daily check list") << C::MenuDailyCheckList << ""
                                      << ""
                                      << "Tolvane - Daily Check List" << false;
    QTest::newRow("commercial list") << C::MenuCommercialList << ""
                                     << ""
                                     << "Tolvane - Commercial Accounts List" << false;
    QTest::newRow("private list") << C::MenuPrivateList << ""
                                  << ""
                                  << "Tolvane - Private Accounts List" << false;
    QTest::newRow("private balance due") << C::MenuPrivateBalanceDue << ""
                                         << ""
                                         << "Tolvane - Private Accounts With Balance Due" << false;
    QTest::newRow("commercial balance due")
        << C::MenuCommercialBalanceDue << ""
        << ""
        << "Tolvane - Commercial Accounts With Balance Due" << false;
    // Profiles and statements ask first and then wait, and the parameter picks the account or
    // document.
    QTest::newRow("new private account") << C::NewAccountPrivateProfile << "P-1" << profile
                                         << "Tolvane - Private Account Profile" << true;
    QTest::newRow("new commercial account") << C::NewAccountCommercialProfile << "C-1" << profile
                                            << "Tolvane - Commercial Account Profile" << true;
    QTest::newRow("private update") << C::UpdatePrivateProfile << "P-2" << profile
                                    << "Tolvane - Private Account Profile" << true;
    // This prompt differs from the other profile prompts only by the missing word record.
    QTest::newRow("commercial update lacks \"record\"")
        << C::UpdateCommercialProfile << "C-2"
        << "Do you want to print this customer's profile now? "
        << "Tolvane - Commercial Account Profile" << true;
    QTest::newRow("private statement")
        << C::PrivateStatement << "P-01" << invoice << "Tolvane - Private Statement" << true;
    QTest::newRow("commercial statement")
        << C::CommercialStatement << "C-02" << invoice << "Tolvane - Commercial Statement" << true;
    // Receipts wait but ask no question.
    QTest::newRow("private receipt") << C::PrivateReceipt << "P-01"
                                     << ""
                                     << "Tolvane - Private Receipt" << true;
    QTest::newRow("commercial receipt") << C::CommercialReceipt << "C-02"
                                        << ""
                                        << "Tolvane - Commercial Receipt" << true;
}

void tst_PrintReport::callers()
{
    QFETCH(ReportCaller, caller);
    QFETCH(QString, parameter);
    QFETCH(QString, question);
    QFETCH(QString, title);
    QFETCH(bool, waits);

    int readings = 0;
    useQuickClock(&readings);
    // One yes is queued for the callers that ask. Callers that do not ask leave it unused, and
    // init reinstalls the script for the next row.
    MsgBoxScript::queue({vbYes});
    QCOMPARE(PrintReport(caller, parameter, m_area.get()), PrintResult::Shown);

    // takeRecords returns the boxes shown during the print, so its size is the number of questions
    // asked.
    const auto boxes = MsgBoxScript::takeRecords();
    if (question.isEmpty()) {
        QVERIFY(boxes.isEmpty());
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().prompt, question);
        QCOMPARE(boxes.first().icon(), int(vbQuestion));
        QCOMPARE(boxes.first().buttons(), int(vbYesNo));
        QCOMPARE(boxes.first().defaultButton(), int(vbDefaultButton1));
        QCOMPARE(boxes.first().title, QStringLiteral("Tolvane"));
    }
    // Any clock reading at all means the print paused.
    QCOMPARE(readings > 0, waits);
    QCOMPARE(m_area->subWindowList().size(), 1);
    QCOMPARE(m_area->subWindowList().first()->windowTitle(), title);
    QCOMPARE(currentPointer(), Pointer::Default);
    // The preview prints the rows of the parameter's document or account.
    const ReportWindow *window =
        qobject_cast<ReportWindow *>(m_area->subWindowList().first()->widget());
    QVERIFY(window);
    // A preview with rows shows that the parameter's data was found.
    QVERIFY(window->rows().recordCount() > 0);
    QCOMPARE(window->context().title, QStringLiteral("Harbour Point Self Storage"));
}

void tst_PrintReport::declinedQuestionChangesNothing()
{
    int readings = 0;
    useQuickClock(&readings);
    MsgBoxScript::queue({vbNo});
    setPointer(Pointer::Arrow);
    QCOMPARE(PrintReport(ReportCaller::PrivateStatement, QStringLiteral("P-01"), m_area.get()),
             PrintResult::Declined);
    // With no clock reading and the Arrow pointer unchanged, nothing ran after the no, and the
    // statement's recordset was never opened.
    QCOMPARE(readings, 0);
    QCOMPARE(currentPointer(), Pointer::Arrow);
    QVERIFY(m_area->subWindowList().isEmpty());
    QVERIFY(!DataReport::instance().isOpen(QStringLiteral("cmdPrvInvoice")));
}

void tst_PrintReport::sameReportAgainReplacesPreview()
{
    QCOMPARE(PrintReport(ReportCaller::MenuVacantUnits, QString(), m_area.get()),
             PrintResult::Shown);
    // The QPointer turns null once the sub-window is deleted, which shows the window was replaced
    // rather than kept.
    QPointer<QMdiSubWindow> first = m_area->subWindowList().first();
    const int before = qobject_cast<ReportWindow *>(first->widget())->rows().recordCount();

    // U46 takes the same default arguments as the vacant units, so the new run must list one more
    // row.
    addUnit(*m_db, QStringLiteral("U46"), QStringLiteral("A46"), QStringLiteral("5X5"), 3500);
    QCOMPARE(PrintReport(ReportCaller::MenuVacantUnits, QString(), m_area.get()),
             PrintResult::Shown);
    QVERIFY(first.isNull());
    QCOMPARE(previewsOf(*m_area, QStringLiteral("Tolvane - Vacant Units Report")), 1);
    QCOMPARE(openReportWindow(QStringLiteral("rptVacantUnits"))->rows().recordCount(), before + 1);
    // Removed again because all tests share the database.
    m_db->execute(QStringLiteral("DELETE FROM tblUnit WHERE UnitID = 'U46'"));
}

void tst_PrintReport::differentReportsStayOpen()
{
    // Reports with different names each keep their own preview.
    QCOMPARE(PrintListReport(QStringLiteral("rptLocked"), m_area.get()), PrintResult::Shown);
    QCOMPARE(PrintListReport(QStringLiteral("rptWalkOut"), m_area.get()), PrintResult::Shown);
    QCOMPARE(m_area->subWindowList().size(), 2);
}

void tst_PrintReport::failedRunShowsNoPreview()
{
    QCOMPARE(PrintReport(ReportCaller::MenuOutOfService, QString(), m_area.get()),
             PrintResult::Shown);
    QPointer<QMdiSubWindow> earlier = m_area->subWindowList().first();

    // The table goes while the report connection is open: the next run fails.
    m_db->execute(QStringLiteral("ALTER TABLE tblUnit RENAME TO tblUnitAway"));
    const PrintResult result = PrintReport(ReportCaller::MenuOutOfService, QString(), m_area.get());
    // Renamed back before any QCOMPARE, which returns on failure, so later tests still find
    // tblUnit.
    m_db->execute(QStringLiteral("ALTER TABLE tblUnitAway RENAME TO tblUnit"));

    QCOMPARE(result, PrintResult::Failed);
    QVERIFY(earlier.isNull()); // no window shows the earlier rows
    QVERIFY(m_area->subWindowList().isEmpty());
    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    // The failure is reported in one critical message whose prompt names the missing table.
    QCOMPARE(boxes.first().icon(), int(vbCritical));
    QVERIFY2(boxes.first().prompt.contains(QStringLiteral("tblUnit")),
             qPrintable(boxes.first().prompt));
    QCOMPARE(currentPointer(), Pointer::Default);
}

void tst_PrintReport::missingIconStillShows()
{
    // The precondition is that the icon file is absent; the preview must still get a non-null
    // icon.
    QVERIFY(!QFile::exists(programPath(QStringLiteral("images/corvel.ico"))));
    QCOMPARE(PrintReport(ReportCaller::MenuPrivateList, QString(), m_area.get()),
             PrintResult::Shown);
    QCOMPARE(m_area->subWindowList().size(), 1);
    QVERIFY(!m_area->subWindowList().first()->windowIcon().isNull());
}

void tst_PrintReport::secondPrintWhileWaitingIsRefused()
{
    // Two yeses are queued, yet the refused second print must use neither.
    MsgBoxScript::queue({vbYes, vbYes});
    // Starts as Shown, so reading Busy later proves the timer's call set it.
    PrintResult second = PrintResult::Shown;
    int secondRuns = 0;
    // A zero timer fires once the event loop runs, which here is during the first print's wait.
    // The second call therefore finds a print in progress.
    QTimer::singleShot(0, this, [&] {
        ++secondRuns;
        second = PrintReport(ReportCaller::PrivateStatement, QStringLiteral("P-01"), m_area.get());
    });
    QCOMPARE(PrintReport(ReportCaller::PrivateStatement, QStringLiteral("P-01"), m_area.get()),
             PrintResult::Shown);
    QCOMPARE(secondRuns, 1);
    QCOMPARE(second, PrintResult::Busy);
    QCOMPARE(MsgBoxScript::takeRecords().size(), 1); // the refused print asked nothing
    QCOMPARE(m_area->subWindowList().size(), 1);
}

void tst_PrintReport::previewClosedDuringWaitIsLeftAlone()
{
    // One yes is queued for each print.
    MsgBoxScript::queue({vbYes, vbYes});
    QCOMPARE(PrintReport(ReportCaller::CommercialStatement, QStringLiteral("C-02"), m_area.get()),
             PrintResult::Shown);
    QPointer<QMdiSubWindow> earlier = m_area->subWindowList().first();
    // Fires during the second print's wait and closes the preview that this print would replace.
    QTimer::singleShot(0, this, [&] {
        if (earlier)
            earlier->close();
    });
    // The second print still shows its preview, leaving one window with the earlier one gone.
    QCOMPARE(PrintReport(ReportCaller::CommercialStatement, QStringLiteral("C-02"), m_area.get()),
             PrintResult::Shown);
    QVERIFY(earlier.isNull());
    QCOMPARE(m_area->subWindowList().size(), 1);
}

void tst_PrintReport::previewPrintsToPdf()
{
    QCOMPARE(PrintReport(ReportCaller::MenuDailyCheckList, QString(), m_area.get()),
             PrintResult::Shown);
    ReportWindow *window = openReportWindow(QStringLiteral("rptWalkOut"));
    QVERIFY(window);
    // The check list prints in landscape.
    QCOMPARE(window->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    // Twips divide by 20 to give points: 400 is 20, 1000 is 50, 500 is 25. QMarginsF takes left,
    // top, right, bottom.
    const QMarginsF margins = window->printer()->pageLayout().margins(QPageLayout::Point);
    QCOMPARE(margins, QMarginsF(20, 50, 25, 25)); // 400, 1000, 500, 500 twips
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("check.pdf"));
    // A .pdf output file name makes QPrinter write a PDF.
    window->printer()->setOutputFileName(pdf);
    window->printNow();
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    // The check list's rows fill three pages.
    QCOMPARE(window->laidOut().pages.size(), 3);
}

void tst_PrintReport::printsWhatTheDialogAsks_data()
{
    // range false with from and to 0 means all pages. copies and collate are what the dialog would
    // set.
    QTest::addColumn<bool>("range");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QStringList>("pages");

    const QString p1 = QStringLiteral("A1"), p2 = QStringLiteral("A18"), p3 = QStringLiteral("A35");
    QTest::newRow("all pages") << false << 0 << 0 << 1 << true << QStringList{p1, p2, p3};
    QTest::newRow("pages 2 to 2") << true << 2 << 2 << 1 << true << QStringList{p2};
    QTest::newRow("pages 2 to 3") << true << 2 << 3 << 1 << true << QStringList{p2, p3};
    // Collated copies repeat the whole range: 2, 3, 2, 3.
    QTest::newRow("two copies of pages 2 to 3, collated")
        << true << 2 << 3 << 2 << true << QStringList{p2, p3, p2, p3};
    // Uncollated copies repeat each page before moving on: 1, 1, 2, 2.
    QTest::newRow("two copies of pages 1 to 2, not collated")
        << true << 1 << 2 << 2 << false << QStringList{p1, p1, p2, p2};
    QTest::newRow("three copies of every page")
        << false << 0 << 0 << 3 << true << QStringList{p1, p2, p3, p1, p2, p3, p1, p2, p3};
}

void tst_PrintReport::printsWhatTheDialogAsks()
{
    QFETCH(bool, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QStringList, pages);

    QCOMPARE(PrintReport(ReportCaller::MenuDailyCheckList, QString(), m_area.get()),
             PrintResult::Shown);
    ReportWindow *window = openReportWindow(QStringLiteral("rptWalkOut"));
    QVERIFY(window);
    // Three pages are the precondition for the ranges in the data rows.
    QCOMPARE(window->laidOut().pages.size(), 3);
    // What the print dialog sets on the printer when the user prints to a file.
    QPrinter *printer = window->printer();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("check.pdf"));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    // These mirror the choices made in the dialog, and printNow prints with them.
    printer->setPrintRange(range ? QPrinter::PageRange : QPrinter::AllPages);
    printer->setFromTo(from, to);
    printer->setCopyCount(copies);
    printer->setCollateCopies(collate);
    window->printNow();

    // The page count is always checked; the text check below needs pdftotext.
    QCOMPARE(pdfPageCount(pdf), pages.size());
    const QStringList printed = checkListPages(pdf);
    // Empty only when pdftotext is missing, since otherwise the list has one entry per printed
    // page.
    if (printed.isEmpty())
        QSKIP("pdftotext is not installed: the pages were counted, not read");
    QCOMPARE(printed, pages);
}

void tst_PrintReport::printDialogBoundedByThePages()
{
    QCOMPARE(PrintReport(ReportCaller::MenuDailyCheckList, QString(), m_area.get()),
             PrintResult::Shown);
    ReportWindow *window = openReportWindow(QStringLiteral("rptWalkOut"));
    QVERIFY(window);
    QPrintDialog dialog(window->printer(), window);
    window->preparePrintDialog(dialog);
    // The pages run from 1 to 3, the three laid-out pages.
    QCOMPARE(dialog.minPage(), 1);
    QCOMPARE(dialog.maxPage(), 3);
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintCollateCopies));
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintToFile));
    // Printing a selection is off, while page range, collation and printing to file are on.
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintSelection));
    QCOMPARE(dialog.windowTitle(), window->windowTitle());
}

void tst_PrintReport::pagesLaidOutOncePerPrint()
{
    // The check before the window shows, the preview and the print use the
    // same pages; only other paper lays the rows out again. A copy of the
    // first page's items held here shares their data while they are kept.
    QCOMPARE(PrintReport(ReportCaller::MenuDailyCheckList, QString(), m_area.get()),
             PrintResult::Shown);
    ReportWindow *window = openReportWindow(QStringLiteral("rptWalkOut"));
    QVERIFY(window);
    // A copy of the items. While it shares data with the layout, the layout has not been made
    // again.
    const QList<report::PlacedItem> checked = window->laidOut().pages.first().items;
    // The preview draws from the window's own laid-out report.
    QCOMPARE(window->preview()->report(), &window->laidOut());
    QCOMPARE(window->preview()->pageCount(), 3);
    window->preview()->viewport()->grab(); // paints the pages in view
    QTemporaryDir dir;
    window->printer()->setOutputFileName(dir.filePath(QStringLiteral("check.pdf")));
    window->printNow();
    // The items are still shared after painting and printing, so neither laid the pages out again.
    QVERIFY(window->laidOut().pages.first().items.isSharedWith(checked));

    // A new paper size makes the rows be laid out again.
    window->printer()->setPageSize(QPageSize(QPageSize::Legal));
    const report::LaidOutReport &legal = window->laidOut();
    QVERIFY(!legal.pages.first().items.isSharedWith(checked));
    // Legal paper is 8.5 by 14 inches. At 1440 twips per inch, landscape makes the 14-inch side
    // the width: 14 × 1440 = 20160.
    QCOMPARE(legal.setup.paperWidth, 14 * 1440); // landscape
    // The preview follows the new layout and its page count.
    QCOMPARE(window->preview()->report(), &legal);
    QCOMPARE(window->preview()->pageCount(), int(legal.pages.size()));
}

void tst_PrintReport::menuItemOpensInMainWindow()
{
    // The menu handlers name only the report; the preview opens in the
    // child-window area of the main window.
    QMainWindow main;
    // Owned by the main window once it is set as the central widget.
    auto *area = new QMdiArea;
    main.setCentralWidget(area);
    main.show();
    // Takes only the report name, with no area argument as PrintListReport has. The check below
    // finds the preview in the area set on main.
    runListReport(QStringLiteral("rptCoPastDue"));
    QCOMPARE(area->subWindowList().size(), 1);
    QCOMPARE(area->subWindowList().first()->windowTitle(),
             QStringLiteral("Tolvane - Commercial Accounts With Balance Due"));
}

QTEST_MAIN(tst_PrintReport)
#include "tst_printreport.moc"
