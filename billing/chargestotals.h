#pragma once

#include "datastore/clsDataStore.h"
#include "datastore/documenttotals.h"

#include <QString>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;

namespace tolvane
{

/**
 * The charge boxes of a statement or receipt, in the order the window shows
 * them: each stands where the document's amounts hold its charge.
 */
namespace ChargeBox
{
using DocumentAmount::AdminFee, DocumentAmount::RentalFee, DocumentAmount::Accessories,
    DocumentAmount::LateFee, DocumentAmount::PastDue;
}

/** Number of charge boxes of a statement or receipt: admin fee to past due. */
inline constexpr int ChargeBoxCount = ChargeBox::PastDue + 1;

/** The number patterns of the three total labels. */
struct TotalPatterns {
    QString subTotal;
    QString tax;
    QString totalDue;
};

/**
 * The charges and totals of the statement and receipt windows: the five
 * charge boxes and the sub-total, tax and total-due labels beside them.
 *
 * Every computation reads the boxes as they stand and shows exactly what it
 * gives, so a save that computes and stores the result stores what is shown.
 */
class ChargesTotals
{
public:
    ChargesTotals(const std::array<QLineEdit *, ChargeBoxCount> &boxes,
                  const std::array<QString, ChargeBoxCount> &fieldNames,
                  const std::array<QLabel *, 3> &totalLabels, TotalPatterns patterns);

    /**
     * Works out the totals at the tax rate and shows them. An empty box
     * counts 0 and is given the text "0.00"; other texts are left as typed.
     * A box that does not hold an amount is refused with a message naming
     * it, the focus on it and its text selected; the totals are then emptied
     * and nothing is given.
     */
    std::optional<DocumentFigures> compute(double taxRate);

    /** Empties the three total labels. */
    void clearTotals();

private:
    std::array<QLineEdit *, ChargeBoxCount> m_boxes;
    std::array<QString, ChargeBoxCount> m_names;
    std::array<QLabel *, 3> m_labels;
    TotalPatterns m_patterns;
};

/**
 * The amounts a statement or receipt hands to its save: the five charges,
 * the sub total, the taxable base, the tax and the total due where
 * DocumentAmount puts them, then zeros up to the given size
 * (StatementAmount::Count, ReceiptAmount::Count).
 */
AmountArray documentAmounts(const DocumentFigures &figures, int size);

} // namespace tolvane
