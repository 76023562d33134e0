// The banded report engine on hand-made rows: paging, cutting, placeholders,
// formats and the painting of laid-out pages.

#include "reports/reportengine.h"
#include "reports/reportlayout.h"

#include "datastore/money.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::report;

namespace
{

/** A report of one detail band with a text and a rule at its top and bottom. */
ReportLayout rowsReport(int detailHeight, bool keep, int headerHeight = 1000,
                        int footerHeight = 400)
{
    // Five bands in the order the engine is given them. The report header is empty and has no
    // height. The page header holds one title label. The detail band holds a field and three
    // rules. The page footer holds the page number, and the report footer holds the count. Later
    // tests reach into `bands` by index, so band 1 is the page header.
    ReportLayout r;
    r.name = QStringLiteral("rptTest");
    Item title;
    // `%i` becomes the context's business name, `%p` the page number and `%P` the page count. On
    // page two of a two-page report the placeholders test expects that name followed by "page 2 of
    // 2".
    title.text = QStringLiteral("%i page %p of %P");
    title.width = 6000;
    title.height = 300;
    Item pageNo;
    pageNo.text = QStringLiteral("%p");
    // The box is only 285 twips wide. The three-digit page-number test relies on the engine
    // widening it around its centre at 7000 + 142.
    pageNo.left = 7000;
    pageNo.width = 285;
    pageNo.height = 285;
    pageNo.align = Align::Centre;
    Item value;
    // A field prints the row's value of the column named by `text`. If the recordset has no such
    // column, `layOut` throws, as `missingColumnIsAnError` checks.
    value.kind = ItemKind::Field;
    value.text = QStringLiteral("Name");
    // The text spans 100..385 within the row. That is why a row broken after 440 twips still shows
    // its text on the first page.
    value.top = 100;
    value.width = 3000;
    value.height = 285;
    Item top;
    top.kind = ItemKind::Line;
    top.width = 5000;
    Item bottom = top;
    // The bottom rule sits 10 twips above the row's end. For a 500-twip row that is 490, which
    // falls past a 440-twip break and so moves to the next page.
    bottom.top = detailHeight - 10;
    Item side;
    side.kind = ItemKind::Line;
    // The side rule's height is the only size set here. The breaking-row test tells it apart from
    // the two horizontal rules, which have no height set, by its nonzero height.
    side.height = detailHeight;
    Item total;
    // A Count item's text becomes the number of detail rows printed. The paging and
    // closed-recordset tests check it equals the row count, including "0".
    total.kind = ItemKind::Count;
    total.width = 720;
    total.height = 285;
    // Each Band is built as kind, height, keep flag and items. Only the detail band takes the
    // caller's `keep`, which decides whether a row may be split across a page end.
    r.bands = {Band{BandKind::ReportHeader, 0, false, {}},
               Band{BandKind::PageHeader, headerHeight, false, {title}},
               Band{BandKind::Detail, detailHeight, keep, {value, top, bottom, side}},
               Band{BandKind::PageFooter, footerHeight, false, {pageNo}},
               Band{BandKind::ReportFooter, 300, false, {total}}};
    return r;
}

// One "Name" column holding "Row 1" to "Row count". A count of 0 gives a recordset with the column
// but no rows.
Recordset names(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("Row %1").arg(i)});
    return Recordset({QStringLiteral("Name")}, rows);
}

// Only the paper size changes; every other PageSetup field keeps its default. With a height of
// 6500 the bandTallerThanPageIsCut test expects a body of 5000.
PageSetup paper(int width, int height)
{
    PageSetup s;
    s.paperWidth = width;
    s.paperHeight = height;
    return s;
}

// The four values are the business name for `%i`, the date `%d` and `%D` print, the locale used to
// format them, and a web address.
ReportContext context()
{
    return {QStringLiteral("Harbour Self Storage"), QDate(2026, 3, 7),
            QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("www.example.com")};
}

// Returns pointers into `page.items` in their printed order. They stay valid only while that page
// is alive and unchanged. An empty list means the page has no item of that band and kind.
QList<const PlacedItem *> itemsOf(const LaidOutPage &page, BandKind band, ItemKind kind)
{
    QList<const PlacedItem *> out;
    for (const PlacedItem &p : page.items)
        if (p.band == band && p.kind == kind)
            out << &p;
    return out;
}

} // namespace

// Q_OBJECT in a .cpp file needs the generated .moc included at its end, which the last line does.
class tst_ReportEngine : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls each `*_data` slot first to build the rows, then runs the slot of the same name
    // once per row.
    void paging_data();
    void paging();
    void bandTallerThanPageIsCut();
    void breakingRowSplitsItsRules();
    void placeholders();
    void threeDigitPageNumbersShowWhole();
    void formats_data();
    void formats();
    void missingColumnIsAnError();
    void closedRowsPrintNoDetail();
    void paintedPageShowsText();
    void widerValuesFit_data();
    void widerValuesFit();
    void nextValueMoves_data();
    void nextValueMoves();
};

void tst_ReportEngine::paging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("detailHeight");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rowsOnFirstPage");

    // Letter portrait body: 15840 - 1500 = 14340; less header 1000 and footer
    // 400 leaves 12940 for rows.
    QTest::newRow("no rows still prints a page") << 0 << 500 << true << 1 << 0;
    // 12940 / 500 = 25.88, so 25 kept rows fit and end at 12500. The 440 twips left over are too
    // few for a 26th kept row.
    QTest::newRow("rows that fit one page") << 25 << 500 << true << 1 << 25;
    // The 26th kept row does not fit in the remaining 440 twips and moves whole to page two.
    QTest::newRow("26th row moves to page two") << 26 << 500 << true << 2 << 25;
    // 12940 / 504 = 25.67, so 25 rows fit a page. Sixty rows then take 25 + 25 + 10, which is
    // three pages.
    QTest::newRow("kept rows never split") << 60 << 504 << true << 3 << 25;
    // A row that may break starts in the 440 twips left. Its field at 100..385 fits there, so page
    // one shows 26 fields.
    QTest::newRow("breaking rows fill the page") << 26 << 500 << false << 2 << 26;
}

void tst_ReportEngine::paging()
{
    QFETCH(int, rows);
    QFETCH(int, detailHeight);
    QFETCH(bool, keep);
    QFETCH(int, pages);
    QFETCH(int, rowsOnFirstPage);

    const LaidOutReport out =
        layOut(rowsReport(detailHeight, keep), names(rows), PageSetup(), context());
    QCOMPARE(out.pages.size(), pages);
    // Rows are counted by their Field items. A split row's field is printed only on the page where
    // the row starts.
    QCOMPARE(itemsOf(out.pages.first(), BandKind::Detail, ItemKind::Field).size(), rowsOnFirstPage);
    int fields = 0;
    for (const LaidOutPage &page : out.pages) {
        // Every page carries its header at the top and its footer at the bottom.
        QCOMPARE(itemsOf(page, BandKind::PageHeader, ItemKind::Label).size(), 1);
        const auto footer = itemsOf(page, BandKind::PageFooter, ItemKind::Label);
        QCOMPARE(footer.size(), 1);
        // With the default page the body is 14340, so the 400-twip footer must start at 13940 on
        // every page however full the page is.
        QCOMPARE(footer.first()->rect.top(), out.setup.bodyHeight() - 400);
        for (const PlacedItem *p : itemsOf(page, BandKind::Detail, ItemKind::Line))
            QVERIFY(p->rect.bottom() <= out.setup.bodyHeight() - 400);
        // Summing fields over all pages proves no row is lost or printed twice across page breaks.
        fields += int(itemsOf(page, BandKind::Detail, ItemKind::Field).size());
    }
    QCOMPARE(fields, rows);
    // The count follows the last row.
    const auto count = itemsOf(out.pages.last(), BandKind::ReportFooter, ItemKind::Count);
    QCOMPARE(count.size(), 1);
    QCOMPARE(count.first()->text, QString::number(rows));
}

void tst_ReportEngine::bandTallerThanPageIsCut()
{
    // A detail band of 20000 twips on a page whose body holds 5000: each row
    // prints once on a page of its own, cut at the footer, and layout ends.
    const ReportLayout layout = rowsReport(20000, true);
    // A body of 5000 less the 1000 header and 400 footer leaves 3600 for rows. That is far short
    // of the 20000-twip band, so each row is cut rather than waiting for room that never comes.
    const LaidOutReport out = layOut(layout, names(3), paper(12240, 6500), context());
    QCOMPARE(out.pages.size(), 4); // three rows, then the report footer
    for (int n = 0; n < 3; ++n) {
        const LaidOutPage &page = out.pages.at(n);
        QCOMPARE(itemsOf(page, BandKind::Detail, ItemKind::Field).size(), 1);
        for (const PlacedItem *line : itemsOf(page, BandKind::Detail, ItemKind::Line))
            QVERIFY(line->rect.top() + line->rect.height() <= out.setup.bodyHeight() - 400);
    }
    // Header and footer alone exceed the page: layout still ends, a page
    // per row and one for the report footer.
    const LaidOutReport tiny =
        layOut(rowsReport(500, true, 3000, 3000), names(2), paper(3000, 3000), context());
    QCOMPARE(tiny.pages.size(), 3);
}

void tst_ReportEngine::breakingRowSplitsItsRules()
{
    // 26 rows of 500 leave 440 twips for the 26th row: its text (100..385)
    // fits on page one, its rule on the left breaks across the page end.
    const LaidOutReport out = layOut(rowsReport(500, false), names(26), PageSetup(), context());
    QCOMPARE(out.pages.size(), 2);
    // 14340 - 400 = 13940. The 26th row starts at 1000 + 25 × 500 = 13500 and gets the 440 twips
    // up to here.
    const int bottom = out.setup.bodyHeight() - 400;
    const auto firstLines = itemsOf(out.pages.at(0), BandKind::Detail, ItemKind::Line);
    // Searching backwards from the page's last rule finds the 26th row's side rule. It is the only
    // rule with a height, since the horizontal rules have none.
    const auto lastSide = std::find_if(firstLines.rbegin(), firstLines.rend(),
                                       [](const PlacedItem *p) { return p->rect.height() > 0; });
    QVERIFY(lastSide != firstLines.rend());
    // The side rule's first part is cut exactly at the footer's top.
    QCOMPARE((*lastSide)->rect.top() + (*lastSide)->rect.height(), bottom);
    const auto secondLines = itemsOf(out.pages.at(1), BandKind::Detail, ItemKind::Line);
    // The top rule at 0 fitted on page one. The side rule's remaining 60 twips and the bottom rule
    // at 490 carry over.
    QCOMPARE(secondLines.size(), 2); // the rest of the side rule and the bottom rule
    for (const PlacedItem *p : secondLines)
        QVERIFY(p->rect.top() >= 1000);
    // The split row's field was printed on page one, so it must not repeat on page two.
    QCOMPARE(itemsOf(out.pages.at(1), BandKind::Detail, ItemKind::Field).size(), 0);
}

void tst_ReportEngine::placeholders()
{
    ReportLayout layout = rowsReport(500, true);
    Item dates;
    dates.text = QStringLiteral("%d|%D");
    dates.top = 400;
    dates.width = 6000;
    dates.height = 285;
    // Band index 1 is the page header in `rowsReport`. The extra label sits at 400, below the
    // title's 300-twip height.
    layout.bands[1].items << dates;
    // Thirty kept rows of 500 need two pages, since 25 fit on the first. That makes `%P` print 2.
    const LaidOutReport out = layOut(layout, names(30), PageSetup(), context());
    const auto header = itemsOf(out.pages.at(1), BandKind::PageHeader, ItemKind::Label);
    QCOMPARE(header.at(0)->text, QStringLiteral("Harbour Self Storage page 2 of 2"));
    // `%d` prints the context's date in the locale's short form and `%D` in its long form, with
    // the literal "|" kept between them.
    QCOMPARE(header.at(1)->text, QStringLiteral("3/7/2026|Saturday, March 7, 2026"));
}

void tst_ReportEngine::threeDigitPageNumbersShowWhole()
{
    // One row a page, 120 pages: "%p" in its 285-twip box must print "120" whole.
    const LaidOutReport out = layOut(rowsReport(12000, true), names(120), PageSetup(), context());
    QCOMPARE(out.pages.size(), 120);
    const PlacedItem *pageNo =
        itemsOf(out.pages.at(119), BandKind::PageFooter, ItemKind::Label).first();
    QCOMPARE(pageNo->text, QStringLiteral("120"));
    // `fontOf` resolves the item's font on its page, and `twipFont` makes a font whose metrics are
    // in twips. That lets the advance be compared directly with the box width.
    const double needed =
        QFontMetricsF(twipFont(out.pages.at(119).fontOf(*pageNo))).horizontalAdvance(pageNo->text);
    // "120" is wider than the 285-twip box, so the engine must have widened the placed rectangle.
    QVERIFY2(pageNo->rect.width() >= needed, qPrintable(QString::number(needed)));
    // Centred on the designed box.
    QCOMPARE(pageNo->rect.center().x(), 7000 + 285 / 2);
    // `fitToText` marks a box the engine widened to its text. The fit checks in `tst_reportfit`
    // exempt such boxes from staying in their designed place.
    QVERIFY(pageNo->fitToText);
}

void tst_ReportEngine::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");

    // Amounts go in as whole cents wrapped in a QVariant of Money, the type `formatValue` must
    // recognise.
    const auto money = [](qint64 cents) { return QVariant::fromValue(Money::fromCents(cents)); };
    // 123456789 cents is 1,234,567.89. The pattern adds grouping commas and always two decimals.
    QTest::newRow("amount with separators") << money(123456789) << "$#,##0.00"
                                            << "$1,234,567.89";
    QTest::newRow("whole amount shows cents") << money(4500) << "$#,##0.00"
                                              << "$45.00";
    // With a single-section pattern a negative amount gets its minus sign before the currency
    // sign.
    QTest::newRow("negative balance leads with minus") << money(-1250) << "$#,##0.00"
                                                       << "-$12.50";
    QTest::newRow("rate without separators") << money(123400) << "0.00"
                                             << "1234.00";
    // The part after ";" formats negative values. It supplies the parentheses, and the value
    // prints without its minus sign.
    QTest::newRow("negative rate in parentheses") << money(-500) << "0.00;(0.00)"
                                                  << "(5.00)";
    QTest::newRow("positive rate plain") << money(7525) << "0.00;(0.00)"
                                         << "75.25";
    QTest::newRow("date without leading zeros") << QVariant(QDate(2026, 1, 5)) << "M/d/yyyy"
                                                << "1/5/2026";
    // A null value gives an empty text whatever the pattern.
    QTest::newRow("no last payment prints nothing") << QVariant() << "M/d/yyyy"
                                                    << "";
    // A string with an empty pattern comes back as stored, with its leading and trailing spaces.
    QTest::newRow("text as stored") << QVariant(QStringLiteral(" P-07 ")) << ""
                                    << " P-07 ";
}

void tst_ReportEngine::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, text);
    // The locale is passed each time, so these separators and date forms follow US English
    // regardless of the machine's locale.
    QCOMPARE(formatValue(value, format, QLocale(QLocale::English, QLocale::UnitedStates)), text);
}

void tst_ReportEngine::missingColumnIsAnError()
{
    // The layout's field asks for "Name", but this recordset only has "Other".
    const Recordset wrong({QStringLiteral("Other")}, {{QStringLiteral("x")}});
    QVERIFY_THROWS_EXCEPTION(RuntimeError,
                             layOut(rowsReport(500, true), wrong, PageSetup(), context()));
}

void tst_ReportEngine::closedRowsPrintNoDetail()
{
    Recordset rows = names(3);
    // A closed recordset is laid out as if it had no rows: one page, no detail and a count of "0".
    rows.close();
    const LaidOutReport out = layOut(rowsReport(500, true), rows, PageSetup(), context());
    QCOMPARE(out.pages.size(), 1);
    QCOMPARE(itemsOf(out.pages.first(), BandKind::Detail, ItemKind::Field).size(), 0);
    QCOMPARE(itemsOf(out.pages.first(), BandKind::ReportFooter, ItemKind::Count).first()->text,
             QStringLiteral("0"));
}

void tst_ReportEngine::paintedPageShowsText()
{
    // A page painted at 1440 dots per inch puts ink inside the boxes of its
    // items and nowhere else.
    LaidOutPage page;
    // At 1440 dots per inch one pixel is one twip, so item rectangles in twips map straight onto
    // image pixels.
    PlacedItem text;
    text.rect = QRect(1000, 1000, 4000, 300);
    text.text = QStringLiteral("MMMMMMMM");
    // `fontIndex` records the face in the page and returns the value kept in the item. `paintPage`
    // and `fontOf` resolve it through that same page.
    text.font = page.fontIndex(FontFace{QStringLiteral("Arial"), 12, true});
    page.items << text;
    // The image covers 0..7999 by 0..2999, enough to hold the box at 1000..4999 by 1000..1299 with
    // clear space on every side.
    QImage image(8000, 3000, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintPage(painter, page);
    }
    // Every other pixel in both directions is sampled. A gray level below 128 counts as ink.
    auto inkIn = [&](const QRect &r) {
        for (int y = r.top(); y <= r.bottom(); y += 2)
            for (int x = r.left(); x <= r.right(); x += 2)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    QVERIFY(inkIn(text.rect));
    // The strip above stops 10 pixels short of the box's top at 1000.
    QVERIFY(!inkIn(QRect(0, 0, 8000, 990)));
    // The strip below starts at 1310, 10 pixels past the box's last row at 1299, and runs to 2909.
    QVERIFY(!inkIn(QRect(0, 1310, 8000, 1600)));
}

void tst_ReportEngine::widerValuesFit_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("neighbour"); // what stands beside the value's box
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("grows"); // "", "left", "right" or "both"
    QTest::addColumn<bool>("smaller");
    QTest::addColumn<bool>("cut");

    // Align values travel through the data table as int and are turned back with `Align(align)` in
    // the test.
    const int left = int(Align::Left);
    const int centre = int(Align::Centre);
    const int right = int(Align::Right);
    // The value's box is 9072..10080, 1008 twips; the band reaches to 10620.
    const QString wide = QStringLiteral("$9,999,999.99");      // 1247 twips
    const QString wider = QStringLiteral("$9,999,999,999.99"); // 1735 twips
    // About 2330 twips at its 9.75 points, wider than the box even at 6.
    const QString state = QStringLiteral("NEW HAMPSHIRE");
    // The designed box is 9072..10080. A short amount fits it, so nothing grows or shrinks.
    QTest::newRow("a value that fits prints as designed") << right << "caption"
                                                          << "$30.00"
                                                          << "" << false << false;
    QTest::newRow("right: a caption's box at its left: smaller, the room at its right unused")
        << right << "caption" << wide << "" << true << false;
    QTest::newRow("right: a column rule at its edge: smaller")
        << right << "rule" << wide << "" << true << false;
    QTest::newRow("right: free room to its left: it grows, same size")
        << right << "far caption" << wide << "left" << false << false;
    // The near caption ends at 8976, leaving 96 twips. The box can grow left only that far, so the
    // value also shrinks.
    QTest::newRow("right: less room than it needs: it grows and prints smaller")
        << right << "near caption" << wide << "left" << true << false;
    QTest::newRow("right: a rule crossing the room: smaller")
        << right << "crossing rule" << wide << "" << true << false;
    QTest::newRow("left: free room to its right: it grows, same size")
        << left << "far caption" << wide << "right" << false << false;
    QTest::newRow("left: a caption's box at its right: smaller")
        << left << "caption at right" << wide << "" << true << false;
    QTest::newRow("left: a column rule at its right edge: smaller")
        << left << "rule at right" << wide << "" << true << false;
    QTest::newRow("left: less room than it needs: it grows and prints smaller")
        << left << "far caption" << wider << "right" << true << false;
    QTest::newRow("centre: room on both sides: it grows to both, same size")
        << centre << "none" << wide << "both" << false << false;
    QTest::newRow("centre: no room at its left: it grows to its right")
        << centre << "caption" << wide << "right" << false << false;
    // The rule at 10070 stands 10 twips inside the box's right end, nearer its right side. That
    // side is closed, so the box grows left instead.
    QTest::newRow("centre: a rule inside its box near its right end: it grows to its left")
        << centre << "rule inside" << wide << "left" << false << false;
    QTest::newRow("centre: no room at either side: smaller")
        << centre << "captions both sides" << wide << "" << true << false;
    // The name box ends at 8000, 1072 twips short of the amount. Both values grow into that gap,
    // which must be shared.
    QTest::newRow("right: a value growing towards it: each takes half the room")
        << right << "growing value" << wider << "left" << true << false;
    // The caption at 10080 blocks the right side, and the state is wider than the box even at 6
    // points. Only cutting is left.
    QTest::newRow("too wide at 6 points: cut at its end with an ellipsis")
        << left << "caption at right" << state << "" << true << true;
    QTest::newRow("too wide at 6 points even with the room it takes: cut")
        << right << "near caption" << state + QLatin1Char(' ') + state << "left" << true << true;
}

void tst_ReportEngine::widerValuesFit()
{
    QFETCH(int, align);
    QFETCH(QString, neighbour);
    QFETCH(QString, value);
    QFETCH(QString, grows);
    QFETCH(bool, smaller);
    QFETCH(bool, cut);

    const FontFace bold{QStringLiteral("Arial"), 9.75, true};
    // `QRect::right()` is left + width - 1. The checks below compare against 10079, not 10080.
    const QRect designed(9072, 100, 1008, 288);
    Item amount;
    amount.kind = ItemKind::Field;
    amount.text = QStringLiteral("Amount");
    amount.left = designed.left();
    amount.top = designed.top();
    amount.width = designed.width();
    amount.height = designed.height();
    amount.font = bold;
    amount.ownFont = true;
    amount.align = Align(align);
    Item beside;
    beside.kind = ItemKind::Label;
    beside.text = QStringLiteral("Past Due Amt");
    beside.top = 100;
    beside.height = 288;
    beside.font = bold;
    beside.ownFont = true;
    Item rule;
    rule.kind = ItemKind::Line;
    // The rule's only set size is its height, which makes it vertical. The crossing rule later
    // overrides this with a width and a zero height.
    rule.height = 435;
    QList<Item> items{amount};
    // A long left-aligned value in the same line, wider than its box.
    const QString other = QString(45, QLatin1Char('W'));
    // A caption from 7776 to 9072 ends where the amount's box starts, so there is no free room on
    // the left.
    if (neighbour == QLatin1String("caption") ||
        neighbour == QLatin1String("captions both sides")) {
        beside.left = 7776;
        beside.width = 1296;
        items << beside;
    } else if (neighbour == QLatin1String("far caption")) {
        beside.left = 432;
        beside.width = 1296;
        items << beside;
    } else if (neighbour == QLatin1String("near caption")) {
        beside.left = 7776;
        beside.width = 1200; // 96 twips short of the value's box
        items << beside;
    } else if (neighbour == QLatin1String("rule")) {
        rule.left = 9072;
        items << rule;
    } else if (neighbour == QLatin1String("crossing rule")) {
        rule.left = 432;
        rule.top = 250;
        rule.height = 0;
        rule.width = 8640; // to the value's box
        items << rule;
    } else if (neighbour == QLatin1String("rule inside")) {
        rule.left = 10070;
        items << rule;
    } else if (neighbour == QLatin1String("rule at right")) {
        // A vertical rule at 10080 touches the box's right end, so a left-aligned value cannot
        // grow right.
        rule.left = 10080;
        items << rule;
    } else if (neighbour == QLatin1String("growing value")) {
        // Copying the amount gives the name field the same font, top and height. Only its column,
        // place and alignment differ.
        Item name = amount;
        name.text = QStringLiteral("Name");
        name.left = 432;
        name.width = 7568; // 1072 twips short of the value's box
        name.align = Align::Left;
        items << name;
    }
    // The right-hand caption at 10080..10580 is added on its own, or after the left one for
    // "captions both sides".
    if (neighbour == QLatin1String("caption at right") ||
        neighbour == QLatin1String("captions both sides")) {
        beside.left = 10080;
        beside.width = 500;
        items << beside;
    }
    ReportLayout layout;
    layout.bands = {Band{BandKind::Detail, 500, true, items}};
    // One record holds the value under test in Amount and the overflowing text in Name.
    const LaidOutReport out = layOut(
        layout, Recordset({QStringLiteral("Amount"), QStringLiteral("Name")}, {{value, other}}),
        PageSetup(), context());
    const LaidOutPage &page = out.pages.first();
    // The amount comes first in `items`, so it is the first field on the page even when the name
    // field follows it.
    const PlacedItem *placed = itemsOf(page, BandKind::Detail, ItemKind::Field).first();
    const FontFace &font = page.fontOf(*placed);
    const QFontMetricsF metrics(twipFont(font));
    const double needed = metrics.horizontalAdvance(placed->text);
    // The placed text, possibly shrunk or cut, must fit its possibly widened box at the size it
    // prints in.
    QVERIFY2(needed <= placed->rect.width(), qPrintable(QString::number(needed)));
    // Whole, or the start of the value marked as cut, never below 6 points.
    if (cut) {
        QVERIFY2(placed->text.endsWith(QChar(0x2026)), qPrintable(placed->text));
        // Dropping the trailing "…" leaves the kept start. It must be a non-empty proper prefix of
        // the value that does not end in a space.
        const QString start = placed->text.chopped(1);
        QVERIFY(!start.isEmpty() && value.startsWith(start) && start.size() < value.size());
        QVERIFY(!start.back().isSpace());
        QCOMPARE(font.points, 6.0);
    } else {
        QCOMPARE(placed->text, value);
    }
    QVERIFY(font.points >= 6);
    // Its top, height, face and weight stay, and the edge its alignment holds.
    QCOMPARE(placed->rect.top(), 100);
    QCOMPARE(placed->rect.height(), 288);
    QCOMPARE(font.family, bold.family);
    QCOMPARE(font.bold, bold.bold);
    QCOMPARE(font.points < bold.points, smaller);
    // How the box grew is read off which designed edge it passed. It is then compared with the
    // expected "", "left", "right" or "both".
    const bool left = placed->rect.left() < designed.left();
    const bool right = placed->rect.right() > designed.right();
    const QString grew = left && right ? QStringLiteral("both")
                         : left        ? QStringLiteral("left")
                         : right       ? QStringLiteral("right")
                                       : QString();
    QCOMPARE(grew, grows);
    // Growing never shrinks the designed box on either side.
    QVERIFY(placed->rect.left() <= designed.left() && placed->rect.right() >= designed.right());
    if (grows == QLatin1String("both"))
        QVERIFY(qAbs(placed->rect.center().x() - designed.center().x()) <= 1);
    // Nor beyond the band's designed width.
    QVERIFY(placed->rect.right() < layout.designedWidth);
    // A box that grows keeps clear of what stands beside it, and of a value
    // that grows towards it.
    for (const PlacedItem &other : page.items) {
        if (&other == placed)
            continue;
        // Another field must end at least 72 twips before this box starts. A text box must not
        // overlap it. A vertical rule right of 10079 - 72 = 10007, such as the one at 10070, must
        // stay within 72 of the box's right end. Other vertical rules must lie at or left of its
        // left edge, and a horizontal rule must end by its left edge.
        if (other.kind == ItemKind::Field)
            QVERIFY(placed->rect.left() - other.rect.right() >= 72);
        else if (other.kind != ItemKind::Line)
            QVERIFY(!other.rect.intersects(placed->rect));
        else if (other.rect.width() == 0 && other.rect.left() > designed.right() - 72)
            QVERIFY(other.rect.left() >= placed->rect.right() - 72);
        else if (other.rect.width() == 0)
            QVERIFY(other.rect.left() <= placed->rect.left());
        else
            QVERIFY(other.rect.right() <= placed->rect.left());
    }
}

void tst_ReportEngine::nextValueMoves_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("nextAlign");
    QTest::addColumn<int>("after");    // left of a caption after the next value; 0: none
    QTest::addColumn<int>("rulesEnd"); // where the report's rules end; 0: it has none
    QTest::addColumn<bool>("ruleBetween");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("smaller");
    QTest::addColumn<bool>("cut");

    // The statement rows use only left-aligned values. The last two rows change the next value's
    // alignment.
    const int left = int(Align::Left);
    // The value's box is 432..864 and the next value's 864..2304, as a state
    // and a postal code on a statement; the band reaches to 10620.
    const QString state = QStringLiteral("NEW HAMPSHIRE"); // about 1680 twips
    const QString zip = QStringLiteral("04101");           // about 560 twips
    const QString full = QString(12, QLatin1Char('W'));    // about 2210 twips
    // VERMONT overflows 432 twips but fits once the postal code shifts right within its own
    // 1440-twip box.
    QTest::newRow("room in the next value's box: it moves within it, the value whole")
        << QStringLiteral("VERMONT") << zip << left << 2304 << 0 << false << true << false << false;
    QTest::newRow("room beyond it up to the next item: the value whole")
        << state << zip << left << 4000 << 0 << false << true << false << false;
    QTest::newRow("room beyond it to the band's end: the value whole")
        << state << zip << left << 0 << 0 << false << true << false << false;
    // A caption at 2600 allows the postal code to end by 2528 only, which is too little for the
    // state at full size.
    QTest::newRow("less room than the value needs: it moves, the value prints smaller")
        << state << zip << left << 2600 << 0 << false << true << true << false;
    QTest::newRow("the report's rules end before: it moves as far, the value smaller")
        << state << zip << left << 0 << 2600 << false << true << true << false;
    // Twelve W's fill the next box, so it cannot move. The state has only 432 twips and must be
    // cut at 6 points.
    QTest::newRow("a next value that is full: nothing moves, the value cut")
        << state << full << left << 3000 << 0 << false << false << true << true;
    // A vertical rule at 864 stands on the boundary between the two boxes and blocks any move.
    QTest::newRow("a rule between them: nothing moves, the value cut")
        << state << zip << left << 4000 << 0 << true << false << true << true;
    QTest::newRow("a centred next value moves: the value whole")
        << state << zip << int(Align::Centre) << 4000 << 0 << false << true << false << false;
    QTest::newRow("a right-aligned next value moves: the value whole")
        << state << zip << int(Align::Right) << 4000 << 0 << false << true << false << false;
}

void tst_ReportEngine::nextValueMoves()
{
    QFETCH(QString, value);
    QFETCH(QString, next);
    QFETCH(int, nextAlign);
    QFETCH(int, after);
    QFETCH(int, rulesEnd);
    QFETCH(bool, ruleBetween);
    QFETCH(bool, moved);
    QFETCH(bool, smaller);
    QFETCH(bool, cut);

    const FontFace bold{QStringLiteral("Arial"), 9.75, true};
    // The state box is 432..864 and the postal code box 864..2304. They touch, so any room for the
    // state must come from moving the postal code.
    Item first;
    first.kind = ItemKind::Field;
    first.text = QStringLiteral("State");
    first.left = 432;
    first.top = 100;
    first.width = 432;
    first.height = 288;
    first.font = bold;
    first.ownFont = true;
    // The postal code copies the state's font, top and height. Font checks below compare both with
    // the same bold face.
    Item second = first;
    second.text = QStringLiteral("Zip");
    second.left = 864;
    second.width = 1440;
    second.align = Align(nextAlign);
    QList<Item> items{first, second};
    // The caption shares the line and font of the values. Its left edge is the limit the moved
    // postal code must stay 72 twips from.
    if (after > 0) {
        Item caption = first;
        caption.kind = ItemKind::Label;
        caption.text = QStringLiteral("Unit No.");
        caption.left = after;
        caption.width = 1008;
        items << caption;
    }
    if (rulesEnd > 0) {
        Item rule;
        rule.kind = ItemKind::Line;
        rule.left = 288;
        // The horizontal rule ends at `rulesEnd`. When the test finds no caption, that end is its
        // right-hand limit.
        rule.width = rulesEnd - 288;
        items << rule;
    }
    if (ruleBetween) {
        Item rule;
        rule.kind = ItemKind::Line;
        rule.left = 864;
        rule.height = 435;
        items << rule;
    }
    ReportLayout layout;
    layout.bands = {Band{BandKind::Detail, 500, true, items}};
    const LaidOutReport out =
        layOut(layout, Recordset({QStringLiteral("State"), QStringLiteral("Zip")}, {{value, next}}),
               PageSetup(), context());
    const LaidOutPage &page = out.pages.first();
    // Fields come in item order, so index 0 is the state and index 1 the postal code.
    const auto fields = itemsOf(page, BandKind::Detail, ItemKind::Field);
    QCOMPARE(fields.size(), 2);
    const PlacedItem &v = *fields.at(0);
    const PlacedItem &n = *fields.at(1);
    const auto fits = [&page](const PlacedItem &p) {
        return QFontMetricsF(twipFont(page.fontOf(p))).horizontalAdvance(p.text) <= p.rect.width();
    };

    // The value: whole at its size, smaller, or cut at 6 points; always inside its box.
    QVERIFY(fits(v));
    QCOMPARE(page.fontOf(v).points < bold.points, smaller);
    QVERIFY(page.fontOf(v).points >= 6);
    QCOMPARE(v.text.endsWith(QChar(0x2026)), cut);
    if (!cut)
        QCOMPARE(v.text, value);
    // The state's left edge never moves, so it can only gain room to its right.
    QCOMPARE(v.rect.left(), first.left);

    // The next value: whole at its designed size on its line, moved over or where designed.
    QCOMPARE(n.text, next);
    QVERIFY(fits(n));
    QCOMPARE(n.rect.top(), first.top);
    QCOMPARE(n.rect.left() > second.left, moved);
    // The postal code may move right but always covers its designed right end at 2303.
    QVERIFY(n.rect.left() >= second.left && n.rect.right() >= second.left + second.width - 1);
    if (moved) {
        // Only as far as it stays whole at its size, and 72 twips clear of the value.
        QCOMPARE(page.fontOf(n), bold);
        // A moved postal code keeps its designed face and size and leaves more than 72 twips after
        // the state.
        QVERIFY2(n.rect.left() - v.rect.right() > 72,
                 qPrintable(QStringLiteral("%1 %2").arg(v.rect.right()).arg(n.rect.left())));
    } else {
        // When nothing moves, the state's box still ends before the postal code starts, so a cut
        // state never runs into it.
        QVERIFY(v.rect.right() < n.rect.left());
    }
    // It keeps 72 twips from the item after it and from where the report ends.
    const int limit = after > 0 ? after : rulesEnd > 0 ? rulesEnd : layout.designedWidth;
    const int end = n.rect.left() + n.rect.width();
    // A postal code that stays put may end at 2304 even if that is inside the 72-twip margin. With
    // a caption at 2600 the end allowed is max(2304, 2528) = 2528.
    QVERIFY2(end <= std::max(second.left + second.width, limit - 72),
             qPrintable(QString::number(end)));
}

// QTEST_MAIN supplies `main`, which runs every private slot of tst_ReportEngine in declaration
// order.
QTEST_MAIN(tst_ReportEngine)
#include "tst_reportengine.moc"
