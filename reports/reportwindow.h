#pragma once

#include "reportengine.h"
#include "reportlayout.h"
#include "reportpreview.h"

#include "datastore/recordset.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPrintDialog;
class QPrinter;

namespace tolvane
{

/**
 * The pages (indexes from 0) a print onto the printer makes of a report of
 * pageCount pages, in the order they print: the printer's page range, or
 * every page when it has none; repeated for the copies when the printer
 * does not make them itself, the whole run per copy when the copies are
 * collated, else each page as many times.
 */
QList<int> printedPages(const QPrinter &printer, int pageCount);

/**
 * The preview window of one report: the pages of the rows its command held
 * when it was shown, with print (the system's print dialog, which also
 * prints to a PDF file), page set-up, zoom and paging.
 *
 * The window keeps its own copy of the rows, so a later run of the command
 * never changes what an open preview shows. It lays the rows out once and
 * keeps the pages: the preview paints them and a print prints them; only a
 * change of paper or margins (in the page set-up or the print dialog) lays
 * the same rows out again.
 */
class ReportWindow : public QWidget
{
    Q_OBJECT
public:
    ReportWindow(const report::ReportLayout &layout, const Recordset &rows,
                 const report::ReportContext &context, QWidget *parent = nullptr);
    ~ReportWindow() override;

    QString reportName() const { return m_layout.name; }
    const report::ReportContext &context() const { return m_context; }
    const Recordset &rows() const { return m_rows; }
    QPrinter *printer() const { return m_printer.get(); }
    report::ReportPreview *preview() const { return m_preview; }

    /**
     * The pages as they print on the window's printer and paper now: laid
     * out on the first call and kept until the paper changes. Throws
     * RuntimeError when the rows cannot fill the report's design.
     */
    const report::LaidOutReport &laidOut();
    /**
     * Prints the pages onto the window's printer as it is set up now: the
     * page range the print dialog chose (all pages when it chose none) and
     * as many copies as it asked for.
     */
    void printNow();
    /**
     * Sets up the print dialog for this report: a page range bounded by the
     * report's pages, copies, collation, paper and printing to a file.
     */
    void preparePrintDialog(QPrintDialog &dialog);

    /** A size a page can be read in: the child-window area's cascade gives each window its hint. */
    QSize sizeHint() const override { return QSize(880, 640); }

    /** Opens the print dialog and prints when the user confirms. */
    void print();
    /** Opens the page set-up dialog and lays the pages out again on the chosen paper. */
    void pageSetup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showPages();
    void updatePageLabel();

    report::ReportLayout m_layout;
    Recordset m_rows;
    report::ReportContext m_context;
    std::unique_ptr<QPrinter> m_printer;
    std::optional<report::LaidOutReport> m_pages;
    report::ReportPreview *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
};

} // namespace tolvane
