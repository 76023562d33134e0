#pragma once

#include "accountform.h"
#include "renterpanel.h"

#include "forms/optiongroup.h"
#include "forms/reportlist.h"
#include "forms/textbox.h"
#include "forms/unitpicker.h"
#include "reports/printreport.h"

#include <QWidget>

#include <array>
#include <functional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tolvane
{

/**
 * What sets the private and the commercial account update windows apart:
 * the list's columns, the boxes and the fields they show, the checks, the
 * layout of the update record, the operations and the print.
 */
struct AccountUpdateConfig {
    static constexpr int BoxCount = 13;

    QString formName;  // frmUpdatePrivate, frmUpdateCommercial
    QString frameName; // fraPrivate, fraCommercial: the frame of the account's fields
    QString listName;  // lvPrivate, lvCommercial
    QString listCaption;
    QList<ListColumn> columns;
    QString keyField;
    std::array<AccountBox, BoxCount> boxes;
    QStringList boxFields; // the fields that fill the renter's boxes
    RenterPanelConfig renter;
    QList<RequiredBoxes> required;
    std::function<RecordsetPtr(clsDataStore &)> read;
    QString emptyMessage;
    QList<RecordElement> record;
    std::function<bool(clsDataStore &, const TextArray &, const QDate &, Money)> update;
    std::function<bool(clsDataStore &, const QString &account, const QString &unitNo)> remove;
    ReportCaller print;

    static const AccountUpdateConfig &privateAccounts();
    static const AccountUpdateConfig &commercialAccounts();
};

/**
 * The window in which the manager picks an account from the list of one
 * kind, corrects it (a change of unit included) and updates it, or deletes
 * it. The update hands the component the unit the account held when it was
 * picked beside the unit it is to hold; the delete frees the held unit.
 * The account's fields are a renter panel, whose controls it inherits.
 */
class AccountUpdateWindow : public QWidget, public RenterControls
{
    Q_OBJECT
public:
    /** Box indexes the window's handlers name. */
    enum Box { RentalFee = RenterBoxCount, Gate };

    explicit AccountUpdateWindow(const AccountUpdateConfig &config, QWidget *parent = nullptr);
    ~AccountUpdateWindow() override;

    const AccountUpdateConfig &config() const { return m_config; }

    ReportList *lvAccounts = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *fraAccount = nullptr;
    std::array<TextBox *, AccountUpdateConfig::BoxCount> txtBox{};
    OptionGroup *optLocked = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdExit = nullptr;
    QLabel *lblID = nullptr;

    /** The unit the picked account holds; empty when none is picked. */
    QString heldUnit() const { return OldUnitNo; }

private:
    void makeList();
    void makeLockedOut(RenterPanel &panel);
    void makeButtons();
    void layOut(QGridLayout *fields);
    void setKeys(const RenterPanel &panel);
    void connectHandlers();
    void LoadAccountList();
    void LoadUnitList();
    void pick(int row, bool byEnter);
    void unitChosen(const QString &unitNo);
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    /** Runs the update's checks; the rental fee they read goes to *fee. */
    bool validate(Money *fee);

    const AccountUpdateConfig &m_config;
    QString OldUnitNo;
    QString m_storedFee;
    QList<UnitEntry> m_units;
    UnitEntry m_target; // the unit the update sends, found by validate()
};

} // namespace tolvane
