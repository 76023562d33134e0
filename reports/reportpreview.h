#pragma once

#include "reportengine.h"

#include <QGraphicsView>

#include <memory>

namespace tolvane::report
{

/**
 * The pages of a laid-out report on screen, one below the other on a grey
 * ground, with zoom and paging.
 *
 * The preview paints straight from the laid-out pages, and only the pages
 * in view: a report of thousands of pages costs no more memory than its
 * pages already take, and it shows as soon as it is laid out. The preview
 * does not own the pages; they must stay as they are until the next
 * setReport() or until the preview is gone.
 */
class ReportPreview : public QGraphicsView
{
    Q_OBJECT
public:
    enum class ZoomMode { Custom, FitToWidth, FitInView };

    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    /** Shows these pages (null: none), at the first page. */
    void setReport(const LaidOutReport *report);
    const LaidOutReport *report() const { return m_report; }

    int pageCount() const;
    /** The page in the middle of the view, from 1; 0 when there are no pages. */
    int currentPage() const;
    /** Brings a page (from 1) into view; a number out of range goes to the nearest page. */
    void setCurrentPage(int page);

    ZoomMode zoomMode() const { return m_mode; }
    /** 1 shows the paper at its real size. */
    qreal zoomFactor() const { return m_zoom; }
    void setZoomFactor(qreal factor);
    void zoomIn(qreal factor = 1.1);
    void zoomOut(qreal factor = 1.1);
    /** Makes a page as wide as the view, and keeps it so when the view is resized. */
    void fitToWidth();
    /** Makes a whole page fit the view, and keeps it so when the view is resized. */
    void fitInView();

signals:
    /** The pages, the zoom or the page in view changed. */
    void previewChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    class PageItem;

    QSizeF paperSize() const;
    qreal pageStep() const;
    void applyZoom(qreal factor);
    void refit();

    const LaidOutReport *m_report = nullptr;
    QGraphicsScene *m_scene = nullptr;
    std::unique_ptr<PagePainter> m_painter;
    ZoomMode m_mode = ZoomMode::FitToWidth;
    qreal m_zoom = 1.0;
    int m_lastPage = 0;
};

} // namespace tolvane::report
