/*
 * Shows a laid-out report as a column of page items in a graphics scene measured in points. Each
 * page sits one pageStep below the one before, with PageSpacing above the first. A PageItem paints
 * only when the view repaints it: it maps the report's twips to points and hands the page to the
 * shared PagePainter. Zoom is a view transform of the zoom factor times pixels per point,
 * recomputed by refit on resize and show while a fit mode is active. The current page comes from
 * the scene point at the viewport centre, and m_lastPage keeps previewChanged from repeating for
 * the same page.
 */
#include "reportpreview.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace tolvane::report
{

namespace
{

// Scene units are points; the laid-out pages are in twips.
constexpr qreal TwipsPerPoint = 20.0;
constexpr qreal PageSpacing = 12.0; // between pages and around them, in points
// The shadow is drawn this far right and down, so boundingRect grows by it to keep the shadow
// inside the repainted area.
constexpr qreal ShadowOffset = 3.0;

} // namespace

/** One sheet of paper; it paints its page when the view shows it. */
class ReportPreview::PageItem : public QGraphicsItem
{
public:
    PageItem(ReportPreview *preview, int index, const QSizeF &paper)
        : m_preview(preview), m_index(index), m_paper(paper)
    {
        setCacheMode(NoCache);
    }

    QRectF boundingRect() const override
    {
        return QRectF(QPointF(0, 0), m_paper + QSizeF(ShadowOffset, ShadowOffset));
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QRectF sheet(QPointF(0, 0), m_paper);
        painter->fillRect(sheet.translated(ShadowOffset, ShadowOffset), QColor(0, 0, 0, 90));
        painter->fillRect(sheet, Qt::white);
        const LaidOutReport *report = m_preview->m_report;
        // With no report, or an index past its pages, the item stays a blank white sheet.
        if (!report || m_index >= report->pages.size())
            return;
        painter->save();
        painter->setClipRect(sheet, Qt::IntersectClip);
        // The translate is in points and the scale then turns twips into points, so the page is
        // painted in twips from the top-left margin; a 1440-twip margin lands 72 points in.
        painter->translate(report->setup.left / TwipsPerPoint, report->setup.top / TwipsPerPoint);
        painter->scale(1.0 / TwipsPerPoint, 1.0 / TwipsPerPoint);
        m_preview->m_painter->paint(*painter, report->pages.at(m_index));
        painter->restore();
    }

private:
    ReportPreview *m_preview;
    int m_index;
    QSizeF m_paper;
};

ReportPreview::ReportPreview(QWidget *parent)
    : QGraphicsView(parent), m_scene(new QGraphicsScene(this)),
      m_painter(std::make_unique<PagePainter>())
{
    setScene(m_scene);
    setBackgroundBrush(QColor(128, 128, 128));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    // Scrolling moves the page in view without any call here, so the signal goes out only when
    // currentPage leaves the page last reported.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (currentPage() != m_lastPage) {
            m_lastPage = currentPage();
            emit previewChanged();
        }
    });
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setReport(const LaidOutReport *report)
{
    // Clearing deletes the old page items before m_report changes, so no item can paint from pages
    // that are gone.
    m_scene->clear();
    m_report = report;
    // Fonts are made for the pages shown; a new report starts afresh.
    m_painter = std::make_unique<PagePainter>();
    const QSizeF paper = paperSize();
    const int pages = pageCount();
    for (int i = 0; i < pages; ++i) {
        auto *item = new PageItem(this, i, paper);
        item->setPos(0, PageSpacing + i * pageStep());
        m_scene->addItem(item);
    }
    m_scene->setSceneRect(-PageSpacing, 0, paper.width() + 2 * PageSpacing,
                          PageSpacing + pages * pageStep());
    // The zoom is fitted first so that page 1 is then placed under the new transform.
    refit();
    setCurrentPage(1);
    m_lastPage = currentPage();
    emit previewChanged();
}

QSizeF ReportPreview::paperSize() const
{
    if (!m_report)
        return QSizeF(612, 792);
    return QSizeF(m_report->setup.paperWidth / TwipsPerPoint,
                  m_report->setup.paperHeight / TwipsPerPoint);
}

qreal ReportPreview::pageStep() const
{
    return paperSize().height() + PageSpacing;
}

int ReportPreview::pageCount() const
{
    return m_report ? int(m_report->pages.size()) : 0;
}

int ReportPreview::currentPage() const
{
    const int pages = pageCount();
    if (pages == 0)
        return 0;
    const QPointF centre = mapToScene(viewport()->rect().center());
    // Half a spacing is taken off so each page owns the gap around it. On default paper with the
    // centre at y 1216: (1216 - 6) / 804 = 1.5, floor 1, plus 1 gives page 2.
    const int page = int(std::floor((centre.y() - PageSpacing / 2) / pageStep())) + 1;
    return std::clamp(page, 1, pages);
}

void ReportPreview::setCurrentPage(int page)
{
    const int pages = pageCount();
    if (pages == 0)
        return;
    page = std::clamp(page, 1, pages);
    const QSizeF paper = paperSize();
    const qreal top = PageSpacing + (page - 1) * pageStep();
    // The page's top at the top of the view when the whole page does not fit.
    const qreal visible = viewport()->height() / std::max(transform().m22(), 1e-6);
    const qreal centreY =
        paper.height() <= visible ? top + paper.height() / 2 : top - PageSpacing / 2 + visible / 2;
    centerOn(paper.width() / 2, centreY);
    if (currentPage() != m_lastPage) {
        m_lastPage = currentPage();
        emit previewChanged();
    }
}

void ReportPreview::applyZoom(qreal factor)
{
    // The page is read before the transform changes and restored after, so zooming keeps the same
    // page in view.
    const int page = currentPage();
    m_zoom = std::clamp(factor, 0.02, 20.0);
    // At 96 logical dpi, zoom 1 gives 96 / 72 = 1.33 pixels per point, the paper's printed size.
    const qreal pixelsPerPoint = logicalDpiY() / 72.0;
    setTransform(QTransform::fromScale(m_zoom * pixelsPerPoint, m_zoom * pixelsPerPoint));
    if (page > 0)
        setCurrentPage(page);
}

void ReportPreview::setZoomFactor(qreal factor)
{
    m_mode = ZoomMode::Custom;
    applyZoom(factor);
    emit previewChanged();
}

void ReportPreview::zoomIn(qreal factor)
{
    setZoomFactor(m_zoom * factor);
}

void ReportPreview::zoomOut(qreal factor)
{
    setZoomFactor(m_zoom / factor);
}

void ReportPreview::fitToWidth()
{
    m_mode = ZoomMode::FitToWidth;
    refit();
    emit previewChanged();
}

void ReportPreview::fitInView()
{
    m_mode = ZoomMode::FitInView;
    refit();
    emit previewChanged();
}

void ReportPreview::refit()
{
    if (m_mode == ZoomMode::Custom)
        return;
    // The fit counts the spacing on both sides: an 800-pixel viewport at 96 dpi gives 800 / (636 ×
    // 1.33) ≈ 0.94.
    const QSizeF paper = paperSize() + QSizeF(2 * PageSpacing, 2 * PageSpacing);
    const qreal pixelsPerPoint = logicalDpiY() / 72.0;
    const QSize room = viewport()->size();
    qreal factor = room.width() / (paper.width() * pixelsPerPoint);
    if (m_mode == ZoomMode::FitInView)
        factor = std::min(factor, room.height() / (paper.height() * pixelsPerPoint));
    // A viewport of zero size gives factor 0, which is skipped rather than clamped to the minimum
    // zoom.
    if (factor > 0)
        applyZoom(factor);
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    refit();
}

void ReportPreview::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    // The viewport has its real size only once shown, so the fit is computed again here.
    refit();
}

} // namespace tolvane::report
