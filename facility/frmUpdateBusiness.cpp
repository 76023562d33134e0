/*
 * Child window that edits the stored business profile with the shared form and saves it in Update
 * mode. Loading first reads the whole record into a ShownProfile. Only when a row was read does it
 * fill the rate list, the percent label and the boxes, so a failed or empty read leaves every box
 * as it was. Save hands the form to saveProfile and closes the window after a confirmed save.
 * Reload re-reads under a guard, and Clear empties the boxes and selects the first rate again. The
 * window deletes itself when closed, which is why the guarded handlers check that it is still
 * alive.
 */
#include "frmUpdateBusiness.h"

#include "businessprofileform.h"

#include "common/modGlobal.h"
#include "forms/childwindow.h"
#include "forms/dataaccess.h"
#include "forms/handlerguard.h"
#include "forms/textbox.h"
#include "forms/windowstyle.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"
#include "platform/pointer.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace tolvane
{

namespace
{

const QString ButtonFont = QStringLiteral("Arial");

// This differs from the first-use configuration: box 3 takes 35 characters and email and web 75.
// Box 9 has no tooltip, box 12 has one, the caret goes to the end on focus, and Enter selects the
// next box's text. Every minimum length is 1 except State, which needs 2.
ProfileWindowConfig updateConfig()
{
    ProfileWindowConfig c;
    c.titleName = QStringLiteral("lblHeader");
    c.titleText = QStringLiteral("Update  Business  Profile  and  Configuration");
    c.maxLength = {75, 35, 35, 35, 35, 25, 25, 20, 20, 75, 75, 10, 3};
    c.toolTips[ProfileBox::City] =
        QStringLiteral(" Amount charged clients if payment is considered late ");
    c.toolTips[ProfileBox::WebUrl] = webSiteExample();
    c.toolTips[ProfileBox::LateTerms] = QStringLiteral(
        " Number of business days before late payment fee is applied to this account ");
    c.caretToEndOnFocus = true;
    c.selectOnEnter = true;
    using K = ProfileCheck;
    c.checks = {
        percentSignCheck(),
        {K::MinLength, ProfileBox::BusinessName, QStringLiteral("Your Business Name is missing! "),
         true, 1},
        {K::MinLength, ProfileBox::OwnerMgr, QStringLiteral("Owner / Manager's Name is missing! "),
         true, 1},
        {K::MinLength, ProfileBox::Address1, QStringLiteral("Main Business Address is missing! "),
         true, 1},
        {K::MinLength, ProfileBox::City, QStringLiteral("City name is missing or incomplete! "),
         true, 1},
        {K::MinLength, ProfileBox::State,
         QStringLiteral("State/Province Name is missing or incomplete! "), true, 2},
        {K::MinLength, ProfileBox::PostalCode, QStringLiteral("Postal Code is missing! "), true, 1},
        {K::MinLength, ProfileBox::Phone, QStringLiteral("Business Phone number is missing! "),
         true, 1},
    };
    c.checks += numberChecks();
    return c;
}

// Columns of the stored profile, in the order of boxes 0 to 10.
const char *const TextColumns[] = {"Business", "OwnerMgr", "Add1",   "Add2",  "City",  "State",
                                   "Zip",      "Phone1",   "Phone2", "Email", "WebURL"};

// What the profile's boxes show, read whole before any box is touched.
struct ShownProfile {
    QString rate;
    QStringList texts; // boxes 0 to 10
    QString lateFee;
    QString lateTerms;
};

// A field the record set lacks fails the read, as a field read by name does:
// a box left as it was would be saved back over the stored value.
ShownProfile shownProfile(const Recordset &rs)
{
    // Reading every field into a local first means a missing field fails here, before any box is
    // changed.
    ShownProfile shown;
    const auto field = [&rs](const char *name) { return rs.value(QString::fromLatin1(name)); };
    const QVariant rate = field("TaxRate");
    // A null rate leaves the text empty; otherwise rateText turns it into the list's plain form,
    // such as 0.0525.
    shown.rate = rate.isNull() ? QString() : BusinessProfileForm::rateText(rate.toDouble());
    for (const char *column : TextColumns)
        shown.texts.append(field(column).toString());
    const QVariant fee = field("LateFee");
    // The late fee may come as a Money value or as another number converted through double; a null
    // fee stays empty.
    if (fee.metaType() == QMetaType::fromType<Money>())
        shown.lateFee = formatAmount(fee.value<Money>(), QStringLiteral("###0.#0"));
    else if (!fee.isNull())
        shown.lateFee = formatAmount(Money::fromDouble(fee.toDouble()), QStringLiteral("###0.#0"));
    const QVariant terms = field("LateTerms");
    // A null term stays empty; otherwise it is shown as a whole number.
    shown.lateTerms = terms.isNull() ? QString() : QString::number(terms.toLongLong());
    return shown;
}

} // namespace

frmUpdateBusiness::frmUpdateBusiness()
{
    setObjectName(QStringLiteral("frmUpdateBusiness"));
    // With WA_DeleteOnClose the object is destroyed when the window closes, so nothing may keep
    // using it after closeChildWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    m_form = new BusinessProfileForm(this, updateConfig());

    cmdSave = profileButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), ButtonFont, this);
    cmdHelp = profileButton(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), ButtonFont, this);
    cmdReload =
        profileButton(QStringLiteral("cmdReload"), QStringLiteral("&Reload"), ButtonFont, this);
    cmdClear =
        profileButton(QStringLiteral("cmdClear"), QStringLiteral("&Clear"), ButtonFont, this);
    cmdExit = profileButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"), ButtonFont, this);
    pressButtonsOnEnter(this);
    m_form->layOut({cmdSave, cmdHelp, cmdReload, cmdClear, cmdExit});
    m_form->setEnterTarget(cmdSave);

    // Tab order starts with boxes 0 to 12, then Help, Save and Exit, with the rate list, Reload
    // and Clear last.
    QList<QWidget *> order(m_form->txtBox.begin(), m_form->txtBox.end());
    order.append({cmdHelp, cmdSave, cmdExit, m_form->cboBox, cmdReload, cmdClear});
    setTabChain(order);

    connect(cmdSave, &QPushButton::clicked, this, &frmUpdateBusiness::cmdSave_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmUpdateBusiness::cmdHelp_Click);
    connect(cmdReload, &QPushButton::clicked, this, &frmUpdateBusiness::cmdReload_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmUpdateBusiness::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmUpdateBusiness::cmdExit_Click);

    // Load
    {
        Hourglass hourglass;
        setupChildWindow(this, programTitle() + QStringLiteral("  -  ") + versionNumber());
        m_form->selectFirstRate();
        m_form->loadInstructions();
        RenewDataStore();
    }
    // The profile is loaded after the first hourglass has ended; LoadBusinessProfile shows its
    // own.
    LoadBusinessProfile();
    Hourglass hourglass;
    focusBusinessName();
}

void frmUpdateBusiness::LoadBusinessProfile()
{
    Hourglass hourglass;
    gRecordset = std::make_shared<Recordset>();
    gRecordset = dataStore().GetBusinessProfile();
    std::optional<ShownProfile> shown;
    if (gRecordset && gRecordset->isOpen()) {
        Recordset &rs = *gRecordset;
        if (!rs.isEmpty())
            rs.moveFirst();
        // Every row is read, and the last row read gives the values shown.
        while (!rs.eof()) {
            shown = shownProfile(rs);
            rs.moveNext();
        }
    }
    // The record set is closed before any box is filled, including when no row was read.
    CloseRecordset();
    if (!shown)
        return;
    // The rate text goes into the list first so that showRatePercent can show it as a percentage
    // in the label.
    m_form->cboBox->setEditText(shown->rate);
    m_form->showRatePercent();
    // Boxes 0 to 10 take the texts in TextColumns order. setBoxText keeps stored text whole even
    // when it is longer than the box accepts when typing.
    for (int i = 0; i <= ProfileBox::WebUrl; ++i)
        m_form->setBoxText(i, shown->texts.at(i));
    m_form->setBoxText(ProfileBox::LateFee, shown->lateFee);
    m_form->setBoxText(ProfileBox::LateTerms, shown->lateTerms);
}

void frmUpdateBusiness::focusBusinessName()
{
    m_form->txtBox[ProfileBox::BusinessName]->setFocus(Qt::OtherFocusReason);
    selectWholeText(m_form->txtBox[ProfileBox::BusinessName]);
}

void frmUpdateBusiness::cmdSave_Click()
{
    HandlerGuard guard(this);
    if (!guard.entered())
        return;
    ProfileValues sent;
    QString failure;
    // sent is filled by saveProfile so the refusal branch can show the rate that was sent.
    const SaveOutcome outcome = saveProfile(guard, *m_form, ProfileSave::Update, &failure, &sent);
    if (outcome == SaveOutcome::Saved) {
        if (guard.tell(QStringLiteral("Business Informated Saved! "), vbInformation))
            closeChildWindow(this);
    } else if (outcome == SaveOutcome::Refused) {
        // After a refusal the tax-rate label shows the sent rate as the plain number rateText
        // gives, not as a percentage.
        m_form->lblTaxRate->setText(BusinessProfileForm::rateText(sent.taxRate));
        MsgBox(QStringLiteral("Business Information was NOT Saved!  ") + failure, vbCritical);
    }
}

void frmUpdateBusiness::cmdHelp_Click()
{
    showProfileHelp();
}

void frmUpdateBusiness::cmdReload_Click()
{
    HandlerGuard guard(this);
    if (!guard.entered())
        return;
    tryReload([this] { LoadBusinessProfile(); });
    // A read that fails says why, and the window may be closed meanwhile.
    if (!guard.windowAlive())
        return;
    focusBusinessName();
    setPointer(Pointer::Default);
}

void frmUpdateBusiness::cmdClear_Click()
{
    // The boxes are emptied first, then the rate list goes back to its first item, " .00".
    m_form->clearBoxes();
    m_form->selectFirstRate();
}

void frmUpdateBusiness::cmdExit_Click()
{
    closeChildWindow(this);
}

} // namespace tolvane
