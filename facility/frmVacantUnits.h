#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace tolvane
{

class ReportList;

/**
 * The child window in which the manager puts out-of-service units back into
 * service: it lists them, shows the picked one and re-opens it.
 */
class frmVacantUnits : public QWidget
{
    Q_OBJECT
public:
    explicit frmVacantUnits(QWidget *parent = nullptr);

    ReportList *lvUnits = nullptr;
    QPushButton *cmdReopen = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdExit = nullptr;
    /** Number, size, rate and the hidden identifier of the picked unit. */
    QLabel *lblData[4] = {};
    QLabel *lblHeader = nullptr;

private:
    void LoadOutOfServiceUnits();
    void lvUnits_Pick(int row);
    void cmdReopen_Click();
    void cmdClear_Click();
};

} // namespace tolvane
