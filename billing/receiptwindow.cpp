/*
 * Configures the private and commercial receipt windows and builds ReceiptWindow on BillingWindow.
 * Each ReceiptConfig chooses the account side and its charge fills, looks, receipt number prefix,
 * save call and report, plus three flags on when the data store is renewed, when texts are trimmed
 * and where Clear leaves the focus. The window adds an Amount Paid box, a Balance Due label, a
 * Paid By option group and its buttons, routes Enter and Tab through them and loads the account
 * list. cmdPrint_Click goes from pick check to recomputed totals, amount paid, next receipt number
 * and save, then the saved message, printing and reload, stopping whenever the guard finds the
 * window gone.
 */
#include "receiptwindow.h"

#include "common/modGlobal.h"
#include "forms/amountbox.h"
#include "forms/childwindow.h"
#include "forms/counters.h"
#include "forms/dataaccess.h"
#include "forms/entertable.h"
#include "forms/handlerguard.h"
#include "forms/optiongroup.h"
#include "forms/textbox.h"
#include "forms/windowstyle.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane
{

namespace
{

const QString NoReceiptSelected = QStringLiteral("No Receipt Record Selected! ");
const QString AmountPaidMessage =
    QStringLiteral("Enter the Amount Paid! This field must contain numbers. ");
const QString ReceiptSaved = QStringLiteral("New Receipt Saved! ") + QStringLiteral("\r\n\r\n") +
                             QStringLiteral("Click OK to view and print the receipt. ");
const QString NotSaved = QStringLiteral("Receipt Record was NOT Saved! ");
const QString HelpTip = QStringLiteral(" Click for help with Credi Cards ");
// Pattern of the Balance Due label, wider than the charge patterns.
const QString BalancePattern = QStringLiteral("####0.#0");

/** The stored fees a pick puts into the first three charge boxes. */
QList<BoxFill> feeFills()
{
    // Each fill names the charge box, the stored field it comes from and its number pattern.
    const QString p = QStringLiteral("###0.#0");
    return {{ChargeBox::AdminFee, QStringLiteral("AdminFee"), p},
            {ChargeBox::RentalFee, QStringLiteral("RentalFee"), p},
            {ChargeBox::Accessories, QStringLiteral("Accessory"), p}};
}

// The two receipt windows share width, fonts and row height and differ only in name, title and
// height; caption, value and totals button fonts are the same Arial 8.25.
BillingLooks receiptLooks(const char *formName, const char *titleSuffix, int heightTwips)
{
    BillingLooks looks;
    looks.formName = QString::fromLatin1(formName);
    looks.title = versionedTitle(QString::fromLatin1(titleSuffix));
    looks.sizeTwips = QSize(12330, heightTwips);
    looks.windowFont = windowFont(QStringLiteral("Verdana"), 8.25, false);
    looks.listFont = windowFont(QStringLiteral("Verdana"), 9.75, false);
    looks.captionFont = windowFont(QStringLiteral("Arial"), 8.25);
    looks.valueFont = looks.captionFont;
    looks.totalsButtonFont = looks.captionFont;
    looks.totalsCaption = QStringLiteral(" &Sub Total");
    const QString p = QStringLiteral("###0.#0");
    looks.patterns = {p, p, p};
    looks.rowHeight = 20;
    return looks;
}

} // namespace

// The first method is the default choice; in the two-by-two grid the options land at rows i / 2
// and columns i % 2, so Check and Money Order share the top row.
QStringList paymentMethods()
{
    return {QStringLiteral("Check"), QStringLiteral("Money Order"), QStringLiteral("Cash"),
            QStringLiteral("Credit Card")};
}

ReceiptConfig privateReceiptConfig()
{
    ReceiptConfig c;
    // Private receipts fill only the three fees from the account, leaving the past due box as
    // typed.
    c.side = privateAccountSide(QStringLiteral(" Post Code"), feeFills());
    c.side.emptyMessage = QStringLiteral("No Private Customer Account Records Were Found! ");
    c.looks = receiptLooks("frmPrvReceipt", "  -  Private Receipt Module", 8085);
    c.numberPrefix = QStringLiteral("P-0");
    c.renewsDataStore = false;
    c.trimBeforeTotals = false;
    c.clearFocusesList = false;
    c.save = [](clsDataStore &ds, const TextArray &t, const AmountArray &a, const QDate &d) {
        return ds.SaveNewPrivateReceipt(t, a, d);
    };
    c.print = ReportCaller::PrivateReceipt;
    return c;
}

ReceiptConfig commercialReceiptConfig()
{
    ReceiptConfig c;
    QList<BoxFill> fills = feeFills();
    // Commercial receipts also fill the past due box from the account's stored balance due.
    fills.append({ChargeBox::PastDue, QStringLiteral("BalanceDue"), QStringLiteral("###0.#0")});
    c.side =
        commercialAccountSide(QStringLiteral(" Post Code"), QStringLiteral("###0.#0"), true, fills);
    c.looks = receiptLooks("frmCoReceipt", "  -  Commercial Receipt Module", 8430);
    c.numberPrefix = QStringLiteral("C-0");
    // Commercial receipts renew the data store on open, trim before the totals and put the focus
    // on the list after Clear; private receipts do none of these.
    c.renewsDataStore = true;
    c.trimBeforeTotals = true;
    c.clearFocusesList = true;
    c.save = [](clsDataStore &ds, const TextArray &t, const AmountArray &a, const QDate &d) {
        return ds.SaveNewCommercialReceipt(t, a, d);
    };
    c.print = ReportCaller::CommercialReceipt;
    return c;
}

ReceiptWindow::ReceiptWindow(const ReceiptConfig &config, QWidget *parent)
    : BillingWindow(std::make_shared<ReceiptConfig>(config), parent)
{
    // Appended after the five charge boxes, so the Amount Paid box is txtBox.at(ChargeBoxCount);
    // readAmountPaid, the Enter routes and the tab chain all rely on that index.
    txtBox.append(makeBox(QStringLiteral(" Amount Paid")));
    // Appended last to lblData because balanceLabel returns lblData.last(); a label appended after
    // it would take its place.
    QLabel *balance = makeValueLabel(QStringLiteral(" Balance Due"), Qt::AlignRight);
    lblData.append(balance);
    addPanelRow(makeCaption(QStringLiteral(" Balance Due")), balance);

    optPaid = new OptionGroup(QStringLiteral("Paid By"), paymentMethods(), this);
    optPaid->setObjectName(QStringLiteral("optPaid"));
    optPaid->setAlignment(Qt::AlignHCenter);
    optPaid->setFont(config.looks.captionFont);
    optPaid->setChosen(paymentMethods().first());
    // The options stand in two rows of two.
    delete optPaid->layout();
    auto *options = new QGridLayout(optPaid);
    options->setContentsMargins(4, 2, 4, 2);
    options->setVerticalSpacing(0);
    for (int i = 0; i < optPaid->count(); ++i)
        options->addWidget(optPaid->option(i), i / 2, i % 2);

    const QFont buttonFont = windowFont(QStringLiteral("Arial"), 9.75);
    cmdPrint = makeButton(this, QStringLiteral("&Total && Print Receipt"), buttonFont, 200);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClear = makeButton(this, QStringLiteral(" &Clear"), buttonFont, 90);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdHelp = makeButton(this, QStringLiteral("&Help"), buttonFont, 90);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setToolTip(HelpTip);
    cmdExit = makeButton(this, QStringLiteral("e&Xit"), buttonFont, 90);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    rightColumn()->addWidget(optPaid);
    rightColumn()->addStretch();
    rightColumn()->addLayout(makeButtonRow({cmdPrint}));
    rightColumn()->addLayout(makeButtonRow({cmdClear, cmdHelp, cmdExit}));

    // Enter walks the charge boxes with the caret at the end, the last charge box leads to the
    // totals button and Amount Paid leads straight to Total & Print.
    for (int i = 0; i + 1 < ChargeBoxCount; ++i)
        enterTable()->route(txtBox.at(i), txtBox.at(i + 1), EnterTable::Then::CaretToEnd);
    enterTable()->route(txtBox.at(ChargeBoxCount - 1), cmdTotals);
    enterTable()->route(txtBox.at(ChargeBoxCount), cmdPrint);
    // Tab goes list, every box including Amount Paid, the four buttons, the totals button, then
    // each payment option.
    QList<QWidget *> tabs{list};
    for (TextBox *box : txtBox)
        tabs.append(box);
    tabs += {cmdPrint, cmdClear, cmdHelp, cmdExit, cmdTotals};
    for (int i = 0; i < optPaid->count(); ++i)
        tabs.append(optPaid->option(i));
    setTabChain(tabs);
    pressButtonsOnEnter(this);

    connect(cmdPrint, &QPushButton::clicked, this, &ReceiptWindow::cmdPrint_Click);
    connect(cmdClear, &QPushButton::clicked, this, &ReceiptWindow::cmdClear_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { showHelp(QStringLiteral("credit cards.htm")); });
    connect(cmdExit, &QPushButton::clicked, this, &ReceiptWindow::cmdExit_Click);

    // Load
    finishLayout();
    {
        // The wait cursor lasts only for the renew and the list load; the focus is set after it is
        // gone.
        Hourglass hourglass;
        if (config.renewsDataStore)
            RenewDataStore();
        LoadAccountList();
    }
    list->setFocus();
}

std::optional<Money> ReceiptWindow::readAmountPaid()
{
    // One message serves a non-number, a too large amount and an empty box, so unlike a charge box
    // an empty Amount Paid is refused, not read as 0.
    return readAmount({.box = txtBox.at(ChargeBoxCount),
                       .notANumber = AmountPaidMessage,
                       .tooLarge = AmountPaidMessage,
                       .whenEmpty = AmountPaidMessage});
}

void ReceiptWindow::cmdPrint_Click()
{
    HandlerGuard guard(this);
    // A click arriving while the handler is still running is dropped.
    if (!guard.entered())
        return;
    if (!accountPicked()) {
        MsgBox(NoReceiptSelected, vbExclamation + vbOKOnly);
        return;
    }
    // Commercial receipts trim before the totals, private ones after; either way the boxes are
    // trimmed before Amount Paid is read.
    if (config().trimBeforeTotals)
        TrimFormText(this);
    // The totals are always worked out again, so that a charge changed since
    // Sub Total, or a new tax rate, is never stored beside old totals.
    const std::optional<DocumentFigures> figures = charges().compute(gTaxRate);
    if (!figures)
        return;
    if (!config().trimBeforeTotals)
        TrimFormText(this);
    const std::optional<Money> paid = readAmountPaid();
    if (!paid)
        return;

    std::optional<QString> number;
    QString failure;
    bool saved = false;
    {
        Hourglass hourglass;
        // Balance left after the payment; it is shown before the number is drawn, so a failed draw
        // or save leaves it on screen.
        const Money balance = figures->totals.balanceAfter(*paid);
        balanceLabel()->setText(formatAmount(balance, BalancePattern));
        number = drawNextNumber(counters::receipt(config().numberPrefix),
                                SaveReads(NotSaved, vbCritical + vbOKOnly));
        // Without a number the handler stops here with nothing saved.
        if (!number)
            return;
        // Shared document texts sized for a receipt; the two receipt-only entries are set next.
        TextArray texts = documentTexts(*number, ReceiptText::Count);
        texts[ReceiptText::BalanceRemains] = balanceRemainsFlag(balance);
        texts[ReceiptText::PaidBy] = optPaid->chosen();
        // Charges and totals first, then the payment and the balance left in the receipt-only
        // slots.
        AmountArray amounts = documentAmounts(*figures, ReceiptAmount::Count);
        amounts[ReceiptAmount::AmountPaid] = *paid;
        amounts[ReceiptAmount::BalanceDue] = balance;

        // On failure saveDocument puts its reason in failure, which is appended to the NotSaved
        // message.
        saved = saveDocument(texts, amounts, &failure);
        if (saved) {
            // The window can be closed while Pause runs, so it is checked before anything else
            // touches it.
            Pause(0);
            if (!guard.windowAlive())
                return;
        }
    }
    if (!saved) {
        MsgBox(NotSaved + failure, vbCritical + vbOKOnly);
        return;
    }
    // tell returns false when the window was closed behind the message, and nothing is printed
    // then.
    if (!guard.tell(ReceiptSaved, vbInformation + vbOKOnly))
        return;
    // The print result is kept so the preview can be handed to showAsActiveChild at the end.
    const PrintResult printed = PrintReport(config().print, *number);
    if (!guard.windowAlive())
        return;
    // The window is cleared before the list reload, and its being alive is checked again after the
    // reload.
    clearWindow();
    tryReload([this] { LoadAccountList(); });
    if (!guard.windowAlive())
        return;
    showAsActiveChild(this, list, shownPreview(config().print, printed));
}

void ReceiptWindow::clearWindow()
{
    clearPanel();
    // Clearing the choice before setting it puts the group back on the first method, Check.
    optPaid->clearChoice();
    optPaid->setChosen(paymentMethods().first());
    if (config().clearFocusesList)
        list->setFocus();
}

} // namespace tolvane
