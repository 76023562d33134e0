/*
 * Routes Enter from fields to other widgets through one event filter shared by every routed field.
 * route installs the filter the first time it sees a field and drops that field's row when the
 * field is destroyed. eventFilter looks up the watched field, moves the focus to its target and
 * then applies the row's follow-up.
 */
#include "entertable.h"

#include "forms/textbox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tolvane
{

EnterTable::EnterTable(QObject *parent) : QObject(parent) {}

void EnterTable::route(QWidget *field, QWidget *target, Then then)
{
    if (!field)
        return;
    if (!m_routes.contains(field)) {
        // Done once per field, so routing the same field again only replaces its row.
        field->installEventFilter(this);
        connect(field, &QObject::destroyed, this, [this](QObject *gone) { m_routes.remove(gone); });
    }
    m_routes.insert(field, Route{target, then});
}

QWidget *EnterTable::targetOf(QWidget *field) const
{
    const auto found = m_routes.constFind(field);
    return found == m_routes.constEnd() ? nullptr : found->target.data();
}

bool EnterTable::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, so that modifier is masked out; Shift+Enter and
    // other combinations still pass through unrouted.
    const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
    const auto found = m_routes.constFind(watched);
    if (!enter || others != Qt::NoModifier || found == m_routes.constEnd())
        return QObject::eventFilter(watched, event);

    QWidget *target = found->target.data();
    // A target destroyed since routing leaves its QPointer null; Enter is still consumed and does
    // nothing.
    if (!target)
        return true;
    target->setFocus(Qt::OtherFocusReason);
    auto *box = qobject_cast<QLineEdit *>(target);
    switch (found->then) {
    case Then::Nothing:
        break;
    case Then::SelectText:
        selectWholeText(target);
        break;
    case Then::CaretToEnd:
        if (box)
            box->end(false);
        break;
    }
    return true;
}

} // namespace tolvane
