/*
 * Holds the program's pointer state in one static and mirrors it onto Qt's override-cursor stack,
 * keeping at most one entry pushed there.
 */
#include "pointer.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

namespace tolvane
{

namespace
{
Pointer &state()
{
    static Pointer p = Pointer::Default;
    return p;
}
} // namespace

void setPointer(Pointer pointer)
{
    if (pointer == state())
        return;
    // Without a GUI application only the state changes. Otherwise an existing override is popped
    // before any new one is pushed, and Default pushes none.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (state() != Pointer::Default)
            QGuiApplication::restoreOverrideCursor();
        if (pointer == Pointer::Hourglass)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else if (pointer == Pointer::Arrow)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    state() = pointer;
}

Pointer currentPointer()
{
    return state();
}

} // namespace tolvane
