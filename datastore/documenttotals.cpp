/*
 * Adds a document's five charges, taxes all but the past due at the rate, and flags whether a
 * balance remains.
 */
#include "documenttotals.h"

namespace tolvane
{

DocumentTotals DocumentTotals::of(const DocumentCharges &charges, double taxRate)
{
    DocumentTotals t;
    t.subTotal = charges.adminFee + charges.rentalFee + charges.accessories + charges.lateFee +
                 charges.pastDue;
    t.taxableBase = t.subTotal - charges.pastDue;
    // A rate of 0 or below leaves tax default-constructed.
    if (taxRate > 0)
        t.tax = t.taxableBase.times(taxRate);
    t.totalDue = t.subTotal + t.tax;
    return t;
}

QString balanceRemainsFlag(Money balance)
{
    return balance > Money() ? QStringLiteral("YES") : QStringLiteral("NO");
}

} // namespace tolvane
