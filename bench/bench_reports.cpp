// The daily check list of 10,000 units, laid out and written to a PDF by the
// report engine, against a bare QPainter loop that draws the same texts and
// rules at the same positions into a PDF. Goal: the engine within 1.2x.
//
//     bench_reports [units] [rounds]

#include "benchsupport.h"

#include "reports/reportengine.h"
#include "reports/reportlayout.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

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
    QList<FontFace> specs;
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
            qsizetype font = specs.indexOf(page.fontOf(item));
            if (font < 0) {
                specs.append(page.fontOf(item));
                d.fonts.push_back(twipFont(page.fontOf(item)));
                font = specs.size() - 1;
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

double engineRun(const ReportLayout &layout, const Recordset &rows, const ReportContext &context,
                 const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    writePdf(layout, rows, context, file, paper(layout));
    return timer.nsecsElapsed() / 1e6;
}

double bareRun(const ReportLayout &layout, const BareDrawing &drawing, const QString &file)
{
    QElapsedTimer timer;
    timer.start();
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
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int count = bench::intArgument(argc, argv, 1, 10000);
    const int rounds = bench::intArgument(argc, argv, 2, 5);
    const ReportLayout *layout = findLayout(QStringLiteral("rptWalkOut"));
    const Recordset rows = bench::walkOutUnits(count);
    const ReportContext context = bench::walkOutContext();
    QTemporaryDir dir;
    const QString engineFile = dir.filePath(QStringLiteral("engine.pdf"));
    const QString bareFile = dir.filePath(QStringLiteral("bare.pdf"));

    QPdfWriter probe(bareFile);
    probe.setPageLayout(paper(*layout));
    const LaidOutReport laid =
        layOut(*layout, rows, PageSetup::fromPageLayout(probe.pageLayout()), context);
    const BareDrawing drawing = flatten(laid);

    // One warm-up of each, then alternating rounds.
    engineRun(*layout, rows, context, engineFile);
    bareRun(*layout, drawing, bareFile);
    std::vector<double> engine, bare;
    for (int i = 0; i < rounds; ++i) {
        engine.push_back(engineRun(*layout, rows, context, engineFile));
        bare.push_back(bareRun(*layout, drawing, bareFile));
    }
    const double e = bench::median(engine);
    const double b = bench::median(bare);
    std::printf("daily check list: %d units, %lld pages, %d rounds\n", count,
                qlonglong(laid.pages.size()), rounds);
    std::printf("  engine (layout + PDF): median %.1f ms\n", e);
    std::printf("  bare QPainter loop:    median %.1f ms\n", b);
    std::printf("  ratio %.2fx (goal <= 1.20x) %s\n", e / b, e / b <= 1.2 ? "ok" : "MISSED");
    std::printf("  PDF sizes: engine %lld bytes, bare %lld bytes\n",
                qlonglong(QFileInfo(engineFile).size()), qlonglong(QFileInfo(bareFile).size()));
    return 0;
}
