/*
 * Builds the first-use business profile dialog around a shared BusinessProfileForm and saves
 * through it in Add mode. The constructor builds the form from this window's configuration, adds
 * three buttons and a note, lays them out and sets the tab order. It then selects the first rate,
 * loads the instructions and renews the data store under an hourglass. runModal returns m_saved,
 * which only a Saved outcome of cmdSave_Click sets. Exit and Escape both lead to reject, which
 * ends the program on Yes and otherwise leaves the dialog open.
 */
#include "frmAddBusiness.h"

#include "businessprofileform.h"

#include "common/modGlobal.h"
#include "forms/handlerguard.h"
#include "forms/windowstyle.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace tolvane
{

namespace
{

const QString ButtonFont = QStringLiteral("Arial Black");

// maxLength follows box order 0 to 12. The text checks follow the percent-sign check and run in
// box order, and numberChecks is appended last, so the fax, fee, terms and rate checks come after
// them. The minimum length is 2 for business name, city, state, postal code and phone, and 1 for
// owner and main address. Only the address check passes false for selectText.
ProfileWindowConfig firstUseConfig()
{
    ProfileWindowConfig c;
    c.titleName = QStringLiteral("Label15");
    c.titleText = QStringLiteral("Business  Profile  and  Configuration");
    c.maxLength = {75, 35, 35, 0, 35, 25, 25, 20, 20, 55, 55, 10, 3};
    c.toolTips[ProfileBox::City] =
        QStringLiteral(" Amount charged clients if payment is considered late ");
    c.toolTips[ProfileBox::Email] = QStringLiteral(" Email address  for culb information ");
    c.toolTips[ProfileBox::WebUrl] = webSiteExample();
    c.instructionsToolTip = QStringLiteral(" Instructions for setting tax rate ");
    using K = ProfileCheck;
    c.checks = {
        percentSignCheck(),
        {K::MinLength, ProfileBox::BusinessName,
         QStringLiteral("Your Business Name is missing or incomplete! "), true, 2},
        {K::MinLength, ProfileBox::OwnerMgr,
         QStringLiteral("Owner / Manager's Name is missing or incomplete! "), true, 1},
        {K::MinLength, ProfileBox::Address1, QStringLiteral("Main Business Address is missing! "),
         false, 1},
        {K::MinLength, ProfileBox::City, QStringLiteral("City Name is missing or incomplete! "),
         true, 2},
        {K::MinLength, ProfileBox::State,
         QStringLiteral("State/Province Name is missing or incomplete! "), true, 2},
        {K::MinLength, ProfileBox::PostalCode, QStringLiteral("Postal Code is incomplete! "), true,
         2},
        {K::MinLength, ProfileBox::Phone,
         QStringLiteral("Business Phone number is missing or incomplete! "), true, 2},
    };
    c.checks += numberChecks();
    return c;
}

} // namespace

// The dialog has no parent and no frame, so it is positioned by hand in showEvent.
frmAddBusiness::frmAddBusiness() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAddBusiness"));
    setModal(true);
    // The form builds its controls inside this dialog, so it must exist before the layout, the
    // Enter target and the tab chain use its boxes and rate list.
    m_form = new BusinessProfileForm(this, firstUseConfig());

    cmdHelp = profileButton(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), ButtonFont, this);
    cmdSave = profileButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"), ButtonFont, this);
    cmdExit = profileButton(QStringLiteral("cmdExit"), QStringLiteral("e&Xit"), ButtonFont, this);

    Label21 = new QLabel(
        QStringLiteral("This information is required only on first use of Tolvane"), this);
    Label21->setObjectName(QStringLiteral("Label21"));
    Label21->setAlignment(Qt::AlignCenter);
    QFont noteFont = windowFont(QStringLiteral("Arial Black"), 11.25, false);
    noteFont.setWeight(QFont::Black);
    Label21->setFont(noteFont);
    setTextColour(Label21, QColor(128, 0, 0));

    // Label21 is passed as the note, so it sits under the button row.
    m_form->layOut({cmdHelp, cmdSave, cmdExit}, Label21);
    m_form->setEnterTarget(cmdSave);

    // Tab order runs from the rate list through boxes 0 to 12, then Help, Save and Exit.
    QList<QWidget *> order{m_form->cboBox};
    order.append(QList<QWidget *>(m_form->txtBox.begin(), m_form->txtBox.end()));
    order.append({cmdHelp, cmdSave, cmdExit});
    setTabChain(order);

    connect(cmdSave, &QPushButton::clicked, this, &frmAddBusiness::cmdSave_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmAddBusiness::cmdHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAddBusiness::cmdExit_Click);

    // Load
    {
        // The hourglass is scoped to the load steps and ends before the window is sized.
        Hourglass hourglass;
        m_form->selectFirstRate();
        m_form->loadInstructions();
        RenewDataStore();
    }
    adjustSize();
    // Fixing the size to the laid-out hint keeps the window from being resized.
    setFixedSize(sizeHint());
    m_form->cboBox->setFocus(Qt::OtherFocusReason);
}

bool frmAddBusiness::runModal()
{
    exec();
    return m_saved;
}

void frmAddBusiness::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window is centred on the primary screen's available area; with no screen it stays where
    // it is. The rate list takes the focus again on every show.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_form->cboBox->setFocus(Qt::OtherFocusReason);
}

void frmAddBusiness::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the button that has the focus and no other: the window has
    // no default button, so Enter in the rate list does nothing.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // Only a focused push button reacts to Enter here; any other key, or Enter with modifiers,
        // goes to the base dialog.
        if (auto *focused = qobject_cast<QPushButton *>(focusWidget())) {
            focused->click();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void frmAddBusiness::cmdSave_Click()
{
    HandlerGuard guard(this);
    if (!guard.entered())
        return;
    QString failure;
    // Passing failure lets the component's error report be appended to the refusal message.
    const SaveOutcome outcome = saveProfile(guard, *m_form, ProfileSave::Add, &failure);
    // Only Refused is reported here; NotConfirmed and CheckFailed have already dealt with the
    // user.
    if (outcome == SaveOutcome::Refused)
        MsgBox(QStringLiteral("Company Profile information was NOT Saved!  ") + failure,
               vbCritical);
    if (outcome != SaveOutcome::Saved)
        return;
    // m_saved is set before the information message, so runModal returns true even when accept is
    // never reached because tell returned false.
    m_saved = true;
    if (guard.tell(QStringLiteral("Company Profile Informated Saved! \r\n\r\nClick OK to continue "
                                  "loading Tolvane. "),
                   vbInformation))
        accept();
}

void frmAddBusiness::cmdHelp_Click()
{
    showProfileHelp();
}

void frmAddBusiness::cmdExit_Click()
{
    close();
}

void frmAddBusiness::reject()
{
    // The default button is No, so Enter alone keeps the dialog open.
    const int answer =
        MsgBox(QStringLiteral("This form must be completed before Tolvane can continue! \r\n\r\nDo "
                              "you want to close the Tolvane program now? "),
               vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Continue or Exit"));
    if (answer != vbYes)
        return;
    ShutDownProgram();
    // Reached only when a test has replaced the end of the program.
    QDialog::reject();
}

} // namespace tolvane
