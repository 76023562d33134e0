/*
 * Implements ReportList, a read-only, single-selection tree view over ReportListModel, a table
 * model whose rows are either a record set's rows taken whole or rows built by hand as the key
 * followed by the column values. The model maps each column, the key and any kept fields to a slot
 * of the row layout by field name, formats a cell's text from its value only when asked, and sorts
 * by keeping a permutation of the stored rows. The view loads through gRecordset, turns clicks,
 * Enter and empty clicks into rowPicked, and sorts on header clicks when header sorting is on.
 */
#include "reportlist.h"

#include "common/modGlobal.h"
#include "datastore/money.h"
#include "forms/dataaccess.h"
#include "platform/dateformat.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"
#include "platform/pointer.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <numeric>
#include <vector>

namespace tolvane
{

namespace
{

// The patterns for amount columns that have none of their own; only GroupedAmount gets the grouped
// one.
const QString &defaultPattern(ColumnFormat format)
{
    static const QString amount = QStringLiteral("###0.#0");
    static const QString grouped = QStringLiteral("##,##0.#0");
    return format == ColumnFormat::GroupedAmount ? grouped : amount;
}

bool isMoney(const QVariant &value)
{
    // True only for a variant that holds a Money itself, not one that could be converted to it.
    return value.metaType() == QMetaType::fromType<Money>();
}

} // namespace

/**
 * The rows of a report-style list. Rows read from a record set are the
 * record set's own row data, shared rather than copied; what a cell shows
 * is formatted from its value when the view asks for it. The shown order is
 * a permutation of the stored rows, so a sort moves indexes, not rows.
 */
class ReportListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // --- columns and layout

    void setColumns(const QList<ListColumn> &columns)
    {
        // m_patterns runs parallel to m_columns: a column's own pattern wins, else the default for
        // its format. A reset is needed because the column count and every shown text may change.
        beginResetModel();
        m_columns = columns;
        m_patterns.clear();
        for (const ListColumn &column : m_columns)
            m_patterns.append(column.pattern.isEmpty() ? defaultPattern(column.format)
                                                       : column.pattern);
        mapFields();
        endResetModel();
    }
    const QList<ListColumn> &columns() const { return m_columns; }

    void setKeyField(const QString &field)
    {
        m_keyField = field;
        // No reset: shown cells do not change, only what key() and fieldValue() find.
        mapFields();
    }
    void setKeptFields(const QStringList &fields)
    {
        m_keptFields = fields;
        mapFields();
    }

    // --- rows

    void clearRows()
    {
        beginResetModel();
        m_rows.clear();
        m_order.clear();
        m_fieldNames.clear();
        // Back to the hand-filled state, so mapFields lays the slots out again as the key followed
        // by the columns.
        m_fromRecords = false;
        mapFields();
        endResetModel();
    }

    void fill(const Recordset &records)
    {
        if (m_rows.isEmpty()) {
            // The usual case: the list takes the record set's rows as they are.
            beginResetModel();
            m_fieldNames = records.fieldNames();
            m_fromRecords = true;
            m_rows = records.rows();
            // The sort order is dropped, so the new rows show as stored.
            m_order.clear();
            mapFields();
            endResetModel();
            return;
        }
        // Rows already present keep their layout; the new ones are copied into it.
        QList<int> from;
        // For each slot of the existing layout, the new record's column with that field name; an
        // unnamed slot, such as a key slot added by addRow, gets -1, and a negative or
        // out-of-range index leaves the slot null.
        const QStringList &names = m_fieldNames;
        from.reserve(names.size());
        for (const QString &name : names)
            from.append(name.isEmpty() ? -1 : records.indexOf(name));
        const QList<QVariantList> &source = records.rows();
        // An empty record set adds nothing and sends no insert signals, since beginInsertRows
        // needs a last row no lower than the first.
        if (source.isEmpty())
            return;
        beginInsertRows(QModelIndex(), rowCount(), rowCount() + int(source.size()) - 1);
        for (const QVariantList &record : source) {
            QVariantList row(names.size());
            for (int i = 0; i < from.size(); ++i) {
                if (from.at(i) >= 0 && from.at(i) < record.size())
                    row[i] = record.at(from.at(i));
            }
            // appendStored keeps a sort valid: new rows show after the sorted ones.
            appendStored(std::move(row));
        }
        endInsertRows();
    }

    void addRow(const QString &key, const QVariantList &values)
    {
        // The first hand-added row of an empty list not filled from records lays the slots out
        // from the current key field and columns.
        if (m_rows.isEmpty() && !m_fromRecords) {
            // A list filled by hand: the key first, then the columns in order.
            m_fieldNames.clear();
            mapFields();
        }
        // Example: records with fields Name and Rate and no key field give m_keyIndex -1; the
        // first addRow appends an unnamed slot 2 and stores the key there, and a later fill leaves
        // that slot null in its rows.
        if (m_keyIndex < 0) {
            // A layout from a record set without the key field gets a slot for it.
            m_fieldNames.append(QString());
            m_keyIndex = int(m_fieldNames.size()) - 1;
        }
        QVariantList row(m_fieldNames.size());
        row[m_keyIndex] = key;
        // Values beyond the column count are ignored, and a column without a slot (index -1) stays
        // null.
        for (int column = 0; column < values.size() && column < m_columnIndex.size(); ++column) {
            const int index = m_columnIndex.at(column);
            if (index >= 0)
                row[index] = values.at(column);
        }
        const int at = rowCount();
        beginInsertRows(QModelIndex(), at, at);
        appendStored(std::move(row));
        endInsertRows();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    // The key of the shown row, read through the sort order; empty when the row has no key slot.
    QString key(int row) const { return stored(row, m_keyIndex).toString(); }

    QVariant value(int row, int column) const
    {
        if (column < 0 || column >= m_columnIndex.size())
            return QVariant();
        return stored(row, m_columnIndex.at(column));
    }

    QVariant fieldValue(int row, const QString &field) const
    {
        // Names match case-insensitively through the lowered map; a name the map lacks gives -1
        // and so a null value.
        return stored(row, m_namedIndex.value(field.toLower(), -1));
    }

    QString text(int row, int column) const
    {
        if (column < 0 || column >= m_columns.size())
            return QString();
        // The text is formatted again on every call; nothing is cached.
        return shownText(value(row, column), column);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
            return text(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(index.column()));
        default:
            return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
            return QVariant();
        if (role == Qt::DisplayRole)
            return m_columns.at(section).heading;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignment(section));
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                               : Qt::NoItemFlags;
    }

    /**
     * Sorts the rows present by the column's shown text, case folded once per
     * row. The sort is stable: rows that show the same text keep their order.
     */
    void sortByShownText(int column, Qt::SortOrder order)
    {
        // The keys are folded once per row before sorting, so each comparison is a plain string
        // compare.
        const int count = rowCount();
        std::vector<QString> keys(static_cast<size_t>(count));
        for (int row = 0; row < count; ++row)
            keys[size_t(row)] = text(row, column).toCaseFolded();
        std::vector<int> shown(static_cast<size_t>(count));
        std::iota(shown.begin(), shown.end(), 0);
        // Descending swaps the arguments instead of reversing the result, so equal texts keep
        // their current relative order in both directions. Example: texts b, a, b sorted
        // descending give rows 0, 2, 1.
        if (order == Qt::AscendingOrder)
            std::stable_sort(shown.begin(), shown.end(),
                             [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        else
            std::stable_sort(shown.begin(), shown.end(),
                             [&keys](int a, int b) { return keys[size_t(b)] < keys[size_t(a)]; });

        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // shown[new position] = old position
        std::vector<int> newPosition(static_cast<size_t>(count));
        // Inverts the permutation so that a persistent index on old shown row r moves to
        // newPosition[r]. Example: shown {2, 0, 1} gives newPosition {1, 2, 0}.
        for (int i = 0; i < count; ++i)
            newPosition[size_t(shown[size_t(i)])] = i;
        QList<int> sorted(count);
        // storedRow still reads the old order here, so sorting an already sorted list composes
        // with it instead of starting from the stored order.
        for (int i = 0; i < count; ++i)
            sorted[i] = storedRow(shown[size_t(i)]);
        m_order = std::move(sorted);
        // Persistent indexes, the current row and the selection among them, are moved so that the
        // same records stay current and selected after the sort.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &index : before)
            after.append(this->index(newPosition[size_t(index.row())], index.column()));
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    Qt::Alignment alignment(int column) const
    {
        // Only the horizontal part of the column's alignment is used, left when it has none; text
        // is always centred vertically.
        const Qt::Alignment horizontal = m_columns.at(column).alignment & Qt::AlignHorizontal_Mask;
        return (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter;
    }

    QString shownText(const QVariant &value, int column) const
    {
        // A null value shows empty whatever the format.
        if (value.isNull())
            return QString();
        const ColumnFormat format = m_columns.at(column).format;
        switch (format) {
        case ColumnFormat::Text:
            // A Money in a Text column is formatted with the plain amount pattern instead of shown
            // raw.
            if (isMoney(value))
                return formatAmount(value.value<Money>(), defaultPattern(format));
            return value.toString();
        case ColumnFormat::Amount:
        case ColumnFormat::GroupedAmount: {
            if (isMoney(value))
                return formatAmount(value.value<Money>(), m_patterns.at(column));
            bool ok = false;
            // Other values are converted through double; one that is not a number shows empty.
            const double number = value.toDouble(&ok);
            return ok ? formatAmount(Money::fromDouble(number), m_patterns.at(column)) : QString();
        }
        case ColumnFormat::ShortDate: {
            QDate date;
            if (value.metaType() == QMetaType::fromType<QDate>())
                date = value.toDate();
            else if (value.metaType() == QMetaType::fromType<QDateTime>())
                date = value.toDateTime().date();
            else
                return value.toString();
            return shortDate(date);
        }
        }
        return value.toString();
    }

    int storedRow(int row) const { return m_order.isEmpty() ? row : m_order.at(row); }

    QVariant stored(int row, int index) const
    {
        // An out-of-range row, a negative slot or a slot past the end of a short row gives a null
        // value.
        if (row < 0 || row >= m_rows.size() || index < 0)
            return QVariant();
        const QVariantList &values = m_rows.at(storedRow(row));
        return index < values.size() ? values.at(index) : QVariant();
    }

    void appendStored(QVariantList row)
    {
        // While unsorted, m_order stays empty; once sorted, each new stored row is added at the
        // end of the shown order.
        if (!m_order.isEmpty())
            m_order.append(int(m_rows.size()));
        m_rows.append(std::move(row));
    }

    QString keyFieldName() const
    {
        // Without a key field set, the first column's field is the key; with no columns either,
        // the name is empty.
        if (!m_keyField.isEmpty())
            return m_keyField;
        return m_columns.isEmpty() ? QString() : m_columns.first().field;
    }

    int indexOfName(const QString &name) const
    {
        if (name.isEmpty())
            return -1;
        for (int i = 0; i < m_fieldNames.size(); ++i) {
            if (m_fieldNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    void mapFields()
    {
        // Slots are laid out again only for a hand-filled list with no rows; once rows exist their
        // layout is fixed and later changes only remap indexes.
        if (!m_fromRecords && m_rows.isEmpty()) {
            m_fieldNames = QStringList{keyFieldName()};
            for (const ListColumn &column : m_columns)
                m_fieldNames.append(column.field);
        }
        m_columnIndex.clear();
        m_namedIndex.clear();
        if (m_fromRecords) {
            m_keyIndex = indexOfName(keyFieldName());
            for (const ListColumn &column : m_columns)
                m_columnIndex.append(indexOfName(column.field));
        } else {
            // Hand layout: slot 0 is the key and column c is slot c + 1, so columns Name and Rate
            // give slots key, Name, Rate; a column the layout has no slot for gets -1.
            m_keyIndex = 0;
            for (int column = 0; column < m_columns.size(); ++column)
                m_columnIndex.append(column + 1 < m_fieldNames.size() ? column + 1 : -1);
        }
        // The first column naming a field wins over later ones; kept fields then fill names not
        // yet mapped, from the record set's layout or -1 for hand rows, and the key field comes
        // last.
        for (int column = 0; column < m_columns.size(); ++column) {
            const QString &field = m_columns.at(column).field;
            if (!field.isEmpty() && !m_namedIndex.contains(field.toLower()))
                m_namedIndex.insert(field.toLower(), m_columnIndex.at(column));
        }
        for (const QString &field : m_keptFields) {
            if (!m_namedIndex.contains(field.toLower()))
                m_namedIndex.insert(field.toLower(), m_fromRecords ? indexOfName(field) : -1);
        }
        const QString keyName = keyFieldName();
        if (!keyName.isEmpty() && !m_namedIndex.contains(keyName.toLower()))
            m_namedIndex.insert(keyName.toLower(), m_keyIndex);
    }

    QList<ListColumn> m_columns;
    QStringList m_patterns;
    QString m_keyField;
    QStringList m_keptFields;

    // The field names of the rows' layout: the record set's, or for rows
    // added by hand the key followed by the columns' fields.
    QStringList m_fieldNames;
    bool m_fromRecords = false;
    int m_keyIndex = 0;
    QList<int> m_columnIndex;
    QHash<QString, int> m_namedIndex;

    QList<QVariantList> m_rows;
    QList<int> m_order; // shown position -> stored row; empty: as stored
};

ReportList::ReportList(QWidget *parent) : QTreeView(parent), m_model(new ReportListModel(this))
{
    // Flat, uneditable rows with whole-row single selection; the model does its own sorting, and
    // header clicks stay off until setHeaderSorting turns them on.
    setModel(m_model);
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
    header()->setStretchLastSection(true);

    // The false flag marks a pick by click; Enter sends true.
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowPicked(index.row(), false);
    });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!m_sorting)
            return;
        setPointer(Pointer::Hourglass);
        // Each click reverses the direction whichever column is clicked, so a click on another
        // column continues from the last direction.
        m_direction = m_direction == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_model->sortByShownText(column, m_direction);
        setPointer(Pointer::Default);
    });
}

ReportList::~ReportList() = default;

void ReportList::setColumns(const QList<ListColumn> &columns)
{
    m_model->setColumns(columns);
    // Each column's width is given in twips and set in pixels.
    for (int column = 0; column < columns.size(); ++column)
        setColumnWidth(column, pixelsFromTwips(columns.at(column).widthTwips));
}

const QList<ListColumn> &ReportList::columns() const
{
    return m_model->columns();
}

void ReportList::setKeyField(const QString &field)
{
    m_model->setKeyField(field);
}

void ReportList::setKeptFields(const QStringList &fields)
{
    m_model->setKeptFields(fields);
}

void ReportList::setHeaderSorting(bool enabled)
{
    m_sorting = enabled;
    header()->setSectionsClickable(enabled);
}

bool ReportList::headerSorting() const
{
    return m_sorting;
}

void ReportList::setPickOnEnter(bool enabled)
{
    m_pickOnEnter = enabled;
}

void ReportList::setEmptyClickPicks(bool enabled)
{
    m_emptyClickPicks = enabled;
}

ListLoad ReportList::load(const std::function<RecordsetPtr()> &read, const QString &emptyMessage)
{
    // The rows go only once the read has succeeded: one that fails leaves
    // them, and the failure, to the caller.
    gRecordset = read();
    // A null record set counts as empty, like one with no rows; the old rows are cleared in both
    // cases, but only after the read has returned.
    const bool empty = !gRecordset || gRecordset->isEmpty();
    clearRows();
    if (empty) {
        // The record set is closed and the pointer put back before the empty message is shown.
        CloseRecordset();
        setPointer(Pointer::Default);
        MsgBox(emptyMessage, vbExclamation);
        return ListLoad::Empty;
    }
    // The rows are taken before CloseRecordset releases gRecordset.
    fill(*gRecordset);
    CloseRecordset();
    setPointer(Pointer::Default);
    return ListLoad::Loaded;
}

void ReportList::fill(const Recordset &records)
{
    m_model->fill(records);
}

void ReportList::addRow(const QString &key, const QVariantList &values)
{
    m_model->addRow(key, values);
}

void ReportList::clearRows()
{
    m_model->clearRows();
}

int ReportList::rowCount() const
{
    return m_model->rowCount();
}

QString ReportList::key(int row) const
{
    return m_model->key(row);
}

QString ReportList::text(int row, int column) const
{
    return m_model->text(row, column);
}

QVariant ReportList::value(int row, int column) const
{
    return m_model->value(row, column);
}

QVariant ReportList::fieldValue(int row, const QString &field) const
{
    return m_model->fieldValue(row, field);
}

int ReportList::rowWithKey(const QString &key) const
{
    const int count = m_model->rowCount();
    for (int row = 0; row < count; ++row) {
        // Searches in shown order and gives the first match, or -1 when no row has the key.
        if (m_model->key(row) == key)
            return row;
    }
    return -1;
}

int ReportList::selectedRow() const
{
    // Single selection leaves at most one selected row; -1 when none is.
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ReportList::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        // No row is left looking current either, so that Enter picks none.
        selectionModel()->clearCurrentIndex();
        clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    // ClearAndSelect with Rows makes the row both current and the only selection, so Enter and
    // selectedRow agree on it.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

QStringList ReportList::keys() const
{
    QStringList result;
    const int count = m_model->rowCount();
    result.reserve(count);
    for (int row = 0; row < count; ++row)
        result.append(m_model->key(row));
    return result;
}

QRect ReportList::rowRect(int row) const
{
    if (row < 0 || row >= m_model->rowCount())
        return QRect();
    // The rectangle of the row's first cell; an empty one for a row out of range.
    return visualRect(m_model->index(row, 0));
}

void ReportList::pickSelected()
{
    const int row = selectedRow();
    if (row >= 0)
        emit rowPicked(row, false);
}

void ReportList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Enter is consumed whenever picking on Enter is on, even with no current row, so the view
    // never handles it.
    if (m_pickOnEnter && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // The view makes the first row current, unselected, when it takes the
        // focus; the row that looks current is the one Enter picks.
        const QModelIndex current = currentIndex();
        if (current.isValid()) {
            selectRow(current.row());
            // The true flag marks the pick as made with Enter.
            emit rowPicked(current.row(), true);
        }
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
    // The view selects only when a move changes the current row; a move onto
    // the row already current (Home on the first, any move in a list of one)
    // selects it too. Ctrl keeps its meaning: a move that selects nothing.
    const bool move = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home ||
                      key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // The keypad modifier is ignored, so keypad arrows count as plain moves.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const QModelIndex current = currentIndex();
    if (move && plain && current.isValid() &&
        !selectionModel()->isRowSelected(current.row(), QModelIndex()))
        selectRow(current.row());
}

void ReportList::mousePressEvent(QMouseEvent *event)
{
    // A left press below the last row, or anywhere in an empty list, emits rowPicked(-1) only when
    // empty-click picking is on; RecordListWindow::pick treats that row as nothing picked.
    const bool onRow = indexAt(event->position().toPoint()).isValid();
    QTreeView::mousePressEvent(event);
    if (!onRow && m_emptyClickPicks && event->button() == Qt::LeftButton)
        emit rowPicked(-1, false);
}

} // namespace tolvane
