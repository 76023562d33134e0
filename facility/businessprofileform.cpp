/*
 * Builds the shared business-profile form, checks what is typed into it, and saves it. The widgets
 * are a title, a caption and box for each profile field, and a tax-rate column with an editable
 * rate list and read-only instructions. Callers construct the form, then call layOut with their
 * buttons and setEnterTarget with the button that Enter should reach from the last box. validate
 * runs the configured ProfileChecks through firstFailure, each check filling one shared
 * ProfileValues. saveProfile confirms and trims the entries, validates, and writes through the
 * data store, setting gBusinessName and gTaxRate only when the write succeeds.
 */
#include "businessprofileform.h"

#include "common/modGlobal.h"
#include "datastore/installation.h"
#include "forms/amountbox.h"
#include "forms/confirmentries.h"
#include "forms/dataaccess.h"
#include "forms/handlerguard.h"
#include "forms/windowstyle.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"
#include "platform/pointer.h"
#include "platform/programfolder.h"
#include "platform/rtfreader.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace tolvane
{

namespace
{

const QColor DarkBlue(0, 0, 192);
const QColor PureBlue(0, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor LightYellow(255, 255, 192);

/**
 * The editable rate list. QComboBox reports an item as activated when the
 * text typed into it equals that item and the editing ends (the focus
 * leaves, or Enter); this list tells those endings apart, so that only a
 * pick counts as one.
 */
class RateComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    /** Whether the list is ending an edit of its text, rather than taking a pick. */
    bool endingEdit() const { return m_endingEdit; }

protected:
    // The flag stays true only while the base class handles the event, so an activated signal
    // emitted during that call is recognised as the end of an edit; the rollback restores the flag
    // afterwards.
    void focusOutEvent(QFocusEvent *event) override
    {
        const QScopedValueRollback guard(m_endingEdit, true);
        QComboBox::focusOutEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Enter or Return sets the flag for the duration of the call. Any other key keeps whatever
        // value the flag already had.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QScopedValueRollback guard(m_endingEdit, m_endingEdit || enter);
        QComboBox::keyPressEvent(event);
    }

private:
    bool m_endingEdit = false;
};

// Caption i labels box i in buildBoxes, so the entries follow the box order.
const char *const Captions[ProfileBoxCount] = {
    "* Business Name",
    "* Owner / Manager",
    "* Address",
    " Address",
    "* City",
    "* State / Province",
    "* Postal Code",
    "* Business Phone",
    " FAX Phone",
    " Email Address",
    " Web Site URL",
    " Late Payment Fee",
    " Late Payment Terms",
};

QFont arialBold(double points)
{
    return windowFont(QStringLiteral("Arial"), points);
}

// The tolerance absorbs binary rounding of decimal input: 0.0525 scales to about 525.0 and passes,
// while 0.05255 scales to 525.5 and fails.
bool hasAtMostFourDecimals(double rate)
{
    const double scaled = rate * 10000.0;
    return std::fabs(scaled - std::round(scaled)) < 1e-6;
}

} // namespace

void ProfileLineEdit::focusInEvent(QFocusEvent *event)
{
    TextBox::focusInEvent(event);
    // A click still places the caret where the mouse is, after this; a window
    // coming back to the front keeps the selection it had.
    if (m_caretToEnd && event->reason() != Qt::ActiveWindowFocusReason &&
        event->reason() != Qt::PopupFocusReason)
        end(false);
    emit gotFocus();
}

void ProfileLineEdit::focusOutEvent(QFocusEvent *event)
{
    TextBox::focusOutEvent(event);
    emit lostFocus();
}

const QStringList &BusinessProfileForm::rateItems()
{
    // Built on the first call and shared by every form afterwards; the rates run from .00 to .18.
    static const QStringList items = {
        QStringLiteral(" .00"),    QStringLiteral(" .005"),   QStringLiteral(" .01"),
        QStringLiteral(" .015"),   QStringLiteral(" .02"),    QStringLiteral(" .025"),
        QStringLiteral(" .03"),    QStringLiteral(" .035"),   QStringLiteral(" .04"),
        QStringLiteral(" .045"),   QStringLiteral(" .05"),    QStringLiteral(" .0525"),
        QStringLiteral(" .055"),   QStringLiteral(" .0575"),  QStringLiteral(" .06"),
        QStringLiteral(" .0625"),  QStringLiteral(" .065"),   QStringLiteral(" .0675"),
        QStringLiteral(" .07"),    QStringLiteral(" .0725"),  QStringLiteral(" .075"),
        QStringLiteral(" .0775"),  QStringLiteral(" .08"),    QStringLiteral(" .0825"),
        QStringLiteral(" .085"),   QStringLiteral(" .0875"),  QStringLiteral(" .09"),
        QStringLiteral(" .0925"),  QStringLiteral(" .095"),   QStringLiteral(" .0975"),
        QStringLiteral(" .10"),    QStringLiteral(" .1025"),  QStringLiteral(" .105"),
        QStringLiteral(" .1075"),  QStringLiteral(" .11"),    QStringLiteral(" .1125"),
        QStringLiteral(" .115"),   QStringLiteral(" .1175"),  QStringLiteral(" .12"),
        QStringLiteral(" .1225"),  QStringLiteral(" .125"),   QStringLiteral(" .1275"),
        QStringLiteral(" .13"),    QStringLiteral(" .1325"),  QStringLiteral(" .135"),
        QStringLiteral(" .1375"),  QStringLiteral(" .14"),    QStringLiteral(" .1425"),
        QStringLiteral(" .145"),   QStringLiteral(" .1475"),  QStringLiteral(" .15"),
        QStringLiteral(" .1525"),  QStringLiteral("  .155"),  QStringLiteral("  .1575"),
        QStringLiteral("  .16"),   QStringLiteral("  .1625"), QStringLiteral("  .165"),
        QStringLiteral("  .1675"), QStringLiteral("  .17"),   QStringLiteral("  .1725"),
        QStringLiteral("  .175"),  QStringLiteral("  .1775"), QStringLiteral("  .18"),
    };
    return items;
}

BusinessProfileForm::BusinessProfileForm(QWidget *window, ProfileWindowConfig config)
    : QObject(window), m_window(window), m_config(std::move(config))
{
    // The form is a QObject child of the window, so it is destroyed with the window that owns all
    // these widgets.
    setWhiteBackground(window);

    title = borderedLabel(m_config.titleText, window);
    title->setObjectName(m_config.titleName);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(arialBold(12));
    setTextColour(title, DarkBlue);
    title->setMinimumHeight(30);

    // Both builders must run before layOut, which places the widgets they create.
    buildBoxes();
    buildRateColumn();
}

void BusinessProfileForm::buildBoxes()
{
    for (int i = 0; i < ProfileBoxCount; ++i) {
        auto *caption = borderedLabel(QString::fromLatin1(Captions[i]), m_window);
        caption->setObjectName(QStringLiteral("lblData%1").arg(i));
        caption->setFont(arialBold(9.75));
        setTextColour(caption, DarkBlue);
        setWhiteBackground(caption);
        lblData[i] = caption;

        auto *box = new ProfileLineEdit(m_window);
        box->setObjectName(QStringLiteral("txtBox%1").arg(i));
        box->setFont(arialBold(9.75));
        // The typing limit and the tool tip come from per-box arrays in the configuration, indexed
        // the same way as the boxes.
        box->setTypingLimit(m_config.maxLength[i]);
        box->setToolTip(m_config.toolTips[i]);
        box->setCaretToEndOnFocus(m_config.caretToEndOnFocus);
        txtBox[i] = box;
        caption->setBuddy(box);
        // Each lambda captures its box index, so one pair of slots serves every box.
        connect(box, &ProfileLineEdit::gotFocus, this, [this, i] { onGotFocus(i); });
        connect(box, &ProfileLineEdit::lostFocus, this, [this, i] { onLostFocus(i); });
    }
    txtBox[ProfileBox::State]->setAlignment(Qt::AlignCenter);
    txtBox[ProfileBox::LateFee]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtBox[ProfileBox::LateTerms]->setAlignment(Qt::AlignCenter);
    // The web-address caption gets the same tool tip as its box.
    lblData[ProfileBox::WebUrl]->setToolTip(m_config.toolTips[ProfileBox::WebUrl]);

    Label4 = new QLabel(QStringLiteral("Days before late payment fee applied"), m_window);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(arialBold(9.75));
    setTextColour(Label4, DarkBlue);
}

void BusinessProfileForm::buildRateColumn()
{
    Label13 = borderedLabel(QStringLiteral(" Current Tax Rate"), m_window);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setFont(arialBold(9.75));
    setBackgroundColour(Label13, Yellow);

    lblTaxRate = borderedLabel(QString(), m_window);
    lblTaxRate->setObjectName(QStringLiteral("lblTaxRate"));
    lblTaxRate->setAlignment(Qt::AlignCenter);
    lblTaxRate->setFont(arialBold(9.75));
    // The rate display takes the current tool-tip colours from the palette rather than fixed ones.
    setBackgroundColour(lblTaxRate, QToolTip::palette().color(QPalette::ToolTipBase));
    setTextColour(lblTaxRate, QToolTip::palette().color(QPalette::ToolTipText));

    Label14 = borderedLabel(QStringLiteral(" Select Tax Rate  =>"), m_window);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setFont(arialBold(9.75));
    setBackgroundColour(Label14, LightYellow);

    auto *rates = new RateComboBox(m_window);
    cboBox = rates;
    cboBox->setObjectName(QStringLiteral("cboBox"));
    cboBox->setEditable(true);
    // A typed rate is never added to the list of items.
    cboBox->setInsertPolicy(QComboBox::NoInsert);
    // A completion would turn a typed ".112" into the item " .1125".
    cboBox->setCompleter(nullptr);
    cboBox->setMaxVisibleItems(15);
    cboBox->setFont(arialBold(9.75));
    cboBox->addItems(rateItems());
    Label14->setBuddy(cboBox);
    nameTextPart(cboBox, Label14->text());
    // Only a pick raises the rate display; typing leaves the label as it was.
    connect(cboBox, &QComboBox::activated, this, [this, rates] {
        if (!rates->endingEdit())
            showRatePercent();
    });

    rtBox = new QTextEdit(m_window);
    rtBox->setObjectName(QStringLiteral("rtBox"));
    rtBox->setReadOnly(true);
    // Without focus, the instructions are skipped by Tab and by the Enter chain.
    rtBox->setFocusPolicy(Qt::NoFocus);
    rtBox->setToolTip(m_config.instructionsToolTip);
}

void BusinessProfileForm::layOut(const QList<QPushButton *> &buttons, QLabel *note)
{
    auto *left = new QGridLayout;
    left->addWidget(Label13, 0, 0);
    left->addWidget(lblTaxRate, 0, 1);
    left->addWidget(Label14, 1, 0);
    left->addWidget(cboBox, 1, 1);
    left->addWidget(rtBox, 2, 0, 1, 2);
    left->setRowStretch(2, 1);
    rtBox->setMinimumSize(300, 320);

    // One pair a row, except state beside postal code and phone beside fax.
    auto *right = new QGridLayout;
    right->setHorizontalSpacing(6);
    // A wide row spans columns 1 to 3 with one box; a pair row puts two captions and two boxes
    // side by side.
    auto wide = [&](int row, int i) {
        right->addWidget(lblData[i], row, 0);
        right->addWidget(txtBox[i], row, 1, 1, 3);
    };
    auto pair = [&](int row, int a, int b) {
        right->addWidget(lblData[a], row, 0);
        right->addWidget(txtBox[a], row, 1);
        right->addWidget(lblData[b], row, 2);
        right->addWidget(txtBox[b], row, 3);
    };
    wide(0, ProfileBox::BusinessName);
    wide(1, ProfileBox::OwnerMgr);
    wide(2, ProfileBox::Address1);
    wide(3, ProfileBox::Address2);
    wide(4, ProfileBox::City);
    pair(5, ProfileBox::State, ProfileBox::PostalCode);
    pair(6, ProfileBox::Phone, ProfileBox::Fax);
    wide(7, ProfileBox::Email);
    wide(8, ProfileBox::WebUrl);
    wide(9, ProfileBox::LateFee);
    right->addWidget(lblData[ProfileBox::LateTerms], 10, 0);
    right->addWidget(txtBox[ProfileBox::LateTerms], 10, 1);
    // Late terms have no partner box, so the days label fills the last two columns of that row.
    right->addWidget(Label4, 10, 2, 1, 2);
    for (int i = 0; i < ProfileBoxCount; ++i) {
        lblData[i]->setMinimumWidth(170);
        txtBox[i]->setMinimumWidth(i == ProfileBox::LateTerms ? 60 : 130);
    }
    txtBox[ProfileBox::LateFee]->setMaximumWidth(130);
    txtBox[ProfileBox::LateTerms]->setMaximumWidth(130);
    right->setColumnMinimumWidth(1, 150);
    right->setColumnMinimumWidth(3, 150);
    // The stretch row below the last pair keeps the boxes packed at the top.
    right->setRowStretch(11, 1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(12);
    columns->addLayout(right, 1);

    for (QPushButton *button : buttons)
        button->setMinimumSize(130, 40);
    QHBoxLayout *buttonRow = makeButtonRow(buttons);

    auto *outer = new QVBoxLayout(m_window);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->addWidget(title);
    outer->addSpacing(8);
    outer->addLayout(columns, 1);
    outer->addSpacing(8);
    outer->addLayout(buttonRow);
    if (note)
        outer->addWidget(note);
}

void BusinessProfileForm::setEnterTarget(QWidget *button)
{
    // The previous table is deleted first, so repeated calls replace the routes instead of adding
    // to them.
    delete m_enter;
    m_enter = new EnterTable(this);
    const auto then =
        m_config.selectOnEnter ? EnterTable::Then::SelectText : EnterTable::Then::Nothing;
    // Enter in box i moves to box i + 1 and applies the configured follow-up. The last box leads
    // to the given button without one.
    for (int i = 0; i + 1 < ProfileBoxCount; ++i)
        m_enter->route(txtBox[i], txtBox[i + 1], then);
    m_enter->route(txtBox[ProfileBoxCount - 1], button);
}

void BusinessProfileForm::selectFirstRate()
{
    cboBox->setCurrentIndex(0);
    // setEditText is called as well because the list is editable. showRatePercent is called
    // directly because a change made by code does not emit activated.
    cboBox->setEditText(cboBox->itemText(0));
    showRatePercent();
}

void BusinessProfileForm::showRatePercent()
{
    // An Ok read shows the rate times 100 to three decimals, so 0.0525 shows as "5.250%" where '.'
    // is the decimal point. An Empty read clears the label; any other status leaves it as it was.
    const NumberRead rate = readNumber(cboBox->currentText(), 1e300);
    if (rate.status == NumberRead::Ok)
        lblTaxRate->setText(QLocale().toString(rate.value * 100.0, 'f', 3) + QLatin1Char('%'));
    else if (rate.status == NumberRead::Empty)
        lblTaxRate->clear();
}

void BusinessProfileForm::loadInstructions()
{
    // The view goes back to the top only when the file loaded.
    if (loadRtfFile(rtBox, programPath(InstallPath::TaxText)))
        rtBox->moveCursor(QTextCursor::Start);
}

void BusinessProfileForm::setBoxText(int index, const QString &text)
{
    txtBox[index]->setText(text);
}

void BusinessProfileForm::clearBoxes()
{
    for (int i = 0; i < ProfileBoxCount; ++i)
        setBoxText(i, QString());
}

void BusinessProfileForm::onGotFocus(int index)
{
    // The caption of the focused box turns bold and bright blue; onLostFocus sets it back to
    // normal weight and black.
    QFont font = lblData[index]->font();
    font.setBold(true);
    lblData[index]->setFont(font);
    setTextColour(lblData[index], PureBlue);
}

void BusinessProfileForm::onLostFocus(int index)
{
    QFont font = lblData[index]->font();
    font.setBold(false);
    lblData[index]->setFont(font);
    setTextColour(lblData[index], Qt::black);
}

std::optional<CheckFailure> BusinessProfileForm::failing(const ProfileCheck &check,
                                                         ProfileValues &read) const
{
    // RateList names the rate list instead of a box index, so the same checks can cover the combo
    // box.
    QWidget *field = check.field == RateList ? static_cast<QWidget *>(cboBox)
                                             : static_cast<QWidget *>(txtBox[check.field]);
    const QString text =
        check.field == RateList ? cboBox->currentText() : txtBox[check.field]->text();
    bool fails = false;
    switch (check.kind) {
    case ProfileCheck::PercentSign:
        fails = text.endsWith(QLatin1Char('%'));
        break;
    case ProfileCheck::MinLength:
        fails = text.size() < check.minLength;
        break;
    case ProfileCheck::FaxLength:
        // An empty fax number passes; one of 1 to 4 characters fails.
        fails = text.size() >= 1 && text.size() <= 4;
        break;
    case ProfileCheck::Amount: {
        Q_ASSERT(check.field == ProfileBox::LateFee);
        const AmountRead fee = readAmountBox({.box = txtBox[check.field]});
        fails = !fee.ok();
        // The amount is stored whether or not it read cleanly; it is used only when every check
        // passes.
        read.lateFee = fee.amount;
        break;
    }
    case ProfileCheck::Int16: {
        Q_ASSERT(check.field == ProfileBox::LateTerms);
        const NumberRead terms = readInt16(text);
        // Empty terms pass and leave lateTerms at its default. Any other unreadable text fails.
        fails = !terms.ok() && terms.status != NumberRead::Empty;
        if (terms.ok())
            read.lateTerms = static_cast<std::int16_t>(terms.value);
        break;
    }
    case ProfileCheck::Rate: {
        Q_ASSERT(check.field == RateList);
        const NumberRead rate = readNumber(text, 1e300);
        // An empty rate passes. Otherwise it must read, lie between 0 and 1, and have at most four
        // decimals. A typed ".07" is stored as round(700.0) / 10000 = 0.07.
        if (rate.status != NumberRead::Empty)
            fails = !rate.ok() || rate.value < 0.0 || rate.value > 1.0 ||
                    !hasAtMostFourDecimals(rate.value);
        if (!fails && rate.ok())
            read.taxRate = std::round(rate.value * 10000.0) / 10000.0;
        break;
    }
    }
    if (!fails)
        return std::nullopt;
    CheckFailure failure;
    failure.field = field;
    failure.message = check.message;
    failure.selectText = check.selectText;
    failure.style = check.style;
    return failure;
}

std::optional<CheckFailure> BusinessProfileForm::validate(ProfileValues *values) const
{
    ProfileValues read;
    QList<Check> checks;
    for (const ProfileCheck &check : m_config.checks)
        checks.append([this, check, &read] { return failing(check, read); });
    if (auto failure = firstFailure(checks))
        return failure;
    // *values is written only when no check fails, and only then do the texts get read. The
    // pointer must not be null.
    read.texts = enteredTexts();
    *values = read;
    return std::nullopt;
}

TextArray BusinessProfileForm::enteredTexts() const
{
    // Box i holds text i.
    static_assert(int(ProfileBox::BusinessName) == int(ProfileText::BusinessName) &&
                  int(ProfileBox::WebUrl) == int(ProfileText::WebUrl));
    TextArray texts;
    // State and postal code are upper-cased, and email and web address are lower-cased. The resize
    // then fills the entries after WebUrl, up to Count, with empty texts.
    for (int i = ProfileText::BusinessName; i <= ProfileText::WebUrl; ++i) {
        QString text = txtBox[i]->text();
        if (i == ProfileText::State || i == ProfileText::PostalCode)
            text = text.toUpper();
        else if (i == ProfileText::Email || i == ProfileText::WebUrl)
            text = text.toLower();
        texts.append(text);
    }
    texts.resize(ProfileText::Count);
    return texts;
}

QString BusinessProfileForm::rateText(double rate)
{
    const QLocale locale;
    QString text = locale.toString(rate, 'f', 4);
    const QString point = locale.decimalPoint();
    // Trailing zeros are cut only when there is a decimal point. 0.05 formats as "0.0500" and
    // becomes "0.05"; 0 goes from "0.0000" to "0." and then to "0".
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

QPushButton *profileButton(const QString &name, const QString &caption, const QString &family,
                           QWidget *window)
{
    auto *button = new QPushButton(caption, window);
    button->setObjectName(name);
    QFont font = windowFont(family, 14.25);
    // Only the "Arial Black" family is forced to the Black weight.
    if (family == QLatin1String("Arial Black"))
        font.setWeight(QFont::Black);
    button->setFont(font);
    // With autoDefault off, a focused button does not become the window's default for Enter, which
    // leaves Enter to the routes from setEnterTarget.
    button->setAutoDefault(false);
    return button;
}

QString webSiteExample()
{
    return QStringLiteral(" Example:  www.yourstoragefacility.com ");
}

void showProfileHelp()
{
    showHelp(QStringLiteral("business profile and configuration.htm"));
}

QString rateFormatMessage()
{
    return QStringLiteral("No tax rate was selected or the rate \r\nentered was not in the correct "
                          "format!  ");
}

ProfileCheck percentSignCheck()
{
    // This check fails when the rate text ends in '%'; it does not select the text.
    return {ProfileCheck::PercentSign, RateList,
            QStringLiteral("Remove the percent sign from the Tax Rate! "), false};
}

QList<ProfileCheck> numberChecks()
{
    using K = ProfileCheck;
    // The checks run in this order: fax length, late fee, late terms, then rate format. Only the
    // rate check sets an exclamation style and turns off text selection.
    return {
        {K::FaxLength, ProfileBox::Fax, QStringLiteral("Fax Phone number is incomplete! ")},
        {K::Amount, ProfileBox::LateFee,
         QStringLiteral("Late Payment Fee must contain numbers or left empty! ")},
        {K::Int16, ProfileBox::LateTerms,
         QStringLiteral("Late Payment Terms must contain numbers or left empty! ")},
        {K::Rate, RateList, rateFormatMessage(), false, 0, vbExclamation + vbOKOnly},
    };
}

SaveOutcome saveProfile(const HandlerGuard &guard, BusinessProfileForm &form, ProfileSave which,
                        QString *failure, ProfileValues *sent)
{
    // Nothing is trimmed, checked or written unless the entries are confirmed.
    if (!confirmEntries(guard))
        return SaveOutcome::NotConfirmed;

    setPointer(Pointer::Hourglass);
    // Trimming comes before validation, so surrounding blanks do not count toward lengths or make
    // numbers fail.
    TrimFormText(guard.window());
    // The update window keeps the hourglass while its checks run.
    if (which == ProfileSave::Add)
        setPointer(Pointer::Default);
    ProfileValues values;
    if (auto failure = form.validate(&values)) {
        reportFailure(*failure);
        return SaveOutcome::CheckFailed;
    }

    setPointer(Pointer::Hourglass);
    // The values are passed back before the write, so the caller receives them even when the write
    // is refused.
    if (sent)
        *sent = values;
    const bool stored = tryWrite(
        [&] {
            clsDataStore &store = dataStore();
            return which == ProfileSave::Add
                       ? store.AddBusinessProfile(values.texts, values.taxRate, values.lateFee,
                                                  values.lateTerms)
                       : store.UpdateBusinessProfile(values.texts, values.taxRate, values.lateFee,
                                                     values.lateTerms);
        },
        failure);
    // The globals change only after a successful write.
    if (stored) {
        gBusinessName = values.texts.at(ProfileText::BusinessName);
        gTaxRate = values.taxRate;
    }
    // The pointer is restored whether the write was stored or refused.
    setPointer(Pointer::Default);
    return stored ? SaveOutcome::Saved : SaveOutcome::Refused;
}

} // namespace tolvane
