/*
 * Configures the private and commercial statement windows and builds StatementWindow on
 * BillingWindow: Save/Print, Clear and Exit buttons, Enter and Tab routing, then a renewed data
 * store and the account list. cmdPrint_Click checks the pick, recomputes the totals, trims the
 * texts, draws the next statement number and saves texts and amounts. It then reloads the list,
 * asks whether to add another statement, prints, and on No closes the window or on Yes keeps it as
 * the active child with the preview. The guard ends the handler wherever the window has gone.
 */
#include "statementwindow.h"

#include "common/modGlobal.h"
#include "forms/childwindow.h"
#include "forms/counters.h"
#include "forms/dataaccess.h"
#include "forms/entertable.h"
#include "forms/handlerguard.h"
#include "forms/textbox.h"
#include "forms/windowstyle.h"
#include "platform/msgbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane
{

namespace
{

const QString NoAccountSelected = QStringLiteral("No Account Record Selected! ");
const QString AddAnother = QStringLiteral("Do you want to add another Statement record? ");
const QString SavedTitle = QStringLiteral("Record Saved Successfully");
const QString NotSaved = QStringLiteral("Statement Record was NOT Saved! ");
const QString ErrorTitle = QStringLiteral(" ERROR");

// The statement windows differ in name, title, height and window and list fonts; number patterns
// are set by each caller afterwards.
BillingLooks statementLooks(const char *formName, const char *titleSuffix, int heightTwips,
                            const QFont &windowFont, const QFont &listFont)
{
    BillingLooks looks;
    looks.formName = QString::fromLatin1(formName);
    looks.title = versionedTitle(QString::fromLatin1(titleSuffix));
    looks.sizeTwips = QSize(12345, heightTwips);
    looks.windowFont = windowFont;
    looks.listFont = listFont;
    looks.captionFont = tolvane::windowFont(QStringLiteral("Arial"), 9);
    looks.valueFont = tolvane::windowFont(QStringLiteral("Arial"), 9.75);
    looks.totalsButtonFont = tolvane::windowFont(QStringLiteral("Arial"), 11.25);
    looks.totalsCaption = QStringLiteral("&Totals");
    looks.rowHeight = 24;
    return looks;
}

} // namespace

StatementConfig privateStatementConfig()
{
    StatementConfig c;
    // A private pick fills only the rental fee box from the account.
    c.side = privateAccountSide(
        QStringLiteral(" Postal Code"),
        {{ChargeBox::RentalFee, QStringLiteral("RentalFee"), QStringLiteral("###0.#0")}});
    c.side.emptyMessage = QStringLiteral("No Private Account Records Were Found! ");
    c.looks = statementLooks("frmBillPrivate", "  -  Private Invoice Module", 8265,
                             windowFont(QStringLiteral("Verdana"), 8.25, false),
                             windowFont(QStringLiteral("Arial"), 9.75));
    c.looks.patterns = {QStringLiteral("###0.#0"), QStringLiteral("###0.#0"),
                        QStringLiteral("###0.#0")};
    c.numberPrefix = QStringLiteral("P-0");
    c.textCount = PrivateStatementText::Count;
    c.save = [](clsDataStore &ds, const TextArray &t, const AmountArray &a, const QDate &d) {
        return ds.SaveNewPrivateInvoice(t, a, d);
    };
    c.savedText = QStringLiteral("New Private Statement Record Saved! ");
    c.print = ReportCaller::PrivateStatement;
    c.printCaption = QStringLiteral("&Save / Print");
    return c;
}

StatementConfig commercialStatementConfig()
{
    StatementConfig c;
    c.side = commercialAccountSide(
        QStringLiteral(" Postal Code"), QStringLiteral("##,##0.#0"), false,
        {{ChargeBox::RentalFee, QStringLiteral("RentalFee"), QStringLiteral("##,##0.#0")}});
    const QFont arial = windowFont(QStringLiteral("Arial"), 9.75);
    c.looks =
        statementLooks("frmBillCommercial", "  -  Commercial Statement Module", 9015, arial, arial);
    // The third pattern is the total due label's; only it differs between the two statement
    // windows.
    c.looks.patterns = {QStringLiteral("###0.#0"), QStringLiteral("###0.#0"),
                        QStringLiteral("####0.#0")};
    c.numberPrefix = QStringLiteral("C-0");
    // Commercial statements store their own number of texts, and documentTexts is sized by this
    // count.
    c.textCount = CommercialStatementText::Count;
    c.save = [](clsDataStore &ds, const TextArray &t, const AmountArray &a, const QDate &d) {
        return ds.SaveNewCommercialInvoice(t, a, d);
    };
    c.savedText = QStringLiteral("New Commercial Statement Record Saved! ");
    c.print = ReportCaller::CommercialStatement;
    c.printCaption = QStringLiteral("&Save / Print ");
    return c;
}

StatementWindow::StatementWindow(const StatementConfig &config, QWidget *parent)
    : BillingWindow(std::make_shared<StatementConfig>(config), parent)
{
    const QFont buttonFont = windowFont(QStringLiteral("Arial Black"), 14.25);
    cmdPrint = makeButton(this, config.printCaption, buttonFont, 150);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClear = makeButton(this, QStringLiteral(" &Clear"), buttonFont, 150);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdExit = makeButton(this, QStringLiteral("e&Xit"), buttonFont, 150);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    rightColumn()->addStretch();
    rightColumn()->addLayout(makeButtonRow({cmdPrint, cmdClear}));
    rightColumn()->addLayout(makeButtonRow({cmdExit}));

    // Unlike the receipt windows, Enter moves between charge boxes without moving the caret to the
    // end.
    for (int i = 0; i + 1 < ChargeBoxCount; ++i)
        enterTable()->route(txtBox.at(i), txtBox.at(i + 1));
    enterTable()->route(txtBox.at(ChargeBoxCount - 1), cmdTotals);
    QList<QWidget *> tabs{list};
    for (TextBox *box : txtBox)
        tabs.append(box);
    // Here the totals button comes before Save / Print in the tab chain.
    tabs += {cmdTotals, cmdPrint, cmdClear, cmdExit};
    setTabChain(tabs);
    pressButtonsOnEnter(this);

    connect(cmdPrint, &QPushButton::clicked, this, &StatementWindow::cmdPrint_Click);
    connect(cmdClear, &QPushButton::clicked, this, &StatementWindow::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &StatementWindow::cmdExit_Click);

    // Load
    finishLayout();
    {
        Hourglass hourglass;
        // Both statement windows always renew the data store when they open.
        RenewDataStore();
        LoadAccountList();
    }
    list->setFocus();
}

void StatementWindow::cmdPrint_Click()
{
    HandlerGuard guard(this);
    if (!guard.entered())
        return;
    if (!accountPicked()) {
        MsgBox(NoAccountSelected, vbExclamation + vbOKOnly);
        return;
    }
    // The totals are always worked out again, so that a charge changed since
    // Totals, or a new tax rate, is never stored beside old totals.
    const std::optional<DocumentFigures> figures = charges().compute(gTaxRate);
    if (!figures)
        return;
    TrimFormText(this);
    const std::optional<QString> number =
        drawNextNumber(counters::statement(config().numberPrefix),
                       SaveReads(NotSaved, vbCritical + vbOKOnly, ErrorTitle));
    if (!number)
        return;

    const TextArray texts = documentTexts(*number, config().textCount);
    const AmountArray amounts = documentAmounts(*figures, StatementAmount::Count);
    QString failure;
    // failure carries the save's reason, appended to the NotSaved message under the error title.
    if (!saveDocument(texts, amounts, &failure)) {
        MsgBox(NotSaved + failure, vbCritical + vbOKOnly, ErrorTitle);
        return;
    }

    // The list is reloaded and focused before the question, so it already holds the new statement.
    tryReload([this] { LoadAccountList(); });
    if (!guard.windowAlive())
        return;
    list->setFocus();
    // No is the default answer; ask gives nothing when the window was closed behind the question.
    const std::optional<int> answer =
        guard.ask(config().savedText + QStringLiteral("\r\n\r\n") + AddAnother,
                  vbYesNo + vbQuestion + vbDefaultButton2, SavedTitle);
    if (!answer)
        return;
    // The statement is printed whatever the answer; only then does No close the window and Yes
    // keep it open with the preview.
    const PrintResult printed = PrintReport(config().print, *number);
    if (!guard.windowAlive())
        return;
    if (*answer != vbYes)
        closeChildWindow(this);
    else
        showAsActiveChild(this, list, shownPreview(config().print, printed));
}

void StatementWindow::clearWindow()
{
    // The focus always goes back to the list after Clear.
    clearPanel();
    list->setFocus();
}

} // namespace tolvane
