#pragma once

#include "reportengine.h"
#include "reportlayout.h"

#include "datastore/recordset.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace tolvane
{

/**
 * The preview window of one report: the pages of the rows its command held
 * when it was shown, with print (the system's print dialog, which also
 * prints to a PDF file), page set-up, zoom and paging.
 *
 * The window keeps its own copy of the rows, so a later run of the command
 * never changes what an open preview shows; a change of paper or margins in
 * the page set-up lays the same rows out again.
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
    QPrintPreviewWidget *preview() const { return m_preview; }

    /** The pages as they print on the window's printer and paper now. */
    report::LaidOutReport laidOut() const;
    /** Prints the pages onto the window's printer as it is set up now. */
    void printNow();

    /** Opens the print dialog and prints when the user confirms. */
    void print();
    /** Opens the page set-up dialog and lays the pages out again on the chosen paper. */
    void pageSetup();

private:
    void paintRequested(QPrinter *printer);
    void updatePageLabel();

    report::ReportLayout m_layout;
    Recordset m_rows;
    report::ReportContext m_context;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
};

} // namespace tolvane
