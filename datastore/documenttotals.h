#pragma once

#include "money.h"

#include <QString>

namespace tolvane
{

/**
 * The five charges of a statement or receipt, in the order the billing
 * windows show their boxes. A new account's opening charges are the first
 * three; its late fee and past due stay 0.
 */
struct DocumentCharges {
    Money adminFee;
    Money rentalFee;
    Money accessories;
    Money lateFee;
    Money pastDue;
};

/**
 * The totals of a statement, receipt or new account, each part rounded to
 * the cent before it is added, so the printed parts always add up.
 *
 * The past-due amount is billed but not taxed. A tax rate of 0 or below
 * gives no tax.
 */
struct DocumentTotals {
    Money subTotal;
    Money taxableBase;
    Money tax;
    Money totalDue;

    /** Works out the totals of the charges at the rate (a fraction: 0.0525 for 5.25 %). */
    static DocumentTotals of(const DocumentCharges &charges, double taxRate);

    /** Returns what is still owed after the payment; negative when more was paid. */
    Money balanceAfter(Money amountPaid) const { return totalDue - amountPaid; }
};

/** The charges of a document as read from its boxes, with their totals. */
struct DocumentFigures {
    DocumentCharges charges;
    DocumentTotals totals;
};

/** Returns "YES" when the balance is above 0, otherwise "NO". */
QString balanceRemainsFlag(Money balance);

} // namespace tolvane
