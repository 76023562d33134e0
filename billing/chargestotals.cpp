/*
 * Reads the five charge boxes as amounts, works out the sub total, tax and total due at a given
 * tax rate and shows them in three labels with their own number patterns. compute reads every box
 * before it changes anything, so a refused box leaves the boxes as typed and only empties the
 * totals. documentAmounts then lays the resulting charges and totals out in the amount array a
 * save takes, at the DocumentAmount indexes.
 */
#include "chargestotals.h"

#include "forms/amountbox.h"
#include "platform/numberformat.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace tolvane
{

ChargesTotals::ChargesTotals(const std::array<QLineEdit *, ChargeBoxCount> &boxes,
                             const std::array<QString, ChargeBoxCount> &fieldNames,
                             const std::array<QLabel *, 3> &totalLabels, TotalPatterns patterns)
    : m_boxes(boxes), m_names(fieldNames), m_labels(totalLabels), m_patterns(std::move(patterns))
{
}

// Reads all boxes first and fills empty ones only afterwards, so when any box is refused no box
// text has been changed; the figures returned are exactly the ones written to the labels.
std::optional<DocumentFigures> ChargesTotals::compute(double taxRate)
{
    std::array<Money, ChargeBoxCount> amounts;
    for (int i = 0; i < ChargeBoxCount; ++i) {
        const std::optional<Money> amount =
            readAmount({.box = m_boxes[i], .fieldName = m_names[i]});
        if (!amount) {
            // Totals of other figures than the boxes hold would be stored by mistake.
            clearTotals();
            return std::nullopt;
        }
        amounts[i] = *amount;
    }
    // Reached only when every box gave an amount; a box left empty was read as 0 and now shows it.
    for (QLineEdit *box : m_boxes)
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0.00"));

    DocumentFigures figures;
    // ChargeBox indexes are the DocumentAmount ones, listed here from admin fee to past due.
    figures.charges = {amounts[ChargeBox::AdminFee], amounts[ChargeBox::RentalFee],
                       amounts[ChargeBox::Accessories], amounts[ChargeBox::LateFee],
                       amounts[ChargeBox::PastDue]};
    figures.totals = DocumentTotals::of(figures.charges, taxRate);
    // Label 0 is the sub total, 1 the tax and 2 the total due, each with its matching pattern.
    m_labels[0]->setText(formatAmount(figures.totals.subTotal, m_patterns.subTotal));
    m_labels[1]->setText(formatAmount(figures.totals.tax, m_patterns.tax));
    m_labels[2]->setText(formatAmount(figures.totals.totalDue, m_patterns.totalDue));
    return figures;
}

void ChargesTotals::clearTotals()
{
    for (QLabel *label : m_labels)
        label->clear();
}

// The array is never shorter than TotalDue + 1, so every index written below fits even for a size
// of 0; entries past TotalDue stay as AmountArray's constructor leaves them.
AmountArray documentAmounts(const DocumentFigures &figures, int size)
{
    const DocumentCharges &c = figures.charges;
    const DocumentTotals &t = figures.totals;
    AmountArray amounts(std::max(size, DocumentAmount::TotalDue + 1));
    amounts[DocumentAmount::AdminFee] = c.adminFee;
    amounts[DocumentAmount::RentalFee] = c.rentalFee;
    amounts[DocumentAmount::Accessories] = c.accessories;
    amounts[DocumentAmount::LateFee] = c.lateFee;
    amounts[DocumentAmount::PastDue] = c.pastDue;
    amounts[DocumentAmount::SubTotal] = t.subTotal;
    amounts[DocumentAmount::TaxableBase] = t.taxableBase;
    amounts[DocumentAmount::Tax] = t.tax;
    amounts[DocumentAmount::TotalDue] = t.totalDue;
    return amounts;
}

} // namespace tolvane
