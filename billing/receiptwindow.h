#pragma once

#include "billing/billingwindow.h"

#include <QString>

class QLabel;
class QPushButton;

namespace tolvane
{

class OptionGroup;

/** What the private and the commercial receipt windows differ in. */
struct ReceiptConfig : BillingConfig {
    /** The window puts a new component instance into gDataStore when it opens. */
    bool renewsDataStore;
    /** The save trims the boxes before it works out the totals, not after. */
    bool trimBeforeTotals;
    /** Clear puts the focus on the list. */
    bool clearFocusesList;
};

/** The private receipt window, frmPrvReceipt. */
ReceiptConfig privateReceiptConfig();
/** The commercial receipt window, frmCoReceipt. */
ReceiptConfig commercialReceiptConfig();

/** The payment methods, in the order of their options. */
QStringList paymentMethods();

/**
 * The window in which the manager records a payment on an account: a pick
 * fills the account and its charges, the user types the rest and the amount
 * paid, and Total & Print works out the totals and the balance left, stores
 * the receipt under the next receipt number and shows it for printing.
 *
 * Every save works the totals out again from the boxes as they stand, so
 * the receipt stored is the one on the screen.
 */
class ReceiptWindow : public BillingWindow
{
    Q_OBJECT
public:
    explicit ReceiptWindow(const ReceiptConfig &config, QWidget *parent = nullptr);

    OptionGroup *optPaid = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdExit = nullptr;

    /** The label that shows the balance after the payment. */
    QLabel *balanceLabel() const { return lblData.last(); }

private:
    void cmdPrint_Click();
    void clearWindow() override;
    std::optional<Money> readAmountPaid();
    const ReceiptConfig &config() const { return configAs<ReceiptConfig>(); }
};

} // namespace tolvane
