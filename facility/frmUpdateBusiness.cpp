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

// A field that cannot be read leaves its box alone; a null one empties it.
std::optional<QVariant> field(const Recordset &rs, const char *name)
{
    try {
        return rs.value(QString::fromLatin1(name));
    } catch (const RuntimeError &) {
        return std::nullopt;
    }
}

} // namespace

frmUpdateBusiness::frmUpdateBusiness()
{
    setObjectName(QStringLiteral("frmUpdateBusiness"));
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
    LoadBusinessProfile();
    Hourglass hourglass;
    focusBusinessName();
}

void frmUpdateBusiness::LoadBusinessProfile()
{
    Hourglass hourglass;
    try {
        gRecordset = std::make_shared<Recordset>();
        gRecordset = dataStore().GetBusinessProfile();
    } catch (const RuntimeError &error) {
        // A profile that cannot be read is not an empty one: say so, and leave the boxes.
        CloseRecordset();
        setPointer(Pointer::Default);
        MsgBox(QStringLiteral("The business profile could not be read: ") + error.description() +
                   QLatin1Char(' '),
               vbCritical);
        return;
    }
    if (gRecordset && gRecordset->isOpen()) {
        Recordset &rs = *gRecordset;
        if (!rs.isEmpty())
            rs.moveFirst();
        while (!rs.eof()) {
            if (auto rate = field(rs, "TaxRate")) {
                m_form->cboBox->setEditText(
                    rate->isNull() ? QString() : BusinessProfileForm::rateText(rate->toDouble()));
                m_form->showRatePercent();
            }
            for (int i = 0; i <= ProfileBox::WebUrl; ++i) {
                if (auto text = field(rs, TextColumns[i]))
                    m_form->setBoxText(i, text->toString());
            }
            if (auto fee = field(rs, "LateFee")) {
                QString text;
                if (fee->metaType() == QMetaType::fromType<Money>())
                    text = formatAmount(fee->value<Money>(), QStringLiteral("###0.#0"));
                else if (!fee->isNull())
                    text =
                        formatAmount(Money::fromDouble(fee->toDouble()), QStringLiteral("###0.#0"));
                m_form->setBoxText(ProfileBox::LateFee, text);
            }
            if (auto terms = field(rs, "LateTerms"))
                m_form->setBoxText(ProfileBox::LateTerms,
                                   terms->isNull() ? QString()
                                                   : QString::number(terms->toLongLong()));
            rs.moveNext();
        }
    }
    CloseRecordset();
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
    const SaveOutcome outcome = saveProfile(guard, *m_form, ProfileSave::Update, &failure, &sent);
    if (outcome == SaveOutcome::Saved) {
        if (guard.tell(QStringLiteral("Business Informated Saved! "), vbInformation))
            closeChildWindow(this);
    } else if (outcome == SaveOutcome::Refused) {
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
    LoadBusinessProfile();
    // A read that fails says why, and the window may be closed meanwhile.
    if (!guard.windowAlive())
        return;
    focusBusinessName();
    setPointer(Pointer::Default);
}

void frmUpdateBusiness::cmdClear_Click()
{
    m_form->clearBoxes();
    m_form->selectFirstRate();
}

void frmUpdateBusiness::cmdExit_Click()
{
    closeChildWindow(this);
}

} // namespace tolvane
