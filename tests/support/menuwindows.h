#pragma once

// Opening the menu's windows through the main window and picking in them,
// for the tests that go through every menu entry.

#include "forms/reportlist.h"
#include "reports/printreport.h"
#include "reports/reportwindow.h"
#include "shell/frmMain.h"
#include "shell/menudispatch.h"

#include <QAction>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTest>

namespace tolvane::testing
{

/** Shows the main window at the size the menu tests give it; false when it never shows. */
inline bool showMain(frmMain &main)
{
    main.resize(1280, 800);
    main.show();
    return QTest::qWaitForWindowExposed(&main);
}

/** Opens the menu item's window or report; the window, or null when none opened. */
inline QWidget *openFromMenu(frmMain &main, const MenuTarget &item)
{
    QAction *action = main.menuItem(item.menuName);
    if (!action)
        return nullptr;
    action->trigger();
    if (item.way == MenuTarget::ReportWithCheck)
        return openReportWindow(item.target);
    QMdiSubWindow *frame = main.child(item.target);
    return frame ? frame->widget() : nullptr;
}

/**
 * Picks the row of every list of the window, as a click does, then the unit
 * of that place in every list of units.
 */
inline void pickRow(QWidget *window, int row)
{
    for (ReportList *list : window->findChildren<ReportList *>()) {
        if (list->rowCount() > row)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->rowRect(row).center());
    }
    for (QComboBox *units : window->findChildren<QComboBox *>()) {
        if (!units->objectName().startsWith(QLatin1String("cbo")) || units->count() <= row)
            continue;
        units->setCurrentIndex(row);
        emit units->activated(row);
    }
}

} // namespace tolvane::testing
