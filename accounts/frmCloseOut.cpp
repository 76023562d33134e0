/*
 * Builds the two close-out record-list configurations from one shared template. Each twin supplies
 * only its names, texts, button sizing and two clsDataStore members: one reads the list, the other
 * removes an account. Every other setting is the same for both windows. The list shows the
 * account, the name and the unit, and Remove passes the picked row's account and unit to the
 * twin's remove member.
 */
#include "frmCloseOut.h"

#include "forms/childwindow.h"
#include "platform/msgbox.h"

namespace tolvane
{

namespace
{

// What the two close-out windows differ in.
struct CloseOutTwin {
    const char *formName;
    const char *header;
    const char *listName;
    const char *accountField;
    const char *nameField;
    // A pointer to a clsDataStore member, so the same template can call either store method on
    // whichever store the list passes in.
    RecordsetPtr (clsDataStore::*read)();
    const char *emptyMessage;
    bool (clsDataStore::*remove)(const QString &, const QString &);
    double buttonPoints;
    QSize buttonSizeTwips;
};

// Takes the twin by reference, but everything it needs is copied into the returned config, so
// callers may pass a braced temporary.
RecordListConfig closeOut(const CloseOutTwin &twin)
{
    const auto text = [](const char *latin1) { return QString::fromLatin1(latin1); };
    const QColor darkBlue(0, 0, 128);

    RecordListConfig c;
    c.formName = text(twin.formName);
    c.title = versionedTitle(QStringLiteral(".1"));
    c.header = text(twin.header);
    c.sizeTwips = QSize(9660, 7740);
    c.listName = text(twin.listName);
    c.columns = {
        {QStringLiteral("Control"), text(twin.accountField), 1200},
        {QStringLiteral("Customer"), text(twin.nameField), 5550},
        {QStringLiteral("Unit"), QStringLiteral("UnitID"), 2600},
    };
    c.keyField = text(twin.accountField);
    c.headerSorting = false;
    // Each value entry names a column by its index (0, 1, 2) with the same widths as the columns
    // above, in the same order.
    c.values = {{QStringLiteral("Control"), 0, 1200},
                {QStringLiteral("Customer"), 1, 5550},
                {QStringLiteral("Unit"), 2, 2600}};
    // The member pointer is captured by value, so the lambda stays valid after the temporary twin
    // is gone.
    c.read = [read = twin.read](clsDataStore &ds) { return (ds.*read)(); };
    c.emptyMessage = text(twin.emptyMessage);
    c.actionCaption = QStringLiteral("&Remove");
    c.actionName = QStringLiteral("cmdRemove");
    // The account and the unit it holds, both as the row was picked.
    c.action = [remove = twin.remove](clsDataStore &ds, const QStringList &values) {
        // Indexes 0 and 2 follow the column order above (Control first, Unit third); reordering
        // the columns would change what is removed.
        return (ds.*remove)(values.at(0), values.at(2));
    };
    c.noSelectionMessage = QStringLiteral("No record selected! ");
    c.noSelectionIcon = vbExclamation;
    c.doneMessage = QStringLiteral("Account Record Removed! ");
    c.failedMessage = QStringLiteral("Account Record Was NOT Removed! ");
    c.failedIcon = vbExclamation;
    c.actionFirst = true;
    c.clearFocusesList = true;
    c.buttonFontFamily = QStringLiteral("Arial Black");
    c.buttonFontPoints = twin.buttonPoints;
    c.buttonSizeTwips = twin.buttonSizeTwips;
    c.headerColour = darkBlue;
    c.captionColour = darkBlue;
    c.valueColour = Qt::black;
    c.valueItalic = true;
    return c;
}

} // namespace

RecordListConfig closeOutPrivateConfig()
{
    return closeOut({"frmCloseOutPrivate", "Close Out Private Accounts", "lvPrivate", "PrivateID",
                     "FullName", &clsDataStore::GetPrivateCloseOutList,
                     "No Private Account Records Were Found! ", &clsDataStore::DeletePrivateAccount,
                     12, QSize(1455, 615)});
}

RecordListConfig closeOutCommercialConfig()
{
    return closeOut({"frmCloseOutCommercial", "Close Out Commercial Accounts", "lvCommercial",
                     "CompanyID", "Company", &clsDataStore::GetCommercialCloseOutList,
                     "No Commercial Account Records Were Found! ",
                     &clsDataStore::DeleteCommercialAccount, 14.25, QSize(1455, 555)});
}

} // namespace tolvane
