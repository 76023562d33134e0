#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

namespace tolvane
{

/**
 * The report-style list of the list windows: one row per record, each with a
 * key, columns of text, and a pick when the user clicks a row or presses
 * Enter on it.
 *
 * The list keeps the order in which its rows were added. When sorting is
 * enabled, a click on a column header reverses the list's one sort direction
 * (it starts ascending, so the first click sorts descending) and sorts the
 * rows then present once, comparing the clicked column's texts as texts
 * without regard to case; rows added later come in their own order.
 */
class ReportList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ReportList(QWidget *parent = nullptr);

    /** Sets the column headings; alignments stay left until set. */
    void setColumns(const QStringList &headings);
    /** Aligns a column's heading and cells. */
    void setColumnAlignment(int column, Qt::Alignment alignment);

    /** Header clicks sort the list (off by default: the list keeps its order). */
    void setHeaderSorting(bool enabled);
    bool headerSorting() const { return m_sorting; }
    Qt::SortOrder sortDirection() const { return m_direction; }

    /** Appends a row: its key and the texts of its columns from the first on. */
    QTreeWidgetItem *addRow(const QString &key, const QStringList &texts);
    /** Removes every row. */
    void clearRows();

    static QString keyOf(const QTreeWidgetItem *row);
    QTreeWidgetItem *rowWithKey(const QString &key) const;
    /** The selected row, or null. */
    QTreeWidgetItem *selectedRow() const;
    /** The keys of the rows, top to bottom. */
    QStringList keys() const;

    /** Picks the selected row as a click or Enter would. */
    void pickSelected();

    /** The role under which each row keeps its key. */
    static constexpr int KeyRole = Qt::UserRole;
    /** The first role that windows may use for data of their own. */
    static constexpr int FirstFreeRole = Qt::UserRole + 1;

signals:
    /** The user picked a row (click, or Enter on the selected row). */
    void rowPicked(QTreeWidgetItem *row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void sortByColumn(int column);

    QList<Qt::Alignment> m_alignments;
    bool m_sorting = false;
    Qt::SortOrder m_direction = Qt::AscendingOrder;
};

} // namespace tolvane
