#pragma once

#include "billing/billingwindow.h"

#include <QString>

class QPushButton;

namespace tolvane
{

/** What the private and the commercial statement windows differ in. */
struct StatementConfig : BillingConfig {
    /** Elements of the text array handed to the save. */
    int textCount;
    QString savedText;
    QString printCaption;
};

/** The private statement window, frmBillPrivate. */
StatementConfig privateStatementConfig();
/** The commercial statement window, frmBillCommercial. */
StatementConfig commercialStatementConfig();

/**
 * The window in which the manager writes a numbered statement for one
 * account: a pick fills the account and its rental fee, the user types the
 * other charges, Totals adds them with tax, and Save / Print stores the
 * statement under the next statement number and offers to print it.
 *
 * Every save works the totals out again from the boxes as they stand, so
 * the statement stored is the one on the screen.
 */
class StatementWindow : public BillingWindow
{
    Q_OBJECT
public:
    explicit StatementWindow(const StatementConfig &config, QWidget *parent = nullptr);

    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdExit = nullptr;

private:
    void cmdPrint_Click();
    void clearWindow() override;
    const StatementConfig &config() const { return configAs<StatementConfig>(); }
};

} // namespace tolvane
