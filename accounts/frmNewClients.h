#pragma once

#include <QWidget>

class QPushButton;

namespace tolvane
{

class NewAccountFrame;

/**
 * The window in which new rental accounts are opened on vacant units: a
 * private frame and a commercial frame side by side, each with its own
 * entries, totals, Save and Clear, and one eXit below both. Both frames
 * offer the same vacant units; a unit let by either save leaves both lists.
 */
class frmNewClients : public QWidget
{
    Q_OBJECT
public:
    explicit frmNewClients(QWidget *parent = nullptr);

    NewAccountFrame *fraPrivate = nullptr;
    NewAccountFrame *fraCommercial = nullptr;
    QPushButton *cmdExit = nullptr;

private:
    void LoadUnitLists();
};

} // namespace tolvane
