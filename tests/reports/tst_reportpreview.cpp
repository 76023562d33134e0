// The preview of laid-out pages: paging, zoom, and the pages painted from
// the laid-out items.

#include "reports/reportengine.h"
#include "reports/reportpreview.h"

#include <QScrollBar>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::report;

namespace
{

/** Three pages of letter paper, each with one black bar of text near its top. */
LaidOutReport threePages()
{
    // Each page gets one 6000 by 600 item in bold 28-point Arial; the face is registered on the
    // page through fontIndex, and the item refers to it by the returned index.
    LaidOutReport r;
    for (int n = 0; n < 3; ++n) {
        LaidOutPage page;
        PlacedItem text;
        text.rect = QRect(0, 0, 6000, 600);
        text.text = QStringLiteral("MMMMMMMMMMMMMMMM");
        text.font = page.fontIndex(FontFace{QStringLiteral("Arial"), 28, true});
        page.items << text;
        r.pages << page;
    }
    return r;
}

/** A preview of the pages on screen, 600 by 500; null when it does not show. */
std::unique_ptr<ReportPreview> shownPreview(const LaidOutReport &pages)
{
    // Sizing before show fixes the window at 600 by 500 before it is first laid out.
    auto preview = std::make_unique<ReportPreview>();
    preview->resize(600, 500);
    // The preview takes a pointer, so the pages must outlive it; each test keeps its LaidOutReport
    // in scope beside the returned window.
    preview->setReport(&pages);
    preview->show();
    // Null when the window is never exposed; each test then fails at QVERIFY(window).
    if (!QTest::qWaitForWindowExposed(preview.get()))
        return nullptr;
    return preview;
}

// Counts pixels with a gray level under 64 on the 0 to 255 scale, so only dark marks such as black
// text are counted.
int darkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 64)
                ++n;
    return n;
}

} // namespace

class tst_ReportPreview : public QObject
{
    Q_OBJECT

private slots:
    void paging_data();
    void paging();
    void fitInViewShowsWholePage();
    void paintsThePagesItems();
    void noPagesShowsNothing();
};

void tst_ReportPreview::paging_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("shown");
    QTest::newRow("first") << 1 << 1;
    QTest::newRow("middle") << 2 << 2;
    QTest::newRow("last") << 3 << 3;
    QTest::newRow("beyond the last goes to the last") << 9 << 3;
    // Requests are clamped to the range 1 to pageCount: 9 shows page 3, and 0 shows page 1.
    QTest::newRow("before the first goes to the first") << 0 << 1;
}

void tst_ReportPreview::paging()
{
    QFETCH(int, asked);
    QFETCH(int, shown);
    const LaidOutReport pages = threePages();
    const auto window = shownPreview(pages);
    QVERIFY(window);
    ReportPreview &preview = *window;
    QCOMPARE(preview.pageCount(), 3);
    QCOMPARE(preview.currentPage(), 1);
    QSignalSpy changed(&preview, &ReportPreview::previewChanged);
    preview.setCurrentPage(asked);
    QCOMPARE(preview.currentPage(), shown);
    // previewChanged is expected only when the page moves off page 1; rows that end on page 1 must
    // emit nothing.
    QCOMPARE(changed.isEmpty(), shown == 1);
}

void tst_ReportPreview::fitInViewShowsWholePage()
{
    const LaidOutReport pages = threePages();
    const auto window = shownPreview(pages);
    QVERIFY(window);
    ReportPreview &preview = *window;
    preview.fitInView();
    QCOMPARE(preview.zoomMode(), ReportPreview::ZoomMode::FitInView);
    const QRectF paper(0, 0, 612, 792); // letter, in points
    const QRect onScreen = preview.mapFromScene(paper.translated(0, 12)).boundingRect();
    QVERIFY2(preview.viewport()->rect().contains(onScreen), "the whole first page is in view");
    // Zooming in leaves the fit and keeps the page in view.
    preview.setCurrentPage(2);
    const qreal fitted = preview.zoomFactor();
    preview.zoomIn();
    QCOMPARE(preview.zoomMode(), ReportPreview::ZoomMode::Custom);
    QVERIFY(preview.zoomFactor() > fitted);
    QCOMPARE(preview.currentPage(), 2);
}

void tst_ReportPreview::paintsThePagesItems()
{
    LaidOutReport pages = threePages();
    const auto window = shownPreview(pages);
    QVERIFY(window);
    ReportPreview &preview = *window;
    // After show, a grab of the viewport paints the first page; more than 100 dark pixels means
    // its text was drawn.
    const int withText = darkPixels(preview.viewport()->grab().toImage());
    QVERIFY(withText > 100);

    // The same pages without their text leave the paper white.
    for (LaidOutPage &page : pages.pages)
        page.items.clear();
    // The same report is set again so the preview takes up the cleared items; with none left, no
    // pixel may be dark.
    preview.setReport(&pages);
    QCOMPARE(darkPixels(preview.viewport()->grab().toImage()), 0);
}

void tst_ReportPreview::noPagesShowsNothing()
{
    ReportPreview preview;
    // A null report gives zero pages and page 0, and neither paging nor zooming may move it.
    preview.setReport(nullptr);
    QCOMPARE(preview.pageCount(), 0);
    QCOMPARE(preview.currentPage(), 0);
    preview.setCurrentPage(2);
    preview.zoomIn();
    QCOMPARE(preview.currentPage(), 0);
}

QTEST_MAIN(tst_ReportPreview)
#include "tst_reportpreview.moc"
