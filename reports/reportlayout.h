#pragma once

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QString>

namespace tolvane::report
{

/** The bands of a banded report, in the order they print. */
enum class BandKind : quint8 { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

/**
 * What a report item prints: a fixed text (which may hold the placeholders
 * %i %p %P %d %D), the value of a column of the current row, a thin rule,
 * the number of detail rows, or the maker's web address of the installation.
 */
enum class ItemKind : quint8 { Label, Field, Line, Count, WebAddress };

enum class Align : quint8 { Left, Centre, Right };

/** A font by family, size in points and weight. */
struct FontFace {
    QString family = QStringLiteral("Arial");
    double points = 8.25;
    bool bold = false;

    bool operator==(const FontFace &) const = default;
};

/**
 * One item of a band. Positions and sizes are twips from the top-left corner
 * of the band. A line runs from (left, top) to (left + width, top + height),
 * so one of the two is 0. For a field, text names the column; for a label it
 * is the text itself.
 */
struct Item {
    ItemKind kind = ItemKind::Label;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString text;
    QString format;
    FontFace font;
    bool ownFont = false; // false: the report font
    Align align = Align::Left;
    QColor colour = Qt::black;
};

struct Band {
    BandKind kind = BandKind::Detail;
    int height = 0;
    bool keepTogether = false;
    QList<Item> items;
};

/**
 * The whole design of one report: its name, the command it reads, its window
 * title, page set-up and bands. The designed width is how far the layout
 * reaches; nothing is clipped at it.
 */
struct ReportLayout {
    QString name;
    QString command;
    QString titleSuffix;
    int designedWidth = 10620;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    FontFace font;
    QList<Band> bands;

    const Band *band(BandKind kind) const
    {
        for (const Band &b : bands)
            if (b.kind == kind)
                return &b;
        return nullptr;
    }

    /**
     * The report's own width, from the body's left: where its rules end,
     * within the designed width (the designed width when it has no rules).
     * A value that grows out of its box grows no further.
     */
    int width() const;
};

/** The four page margins every report uses, in twips. */
namespace Margin
{
constexpr int Top = 1000;
constexpr int Left = 400;
constexpr int Right = 500;
constexpr int Bottom = 500;
} // namespace Margin

/** The 15 report designs, in the order the data environment defines their commands. */
const QList<ReportLayout> &reportLayouts();
/** The design of the named report (such as "rptVacantUnits"), or null. */
const ReportLayout *findLayout(const QString &reportName);

} // namespace tolvane::report
