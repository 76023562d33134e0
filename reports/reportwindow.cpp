#include "reportwindow.h"

#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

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
    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportWindow::paintRequested);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportWindow::updatePageLabel);

    bar->addAction(tr("Print..."), this, &ReportWindow::print);
    bar->addAction(tr("Page Setup..."), this, &ReportWindow::pageSetup);
    bar->addSeparator();
    bar->addAction(tr("Zoom In"), m_preview, [this] { m_preview->zoomIn(); });
    bar->addAction(tr("Zoom Out"), m_preview, [this] { m_preview->zoomOut(); });
    bar->addAction(tr("Fit Width"), m_preview, &QPrintPreviewWidget::fitToWidth);
    bar->addAction(tr("Whole Page"), m_preview, &QPrintPreviewWidget::fitInView);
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
    bar->addWidget(m_pageLabel);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(m_preview, 1);
}

ReportWindow::~ReportWindow() = default;

report::LaidOutReport ReportWindow::laidOut() const
{
    return report::layOut(m_layout, m_rows,
                          report::PageSetup::fromPageLayout(m_printer->pageLayout()), m_context);
}

void ReportWindow::paintRequested(QPrinter *printer)
{
    report::paintReport(*printer,
                        report::layOut(m_layout, m_rows,
                                       report::PageSetup::fromPageLayout(printer->pageLayout()),
                                       m_context));
}

void ReportWindow::printNow()
{
    paintRequested(m_printer.get());
}

void ReportWindow::print()
{
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle(windowTitle());
    if (dialog.exec() == QDialog::Accepted)
        printNow();
}

void ReportWindow::pageSetup()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_preview->updatePreview();
}

void ReportWindow::updatePageLabel()
{
    m_pageLabel->setText(
        tr("  Page %1 of %2  ").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

} // namespace tolvane
