#include "reportwindow.h"

#include <QLabel>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvane
{

ReportWindow::ReportWindow(const report::ReportLayout &layout, const Recordset &rows,
                           const report::ReportContext &context, QWidget *parent)
    : QWidget(parent), m_layout(layout), m_rows(rows), m_context(context),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // The printer's current paper, with the reports' orientation and margins.
    m_printer->setPageLayout(
        report::PageSetup::reportPageLayout(m_printer->pageLayout(), layout.orientation));
    m_printer->setDocName(context.title + layout.titleSuffix);

    auto *bar = new QToolBar(this);
    m_preview = new report::ReportPreview(this);
    connect(m_preview, &report::ReportPreview::previewChanged, this,
            &ReportWindow::updatePageLabel);

    bar->addAction(tr("Print..."), this, &ReportWindow::print);
    bar->addAction(tr("Page Setup..."), this, &ReportWindow::pageSetup);
    bar->addSeparator();
    bar->addAction(tr("Zoom In"), m_preview, [this] { m_preview->zoomIn(); });
    bar->addAction(tr("Zoom Out"), m_preview, [this] { m_preview->zoomOut(); });
    bar->addAction(tr("Fit Width"), m_preview, &report::ReportPreview::fitToWidth);
    bar->addAction(tr("Whole Page"), m_preview, &report::ReportPreview::fitInView);
    bar->addSeparator();
    bar->addAction(tr("First"), m_preview, [this] {
        m_preview->setCurrentPage(1);
        updatePageLabel();
    });
    bar->addAction(tr("Previous"), m_preview, [this] {
        m_preview->setCurrentPage(m_preview->currentPage() - 1);
        updatePageLabel();
    });
    bar->addAction(tr("Next"), m_preview, [this] {
        m_preview->setCurrentPage(m_preview->currentPage() + 1);
        updatePageLabel();
    });
    bar->addAction(tr("Last"), m_preview, [this] {
        m_preview->setCurrentPage(m_preview->pageCount());
        updatePageLabel();
    });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setTextFormat(Qt::PlainText);
    bar->addWidget(m_pageLabel);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(m_preview, 1);
}

ReportWindow::~ReportWindow() = default;

const report::LaidOutReport &ReportWindow::laidOut()
{
    const report::PageSetup setup = report::PageSetup::fromPageLayout(m_printer->pageLayout());
    if (!m_pages || !(m_pages->setup == setup)) {
        // The preview lets go of the old pages before they are replaced, and
        // shows the new ones when it showed the old.
        const bool shown = m_preview->report() != nullptr;
        m_preview->setReport(nullptr);
        m_pages.reset();
        m_pages = report::layOut(m_layout, m_rows, setup, m_context);
        if (shown)
            m_preview->setReport(&*m_pages);
    }
    return *m_pages;
}

void ReportWindow::showPages()
{
    try {
        const report::LaidOutReport &pages = laidOut();
        if (!m_preview->report())
            m_preview->setReport(&pages);
    } catch (const RuntimeError &) {
        // The printing protocol lays the pages out before it shows the
        // window and reports a failure there; a window shown without that
        // check shows no pages rather than fail inside an event.
        m_preview->setReport(nullptr);
    }
}

void ReportWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showPages();
}

QList<int> printedPages(const QPrinter &printer, int pageCount)
{
    const QPageRanges ranges = printer.pageRanges();
    const bool range = printer.printRange() == QPrinter::PageRange && !ranges.isEmpty();
    QList<int> run;
    for (int n = 0; n < pageCount; ++n)
        if (!range || ranges.contains(n + 1))
            run.append(n);
    // A printer that makes its copies itself (a print queue) gets one run.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    if (copies == 1)
        return run;
    QList<int> pages;
    pages.reserve(run.size() * copies);
    if (printer.collateCopies()) {
        for (int c = 0; c < copies; ++c)
            pages += run;
    } else {
        for (const int n : run)
            pages.insert(pages.size(), copies, n);
    }
    return pages;
}

void ReportWindow::printNow()
{
    // The print dialog may have chosen other paper: the pages and the
    // preview follow it.
    const report::LaidOutReport &pages = laidOut();
    report::paintReport(*m_printer, pages, printedPages(*m_printer, int(pages.pages.size())));
}

void ReportWindow::preparePrintDialog(QPrintDialog &dialog)
{
    dialog.setWindowTitle(windowTitle());
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    // The preview's pages: the window shows none when its rows could not be laid out.
    const int pages = m_pages ? int(m_pages->pages.size()) : 0;
    dialog.setMinMax(1, std::max(1, pages));
}

void ReportWindow::print()
{
    QPrintDialog dialog(m_printer.get(), this);
    preparePrintDialog(dialog);
    if (dialog.exec() == QDialog::Accepted)
        printNow();
}

void ReportWindow::pageSetup()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        showPages();
}

void ReportWindow::updatePageLabel()
{
    m_pageLabel->setText(
        tr("  Page %1 of %2  ").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

} // namespace tolvane
