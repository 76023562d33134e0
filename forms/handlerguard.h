#pragma once

// What a handler holds while it runs: the hourglass, and the guard that keeps
// a second handler of its window out.

#include "platform/msgbox.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace tolvane
{

/** Shows the hourglass while it lives and the default pointer after. */
class Hourglass
{
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

/**
 * Keeps a window's handlers from running into each other. A handler that
 * waits (Pause, rounds of pending events, a question) enters the guard
 * first; while it is held, every other guarded handler of the same window
 * (a second Save, Clear, a pick, Exit) finds it busy and returns at once.
 * A window destroyed during the wait is never touched again: check
 * windowAlive() after every wait, or wait in its message boxes through
 * ask() and tell(), which say whether it is still there. Its going
 * restores the default pointer, so that no hourglass of its wait is left
 * behind.
 *
 *     HandlerGuard guard(this);
 *     if (!guard.entered())
 *         return;
 *     ...save...
 *     if (!guard.tell(QStringLiteral("Saved! "), vbInformation))
 *         return;
 *     Pause(1);
 *     if (!guard.windowAlive())
 *         return;
 */
class HandlerGuard
{
public:
    explicit HandlerGuard(QWidget *window);
    ~HandlerGuard();
    HandlerGuard(const HandlerGuard &) = delete;
    HandlerGuard &operator=(const HandlerGuard &) = delete;

    /** False when another guarded handler of the window is running: return at once. */
    bool entered() const { return m_entered; }
    /** False once the window has been destroyed. */
    bool windowAlive() const { return !m_window.isNull(); }
    QWidget *window() const { return m_window.data(); }

    /**
     * Shows a message box (MsgBox) and gives the button pressed, or nothing
     * when the window was closed while the box was up: an assistive client
     * can close it, the box blocks only mouse and keyboard. The handler
     * then returns at once, saying and writing nothing more for it.
     */
    std::optional<int> ask(QString prompt, int style, QString title = QString()) const;
    /** Shows a message box; false when the window was closed while it was up. */
    bool tell(QString prompt, int style = vbOKOnly, QString title = QString()) const;

    /** Whether a guarded handler of the window is running. */
    static bool isBusy(const QWidget *window);

private:
    QPointer<QWidget> m_window;
    bool m_entered = false;
    QMetaObject::Connection m_restorePointer;
};

} // namespace tolvane
