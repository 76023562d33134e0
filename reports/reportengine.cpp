#include "reportengine.h"

#include "datastore/money.h"
#include "platform/dateformat.h"
#include "platform/numberformat.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>
#include <vector>

namespace tolvane::report
{

namespace
{

constexpr double TwipsPerPoint = 20.0;
constexpr int RuleWidth = 10; // a thin rule: half a point
// What a text that grows out of its box keeps free of the nearest box or
// rule beside it: a twentieth of an inch.
constexpr int GrowthGap = 72;
// What a text fitted to its box keeps free inside it: two points.
constexpr int FitMargin = 40;
// The smallest size a value is printed in, in twips (6 points): smaller
// print is not read on paper, so a text still too wide at it is cut.
constexpr int SmallestSize = 120;

/** How far a text may grow out of its box to either side, in twips. */
struct Room {
    int left = 0;
    int right = 0;
};

/**
 * The row-independent part of a band: which record-set column each field
 * reads, and each item as it prints but for its place in the page and its
 * value. A prepared item's box holds its left and width, fitted to its text
 * where the text is known before any row.
 */
struct BoundBand {
    const Band *band = nullptr;
    std::vector<int> columns;         // per item; -1 for items that read no column
    std::vector<PlacedItem> prepared; // per item
    std::vector<bool> numbered;       // per item: a label with %p or %P
    std::vector<Room> room;           // per item: how far its text may grow out of its box
    std::vector<int> beyond;     // per item: the free room at its right, whatever its alignment
    std::vector<qsizetype> next; // per item: the value it may move over, or -1
};

/** True for an item whose printed text is fitted to its box: a value rather than a caption. */
bool isFitted(const Item &item)
{
    switch (item.kind) {
    case ItemKind::Field:
    case ItemKind::Count:
    case ItemKind::WebAddress:
        return true;
    case ItemKind::Label:
        // Page numbers grow on their own once the page count is known.
        return item.text.contains(QLatin1Char('%')) && !item.text.contains(QLatin1String("%p")) &&
               !item.text.contains(QLatin1String("%P"));
    case ItemKind::Line:
        return false;
    }
    return false;
}

bool growsLeft(Align align)
{
    return align != Align::Left;
}

bool growsRight(Align align)
{
    return align != Align::Right;
}

/** What stands beside an item of a band on its line. */
struct Beside {
    Room free;           // the free room on each side, whatever the item's alignment
    qsizetype next = -1; // the field whose box is the first thing at its right, or -1
};

/**
 * The free room beside the box of an item of a band, at its height: up to a
 * little short of the nearest box, vertical rule or crossing horizontal rule
 * on each side, or of the band's edge (0 at the left, right at the right).
 * Where the box beside is a value that may grow towards this one, each
 * takes half of the room between them. 0 on a side where something stands
 * right at the box.
 */
Beside besideOf(const Band &band, qsizetype index, int right)
{
    const Item &it = band.items.at(index);
    const int top = it.top;
    const int bottom = it.top + it.height;
    const int end = it.left + it.width;
    // The nearest edge on each side, whether a value that may grow towards
    // this one stands there, and which field's box it is, if it is one alone.
    struct Limit {
        int at;
        bool shared = false;
        qsizetype field = -1;
    };
    Limit left{0};
    Limit toRight{std::max(right, end)};
    const auto leftAt = [&left](int at, bool shared) {
        if (at > left.at)
            left = {at, shared};
        else if (at == left.at)
            left.shared = left.shared || shared;
    };
    const auto rightAt = [&toRight](int at, bool shared, qsizetype field = -1) {
        if (at < toRight.at) {
            toRight = {at, shared, field};
        } else if (at == toRight.at) {
            toRight.shared = toRight.shared || shared;
            toRight.field = -1;
        }
    };
    for (qsizetype j = 0; j < band.items.size(); ++j) {
        const Item &o = band.items.at(j);
        if (j == index)
            continue;
        if (o.kind == ItemKind::Line && o.width == 0) {
            // A rule that stands inside the box bounds the side it stands nearer to.
            if (o.top < bottom && o.top + o.height > top) {
                if (o.left <= it.left)
                    leftAt(o.left, false);
                else if (o.left >= end)
                    rightAt(o.left, false);
                else if (o.left - it.left < end - o.left)
                    leftAt(it.left, false);
                else
                    rightAt(end, false);
            }
        } else if (o.kind == ItemKind::Line) {
            const int x1 = std::min(o.left, o.left + o.width);
            const int x2 = std::max(o.left, o.left + o.width);
            if (o.top > top && o.top < bottom) {
                if (x1 < it.left)
                    leftAt(std::min(x2, it.left), false);
                if (x2 > end)
                    rightAt(std::max(x1, end), false);
            }
        } else if (o.top < bottom && o.top + o.height > top) {
            const int oEnd = o.left + o.width;
            if (o.left < it.left)
                leftAt(std::min(oEnd, it.left),
                       oEnd <= it.left && isFitted(o) && growsRight(o.align));
            if (oEnd > end)
                rightAt(std::max(o.left, end), o.left >= end && isFitted(o) && growsLeft(o.align),
                        o.left >= end && o.kind == ItemKind::Field ? j : -1);
        }
    }
    const auto room = [](int gap, bool shared) {
        return std::max(0, shared ? (gap - GrowthGap) / 2 : gap - GrowthGap);
    };
    return {{room(it.left - left.at, left.shared), room(toRight.at - end, toRight.shared)},
            toRight.field};
}

/**
 * How far the text of an item may grow out of its box: into the free room
 * on the sides its alignment lets it grow to (a right-aligned text to its
 * left, a left-aligned one to its right, a centred one to both).
 */
Room roomToGrow(const Room &free, Align align)
{
    return {growsLeft(align) ? free.left : 0, growsRight(align) ? free.right : 0};
}

/**
 * Widens a box by up to grow twips into the room beside it: a right-aligned
 * one to its left, a left-aligned one to its right; a centred one to both
 * sides alike, and to one side more where the other has less room.
 */
void growInto(QRect &box, Align align, const Room &room, int grow)
{
    int left = 0;
    int right = 0;
    switch (align) {
    case Align::Right:
        left = std::min(room.left, grow);
        break;
    case Align::Left:
        right = std::min(room.right, grow);
        break;
    case Align::Centre:
        left = std::min(room.left, std::max(grow / 2, grow - room.right));
        right = std::min(room.right, grow - left);
        break;
    }
    box.setLeft(box.left() - left);
    box.setRight(box.right() + right);
}

/**
 * The longest start of a text that, followed by "…", is no wider than
 * width in the given font; a cut never splits a character as the reader
 * sees it, and drops the blanks before the "…".
 */
QString cutToWidth(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    const QString ellipsis(QChar(0x2026));
    QList<qsizetype> ends;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0 && at < text.size();
         at = graphemes.toNextBoundary())
        ends.append(at);
    // The widths of the starts grow with their length: the longest that fits is found by halves.
    qsizetype low = 0; // starts [0, low) fit
    qsizetype high = ends.size();
    while (low < high) {
        const qsizetype mid = (low + high) / 2;
        if (metrics.horizontalAdvance(text.left(ends.at(mid)) + ellipsis) <= width)
            low = mid + 1;
        else
            high = mid;
    }
    QString start = low > 0 ? text.left(ends.at(low - 1)) : QString();
    while (!start.isEmpty() && start.back().isSpace())
        start.chop(1);
    return start + ellipsis;
}

/** A font's measures, with the advances of the printable ASCII characters at hand. */
struct Measure {
    explicit Measure(const QFont &font) : metrics(font)
    {
        for (char16_t c = First; c <= Last; ++c)
            advance[c - First] = metrics.horizontalAdvance(QChar(c));
    }

    /**
     * True when the text is sure to be no wider than width; false when it
     * may be wider or holds other characters, and needs measuring.
     */
    bool surelyWithin(const QString &text, qreal width) const
    {
        qreal sum = 0;
        for (const QChar c : text) {
            if (c.unicode() < First || c.unicode() > Last)
                return false;
            sum += advance[c.unicode() - First];
        }
        // Kerning narrows a text by far less than this.
        return sum * 1.05 <= width;
    }

    static constexpr char16_t First = 0x20;
    static constexpr char16_t Last = 0x7e;
    QFontMetricsF metrics;
    std::array<qreal, Last - First + 1> advance{};
};

bool hasPagePlaceholder(const QString &text)
{
    return text.contains(QLatin1String("%p")) || text.contains(QLatin1String("%P"));
}

/**
 * How many pages a report needs and how many items a page holds, judged
 * from its bands before any row is placed, so that the page list and each
 * page's items are allocated once instead of growing item by item.
 */
int rowsPerPage(int room, const Band *detail)
{
    if (!detail || room <= detail->height)
        return 1;
    // A row that breaks may start in the gap a whole row leaves.
    return room / detail->height + (detail->keepTogether ? 0 : 1);
}

class Builder
{
public:
    Builder(const ReportLayout &layout, const Recordset &rows, const PageSetup &setup,
            const ReportContext &context)
        : m_layout(layout), m_rows(rows), m_setup(setup), m_context(context)
    {
        m_out.setup = setup;
        m_out.rowCount = rows.isOpen() ? int(rows.rows().size()) : 0;
        m_shortDate = shortDate(context.today, context.locale);
        m_longDate = context.locale.toString(context.today, QLocale::LongFormat);
        m_right = bandRight();
        m_pageHeader = bind(usable(BandKind::PageHeader));
        m_pageFooter = bind(usable(BandKind::PageFooter));
        m_reportHeader = bind(usable(BandKind::ReportHeader));
        m_detail = bind(usable(BandKind::Detail));
        m_reportFooter = bind(usable(BandKind::ReportFooter));
        reserve();
    }

    LaidOutReport run()
    {
        const QList<QVariantList> &all = m_rows.rows();
        newPage();
        if (m_reportHeader.band)
            placeKept(m_reportHeader, nullptr);
        if (m_detail.band && m_rows.isOpen()) {
            for (const QVariantList &row : all) {
                if (m_detail.band->keepTogether)
                    placeKept(m_detail, &row);
                else
                    placeBreaking(m_detail, &row);
            }
        }
        if (m_reportFooter.band)
            placeKept(m_reportFooter, nullptr);
        // The last page is mostly a part page; it gives its spare room back.
        m_page->items.squeeze();
        numberPages();
        return std::move(m_out);
    }

private:
    const Band *usable(BandKind kind) const
    {
        const Band *b = m_layout.band(kind);
        return b && b->height > 0 ? b : nullptr;
    }

    BoundBand bind(const Band *band)
    {
        BoundBand b;
        b.band = band;
        if (!band)
            return b;
        b.columns.reserve(size_t(band->items.size()));
        b.prepared.reserve(size_t(band->items.size()));
        for (const Item &item : band->items) {
            int column = -1;
            if (item.kind == ItemKind::Field) {
                column = m_rows.indexOf(item.text);
                if (column < 0)
                    throw RuntimeError(ErrorNumber::ItemNotFound,
                                       QStringLiteral("The report reads a column the rows do not "
                                                      "have: ") +
                                           item.text);
            }
            b.columns.push_back(column);

            PlacedItem p;
            p.band = band->kind;
            p.kind = item.kind;
            p.font = m_fonts.fontIndex(item.ownFont ? item.font : m_layout.font);
            p.align = item.align;
            p.colour = item.colour.rgba();
            bool numbered = false;
            switch (item.kind) {
            case ItemKind::Label:
                p.text = expand(item.text);
                numbered = hasPagePlaceholder(p.text);
                p.fitToText = numbered;
                break;
            case ItemKind::Count:
                p.text = formatNumber(m_out.rowCount,
                                      item.format.isEmpty() ? QStringLiteral("0") : item.format,
                                      m_context.locale);
                break;
            case ItemKind::WebAddress:
                p.text = m_context.webAddress;
                break;
            case ItemKind::Field:
            case ItemKind::Line:
                break;
            }
            p.rect = QRect(item.left, 0, item.width, item.height);
            const bool fitted = isFitted(item) && !numbered;
            const Beside beside =
                fitted ? besideOf(*band, qsizetype(b.room.size()), m_right) : Beside();
            const Room room = roomToGrow(beside.free, item.align);
            // What the design does not fix (the title, today's date, the web
            // address, the count) is fitted once here, a field to each row's
            // value; a caption prints as designed.
            if (fitted && item.kind != ItemKind::Field)
                fit(p, room);
            b.prepared.push_back(std::move(p));
            b.numbered.push_back(numbered);
            b.room.push_back(room);
            b.beyond.push_back(beside.free.right);
            // A field moves only a field over: the texts of both come with each row.
            b.next.push_back(item.kind == ItemKind::Field && growsRight(item.align) ? beside.next
                                                                                    : -1);
        }
        return b;
    }

    /** The measures of a font face, made once per face. */
    const Measure &measure(const FontFace &face)
    {
        const auto key =
            std::make_tuple(face.family, qRound(face.points * TwipsPerPoint), face.bold);
        auto it = m_measures.find(key);
        if (it == m_measures.end())
            it = m_measures.try_emplace(key, twipFont(face)).first;
        return it->second;
    }
    const QFontMetricsF &metrics(const FontFace &face) { return measure(face).metrics; }

    /** The measures of one of the report's fonts. */
    const Measure &measure(quint16 font)
    {
        if (m_measureOf.size() <= font)
            m_measureOf.resize(size_t(font) + 1, nullptr);
        if (!m_measureOf[font])
            m_measureOf[font] = &measure(m_fonts.fonts.at(font));
        return *m_measureOf[font];
    }

    /** The index of a font among the report's fonts, added to the page being laid out too. */
    quint16 addFont(const FontFace &face)
    {
        const quint16 index = m_fonts.fontIndex(face);
        if (m_page && m_page->fonts.size() != m_fonts.fonts.size())
            m_page->fonts = m_fonts.fonts;
        return index;
    }

    /** How far to the right a text may grow: to the report's width, and on the paper. */
    int bandRight() const
    {
        return std::min(m_layout.width(), m_setup.paperWidth - m_setup.left - m_setup.right);
    }

    /**
     * Makes a text that is wider than its box fit it: it first grows into
     * the free room beside its box that its alignment lets it use; then,
     * when the next value on its line is given (with the free room at that
     * one's right), into what that value leaves unused; what is still too
     * wide prints in a smaller size of its font, on the designed size's
     * line, but not below 6 points; what is too wide even so is cut at its
     * end, marked with "…". A text that fits stays as designed.
     */
    void fit(PlacedItem &p, const Room &room, PlacedItem *next = nullptr, int nextBeyond = 0)
    {
        if (p.text.isEmpty())
            return;
        const Measure &designed = measure(p.font);
        // Most values are far narrower than their boxes: a sum of advances
        // tells, without shaping the text.
        if (designed.surelyWithin(p.text, p.rect.width()))
            return;
        const FontFace &face = m_fonts.fonts.at(p.font);
        const qreal needed = designed.metrics.horizontalAdvance(p.text);
        if (needed <= p.rect.width())
            return;
        // A text that is fitted keeps a little clear of its box's edges, so
        // that it does not touch the caption or the rule beside it.
        const int wanted = int(std::ceil(needed)) + FitMargin;
        growInto(p.rect, p.align, room, wanted - p.rect.width());
        if (wanted > p.rect.width() && next)
            moveOver(p, wanted - p.rect.width(), *next, nextBeyond);
        if (wanted <= p.rect.width())
            return;
        const qreal target = std::max(1, p.rect.width() - FitMargin);
        const int size = qRound(face.points * TwipsPerPoint);
        const int smallest = std::min(size, SmallestSize);
        FontFace smaller = face;
        int tried = std::max(smallest, std::min(size - 1, int(std::floor(size * target / needed))));
        for (; tried > smallest; --tried) {
            smaller.points = tried / TwipsPerPoint;
            if (metrics(smaller).horizontalAdvance(p.text) <= target)
                break;
        }
        smaller.points = tried / TwipsPerPoint;
        if (tried == smallest && metrics(smaller).horizontalAdvance(p.text) > target)
            p.text = cutToWidth(p.text, metrics(smaller), target);
        if (tried == size)
            return;
        p.textDrop =
            quint16(std::max(0, qRound(metrics(face).ascent() - metrics(smaller).ascent())));
        p.font = addFont(smaller);
    }

    /**
     * Widens a value's box to its right by up to more twips, moving the next
     * value on its line over by as much room as that one leaves unused, in
     * its box and beyond it (beyond: its free room at its right). The value
     * keeps the growth gap from where the next one then starts; the next
     * one keeps its designed size and stays whole.
     */
    void moveOver(PlacedItem &p, int more, PlacedItem &next, int beyond)
    {
        const int used =
            next.text.isEmpty()
                ? 0
                : int(std::ceil(measure(next.font).metrics.horizontalAdvance(next.text))) +
                      FitMargin;
        const int unused = std::max(0, next.rect.width() + beyond - used);
        const int end = p.rect.left() + p.rect.width();
        const int shift = std::min(unused, end + more + GrowthGap - next.rect.left());
        const int nextLeft = next.rect.left() + shift;
        // A move that leaves the value no wider is not made.
        if (shift <= 0 || nextLeft - GrowthGap <= end)
            return;
        const int nextEnd = std::max(next.rect.left() + next.rect.width(), nextLeft + used);
        next.rect.setLeft(nextLeft);
        next.rect.setWidth(nextEnd - nextLeft);
        p.rect.setWidth(std::max(p.rect.width(), nextLeft - GrowthGap - p.rect.left()));
    }

    void reserve()
    {
        const qsizetype fixed = itemCount(m_pageHeader) + itemCount(m_pageFooter);
        const int headerHeight = m_pageHeader.band ? m_pageHeader.band->height : 0;
        const int perPage = rowsPerPage(bodyBottom() - headerHeight, m_detail.band);
        const qsizetype rows = m_detail.band && m_rows.isOpen() ? m_out.rowCount : 0;
        m_itemsPerPage = fixed + itemCount(m_reportHeader) + itemCount(m_reportFooter) +
                         itemCount(m_detail) * std::min<qsizetype>(perPage, rows);
        m_out.pages.reserve(rows / perPage + 2);
    }

    static qsizetype itemCount(const BoundBand &b) { return b.band ? b.band->items.size() : 0; }

    int footerHeight() const { return m_pageFooter.band ? m_pageFooter.band->height : 0; }
    int bodyBottom() const { return m_setup.bodyHeight() - footerHeight(); }

    void newPage()
    {
        // The next page holds about as many items as the fullest one so far;
        // before the first is full, the estimate from the bands stands.
        if (m_page) {
            m_fullest = std::max(m_fullest, m_page->items.size());
            m_itemsPerPage = m_fullest;
        }
        m_out.pages.append(LaidOutPage());
        m_page = &m_out.pages.last();
        m_page->fonts = m_fonts.fonts;
        m_page->items.reserve(m_itemsPerPage);
        m_y = 0;
        m_pageHasRows = false;
        if (m_pageHeader.band) {
            placeSegment(m_pageHeader, nullptr, m_y, 0, m_pageHeader.band->height, -1, -1);
            m_y = m_pageHeader.band->height;
        }
        if (m_pageFooter.band)
            placeSegment(m_pageFooter, nullptr, bodyBottom(), 0, m_pageFooter.band->height, -1, -1);
    }

    /** The lowest page position a band may print at when it must be cut. */
    int cutLimit() const
    {
        // With no room left between header and footer, the band still prints
        // over the footer rather than not at all.
        return bodyBottom() > m_y ? bodyBottom() : m_setup.bodyHeight();
    }

    void placeKept(const BoundBand &b, const QVariantList *row)
    {
        const int height = b.band->height;
        if (height > bodyBottom() - m_y && m_pageHasRows)
            newPage();
        if (height > bodyBottom() - m_y) {
            // Taller than the page body: it prints once, cut, and the next
            // band starts a new page.
            const int limit = cutLimit();
            placeSegment(b, row, m_y, 0, height, -1, limit);
            m_y = std::max(limit, bodyBottom());
        } else {
            placeSegment(b, row, m_y, 0, height, -1, -1);
            m_y += height;
        }
        m_pageHasRows = true;
    }

    void placeBreaking(const BoundBand &b, const QVariantList *row)
    {
        const int height = b.band->height;
        int from = 0;
        int previousFrom = -1;
        while (from < height) {
            const int room = bodyBottom() - m_y;
            if (room <= 0) {
                if (m_pageHasRows) {
                    newPage();
                    continue;
                }
                // No room even on a fresh page: print the rest cut, once.
                placeSegment(b, row, m_y, from, height, previousFrom, cutLimit());
                m_y = std::max(cutLimit(), bodyBottom());
                m_pageHasRows = true;
                return;
            }
            const int to = std::min(height, from + room);
            placeSegment(b, row, m_y, from, to, previousFrom, -1);
            m_y += to - from;
            m_pageHasRows = true;
            previousFrom = from;
            from = to;
            if (from < height)
                newPage();
        }
    }

    /**
     * Places the part [from, to) of a band at page position top. A text
     * prints in the part that holds its top when it fits there (or the part
     * is the band's last); otherwise it moves to the top of the next part.
     * Rules are cut at the part's edges. clip >= 0 cuts everything below it.
     */
    void placeSegment(const BoundBand &b, const QVariantList *row, int top, int from, int to,
                      int previousFrom, int clip)
    {
        const Band &band = *b.band;
        const bool last = to >= band.height;
        m_placedAt.assign(size_t(band.items.size()), -1);
        for (qsizetype i = 0; i < band.items.size(); ++i) {
            const Item &item = band.items.at(i);
            if (item.kind == ItemKind::Line) {
                int y1 = item.top;
                int y2 = item.top + item.height;
                if (item.height == 0) {
                    const bool inside = (y1 >= from && y1 < to) || (last && y1 == to);
                    if (!inside)
                        continue;
                } else {
                    y1 = std::max(y1, from);
                    y2 = std::min(y2, last ? y2 : to);
                    if (y2 <= y1)
                        continue;
                }
                y1 += top - from;
                y2 += top - from;
                if (clip >= 0) {
                    if (y1 > clip)
                        continue;
                    y2 = std::min(y2, clip);
                }
                PlacedItem &p = m_page->items.emplace_back(b.prepared[size_t(i)]);
                p.rect = QRect(item.left, y1, item.width, y2 - y1);
                continue;
            }
            int y;
            const bool startsHere = item.top >= from && item.top < to;
            const bool fitsHere = item.top + item.height <= to || last;
            const bool pushedHere = previousFrom >= 0 && item.top >= previousFrom &&
                                    item.top < from && item.top + item.height > from;
            if (startsHere && fitsHere)
                y = top + item.top - from;
            else if (pushedHere)
                y = top;
            else
                continue;
            if (clip >= 0 && y >= clip)
                continue;
            if (b.numbered[size_t(i)])
                m_numbered.append({int(m_out.pages.size()) - 1, int(m_page->items.size())});
            PlacedItem &p = m_page->items.emplace_back(b.prepared[size_t(i)]);
            if (clip >= 0 && y + item.height > clip)
                p.clipBottom = clip;
            p.rect.moveTop(y);
            if (item.kind == ItemKind::Field && row) {
                p.text =
                    formatValue(row->value(b.columns[size_t(i)]), item.format, m_context.locale);
                m_placedAt[size_t(i)] = m_page->items.size() - 1;
            }
        }
        // The values are fitted once the whole line is known, in the band's
        // order: a value may move over a next one that is not fitted yet.
        for (qsizetype i = 0; i < band.items.size(); ++i) {
            const qsizetype at = m_placedAt[size_t(i)];
            if (at < 0)
                continue;
            const qsizetype n = b.next[size_t(i)];
            const qsizetype nextAt = n > i ? m_placedAt[size_t(n)] : -1;
            fit(m_page->items[at], b.room[size_t(i)],
                nextAt >= 0 ? &m_page->items[nextAt] : nullptr,
                nextAt >= 0 ? b.beyond[size_t(n)] : 0);
        }
    }

    QString expand(const QString &text) const
    {
        if (!text.contains(QLatin1Char('%')))
            return text;
        QString out = text;
        out.replace(QLatin1String("%i"), m_context.title);
        out.replace(QLatin1String("%D"), m_longDate);
        out.replace(QLatin1String("%d"), m_shortDate);
        return out;
    }

    void numberPages()
    {
        const QString total = QString::number(m_out.pages.size());
        std::vector<std::optional<QFontMetricsF>> metrics(size_t(m_fonts.fonts.size()));
        for (const auto &[pageIndex, itemIndex] : m_numbered) {
            PlacedItem &p = m_out.pages[pageIndex].items[itemIndex];
            p.text.replace(QLatin1String("%p"), QString::number(pageIndex + 1));
            p.text.replace(QLatin1String("%P"), total);
            // A page number wider than its box grows out of it instead of
            // being cut: page 100 prints whole.
            std::optional<QFontMetricsF> &fm = metrics[p.font];
            if (!fm)
                fm.emplace(twipFont(m_fonts.fonts.at(p.font)));
            const int needed = int(std::ceil(fm->horizontalAdvance(p.text)));
            if (needed > p.rect.width()) {
                const int grow = needed - p.rect.width();
                int left = p.rect.left();
                if (p.align == Align::Centre)
                    left -= grow / 2;
                else if (p.align == Align::Right)
                    left -= grow;
                p.rect = QRect(left, p.rect.top(), needed, p.rect.height());
            }
        }
    }

    const ReportLayout &m_layout;
    const Recordset &m_rows;
    const PageSetup &m_setup;
    const ReportContext &m_context;
    LaidOutReport m_out;
    LaidOutPage *m_page = nullptr;
    LaidOutPage m_fonts; // the fonts of every band, handed to each page
    BoundBand m_pageHeader, m_pageFooter, m_reportHeader, m_detail, m_reportFooter;
    QList<std::pair<int, int>> m_numbered;
    std::map<std::tuple<QString, int, bool>, Measure> m_measures;
    std::vector<const Measure *> m_measureOf; // per index of m_fonts
    QString m_shortDate;
    QString m_longDate;
    int m_right = 0;                   // how far to the right a text may grow
    std::vector<qsizetype> m_placedAt; // per item of the band being placed: its index on the page
    qsizetype m_itemsPerPage = 0;
    qsizetype m_fullest = 0;
    int m_y = 0;
    bool m_pageHasRows = false;
};

const char *bandName(BandKind kind)
{
    switch (kind) {
    case BandKind::ReportHeader:
        return "ReportHeader";
    case BandKind::PageHeader:
        return "PageHeader";
    case BandKind::Detail:
        return "Detail";
    case BandKind::PageFooter:
        return "PageFooter";
    case BandKind::ReportFooter:
        return "ReportFooter";
    }
    return "";
}

const char *kindName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Label:
        return "label";
    case ItemKind::Field:
        return "field";
    case ItemKind::Line:
        return "line";
    case ItemKind::Count:
        return "count";
    case ItemKind::WebAddress:
        return "web";
    }
    return "";
}

int alignFlags(Align align)
{
    switch (align) {
    case Align::Left:
        return Qt::AlignLeft;
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

/**
 * Room on the heap for what a paged device takes and gives back page by
 * page. Qt's PDF engine (a printer's too) takes some 300 KB to compress each
 * page and frees it when the page ends. Pages laid out just before leave
 * the top of the heap right above them, so each page's free would hand that
 * top back to the system and the next page would take it again, every
 * memory page of it faulted in afresh: at 100,000 units more than twice the
 * page faults of a bare loop, and a cost per page that grows with the
 * report. Blocks freed below one that is kept for the print give those
 * takes somewhere to come from that no free hands back. The blocks stay
 * under the size the allocator maps on its own, so that they come from the
 * heap.
 */
class PrintRoom
{
public:
    PrintRoom()
    {
        for (void *&block : m_blocks)
            block = ::operator new(BlockBytes);
        for (size_t i = 0; i + 1 < m_blocks.size(); ++i)
            ::operator delete(m_blocks[i]);
    }
    ~PrintRoom() { ::operator delete(m_blocks.back()); }
    PrintRoom(const PrintRoom &) = delete;
    PrintRoom &operator=(const PrintRoom &) = delete;

private:
    static constexpr size_t BlockBytes = 64 * 1024;
    std::array<void *, 17> m_blocks{}; // a megabyte of room and the block that keeps it
};

} // namespace

PageSetup PageSetup::letter(QPageLayout::Orientation orientation)
{
    PageSetup s;
    if (orientation == QPageLayout::Landscape)
        std::swap(s.paperWidth, s.paperHeight);
    return s;
}

PageSetup PageSetup::fromPageLayout(const QPageLayout &layout)
{
    PageSetup s;
    const QRectF full = layout.fullRectPoints();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    s.paperWidth = qRound(full.width() * TwipsPerPoint);
    s.paperHeight = qRound(full.height() * TwipsPerPoint);
    s.left = qRound(m.left() * TwipsPerPoint);
    s.top = qRound(m.top() * TwipsPerPoint);
    s.right = qRound(m.right() * TwipsPerPoint);
    s.bottom = qRound(m.bottom() * TwipsPerPoint);
    return s;
}

QPageLayout PageSetup::reportPageLayout(const QPageLayout &paper,
                                        QPageLayout::Orientation orientation)
{
    const QMarginsF margins(Margin::Left / TwipsPerPoint, Margin::Top / TwipsPerPoint,
                            Margin::Right / TwipsPerPoint, Margin::Bottom / TwipsPerPoint);
    return QPageLayout(paper.pageSize(), orientation, margins, QPageLayout::Point);
}

QString formatValue(const QVariant &value, const QString &format, const QLocale &locale)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.metaType() == QMetaType::fromType<QDate>()) {
        const QDate date = value.toDate();
        return format.isEmpty() ? shortDate(date, locale) : date.toString(format);
    }
    if (value.metaType() == QMetaType::fromType<Money>()) {
        const Money m = value.value<Money>();
        return formatAmount(m, format.isEmpty() ? QStringLiteral("0.00") : format, locale);
    }
    if (!format.isEmpty()) {
        const int type = value.metaType().id();
        if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::LongLong ||
            type == QMetaType::Int || type == QMetaType::ULongLong || type == QMetaType::UInt)
            return formatNumber(value.toDouble(), format, locale);
    }
    return value.toString();
}

QFont twipFont(const FontFace &face)
{
    QFont font(face.family);
    font.setPixelSize(qRound(face.points * TwipsPerPoint));
    font.setBold(face.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString LaidOutReport::dump() const
{
    QString out;
    out += QStringLiteral("paper %1x%2 margins %3,%4,%5,%6 rows %7 pages %8\n")
               .arg(setup.paperWidth)
               .arg(setup.paperHeight)
               .arg(setup.top)
               .arg(setup.left)
               .arg(setup.right)
               .arg(setup.bottom)
               .arg(rowCount)
               .arg(pages.size());
    for (qsizetype n = 0; n < pages.size(); ++n) {
        out += QStringLiteral("page %1\n").arg(n + 1);
        for (const PlacedItem &p : pages.at(n).items) {
            out += QStringLiteral("  %1 %2 %3,%4 %5x%6")
                       .arg(QLatin1String(bandName(p.band)), -12)
                       .arg(QLatin1String(kindName(p.kind)), -5)
                       .arg(p.rect.left())
                       .arg(p.rect.top())
                       .arg(p.rect.width())
                       .arg(p.rect.height());
            if (p.kind != ItemKind::Line) {
                const char *a = p.align == Align::Left ? "L" : p.align == Align::Centre ? "C" : "R";
                const FontFace &font = pages.at(n).fontOf(p);
                out += QStringLiteral(" %1 %2 %3%4")
                           .arg(QLatin1String(a), font.family, QString::number(font.points),
                                font.bold ? QStringLiteral(" bold") : QString());
                if (p.colour != QColor(Qt::black).rgba())
                    out += QLatin1Char(' ') + QColor::fromRgba(p.colour).name();
                if (p.clipBottom >= 0)
                    out += QStringLiteral(" cut@%1").arg(p.clipBottom);
                if (p.textDrop > 0)
                    out += QStringLiteral(" down %1").arg(p.textDrop);
                out += QStringLiteral(" \"%1\"").arg(p.text);
            } else if (p.clipBottom >= 0) {
                out += QStringLiteral(" cut@%1").arg(p.clipBottom);
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}

LaidOutReport layOut(const ReportLayout &layout, const Recordset &rows, const PageSetup &setup,
                     const ReportContext &context)
{
    return Builder(layout, rows, setup, context).run();
}

quint16 LaidOutPage::fontIndex(const FontFace &font)
{
    qsizetype i = fonts.indexOf(font);
    if (i < 0) {
        fonts.append(font);
        i = fonts.size() - 1;
    }
    return quint16(i);
}

void PagePainter::paint(QPainter &painter, const LaidOutPage &page)
{
    // The painter's fonts for the page's font indexes, made once per report.
    std::vector<int> fontOf(size_t(page.fonts.size()), -1);
    auto fontFor = [&](quint16 index) -> const QFont & {
        int &f = fontOf[index];
        if (f < 0) {
            const FontFace &face = page.fonts.at(index);
            f = int(m_faces.indexOf(face));
            if (f < 0) {
                m_faces.append(face);
                m_fonts.append(twipFont(face));
                f = int(m_fonts.size()) - 1;
            }
        }
        return m_fonts.at(f);
    };

    const QRgb black = QColor(Qt::black).rgba();
    QPen pen(Qt::black);
    pen.setWidth(RuleWidth);
    painter.setPen(pen);
    QRgb penColour = black;
    int current = -1;
    for (const PlacedItem &p : page.items) {
        if (p.kind == ItemKind::Line) {
            if (penColour != black) {
                pen.setColor(Qt::black);
                painter.setPen(pen);
                penColour = black;
            }
            painter.drawLine(p.rect.left(), p.rect.top(), p.rect.left() + p.rect.width(),
                             p.rect.top() + p.rect.height());
            continue;
        }
        if (p.text.isEmpty())
            continue;
        if (p.font != current) {
            painter.setFont(fontFor(p.font));
            current = p.font;
        }
        if (penColour != p.colour) {
            pen.setColor(QColor::fromRgba(p.colour));
            painter.setPen(pen);
            penColour = p.colour;
        }
        // Every text fits its box as laid out; a glyph that reaches a hair
        // beyond its advance still prints whole.
        const int flags =
            alignFlags(p.align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
        const QRectF box = QRectF(p.rect).translated(0, p.textDrop);
        if (p.clipBottom >= 0) {
            painter.save();
            painter.setClipRect(
                QRect(p.rect.left(), p.rect.top(), p.rect.width(), p.clipBottom - p.rect.top()),
                Qt::IntersectClip);
            painter.drawText(box, flags, p.text);
            painter.restore();
        } else {
            painter.drawText(box, flags, p.text);
        }
    }
}

void paintPage(QPainter &painter, const LaidOutPage &page)
{
    PagePainter().paint(painter, page);
}

void paintReport(QPagedPaintDevice &device, const LaidOutReport &report)
{
    QList<int> all(report.pages.size());
    std::iota(all.begin(), all.end(), 0);
    paintReport(device, report, all);
}

void paintReport(QPagedPaintDevice &device, const LaidOutReport &report, const QList<int> &wanted)
{
    QList<int> pages;
    for (const int n : wanted)
        if (n >= 0 && n < report.pages.size())
            pages.append(n);
    if (pages.isEmpty())
        return;
    const PrintRoom room;
    QPainter painter;
    if (!painter.begin(&device))
        return;
    const double sx = device.logicalDpiX() / 1440.0;
    const double sy = device.logicalDpiY() / 1440.0;
    PagePainter painted;
    bool first = true;
    for (const int n : pages) {
        if (!first)
            device.newPage();
        first = false;
        painter.resetTransform();
        painter.scale(sx, sy);
        painted.paint(painter, report.pages.at(n));
    }
    painter.end();
}

bool writePdf(const ReportLayout &layout, const Recordset &rows, const ReportContext &context,
              const QString &fileName, const QPageLayout &paper)
{
    {
        QFile probe(fileName);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter writer(fileName);
    writer.setCreator(QStringLiteral("Tolvane"));
    writer.setTitle(context.title + layout.titleSuffix);
    writer.setPageLayout(PageSetup::reportPageLayout(paper, layout.orientation));
    const LaidOutReport laid =
        layOut(layout, rows, PageSetup::fromPageLayout(writer.pageLayout()), context);
    paintReport(writer, laid);
    return true;
}

} // namespace tolvane::report
