/*
 * Builds the record-list configurations of the four windows that delete a saved statement or
 * receipt, all through one function. A DocumentKind holds what statements and receipts differ in:
 * number and date fields, their headings and captions, the result messages and the value label
 * widths. A DeletionTwin holds what each window alone has: names, sizes, colours, the clsDataStore
 * members that list and delete, and the tab order. deletion merges one of each into a
 * RecordListConfig whose read lists the documents, whose action deletes the picked one by its
 * document number and whose dress sets fonts, tab chain and first focus.
 */
#include "frmDeleteDocuments.h"

#include "forms/childwindow.h"
#include "forms/windowstyle.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace tolvane
{

namespace
{

// Every const char * field of the two structs goes through this before it reaches the
// configuration.
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// What the four deletion windows differ in.
struct DeletionTwin {
    const char *formName;
    const char *titleSuffix;
    const char *listName;
    // Called on the data store to get the recordset the list shows.
    RecordsetPtr (clsDataStore::*read)();
    const char *nameField;   // under "Full Name"
    const char *lastHeading; // column 9; none when null
    // Read only when lastHeading is set.
    const char *lastField;
    const char *nameCaption; // over the middle value label
    const char *emptyMessage;
    // Given the picked document number; its bool result chooses between the done and the failed
    // message.
    bool (clsDataStore::*remove)(const QString &);
    // The three sizes are in twips; an empty QSize is passed where a window sets no button size.
    QSize sizeTwips;
    QSize listSizeTwips;
    QSize buttonSizeTwips;
    QColor valueColour;
    bool tabFromExit; // Tab runs Exit, Delete, Clear, list; otherwise list, Clear, Delete, Exit
};

struct DocumentKind {
    const char *number; // "InvoiceID", "ReceiptID"
    const char *numberHeading;
    const char *date; // "InvoiceDate", "ReceiptDate"
    const char *dateHeading;
    const char *numberCaption;
    const char *dateCaption;
    const char *doneMessage;
    const char *failedMessage;
    QList<int> valueWidthsTwips; // empty: the labels share the width
};

const DocumentKind Statements{"InvoiceID",
                              "Invoice Number",
                              "InvoiceDate",
                              "Invoice Date",
                              "Invoice Number",
                              "Invoice Date",
                              "Statement Record Deleted! ",
                              "Statement Record was NOT Deleted! ",
                              {}};
// Widths of the number, name and date value labels, in that order.
const DocumentKind Receipts{"ReceiptID",
                            "Receipt Number",
                            "ReceiptDate",
                            "Receipt Date",
                            "Receipt Number",
                            "Receipt Date",
                            "Receipt Record Deleted! ",
                            "Receipt Record was NOT Deleted! ",
                            {2835, 4155, 1635}};

RecordListConfig deletion(const DocumentKind &kind, const DeletionTwin &twin)
{
    RecordListConfig c;
    c.formName = text(twin.formName);
    c.title = versionedTitle(text(twin.titleSuffix));
    c.sizeTwips = twin.sizeTwips;
    c.listName = text(twin.listName);
    // The window has no header: the list goes by the window's role ("Delete Private Statements").
    c.listCaption = text(twin.titleSuffix).mid(5);
    // Columns 0 to 7 are shared by all four windows; the value labels below take columns 1, 2 and
    // 3 by their zero-based index, which are the number, full name and date.
    c.columns = {
        {QStringLiteral("Account Number"), QStringLiteral("AcctID"), 2000},
        {text(kind.numberHeading), text(kind.number), 2000},
        {QStringLiteral("Full Name"), text(twin.nameField), 3000},
        {text(kind.dateHeading), text(kind.date), 1500, Qt::AlignLeft, ColumnFormat::ShortDate},
        {QStringLiteral("Address"), QStringLiteral("Add1"), 2500},
        {QStringLiteral("City"), QStringLiteral("City"), 2500},
        {QStringLiteral("State/Prov"), QStringLiteral("State"), 1500},
        {QStringLiteral("Zip Code"), QStringLiteral("Zip"), 1500},
    };
    if (twin.lastHeading)
        c.columns.append({text(twin.lastHeading), text(twin.lastField), 3000});
    c.keyField = QStringLiteral("AcctID");
    c.headerSorting = true;
    // QList::value gives 0 for a missing index, so the Statements kind with its empty list hands 0
    // to each label.
    const QList<int> widths = kind.valueWidthsTwips;
    c.values = {{text(kind.numberCaption), 1, widths.value(0)},
                {text(twin.nameCaption), 2, widths.value(1)},
                {text(kind.dateCaption), 3, widths.value(2)}};
    // The member pointer is captured by value, since the configuration outlives the DeletionTwin
    // it was built from.
    c.read = [read = twin.read](clsDataStore &ds) { return (ds.*read)(); };
    c.emptyMessage = text(twin.emptyMessage);
    c.actionCaption = QStringLiteral("&Delete");
    c.actionName = QStringLiteral("cmdDelete");
    // The document number as the row was picked.
    c.action = [remove = twin.remove](clsDataStore &ds, const QStringList &values) {
        return (ds.*remove)(values.at(0));
    };
    c.noSelectionMessage = QStringLiteral("Select a record to delete! ");
    c.noSelectionIcon = 0;
    c.doneMessage = text(kind.doneMessage);
    c.failedMessage = text(kind.failedMessage);
    c.failedIcon = vbExclamation;
    c.actionFirst = false;
    c.clearFocusesList = false;
    c.buttonFontFamily = QStringLiteral("Arial Black");
    c.buttonFontPoints = 12;
    c.buttonSizeTwips = twin.buttonSizeTwips;
    c.captionColour = QColor(0, 0, 128);
    c.fontFamily = QStringLiteral("Verdana");
    c.fontPoints = 8.25;
    c.fontBold = false;
    c.listFontFamily = QStringLiteral("Verdana");
    c.listFontPoints = 9.75;
    c.listSizeTwips = twin.listSizeTwips;
    c.valueColour = twin.valueColour;
    // Taken from the application palette when the configuration is built, not when the window is
    // shown.
    c.valueBackground = QApplication::palette().color(QPalette::Light);
    const bool fromExit = twin.tabFromExit;
    // Runs on the built window; only the bool is captured, so it needs nothing from twin later.
    c.dress = [fromExit](RecordListWindow &w) {
        // Caption and value labels are bold where the window's own font is not.
        for (int i = 0; i < w.config().values.size(); ++i) {
            for (QLabel *label : {w.captionLabel(i), w.valueLabel(i)}) {
                QFont font = label->font();
                font.setBold(true);
                label->setFont(font);
            }
        }
        // With fromExit the chain is reversed to Exit, Delete, Clear, list, and the focus then
        // starts on Exit instead of the list.
        QList<QWidget *> tabs{w.list(), w.clearButton(), w.actionButton(), w.exitButton()};
        if (fromExit)
            std::reverse(tabs.begin(), tabs.end());
        setTabChain(tabs);
        tabs.first()->setFocus(Qt::OtherFocusReason);
    };
    return c;
}

} // namespace

RecordListConfig deletePrivateStatementsConfig()
{
    // Private statements add a ninth Employer column and show their values in blue; no button size
    // is set.
    return deletion(Statements,
                    {"frmDeletePrvInvoice", "  -  Delete Private Statements", "lvPrivate",
                     &clsDataStore::GetPrivateInvoices, "FullName", "Employer", "Employer", "Name",
                     "No Private Statement Records Were Found! ",
                     &clsDataStore::DeletePrivateInvoice, QSize(9150, 8505), QSize(8895, 6735),
                     QSize(), QColor(0, 0, 255), false});
}

RecordListConfig deleteCommercialStatementsConfig()
{
    // The only one of the four windows whose tab chain and first focus start at Exit.
    return deletion(Statements,
                    {"frmDeleteCommercialInvoice", "  -  Delete Commercial Statements", "lvCompany",
                     &clsDataStore::GetCommercialInvoices, "Company", "Agent Name", "Agent",
                     "Company Name", "No Commercial Statement Records Were Found! ",
                     &clsDataStore::DeleteCommercialInvoice, QSize(9105, 8625), QSize(8835, 6735),
                     QSize(), QColor(Qt::black), true});
}

RecordListConfig deletePrivateReceiptsConfig()
{
    // Null heading and field: private receipts have eight columns only.
    return deletion(Receipts, {"frmDeletePrvReceipts", "  -  Delete Private Receipts", "lvPrivate",
                               &clsDataStore::GetPrivateReceipts, "FullName", nullptr, nullptr,
                               "Name", "No Private Receipt Records Were Found! ",
                               &clsDataStore::DeleteReceipt, QSize(9150, 8595), QSize(8895, 6735),
                               QSize(1935, 615), QColor(Qt::black), false});
}

RecordListConfig deleteCommercialReceiptsConfig()
{
    // Both receipt windows delete through the same DeleteReceipt member, private and commercial
    // alike.
    return deletion(Receipts,
                    {"frmDeleteCommercialReceipts", "  -  Delete Commercial Receipts", "lvCompany",
                     &clsDataStore::GetCommercialReceipts, "Company", "Agent Name", "Agent",
                     "Company Name", "No Commercial Receipt Records Were Found! ",
                     &clsDataStore::DeleteReceipt, QSize(9105, 8610), QSize(8835, 6735),
                     QSize(1875, 615), QColor(Qt::black), false});
}

} // namespace tolvane
