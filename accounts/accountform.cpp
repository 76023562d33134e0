/*
 * Builds the pieces that both kinds of account window share. These are the renter's box table for
 * a private or a commercial account, the billing cycles and the check messages, and the record
 * layout that says where each position of the text array takes its text from. A window joins
 * renterRecord with its own elements and makes a layout table of them with recordLayout. At save
 * time buildRecord fills that table from a RecordValues gathered from the window's controls. The
 * widget makers give each caption label, box and date picker an accessible name taken from its
 * caption.
 */
#include "accountform.h"

#include "forms/textbox.h"
#include "forms/windowstyle.h"
#include "platform/dateformat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

namespace tolvane
{

// Both tables hold exactly RenterBoxCount entries. The commercial table has one name box where the
// private one has two, so an index names different fields by kind: box 4 is City in the private
// table and State / Prov in the commercial one. An entry that gives no length or alignment keeps
// the AccountBox defaults.
std::array<AccountBox, RenterBoxCount> renterBoxes(bool commercial)
{
    // left is spelt out only where a tooltip follows, because the tooltip comes after the
    // alignment in AccountBox.
    const Qt::Alignment left = Qt::AlignLeft, centre = Qt::AlignHCenter;
    if (commercial) {
        return {{
            {QStringLiteral(" Company"), 50},
            {QStringLiteral(" Address"), 35},
            {QStringLiteral(" Address"), 35},
            {QStringLiteral(" City"), 35},
            {QStringLiteral(" State / Prov"), 25, centre},
            {QStringLiteral(" Postal Code"), 25},
            {QStringLiteral(" Telephone"), 20},
            {QStringLiteral(" Fax Phone"), 20},
            {QStringLiteral(" Agent Name"), 35, left,
             QStringLiteral(" Name of company representative ")},
            {QStringLiteral(" E-Mail "), 45},
            {QStringLiteral(" P. O. Number"), 35, left,
             QStringLiteral(" Purchase Order number if applicable ")},
        }};
    }
    return {{
        {QStringLiteral(" Last Name"), 35},
        {QStringLiteral(" First Name"), 35},
        {QStringLiteral(" Address"), 35},
        {QStringLiteral(" Address"), 35},
        {QStringLiteral(" City"), 35},
        {QStringLiteral(" State / Prov"), 25, centre},
        {QStringLiteral(" Postal Code"), 25},
        {QStringLiteral(" Home Phone"), 20},
        {QStringLiteral(" Work Phone"), 20},
        {QStringLiteral(" E-Mail "), 45},
        {QStringLiteral(" Employer"), 55},
    }};
}

const QStringList &billingCycles()
{
    // Built once, on the first call. The list order is the order of the options.
    static const QStringList cycles = {QStringLiteral("Weekly"), QStringLiteral("Monthly"),
                                       QStringLiteral("Quarterly"), QStringLiteral("Semi-Annually"),
                                       QStringLiteral("Annually")};
    return cycles;
}

QString defaultCycle()
{
    // Must stay one of billingCycles(), since the windows choose the option by this caption.
    return QStringLiteral("Monthly");
}

QString namesCheckMessage()
{
    return QStringLiteral("Incomplete information in Names or Address fields! ");
}

QString cityCheckMessage(const QString &phone)
{
    // cityCheckMessage("Telephone") gives "Incomplete information in City or State/Prov or Postal
    // Code or Telephone fields! ".
    return QStringLiteral("Incomplete information in City or State/Prov ") +
           QStringLiteral("or Postal Code or ") + phone + QStringLiteral(" fields! ");
}

// Starts with count default elements, all Unset, and puts each given element at its own position.
// A position must lie in 0..count-1 and be given only once; the asserts check both in debug
// builds.
QList<RecordElement> recordLayout(int count, const QList<std::pair<int, RecordElement>> &elements)
{
    QList<RecordElement> layout(count);
    for (const auto &[position, element] : elements) {
        Q_ASSERT(position >= 0 && position < count);
        Q_ASSERT(layout.at(position).source == RecordElement::Unset);
        layout[position] = element;
    }
    return layout;
}

QList<std::pair<int, RecordElement>> renterRecord(bool commercial)
{
    using namespace element;
    using R = RecordElement;
    // The order of this list carries no meaning, because recordLayout places each element by its
    // position constant.
    QList<std::pair<int, RecordElement>> elements{{AccountText::Account, of(R::Account)}};
    if (commercial) {
        namespace T = CommercialAccountText;
        // State and postal code are upper-cased and the e-mail lower-cased when the record is
        // built, in both kinds.
        elements += {{T::Company, box(0)},
                     {T::Address1, box(1)},
                     {T::Address2, box(2)},
                     {T::City, box(3)},
                     {T::State, box(4, Casing::Upper)},
                     {T::PostalCode, box(5, Casing::Upper)},
                     {T::Phone, box(6)},
                     {T::Fax, box(7)},
                     {T::Agent, box(8)},
                     {T::Email, box(9, Casing::Lower)}};
    } else {
        namespace T = PrivateAccountText;
        elements += {{T::LastName, box(0)},
                     {T::FirstName, box(1)},
                     {T::Address1, box(2)},
                     {T::Address2, box(3)},
                     {T::City, box(4)},
                     {T::State, box(5, Casing::Upper)},
                     {T::PostalCode, box(6, Casing::Upper)},
                     {T::HomePhone, box(7)},
                     {T::WorkPhone, box(8)},
                     {T::Email, box(9, Casing::Lower)}};
    }
    elements += {{AccountText::UnitNo, of(R::UnitNo)},
                 {AccountText::UnitSize, of(R::UnitSize)},
                 {AccountText::Cycle, of(R::Cycle)}};
    return elements;
}

// Gives one text per layout entry, in layout order, and an Unset entry gives an empty string.
// boxes.value() gives an empty string for an index past the list, so a box that was not handed
// over yields empty text.
TextArray buildRecord(const QList<RecordElement> &layout, const RecordValues &values)
{
    TextArray texts;
    texts.reserve(layout.size());
    for (const RecordElement &e : layout) {
        QString text;
        switch (e.source) {
        case RecordElement::Account:
            text = values.account;
            break;
        case RecordElement::Box:
            text = values.boxes.value(e.box);
            break;
        case RecordElement::UnitNo:
            text = values.unitNo;
            break;
        case RecordElement::UnitSize:
            text = values.unitSize;
            break;
        case RecordElement::Cycle:
            text = values.cycle;
            break;
        case RecordElement::FullName:
            // Follows the private table's order: first name A and last name B give "A B".
            text = values.boxes.value(1) + QLatin1Char(' ') + values.boxes.value(0);
            break;
        case RecordElement::Locked:
            text = values.locked;
            break;
        case RecordElement::OldUnit:
            text = values.oldUnit;
            break;
        case RecordElement::Unset:
            break;
        }
        // The casing applies after the source is read, so any source can be cased. AsTyped leaves
        // the text as it is.
        if (e.casing == Casing::Upper)
            text = text.toUpper();
        else if (e.casing == Casing::Lower)
            text = text.toLower();
        texts.append(text);
    }
    return texts;
}

// Adds one check per box, group by group, so a box listed in two groups gets two checks. Every
// index must lie within boxes.
QList<Check> requiredBoxChecks(const QList<RequiredBoxes> &groups, const QList<TextBox *> &boxes)
{
    QList<Check> checks;
    for (const RequiredBoxes &group : groups)
        for (int index : group.boxes)
            checks.append(requireText(boxes.at(index), group.message));
    return checks;
}

// The label keeps the caption's leading blank, but the field's accessible name is trimmed. A combo
// box also hands the caption to nameTextPart.
QLabel *captionLabel(const QString &caption, QWidget *field, QWidget *parent)
{
    QLabel *label = borderedLabel(caption, parent);
    label->setBuddy(field);
    field->setAccessibleName(caption.trimmed());
    if (auto *list = qobject_cast<QComboBox *>(field))
        nameTextPart(list, caption);
    return label;
}

TextBox *makeAccountBox(const AccountBox &layout, QWidget *parent)
{
    auto *box = new TextBox(parent);
    box->setTypingLimit(layout.maxLength);
    // The table gives only the horizontal alignment; every box is centred vertically as well.
    box->setAlignment(layout.alignment | Qt::AlignVCenter);
    if (!layout.tooltip.isEmpty())
        box->setToolTip(layout.tooltip);
    if (layout.locked) {
        box->setReadOnly(true);
        // The totals are worked out, not typed: Tab passes them by.
        box->setFocusPolicy(Qt::ClickFocus);
    }
    box->setAccessibleName(layout.caption.trimmed());
    return box;
}

QDateEdit *makeStartDate(QWidget *parent)
{
    auto *date = new QDateEdit(QDate::currentDate(), parent);
    date->setCalendarPopup(true);
    // The locale's short date, but with the whole year: a two-digit year
    // would leave the century to guesswork.
    date->setDisplayFormat(shortDateFormat());
    date->setAccessibleName(QStringLiteral("Start Date"));
    return date;
}

} // namespace tolvane
