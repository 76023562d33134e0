#include "unitpicker.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"
#include "platform/pointer.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include <algorithm>

namespace tolvane
{

namespace
{

// A rate that cannot be read counts 0, so that the unit still takes its place
// in the lists and they stay in step.
Money rateOf(const QVariant &rate)
{
    if (rate.isNull())
        return Money();
    if (rate.metaType() == QMetaType::fromType<Money>())
        return rate.value<Money>();
    bool ok = false;
    const double value = rate.toDouble(&ok);
    return ok ? Money::fromDouble(value) : Money();
}

} // namespace

QList<UnitEntry> readUnits(const std::function<RecordsetPtr()> &read, const QString &emptyMessage)
{
    QList<UnitEntry> units;
    setPointer(Pointer::Hourglass);
    gRecordset = std::make_shared<Recordset>();
    gRecordset = read();
    if (!gRecordset || gRecordset->isEmpty()) {
        CloseRecordset();
        setPointer(Pointer::Default);
        MsgBox(emptyMessage, vbExclamation);
        return units;
    }
    gRecordset->moveFirst();
    const Recordset &rs = *gRecordset;
    // The fields are found once, not on every row; one the read lacks
    // fails here as reading it by name would.
    const int number = rs.indexOf(QStringLiteral("UnitNo"));
    const int size = rs.indexOf(QStringLiteral("UnitSize"));
    const int rate = rs.indexOf(QStringLiteral("Rate"));
    for (const int field : {number, size, rate})
        rs.value(field);
    units.reserve(rs.recordCount());
    for (const QVariantList &row : rs.rows())
        units.append({.unitNo = row.value(number).toString(),
                      .unitSize = row.value(size).toString(),
                      .rate = rateOf(row.value(rate))});
    CloseRecordset();
    setPointer(Pointer::Default);
    return units;
}

/**
 * The units of a unit picker as its list shows them: their numbers, from
 * the entries it holds, which are set whole and removed one at a time.
 */
class UnitListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    const QList<UnitEntry> &units() const { return m_units; }

    void setUnits(const QList<UnitEntry> &units)
    {
        beginResetModel();
        m_units = units;
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_units.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_units.size() ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return m_units.at(index.row()).unitNo;
    }

    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override
    {
        if (parent.isValid() || row < 0 || count <= 0 || row + count > m_units.size())
            return false;
        beginRemoveRows(parent, row, row + count - 1);
        m_units.remove(row, count);
        endRemoveRows();
        return true;
    }

private:
    QList<UnitEntry> m_units;
};

namespace
{

// What the list is as wide as at the least, in characters: the layout gives it
// its width, which is more.
constexpr int UnitBoxCharacters = 5;

} // namespace

UnitPicker::UnitPicker(QComboBox *numbers, QLabel *sizeLabel, QLineEdit *feeBox, QObject *parent)
    : QObject(parent), m_numbers(numbers), m_sizeLabel(sizeLabel), m_feeBox(feeBox),
      m_model(new UnitListModel(numbers))
{
    // A typed number must never become an entry of the list.
    m_numbers->setInsertPolicy(QComboBox::NoInsert);
    // Sized by the contents, the list would measure every unit's number. The
    // units carry no icon, so no room is kept for one.
    m_numbers->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_numbers->setMinimumContentsLength(UnitBoxCharacters);
    m_numbers->setIconSize(QSize(0, 0));
    m_numbers->setModel(m_model);
    // Every number shows in one line of one font: the drop-down need not
    // measure each to lay them out.
    if (auto *dropDown = qobject_cast<QListView *>(m_numbers->view()))
        dropDown->setUniformItemSizes(true);
    connect(m_numbers, &QComboBox::activated, this, &UnitPicker::userChose);
    if (QLineEdit *edit = m_numbers->lineEdit())
        connect(edit, &QLineEdit::textEdited, this, &UnitPicker::userTyped);
}

const QList<UnitEntry> &UnitPicker::units() const
{
    return m_model->units();
}

void UnitPicker::setUnits(const QList<UnitEntry> &units)
{
    m_model->setUnits(units);
    clearChoice();
}

void UnitPicker::removeUnit(const QString &unitNo)
{
    const QList<UnitEntry> &list = units();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).unitNo != unitNo)
            continue;
        const bool wasChosen = m_chosen == i;
        const QString shown = m_numbers->currentText();
        m_numbers->removeItem(int(i));
        if (wasChosen) {
            clearChoice();
        } else {
            if (m_chosen > i)
                --m_chosen;
            m_numbers->setCurrentIndex(m_chosen);
            if (m_numbers->isEditable())
                m_numbers->setEditText(shown);
        }
        return;
    }
}

void UnitPicker::showUnit(const QString &unitNo)
{
    const QList<UnitEntry> &list = units();
    int index = -1;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).unitNo == unitNo) {
            index = int(i);
            break;
        }
    }
    m_numbers->setCurrentIndex(index);
    if (index < 0 && m_numbers->isEditable())
        m_numbers->setEditText(unitNo);
    showChoice(index);
}

void UnitPicker::clearChoice()
{
    m_numbers->setCurrentIndex(-1);
    if (m_numbers->isEditable())
        m_numbers->setEditText(QString());
    showChoice(-1);
}

bool UnitPicker::hasChoice() const
{
    return m_chosen >= 0;
}

QString UnitPicker::unitNo() const
{
    return m_numbers->currentText();
}

QString UnitPicker::unitSize() const
{
    return hasChoice() ? units().at(m_chosen).unitSize : QString();
}

Money UnitPicker::rate() const
{
    return hasChoice() ? units().at(m_chosen).rate : Money();
}

bool UnitPicker::contains(const QString &unitNo) const
{
    const QList<UnitEntry> &list = units();
    return std::any_of(list.cbegin(), list.cend(),
                       [&](const UnitEntry &unit) { return unit.unitNo == unitNo; });
}

void UnitPicker::showChoice(int index)
{
    m_chosen = index;
    m_sizeLabel->setText(hasChoice() ? units().at(index).unitSize : QString());
}

void UnitPicker::userChose(int index)
{
    if (index < 0 || index >= units().size())
        return;
    // Choosing the unit already shown keeps the fee as it stands.
    if (index == m_chosen)
        return;
    showChoice(index);
    m_feeBox->setText(formatAmount(units().at(index).rate, QStringLiteral("###0.#0")));
    emit unitChosen(units().at(index).unitNo);
}

void UnitPicker::userTyped()
{
    // A number typed by hand chooses no entry; the unit it names is no longer
    // the one whose rate the fee box held.
    showChoice(-1);
    m_feeBox->clear();
}

} // namespace tolvane
