#pragma once

#include "datastore/clsDataStore.h"
#include "forms/checks.h"
#include "forms/entertable.h"
#include "forms/textbox.h"
#include "platform/msgbox.h"

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace tolvane
{

class HandlerGuard;

/** Number of profile boxes, txtBox(0) to txtBox(12). */
inline constexpr int ProfileBoxCount = 13;

/**
 * Indexes of the profile boxes that the checks and the save name: boxes 0
 * to 10 stand where the profile's texts stand in its record, the late-payment
 * fee and terms after them.
 */
namespace ProfileBox
{
using ProfileText::BusinessName, ProfileText::OwnerMgr, ProfileText::Address1,
    ProfileText::Address2, ProfileText::City, ProfileText::State, ProfileText::PostalCode,
    ProfileText::Phone, ProfileText::Fax, ProfileText::Email, ProfileText::WebUrl;
enum : int {
    LateFee = 11,
    LateTerms = 12,
};
} // namespace ProfileBox

/** Marks the rate list in a check row instead of a box index. */
inline constexpr int RateList = -1;

/** One check of a profile save, in the order the window runs them. */
struct ProfileCheck {
    enum Kind {
        PercentSign, // the rate text ends with "%"
        MinLength,   // the box holds fewer than minLength characters
        FaxLength,   // the box holds 1 to 4 characters
        // The number checks read the profile's numbers, each its own.
        Amount, // the late fee: not empty and not an amount that fits the field
        Int16,  // the late terms: not empty and not a number that fits a 16-bit field
        Rate,   // the tax rate: not empty and not a fraction from 0 to 1 with up to four decimals
    };
    Kind kind;
    int field; // box index or RateList
    QString message;
    bool selectText = true;
    int minLength = 0;
    int style = vbCritical + vbOKOnly;
};

/** What a profile window differs in; the two windows give one each. */
struct ProfileWindowConfig {
    QString titleName; // object name of the title label
    QString titleText;
    std::array<int, ProfileBoxCount> maxLength{};
    std::array<QString, ProfileBoxCount> toolTips;
    QString instructionsToolTip;
    QList<ProfileCheck> checks;
    bool caretToEndOnFocus = false; // a box that gets the focus puts its caret after its text
    bool selectOnEnter = false;     // Enter selects the text of the box it moves to
};

/** The profile as the component's save operations take it. */
struct ProfileValues {
    TextArray texts; // as ProfileText names them
    double taxRate = 0.0;
    Money lateFee;
    std::int16_t lateTerms = 0;
};

/** A profile entry box that tells when it gains and loses the focus. */
class ProfileLineEdit : public TextBox
{
    Q_OBJECT
public:
    explicit ProfileLineEdit(QWidget *parent = nullptr) : TextBox(parent) {}
    void setCaretToEndOnFocus(bool on) { m_caretToEnd = on; }

signals:
    void gotFocus();
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_caretToEnd = false;
};

/**
 * The part both business-profile windows share: the thirteen profile boxes
 * with their captions, the tax-rate list with its label and instructions,
 * the layout, the checks and the reading of the entered profile.
 *
 * The form builds its controls into the window it is given and lays them out
 * with the window's own buttons in the bottom row.
 */
class BusinessProfileForm : public QObject
{
    Q_OBJECT
public:
    /** The 63 items of the rate list, in list order. */
    static const QStringList &rateItems();

    BusinessProfileForm(QWidget *window, ProfileWindowConfig config);

    /**
     * Lays the controls out in the window: the title across the top, the rate
     * column on the left, the boxes on the right, the buttons in a row at the
     * bottom and the note (when given) under them.
     */
    void layOut(const QList<QPushButton *> &buttons, QLabel *note = nullptr);

    /** Makes Enter in box 12 move to this button. */
    void setEnterTarget(QWidget *button);

    std::array<ProfileLineEdit *, ProfileBoxCount> txtBox{};
    std::array<QLabel *, ProfileBoxCount> lblData{};
    QLabel *Label4 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *lblTaxRate = nullptr;
    QLabel *title = nullptr;
    QComboBox *cboBox = nullptr;
    QTextEdit *rtBox = nullptr;

    /** Selects the first rate item (" .00") and shows its rate. */
    void selectFirstRate();
    /** Shows the rate list's text as a percentage with three decimals; other text leaves the label.
     */
    void showRatePercent();
    /** Loads text/tax.rtf of the program folder into the instructions box. */
    void loadInstructions();

    /** Sets a box's text whole, even when it is longer than the box takes when typing. */
    void setBoxText(int index, const QString &text);
    /** Empties every box, lowest index first. */
    void clearBoxes();

    /**
     * Runs the checks in order and returns the first failure; when all pass,
     * *values receives the entered profile, its numbers as the number checks
     * read them (a number without its check, or left empty, is 0).
     */
    std::optional<CheckFailure> validate(ProfileValues *values) const;

    /** The rate as the list shows a stored one: a plain number such as 0.0525. */
    static QString rateText(double rate);

private:
    /** The thirteen boxes with their captions, and the late terms' note. */
    void buildBoxes();
    /** The tax rate shown, the rate list and the instructions. */
    void buildRateColumn();
    void onGotFocus(int index);
    void onLostFocus(int index);
    /** The failure of the check, if any; a number check that passes puts its number in read. */
    std::optional<CheckFailure> failing(const ProfileCheck &check, ProfileValues &read) const;
    /** The entered texts as the component takes them. */
    TextArray enteredTexts() const;

    QWidget *m_window;
    ProfileWindowConfig m_config;
    EnterTable *m_enter = nullptr;
};

/**
 * A bottom-row button of a profile window: bold 14.25-point type of the given
 * family. Enter does not make it the window's default button.
 */
QPushButton *profileButton(const QString &name, const QString &caption, const QString &family,
                           QWidget *window);

/** The example web-site address that box 10 and its caption show as their tooltip. */
QString webSiteExample();

/** Opens the help page of the business-profile windows. */
void showProfileHelp();

/** The message for a rate that cannot be taken: not a number, or not a fraction from 0 to 1. */
QString rateFormatMessage();

/** The first check of both profile windows: a tax rate typed with a percent sign. */
ProfileCheck percentSignCheck();

/**
 * The last checks of both profile windows, in order: a fax number too short,
 * a late fee or late terms that are no number, and a rate out of form.
 */
QList<ProfileCheck> numberChecks();

/** Which of the component's profile saves a window calls. */
enum class ProfileSave { Add, Update };

/** How a profile save ended. */
enum class SaveOutcome {
    NotConfirmed, // the user answered No to "Is everything correct? "
    CheckFailed,  // a check has shown its message and placed the focus
    Refused,      // the component did not store the profile
    Saved,
};

/**
 * Runs a window's profile save: the confirmation, the trimming, the checks,
 * the reading of the numbers and the component's save. The business name and
 * tax rate globals change only when the component has stored the profile.
 * The values sent are placed in sent when given. The window shows the
 * outcome's message itself; when the component could not carry the save
 * out, failure receives the error's report to follow it. The window is the
 * guard's, which its handler holds: a window closed during the
 * confirmation is not saved (NotConfirmed).
 */
SaveOutcome saveProfile(const HandlerGuard &guard, BusinessProfileForm &form, ProfileSave which,
                        QString *failure, ProfileValues *sent = nullptr);

} // namespace tolvane
