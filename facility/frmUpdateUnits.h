#pragma once

#include "forms/optiongroup.h"
#include "forms/textbox.h"

#include "unitwindow.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace tolvane
{

class ReportList;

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
    TextBox *txtBox[3] = {};
    QRadioButton *optBox[2] = {};
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdExit = nullptr;
    QLabel *lblID = nullptr;
    QLabel *lblHeader = nullptr;

private:
    /** The out-of-service options; returns their caption label. */
    QLabel *buildOutOfService();
    void LoadUnitList();
    void lvUnits_Pick(int row);
    void cmdSave_Click();
    void cmdClear_Click();
    /** True when another unit holds the number; throws when the look-up fails. */
    bool NumberHeldByAnotherUnit(const QString &number) const;

    OptionGroup *m_outOfService = nullptr;
    QString m_pickedNumber;
};

} // namespace tolvane
