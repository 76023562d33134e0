#include "reportlist.h"

#include "platform/pointer.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace tolvane
{

namespace
{

// Rows compare by the text of the sort column alone, so amounts and dates
// sort by their characters, as the list shows them.
class ReportRow : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

ReportList::ReportList(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);

    connect(this, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *row, int) { emit rowPicked(row); });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_sorting)
            sortByColumn(column);
    });
}

void ReportList::setColumns(const QStringList &headings)
{
    setColumnCount(int(headings.size()));
    setHeaderLabels(headings);
    m_alignments = QList<Qt::Alignment>(headings.size(), Qt::AlignLeft | Qt::AlignVCenter);
}

void ReportList::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (column < 0 || column >= m_alignments.size())
        return;
    m_alignments[column] = alignment | Qt::AlignVCenter;
    headerItem()->setTextAlignment(column, m_alignments[column]);
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setTextAlignment(column, m_alignments[column]);
}

void ReportList::setHeaderSorting(bool enabled)
{
    m_sorting = enabled;
    header()->setSectionsClickable(enabled);
}

QTreeWidgetItem *ReportList::addRow(const QString &key, const QStringList &texts)
{
    auto *row = new ReportRow(this);
    row->setData(0, KeyRole, key);
    for (int column = 0; column < texts.size(); ++column) {
        row->setText(column, texts.at(column));
        if (column < m_alignments.size())
            row->setTextAlignment(column, m_alignments.at(column));
    }
    return row;
}

void ReportList::clearRows()
{
    clear();
}

QString ReportList::keyOf(const QTreeWidgetItem *row)
{
    return row ? row->data(0, KeyRole).toString() : QString();
}

QTreeWidgetItem *ReportList::rowWithKey(const QString &key) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (keyOf(topLevelItem(i)) == key)
            return topLevelItem(i);
    }
    return nullptr;
}

QTreeWidgetItem *ReportList::selectedRow() const
{
    const QList<QTreeWidgetItem *> rows = selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

QStringList ReportList::keys() const
{
    QStringList result;
    for (int i = 0; i < topLevelItemCount(); ++i)
        result.append(keyOf(topLevelItem(i)));
    return result;
}

void ReportList::pickSelected()
{
    if (QTreeWidgetItem *row = selectedRow())
        emit rowPicked(row);
}

void ReportList::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pickSelected();
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void ReportList::sortByColumn(int column)
{
    setPointer(Pointer::Hourglass);
    m_direction = m_direction == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortItems(column, m_direction);
    setPointer(Pointer::Default);
}

} // namespace tolvane
