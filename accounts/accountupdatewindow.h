#pragma once

#include "accountform.h"

#include "forms/kit.h"
#include "forms/reportlist.h"
#include "reports/printreport.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QDateEdit;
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

    QString formName; // frmUpdatePrivate, frmUpdateCommercial
    QString letter;   // P, C: the letter in the controls' names
    QString listName; // lvPrivate, lvCommercial
    QString listCaption;
    QList<ListColumn> columns;
    QString keyField;
    std::array<AccountBox, BoxCount> boxes;
    QStringList boxFields; // the fields that fill boxes 0 to 10
    int stateBox;          // the state box; the postal-code box beside it shares its row
    QString unitTooltip;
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
 */
class AccountUpdateWindow : public QWidget
{
    Q_OBJECT
public:
    /** Box indexes the window's handlers name. */
    enum Box { RentalFee = 11, Gate = 12 };

    explicit AccountUpdateWindow(const AccountUpdateConfig &config, QWidget *parent = nullptr);
    ~AccountUpdateWindow() override;

    const AccountUpdateConfig &config() const { return m_config; }

    ReportList *lvAccounts = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *fraAccount = nullptr;
    std::array<TextBox *, AccountUpdateConfig::BoxCount> txtBox{};
    QComboBox *cboUnit = nullptr;
    QLabel *lblUnit = nullptr;
    UnitPicker *units = nullptr;
    QDateEdit *datBox = nullptr;
    OptionGroup *optLocked = nullptr;
    OptionGroup *optCycle = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdExit = nullptr;
    QLabel *lblID = nullptr;

    /** The unit the picked account holds; empty when none is picked. */
    QString heldUnit() const { return OldUnitNo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadAccountList();
    void LoadUnitList();
    void pick(int row);
    void unitChosen(const QString &unitNo);
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClear_Click();
    bool validate();

    const AccountUpdateConfig &m_config;
    QString OldUnitNo;
    QString m_storedFee;
    QList<UnitEntry> m_units;
    UnitEntry m_target; // the unit the update sends, found by validate()
    bool m_enterPick = false;
};

} // namespace tolvane
