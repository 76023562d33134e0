#pragma once

#include "reportlayout.h"

#include "datastore/recordset.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QLocale>
#include <QRect>
#include <QString>

class QPainter;
class QPagedPaintDevice;
class QPageLayout;

namespace tolvane::report
{

/**
 * The paper and its margins, in twips. The printable body of a page is the
 * paper less the margins; every band is placed relative to its top-left.
 */
struct PageSetup {
    int paperWidth = 12240;
    int paperHeight = 15840;
    int top = Margin::Top;
    int left = Margin::Left;
    int right = Margin::Right;
    int bottom = Margin::Bottom;

    bool operator==(const PageSetup &) const = default;

    int bodyHeight() const { return paperHeight - top - bottom; }

    /** US letter in the given orientation with the reports' margins. */
    static PageSetup letter(QPageLayout::Orientation orientation);
    /** The paper and margins of a printer's (or PDF writer's) page layout. */
    static PageSetup fromPageLayout(const QPageLayout &layout);
    /** The reports' margins on the paper of the given layout, in the given orientation. */
    static QPageLayout reportPageLayout(const QPageLayout &paper,
                                        QPageLayout::Orientation orientation);
};

/** What a report prints besides its rows. */
struct ReportContext {
    QString title;      // %i
    QDate today;        // %d and %D
    QLocale locale;     // date formats and number separators
    QString webAddress; // the maker's web address of the installation
};

/**
 * One printed item of a laid-out page; positions are twips from the body's
 * top-left. Reports run to many thousand items, so an item is kept small:
 * its font is an index into its page's fonts.
 */
struct PlacedItem {
    QRect rect; // a line: from rect.topLeft() by rect.width()/height()
    QString text;
    QRgb colour = 0xff000000;
    int clipBottom = -1; // >= 0: nothing below this page position prints
    quint16 font = 0;    // index into LaidOutPage::fonts
    BandKind band = BandKind::Detail;
    ItemKind kind = ItemKind::Label;
    Align align = Align::Left;
    bool fitToText = false; // widened so that its whole text shows (page numbers)
    // A text fitted into a smaller size prints this far below its box's top,
    // on the line the designed size would have printed it on.
    quint16 textDrop = 0;
};

struct LaidOutPage {
    /** The fonts the items print with; the pages of one report share one list. */
    QList<FontFace> fonts;
    QList<PlacedItem> items;

    /** The index of a font in fonts, added when it is not there yet. */
    quint16 fontIndex(const FontFace &font);
    const FontFace &fontOf(const PlacedItem &item) const { return fonts.at(item.font); }
};

/**
 * Paints the pages of one report, keeping the fonts it has made from one
 * page to the next; a preview keeps one for as long as it shows the report.
 */
class PagePainter
{
public:
    /** Paints one page onto a painter whose origin is the body's top-left and whose unit is a twip.
     */
    void paint(QPainter &painter, const LaidOutPage &page);

private:
    QList<FontFace> m_faces;
    QList<QFont> m_fonts;
};

/** A report laid out into pages, ready to paint or to dump as text. */
struct LaidOutReport {
    PageSetup setup;
    QList<LaidOutPage> pages;
    int rowCount = 0;

    /**
     * One line per page and per item: band, kind, position and size,
     * alignment, font and colour, and the printed text. Tests compare it
     * with golden files.
     */
    QString dump() const;
};

/**
 * Lays the rows of a record set out into pages: every page gets the page
 * header at the top of its body and the page footer at its bottom; detail
 * rows follow one another, a row kept together moves whole to the next page
 * when it does not fit, other rows break at the page end; the report footer
 * follows the last row. A band taller than the page body prints on a page of
 * its own, cut at the page footer, so that no paper size makes it loop.
 *
 * Throws RuntimeError when a bound column is missing from the record set.
 */
LaidOutReport layOut(const ReportLayout &layout, const Recordset &rows, const PageSetup &setup,
                     const ReportContext &context);

/** The text of one field value through a format pattern (amounts, dates, rates). */
QString formatValue(const QVariant &value, const QString &format, const QLocale &locale);

/** The font to paint with: its pixel size is in twips, for a painter scaled to twips. */
QFont twipFont(const FontFace &face);

/** Paints one page onto a painter whose origin is the body's top-left and whose unit is a twip. */
void paintPage(QPainter &painter, const LaidOutPage &page);

/**
 * Paints every page onto a paged device (printer, PDF writer) whose page
 * layout has the report's margins: the painter is scaled from twips to the
 * device's resolution and a new page begins for each page after the first.
 */
void paintReport(QPagedPaintDevice &device, const LaidOutReport &report);
/**
 * The same for the given pages (indexes from 0, in the order they print; a
 * page may come more than once): a print of part of a report, or of copies
 * the device does not make itself. No pages: nothing is printed.
 */
void paintReport(QPagedPaintDevice &device, const LaidOutReport &report, const QList<int> &pages);

/** Lays out and writes the report into a PDF file; returns false when it cannot be written. */
bool writePdf(const ReportLayout &layout, const Recordset &rows, const ReportContext &context,
              const QString &fileName, const QPageLayout &paper);

} // namespace tolvane::report
