#include "childwindow.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/pictures.h"

#include <QMdiSubWindow>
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
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                            Qt::WindowSystemMenuHint) &
                           ~Qt::WindowMaximizeButtonHint);
    window->adjustSize();
    window->setFixedSize(window->sizeHint().expandedTo(window->minimumSize()));
}

void closeChildWindow(QWidget *window)
{
    if (!window)
        return;
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

} // namespace tolvane
