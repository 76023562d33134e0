/*
 * Gives child windows their title, fixed size and frame buttons, and closes, shows and hides them
 * through their QMdiSubWindow frame when they sit in an MDI area. showAsActiveChild can wait for
 * another window's destruction before bringing a window forward.
 */
#include "childwindow.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/pictures.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tolvane
{

QString versionNumber()
{
    return QStringLiteral("%1.%2").arg(VersionMajor).arg(VersionMinor);
}

QString versionedTitle(const QString &suffix)
{
    return programTitle() + QStringLiteral("  ") + versionNumber() + suffix;
}

void setupChildWindow(QWidget *window, const QString &title)
{
    window->setWindowTitle(title);
    window->setWindowIcon(programIcon());
    // Title, minimize, close and system menu stay, and maximize is removed.
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                            Qt::WindowSystemMenuHint) &
                           ~Qt::WindowMaximizeButtonHint);
    window->adjustSize();
    // The size is fixed at the size hint, grown to the minimum size where that is larger, so the
    // window cannot be resized.
    window->setFixedSize(window->sizeHint().expandedTo(window->minimumSize()));
}

void closeChildWindow(QWidget *window)
{
    if (!window)
        return;
    // Inside an MDI area it is the frame that gets closed.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

namespace
{

/** Makes the widget the active window or the active child window of its area. */
void activate(QWidget *widget)
{
    widget->window()->activateWindow();
    auto *frame = qobject_cast<QMdiSubWindow *>(widget);
    if (QMdiArea *area = frame ? frame->mdiArea() : nullptr)
        area->setActiveSubWindow(frame);
    else
        widget->raise();
}

} // namespace

void showAsActiveChild(QWidget *window, QWidget *focus, QMdiSubWindow *inFront)
{
    if (!window)
        return;
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    // shown is the frame when there is one, so the whole sub-window is shown and activated.
    QWidget *shown = frame ? static_cast<QWidget *>(frame) : window;
    shown->show();
    window->show();
    QPointer<QWidget> field(focus);
    auto comeForward = [shown, field] {
        // Another print may have hidden the window again meanwhile.
        if (!shown->isVisible())
            return;
        activate(shown);
        if (field)
            field->setFocus(Qt::OtherFocusReason);
    };
    // With no window in front, the window comes forward at once.
    if (!inFront) {
        comeForward();
        return;
    }
    activate(inFront);
    // Once the area has let the closed window go, so that it picks no other.
    QObject::connect(inFront, &QObject::destroyed, shown,
                     [shown, comeForward] { QTimer::singleShot(0, shown, comeForward); });
}

void hideForPrint(QWidget *window)
{
    if (!window)
        return;
    QWidget *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    (frame ? frame : window)->hide();
}

} // namespace tolvane
