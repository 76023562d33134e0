#pragma once

#include "datastore/clsDataStore.h"

#include <QSize>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace tolvane
{

class ReportList;

/** How filling a unit list ended. */
enum class UnitListLoad { Loaded, Empty, Failed };

/** The role under which a unit row keeps its in-service flag ("YES" or "NO"). */
inline constexpr int UnitInServiceRole = Qt::UserRole + 1;

/**
 * Fills a unit list from a read of the component, in the order read: key
 * and first column the unit identifier, then number, size and the rate
 * ("####0.#0"). Each row keeps the unit's in-service flag under
 * UnitInServiceRole when the read delivers it. A read with no rows shows
 * emptyMessage; a read that fails shows the failure. Both leave the list empty.
 */
UnitListLoad LoadUnitRows(ReportList *list, const std::function<RecordsetPtr()> &read,
                          const QString &emptyMessage);

/**
 * Dresses a unit window as they all look: closed for good when shut, white,
 * bold 9.75-point Arial. Returns its header label, centred, bold 12-point Arial.
 */
QLabel *setUpUnitWindow(QWidget *window);

/**
 * The list of units of a unit window: "Control", "Unit Number", the size
 * column and "Rate" (right-aligned), with its least size and the widths of
 * the first three columns.
 */
ReportList *makeUnitList(QWidget *window, const QString &sizeHeading, QSize minimumSize,
                         const std::array<int, 3> &widths);

/** Tells that the unit number is taken and puts the focus on its box, text selected. */
void reportNumberTaken(QLineEdit *box, const QString &number);

} // namespace tolvane
