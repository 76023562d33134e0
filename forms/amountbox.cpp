/*
 * Turns the text of an amount box into a Money, or into the CheckFailure that a window reports.
 * readAmountBox maps each parse status to an amount or a failure. amountCheck wraps it as one
 * check of a save, and readAmount reports a failure at once.
 */
#include "amountbox.h"

#include <QLineEdit>

namespace tolvane
{

namespace
{

CheckFailure refusal(QLineEdit *box, const QString &own, const QString &fieldName,
                     const QString &said)
{
    // The window's own message wins. Otherwise the field name is joined to the text, e.g. "Rental
    // Rate" and " is too large! " give "Rental Rate is too large! ".
    return CheckFailure{
        .field = box, .message = own.isEmpty() ? fieldName + said : own, .selectText = true};
}

} // namespace

AmountRead readAmountBox(const AmountBox &box)
{
    const Money::ParseResult read = Money::parse(box.box->text());
    switch (read.status) {
    case Money::ParseStatus::Ok:
        return {.amount = read.value, .failure = std::nullopt};
    case Money::ParseStatus::Empty:
        if (!box.whenEmpty.isEmpty())
            return {.amount = Money(), .failure = refusal(box.box, box.whenEmpty, {}, {})};
        return {.amount = Money(), .failure = std::nullopt};
    case Money::ParseStatus::Overflow:
        return {.amount = Money(),
                .failure = refusal(box.box, box.tooLarge, box.fieldName,
                                   QStringLiteral(" is too large! "))};
    case Money::ParseStatus::TypeMismatch:
        // TypeMismatch, and any status not listed in the switch, fall through to the not-a-number
        // failure below.
        break;
    }
    return {.amount = Money(),
            .failure = refusal(box.box, box.notANumber, box.fieldName,
                               QStringLiteral(" is not a number! "))};
}

Check amountCheck(const AmountBox &box, Money *amount)
{
    // The check may run after the box is gone, so it holds a QPointer rather than the bare box.
    QPointer<QLineEdit> guard(box.box);
    return [guard, box, amount]() -> std::optional<CheckFailure> {
        if (!guard)
            return std::nullopt;
        const AmountRead read = readAmountBox(box);
        // The amount is written only on success, so a failing check leaves the caller's value
        // untouched.
        if (read.ok() && amount)
            *amount = read.amount;
        return read.failure;
    };
}

std::optional<Money> readAmount(const AmountBox &box)
{
    const AmountRead read = readAmountBox(box);
    if (!read.ok()) {
        reportFailure(*read.failure);
        return std::nullopt;
    }
    return read.amount;
}

} // namespace tolvane
