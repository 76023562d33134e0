#include "menubarkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScopedValueRollback>

#include <algorithm>

namespace tolvane
{

namespace
{

/** The key a widget's marked letter claims, as Qt's own widgets claim it; empty for none. */
QKeySequence accessKey(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return QKeySequence::mnemonic(button->text());
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->buddy() ? QKeySequence::mnemonic(label->text()) : QKeySequence();
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return QKeySequence::mnemonic(box->title());
    return {};
}

/** The child window of the main window that holds the widget, else its top-level window. */
QWidget *holdingWindow(QWidget *widget)
{
    while (widget->parentWidget() && widget->windowType() != Qt::SubWindow && !widget->isWindow())
        widget = widget->parentWidget();
    return widget;
}

/** How many controls of the window claim the key now; Qt passes keys only to shown, enabled ones.
 */
qsizetype claimsIn(QWidget *window, const QKeySequence &key)
{
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    return std::count_if(widgets.cbegin(), widgets.cend(), [&key](const QWidget *widget) {
        return widget->isVisible() && widget->isEnabled() && accessKey(widget) == key;
    });
}

/**
 * Qt counts the menu bar's letter and a control's letter as two claims on
 * one key; then it only moves the focus between them, one claim a press,
 * and the menu bar opens its menu where the manager meant the button. The
 * menu bar here hands a shared key on to the next claim, and a control
 * whose only rival is the menu bar takes the key as its own.
 */
class MenuBarGivesWay : public QObject
{
public:
    explicit MenuBarGivesWay(QMenuBar *bar) : QObject(bar), m_bar(bar)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (!shortcut->isAmbiguous())
            return false;
        const QKeySequence key = shortcut->key();
        if (receiver == m_bar)
            return handOn(key);
        auto *control = qobject_cast<QWidget *>(receiver);
        if (!control || control->window() != m_bar->window() || accessKey(control) != key ||
            !menuBarClaims(key) || claimsIn(holdingWindow(control), key) != 1)
            return false;
        QShortcutEvent own(key, shortcut->shortcutId(), false);
        QCoreApplication::sendEvent(control, &own);
        return true;
    }

private:
    bool menuBarClaims(const QKeySequence &key) const
    {
        const QList<QAction *> menus = m_bar->actions();
        return std::any_of(menus.cbegin(), menus.cend(), [&key](const QAction *menu) {
            return menu->isVisible() && menu->isEnabled() &&
                   QKeySequence::mnemonic(menu->text()) == key;
        });
    }

    /**
     * Presses the key again, so that Qt hands it to its next claim. Should
     * that come back to the menu bar, the menu bar takes it.
     */
    bool handOn(const QKeySequence &key)
    {
        if (m_handingOn || key.isEmpty())
            return false;
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != m_bar->window())
            target = m_bar->window();
        const QKeyCombination combination = key[0];
        QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
        const QScopedValueRollback handingOn(m_handingOn, true);
        QCoreApplication::sendEvent(target, &press);
        return true;
    }

    QMenuBar *m_bar;
    bool m_handingOn = false;
};

} // namespace

void letMenuBarGiveWay(QMenuBar *bar)
{
    new MenuBarGivesWay(bar);
}

} // namespace tolvane
