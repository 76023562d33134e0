#include "unitpicker.h"

#include "forms/dataaccess.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"
#include "platform/pointer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace tolvane
{

namespace
{

// A rate that cannot be read counts 0, so that the unit still takes its place
// in the lists and they stay in step.
Money rateOf(const Recordset &rs)
{
    const QVariant rate = rs.value(QStringLiteral("Rate"));
    if (rate.isNull())
        return Money();
    if (rate.metaType() == QMetaType::fromType<Money>())
        return rate.value<Money>();
    bool ok = false;
    const double value = rate.toDouble(&ok);
    return ok ? Money::fromDouble(value) : Money();
}

} // namespace

std::optional<QList<UnitEntry>> readUnits(const std::function<RecordsetPtr()> &read,
                                          const QString &emptyMessage)
{
    QList<UnitEntry> units;
    setPointer(Pointer::Hourglass);
    try {
        gRecordset = std::make_shared<Recordset>();
        gRecordset = read();
        if (!gRecordset || gRecordset->isEmpty()) {
            CloseRecordset();
            setPointer(Pointer::Default);
            MsgBox(emptyMessage, vbExclamation);
            return units;
        }
        gRecordset->moveFirst();
        while (!gRecordset->eof()) {
            const Recordset &rs = *gRecordset;
            units.append({.unitNo = rs.text(QStringLiteral("UnitNo")),
                          .unitSize = rs.text(QStringLiteral("UnitSize")),
                          .rate = rateOf(rs)});
            gRecordset->moveNext();
        }
    } catch (const RuntimeError &error) {
        // A read that fails is no empty inventory: say what went wrong.
        reportDataError(error, vbCritical);
        return std::nullopt;
    }
    CloseRecordset();
    setPointer(Pointer::Default);
    return units;
}

UnitPicker::UnitPicker(QComboBox *numbers, QLabel *sizeLabel, QLineEdit *feeBox, QObject *parent)
    : QObject(parent), m_numbers(numbers), m_sizeLabel(sizeLabel), m_feeBox(feeBox)
{
    // A typed number must never become an entry of the list.
    m_numbers->setInsertPolicy(QComboBox::NoInsert);
    connect(m_numbers, &QComboBox::activated, this, &UnitPicker::userChose);
    if (QLineEdit *edit = m_numbers->lineEdit())
        connect(edit, &QLineEdit::textEdited, this, &UnitPicker::userTyped);
}

void UnitPicker::setUnits(const QList<UnitEntry> &units)
{
    m_units = units;
    m_numbers->clear();
    for (const UnitEntry &unit : units)
        m_numbers->addItem(unit.unitNo);
    clearChoice();
}

void UnitPicker::removeUnit(const QString &unitNo)
{
    for (qsizetype i = 0; i < m_units.size(); ++i) {
        if (m_units.at(i).unitNo != unitNo)
            continue;
        const bool wasChosen = m_chosen == i;
        const QString shown = m_numbers->currentText();
        m_units.removeAt(i);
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
    int index = -1;
    for (qsizetype i = 0; i < m_units.size(); ++i) {
        if (m_units.at(i).unitNo == unitNo) {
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
    return hasChoice() ? m_units.at(m_chosen).unitSize : QString();
}

Money UnitPicker::rate() const
{
    return hasChoice() ? m_units.at(m_chosen).rate : Money();
}

bool UnitPicker::contains(const QString &unitNo) const
{
    return std::any_of(m_units.cbegin(), m_units.cend(),
                       [&](const UnitEntry &unit) { return unit.unitNo == unitNo; });
}

void UnitPicker::showChoice(int index)
{
    m_chosen = index;
    m_sizeLabel->setText(hasChoice() ? m_units.at(index).unitSize : QString());
}

void UnitPicker::userChose(int index)
{
    if (index < 0 || index >= m_units.size())
        return;
    // Choosing the unit already shown keeps the fee as it stands.
    if (index == m_chosen)
        return;
    showChoice(index);
    m_feeBox->setText(formatAmount(m_units.at(index).rate, QStringLiteral("###0.#0")));
    emit unitChosen(m_units.at(index).unitNo);
}

void UnitPicker::userTyped()
{
    // A number typed by hand chooses no entry; the unit it names is no longer
    // the one whose rate the fee box held.
    showChoice(-1);
    m_feeBox->clear();
}

} // namespace tolvane
