// The daily check list's preview window, shown headless, against one bare
// layout of the same rows measured in the same rounds: the time from making
// the window to its first pages on screen, and how much the process grows
// for it against the laid-out pages' own size.
//
//     bench_preview [units] [rounds]
//
// Goals: the preview within 2x the laid-out pages' own size; opening it
// costs about one layout (the pages are laid out once per print).

#include "benchsupport.h"

#include "reports/reportengine.h"
#include "reports/reportlayout.h"
#include "reports/reportwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>

#include <cstdio>
#include <memory>
#include <vector>

using namespace tolvane;
using namespace tolvane::report;

namespace
{

/** Makes the window, shows it and lets it paint its first pages. */
std::unique_ptr<ReportWindow> openPreview(const ReportLayout &layout, const Recordset &rows)
{
    auto window = std::make_unique<ReportWindow>(layout, rows, bench::walkOutContext());
    // What the printing protocol does before the window shows.
    window->laidOut();
    window->resize(900, 680);
    window->show();
    QCoreApplication::processEvents();
    window->repaint();
    return window;
}

double layOutOnce(const ReportLayout &layout, const Recordset &rows, const PageSetup &setup)
{
    QElapsedTimer t;
    t.start();
    const LaidOutReport laid = layOut(layout, rows, setup, bench::walkOutContext());
    bench::keep(laid.pages.size());
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int count = bench::intArgument(argc, argv, 1, 10000);
    const int rounds = bench::intArgument(argc, argv, 2, 5);
    const ReportLayout *layout = findLayout(QStringLiteral("rptWalkOut"));
    const Recordset rows = bench::walkOutUnits(count);

    // Memory first, in a process that has not yet held larger pages, but
    // has shown a window already, as the program has by the time it prints:
    // the font database, the style and the window system are loaded.
    openPreview(*layout, bench::walkOutUnits(20));
    bench::trimHeap();
    const qint64 before = bench::residentBytes();
    bench::resetResidentPeak();
    qint64 laidBytes = 0;
    qlonglong pages = 0;
    {
        auto window = openPreview(*layout, rows);
        const qint64 peak = bench::residentPeakBytes();
        bench::trimHeap();
        const qint64 after = bench::residentBytes();
        const LaidOutReport laid = window->laidOut();
        laidBytes = bench::laidOutBytes(laid);
        pages = laid.pages.size();
        const double growth = double(after - before);
        std::printf("daily check list preview: %d units, %lld pages\n", count, pages);
        std::printf("  laid-out pages' own size: %.1f MB (record set %.1f MB)\n",
                    double(laidBytes) / 1e6, double(bench::recordsetBytes(rows)) / 1e6);
        std::printf("  process growth for the open preview: %.1f MB, %.2fx the pages (goal <= "
                    "2.00x) %s\n",
                    growth / 1e6, growth / double(laidBytes),
                    growth <= 2.0 * double(laidBytes) ? "ok" : "MISSED");
        qsizetype allocated = 0, placed = 0;
        for (const LaidOutPage &page : laid.pages) {
            allocated += page.items.capacity();
            placed += page.items.size();
        }
        std::printf("  item slots allocated per item placed: %.2f\n",
                    double(allocated) / double(placed));
        std::printf("  peak growth while it opened: %.1f MB\n", double(peak - before) / 1e6);
    }

    // Time: opening the preview against one bare layout, alternating.
    const PageSetup setup = PageSetup::fromPageLayout(
        ReportWindow(*layout, rows, bench::walkOutContext()).printer()->pageLayout());
    openPreview(*layout, rows);
    layOutOnce(*layout, rows, setup);
    std::vector<double> open, bare;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        {
            auto window = openPreview(*layout, rows);
            open.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        bare.push_back(layOutOnce(*layout, rows, setup));
    }
    const double o = bench::median(open);
    const double b = bench::median(bare);
    std::printf("  open the preview: median %.1f ms; one layout: median %.1f ms; ratio %.2fx\n", o,
                b, o / b);
    return 0;
}
