// The daily check list, laid out and written to a PDF by the report engine,
// against a bare QPainter loop that draws the same texts and rules at the
// same positions into a PDF, at several sizes in the same rounds. Goals: the
// engine within 1.2x up to 10,000 units and within 1.3x above; its cost per
// page flat from the smallest size to the largest.
//
//     bench_reports [--sizes N,...] [--rounds N]
//
// Besides the times it shows, per page, the page faults of one run and how
// far one run raises the process's resident peak: a print that frees and
// takes back its heap page by page shows in the faults, one that keeps more
// than its pages shows in the peak.

#include "benchsupport.h"

#include "reports/reportengine.h"
#include "reports/reportlayout.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tolvane;
using namespace tolvane::report;

namespace
{

QPageLayout paper(const ReportLayout &layout)
{
    return PageSetup::reportPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()),
        layout.orientation);
}

/** What the bare loop draws: plain arrays, made before its clock starts. */
struct BareDrawing {
    struct Text {
        QRectF rect;
        int flags;
        int font;
        QString text;
    };
    struct Page {
        std::vector<QLine> lines;
        std::vector<Text> texts;
    };
    std::vector<QFont> fonts;
    std::vector<Page> pages;
};

BareDrawing flatten(const LaidOutReport &laid)
{
    BareDrawing d;
    QList<FontFace> faces;
    for (const LaidOutPage &page : laid.pages) {
        BareDrawing::Page p;
        for (const PlacedItem &item : page.items) {
            if (item.kind == ItemKind::Line) {
                p.lines.emplace_back(item.rect.left(), item.rect.top(),
                                     item.rect.left() + item.rect.width(),
                                     item.rect.top() + item.rect.height());
                continue;
            }
            if (item.text.isEmpty())
                continue;
            qsizetype font = faces.indexOf(page.fontOf(item));
            if (font < 0) {
                faces.append(page.fontOf(item));
                d.fonts.push_back(twipFont(page.fontOf(item)));
                font = faces.size() - 1;
            }
            const int align = item.align == Align::Left     ? Qt::AlignLeft
                              : item.align == Align::Centre ? Qt::AlignHCenter
                                                            : Qt::AlignRight;
            p.texts.push_back({QRectF(item.rect), align | Qt::AlignTop | Qt::TextSingleLine,
                               int(font), item.text});
        }
        d.pages.push_back(std::move(p));
    }
    return d;
}

/** One run's time and the page faults it took. */
struct Run {
    double ms = 0;
    qint64 faults = 0;
};

qint64 minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

template <typename Work> Run timed(const Work &work)
{
    const qint64 faults = minorFaults();
    QElapsedTimer timer;
    timer.start();
    work();
    return {bench::msSince(timer), minorFaults() - faults};
}

void engineRun(const ReportLayout &layout, const Recordset &rows, const ReportContext &context,
               const QString &file)
{
    writePdf(layout, rows, context, file, paper(layout));
}

void bareRun(const ReportLayout &layout, const BareDrawing &drawing, const QString &file)
{
    QPdfWriter writer(file);
    writer.setPageLayout(paper(layout));
    QPainter painter(&writer);
    const double sx = writer.logicalDpiX() / 1440.0;
    const double sy = writer.logicalDpiY() / 1440.0;
    QPen pen(Qt::black);
    pen.setWidth(10);
    bool first = true;
    for (const BareDrawing::Page &page : drawing.pages) {
        if (!first)
            writer.newPage();
        first = false;
        painter.resetTransform();
        painter.scale(sx, sy);
        painter.setPen(pen);
        for (const QLine &line : page.lines)
            painter.drawLine(line);
        int current = -1;
        for (const BareDrawing::Text &t : page.texts) {
            if (t.font != current) {
                painter.setFont(drawing.fonts[size_t(t.font)]);
                current = t.font;
            }
            painter.drawText(t.rect, t.flags, t.text);
        }
    }
    painter.end();
}

/** How far one run raises the resident peak above what the process held before it. */
template <typename Work> qint64 peakGrowth(const Work &work)
{
    bench::trimHeap();
    const qint64 before = bench::residentBytes();
    bench::resetResidentPeak();
    work();
    return bench::residentPeakBytes() - before;
}

/** One size: its rows and the bare loop's drawing, made before any clock starts. */
struct Size {
    int units = 0;
    Recordset rows;
    BareDrawing drawing;
    qsizetype pages = 0;
    qint64 laidOutBytes = 0;
    qint64 enginePeak = 0;
    qint64 barePeak = 0;
    std::vector<Run> engine, bare;
};

double medianMs(const std::vector<Run> &runs)
{
    std::vector<double> v;
    for (const Run &r : runs)
        v.push_back(r.ms);
    return bench::median(v);
}

double medianFaults(const std::vector<Run> &runs)
{
    std::vector<double> v;
    for (const Run &r : runs)
        v.push_back(double(r.faults));
    return bench::median(v);
}

double goalFor(int units)
{
    return units <= 10000 ? 1.2 : 1.3;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption sizesOpt(
        QStringLiteral("sizes"), QStringLiteral("Units of the check list, comma-separated."),
        QStringLiteral("N,..."), QStringLiteral("1000,10000,50000,100000"));
    const QCommandLineOption roundsOpt(QStringLiteral("rounds"),
                                       QStringLiteral("Rounds of each measurement."),
                                       QStringLiteral("N"), QStringLiteral("5"));
    parser.addOptions({sizesOpt, roundsOpt});
    parser.process(app);
    const int rounds = qMax(1, parser.value(roundsOpt).toInt());
    std::vector<Size> sizes;
    for (int units : bench::sizesFrom(parser.value(sizesOpt))) {
        Size s;
        s.units = units;
        sizes.push_back(std::move(s));
    }
    if (sizes.empty()) {
        std::fprintf(stderr, "bench_reports: sizes of at least 1 unit\n");
        return 2;
    }

    const ReportLayout *layout = findLayout(QStringLiteral("rptWalkOut"));
    const ReportContext context = bench::walkOutContext();
    QTemporaryDir dir;
    const QString engineFile = dir.filePath(QStringLiteral("engine.pdf"));
    const QString bareFile = dir.filePath(QStringLiteral("bare.pdf"));
    QPdfWriter probe(bareFile);
    probe.setPageLayout(paper(*layout));
    const PageSetup setup = PageSetup::fromPageLayout(probe.pageLayout());

    for (Size &s : sizes) {
        s.rows = bench::walkOutUnits(s.units);
        const LaidOutReport laid = layOut(*layout, s.rows, setup, context);
        s.pages = laid.pages.size();
        s.laidOutBytes = bench::laidOutBytes(laid);
        s.drawing = flatten(laid);
    }
    // One warm-up of each, which also gives the memory each run takes.
    for (Size &s : sizes) {
        s.enginePeak = peakGrowth([&] { engineRun(*layout, s.rows, context, engineFile); });
        s.barePeak = peakGrowth([&] { bareRun(*layout, s.drawing, bareFile); });
    }
    for (int round = 0; round < rounds; ++round) {
        for (Size &s : sizes) {
            bench::alternate(
                round,
                [&] {
                    s.engine.push_back(
                        timed([&] { engineRun(*layout, s.rows, context, engineFile); }));
                },
                [&] { s.bare.push_back(timed([&] { bareRun(*layout, s.drawing, bareFile); })); });
        }
    }

    std::printf("daily check list to PDF: engine (layout + paint) against a bare QPainter loop, "
                "medians of %d rounds\n",
                rounds);
    std::printf("                 |        median ms        |    ms/page    |  faults/page  "
                "|  peak KB/page  | laid out\n");
    std::printf("   units  pages |   engine     bare ratio | engine   bare | engine   bare "
                "| engine    bare | KB/page\n");
    bool ok = true;
    for (const Size &s : sizes) {
        const double e = medianMs(s.engine);
        const double b = medianMs(s.bare);
        const double pages = double(s.pages);
        const bool met = e / b <= goalFor(s.units);
        ok = ok && met;
        std::printf("%8d %6lld | %8.1f %8.1f %4.2fx | %6.3f %6.3f | %6.1f %6.1f | %6.1f %7.1f "
                    "| %7.1f %s\n",
                    s.units, qlonglong(s.pages), e, b, e / b, e / pages, b / pages,
                    medianFaults(s.engine) / pages, medianFaults(s.bare) / pages,
                    double(s.enginePeak) / 1024 / pages, double(s.barePeak) / 1024 / pages,
                    double(s.laidOutBytes) / 1024 / pages, met ? "ok" : "MISSED");
    }
    std::printf("ratio per round:");
    for (const Size &s : sizes) {
        std::printf("\n%8d:", s.units);
        for (size_t i = 0; i < s.engine.size(); ++i)
            std::printf(" %.2f", s.engine[i].ms / s.bare[i].ms);
    }
    const Size &small = sizes.front();
    const Size &large = sizes.back();
    const double flat = (medianMs(large.engine) / double(large.pages)) /
                        (medianMs(small.engine) / double(small.pages));
    std::printf("\nengine's cost per page at %d units: %.2fx its cost at %d (bare loop %.2fx)\n",
                large.units, flat, small.units,
                (medianMs(large.bare) / double(large.pages)) /
                    (medianMs(small.bare) / double(small.pages)));
    std::printf("goals (ratio <= 1.20x up to 10,000 units, <= 1.30x above): %s\n",
                ok ? "ok" : "MISSED");
    return 0;
}
