#pragma once

#include "datastore/clsDataStore.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace tolvane
{

class frmMain;

/**
 * The menu items that open a working window or run a list report, as one
 * table. A window target is a factory; a report target is a report name
 * for runListReport.
 */
struct MenuTarget {
    enum Way { WindowWithCheck, WindowWithoutCheck, ReportWithCheck };

    QString menuName;
    QString caption;
    Way way;
    /** The read whose emptiness decides; null for windows without a check. */
    std::function<RecordsetPtr(clsDataStore &)> read;
    QString emptyMessage;
    int icon = 0;
    bool hourglass = true;
    /** The window's class name (its key in the registry of open windows) or the report's name. */
    QString target;
    std::function<QWidget *()> window;
};

const QList<MenuTarget> &menuTargets();
/** The row of a menu item, or null. */
const MenuTarget *menuTarget(const QString &menuName);

/** Runs a menu item's check and opens its target in the main window. */
void dispatchMenuItem(const MenuTarget &item, frmMain &main);

/**
 * Runs a list report without a parameter and shows its preview: closes and
 * unloads a preview still open from an earlier choice, runs the command
 * afresh, shows the report modeless and cascades the child windows.
 */
void runListReport(const QString &reportName);

} // namespace tolvane
