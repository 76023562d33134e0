#pragma once

#include "datastore/recordset.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTreeView>
#include <QVariant>

#include <functional>
#include <memory>

namespace tolvane
{

class ReportListModel;

/** Pixels for a length in twips, at 15 twips to the pixel. */
inline int pixelsFromTwips(int twips)
{
    return (twips + 7) / 15;
}

/** How a list column shows its value. */
enum class ColumnFormat {
    Text,          // the field's text as stored
    Amount,        // "###0.#0"
    GroupedAmount, // "##,##0.#0"
    ShortDate,     // the locale's short date
};

/**
 * One column of a report-style list: its heading, the record-set field it
 * shows, its width in twips, its alignment and its format. A column without
 * a field stays empty.
 */
struct ListColumn {
    QString heading;
    QString field;
    int widthTwips = 1440;
    Qt::Alignment alignment = Qt::AlignLeft;
    ColumnFormat format = ColumnFormat::Text;
    /** Another number pattern than the format's own ("####0.#0"); empty: the format's. */
    QString pattern{};
};

/** A column of a window's column table, its heading and field as Latin-1 texts. */
inline ListColumn column(const char *heading, const char *field, int widthTwips,
                         Qt::Alignment alignment = Qt::AlignLeft,
                         ColumnFormat format = ColumnFormat::Text)
{
    return {QString::fromLatin1(heading), QString::fromLatin1(field), widthTwips, alignment,
            format};
}

/** How filling a list from a read ended. */
enum class ListLoad { Loaded, Empty, Failed };

/**
 * The report-style list of the list windows, shown through a model: one row
 * per record with its key, the typed values of its columns (texts, Money,
 * QDate as read) and any further fields a window asks to keep. What a row
 * shows is formatted from its values, so a window never reads a date or an
 * amount back from its shown text.
 *
 * Rows are addressed by their position in the list as it is shown (0 at the
 * top). The list keeps the order in which rows were loaded. With header
 * sorting on, a click on a column header reverses the list's one sort
 * direction (starting ascending, so the first click sorts descending) and
 * sorts the rows then present once by the clicked column's shown text,
 * without regard to case; rows loaded later come in their own order.
 *
 * Up, Down, Home, End and the page keys select the row they land on; Enter
 * (when on) picks the row shown as current. Taking the focus, a load and a
 * reload pick nothing.
 */
class ReportList : public QTreeView
{
    Q_OBJECT
public:
    explicit ReportList(QWidget *parent = nullptr);
    ~ReportList() override;

    /** Sets the columns (headings, fields, widths, alignments, formats). */
    void setColumns(const QList<ListColumn> &columns);
    const QList<ListColumn> &columns() const;
    /** The record-set field that gives each row its key (empty: the first column's field). */
    void setKeyField(const QString &field);
    /** Further fields each row keeps from its record, read with fieldValue(). */
    void setKeptFields(const QStringList &fields);

    /** Header clicks sort the list (off by default: the list keeps its order). */
    void setHeaderSorting(bool enabled);
    bool headerSorting() const;
    /** Enter picks the current row, the one the list shows as current (on by default). */
    void setPickOnEnter(bool enabled);
    /** A click below the last row or on no row gives a pick of row -1 (off by default). */
    void setEmptyClickPicks(bool enabled);

    /**
     * Fills the list from a read as the list windows do: the read placed in
     * gRecordset, the rows removed, every row added in the order read,
     * CloseRecordset and the default pointer. A read with no rows shows
     * emptyMessage (exclamation icon) and leaves the list empty. A read that
     * fails throws its error and leaves the rows as they were: a window's
     * load lets it fail the opening, a reload goes through tryReload.
     */
    ListLoad load(const std::function<RecordsetPtr()> &read, const QString &emptyMessage);
    /** Fills the list from a record set already read, without messages. */
    void fill(const Recordset &records);

    /** Appends a row: its key and the values of its columns from the first on. */
    void addRow(const QString &key, const QVariantList &values);
    void clearRows();

    int rowCount() const;
    QString key(int row) const;
    /** The shown text of a cell. */
    QString text(int row, int column) const;
    /** The typed value of a cell, as read: QString, Money, QDate or null. */
    QVariant value(int row, int column) const;
    /** The value of a column's or a kept field of the row's record; null when absent. */
    QVariant fieldValue(int row, const QString &field) const;
    /** The row with the key, or -1. */
    int rowWithKey(const QString &key) const;
    /** The selected row, or -1. */
    int selectedRow() const;
    /** Makes the row the current and the selected one; -1: no row is either. */
    void selectRow(int row);
    /** The keys of the rows, top to bottom. */
    QStringList keys() const;
    /** Where the row is shown in the viewport; empty for no such row. */
    QRect rowRect(int row) const;

    /** Picks the selected row as a click would (nothing when none is selected). */
    void pickSelected();

signals:
    /**
     * The user picked a row: a click, or Enter when on (byEnter); -1 for a
     * click on no row when asked.
     */
    void rowPicked(int row, bool byEnter);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ReportListModel *m_model;
    bool m_sorting = false;
    Qt::SortOrder m_direction = Qt::AscendingOrder;
    bool m_pickOnEnter = true;
    bool m_emptyClickPicks = false;
};

} // namespace tolvane
