/*
 * Builds and runs the checks of a save. Each check is a function that returns its failure or
 * nothing. runChecks stops at the first failure, and reportFailure shows it.
 */
#include "checks.h"

#include "forms/textbox.h"

#include "platform/msgbox.h"
#include "platform/pointer.h"

#include <QLineEdit>

namespace tolvane
{

Check requireText(QLineEdit *box, const QString &message)
{
    QPointer<QLineEdit> guard(box);
    // A box destroyed before the check runs passes.
    return [guard, message]() -> std::optional<CheckFailure> {
        if (guard && guard->text().isEmpty())
            return CheckFailure{.field = guard.data(), .message = message};
        return std::nullopt;
    };
}

std::optional<CheckFailure> firstFailure(const QList<Check> &checks)
{
    for (const Check &check : checks) {
        // Checks after the first failure do not run.
        if (auto failure = check())
            return failure;
    }
    return std::nullopt;
}

void reportFailure(const CheckFailure &failure)
{
    // The default pointer comes back before the message is shown.
    setPointer(Pointer::Default);
    MsgBox(failure.message, failure.style, failure.title);
    // The field is held by a QPointer, so it is null when the widget is gone.
    if (failure.field) {
        failure.field->setFocus(Qt::OtherFocusReason);
        if (failure.selectText)
            selectWholeText(failure.field);
    }
}

bool runChecks(const QList<Check> &checks)
{
    if (auto failure = firstFailure(checks)) {
        reportFailure(*failure);
        return false;
    }
    return true;
}

} // namespace tolvane
