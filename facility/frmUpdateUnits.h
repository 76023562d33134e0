#pragma once

#include "shell/datastore/clsDataStore.h"

#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;

namespace tolvane
{

class ReportList;

/** How filling a unit list ended. */
enum class UnitListLoad { Loaded, Empty, Failed };

/**
 * Fills a unit list from a read of the component, in the order read: key
 * and first column the unit identifier, then number, size and the rate
 * ("####0.#0"). Each row keeps the unit's in-service flag under
 * UnitInServiceRole when the read delivers it. A read with no rows shows
 * emptyMessage; a read that fails shows the failure. Both leave the list empty.
 */
UnitListLoad LoadUnitRows(ReportList *list, const std::function<RecordsetPtr()> &read,
                          const QString &emptyMessage);

/** The role under which a unit row keeps its in-service flag ("YES" or "NO"). */
inline constexpr int UnitInServiceRole = Qt::UserRole + 1;

/**
 * The child window in which the manager corrects the units of the inventory
 * and takes units out of service (or back into service). Picking a row puts
 * the unit into the boxes; Save writes it back and offers another.
 */
class frmUpdateUnits : public QWidget
{
    Q_OBJECT
public:
    explicit frmUpdateUnits(QWidget *parent = nullptr);

    ReportList *lvUnits = nullptr;
    QLineEdit *txtBox[3] = {};
    QRadioButton *optBox[2] = {};
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdExit = nullptr;
    QLabel *lblID = nullptr;
    QLabel *lblHeader = nullptr;

private:
    void LoadUnitList();
    void lvUnits_Pick(QTreeWidgetItem *row);
    void cmdSave_Click();
    void cmdClear_Click();
    /** True when another unit holds the number; throws when the look-up fails. */
    bool NumberHeldByAnotherUnit(const QString &number) const;

    QButtonGroup *m_outOfService = nullptr;
    QString m_pickedNumber;
};

} // namespace tolvane
