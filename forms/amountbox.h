#pragma once

// The one way a window reads an amount box: the amount it holds, or the
// failure that names the field and puts the focus on the box.

#include "forms/checks.h"

#include "datastore/money.h"

#include <QString>

#include <optional>

class QLineEdit;

namespace tolvane
{

/** An amount box of a window and what the window says when the box holds no amount. */
struct AmountBox {
    QLineEdit *box = nullptr;
    /** Names the field in the messages the window has none of its own for. */
    QString fieldName{};
    /** Text that is not a number; empty: "<field> is not a number! ". */
    QString notANumber{};
    /** A number beyond what an amount holds; empty: "<field> is too large! ". */
    QString tooLarge{};
    /** An empty box is refused with this message; empty: an empty box counts 0. */
    QString whenEmpty{};
};

/** What an amount box holds: its amount, or why it holds none. */
struct AmountRead {
    Money amount; // 0 when the box holds none
    std::optional<CheckFailure> failure;
    bool ok() const { return !failure; }
};

/**
 * Reads the box. An empty box gives 0 unless the window refuses it; text
 * that is not a number, or a number too large for an amount, fails with
 * the window's message for it, the focus on the box and its whole text
 * selected.
 */
AmountRead readAmountBox(const AmountBox &box);

/**
 * The box as one check of a save: it fails as readAmountBox() does; a box
 * that passes leaves its amount in *amount when given. A box destroyed
 * meanwhile passes.
 */
Check amountCheck(const AmountBox &box, Money *amount = nullptr);

/** Reads the box; a box that fails shows its failure (reportFailure()) and gives nothing. */
std::optional<Money> readAmount(const AmountBox &box);

} // namespace tolvane
