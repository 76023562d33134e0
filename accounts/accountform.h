#pragma once

#include "datastore/clsDataStore.h"
#include "forms/checks.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;

namespace tolvane
{

class TextBox;

/** One text box of an account window: its caption, typing limit, alignment and tooltips. */
struct AccountBox {
    QString caption; // as shown, with its leading blank; empty: no caption label
    int maxLength = 35;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString tooltip{};
    bool labelTooltip = false; // the caption label shows the tooltip too
    bool locked = false;       // read-only (the totals)
};

/** Number of the renter's boxes, which head the box table of every account window. */
inline constexpr int RenterBoxCount = 11;

/** The renter's boxes, alike in the new-account and the update windows. */
std::array<AccountBox, RenterBoxCount> renterBoxes(bool commercial);
/** Copies the renter's boxes into the first of a window's table. */
template <std::size_t N> void setRenterBoxes(std::array<AccountBox, N> &boxes, bool commercial)
{
    static_assert(N > RenterBoxCount);
    const std::array<AccountBox, RenterBoxCount> renter = renterBoxes(commercial);
    std::copy(renter.begin(), renter.end(), boxes.begin());
}

/** The billing cycles, in the order of their options. */
const QStringList &billingCycles();
/** The cycle a new or cleared account starts with. */
QString defaultCycle();

/** The message of the names check of a private account. */
QString namesCheckMessage();
/** The message of the city check, ending with the phone it asks for ("Home Phone"). */
QString cityCheckMessage(const QString &phone);

/** How an element of an account record takes the casing of its text. */
enum class Casing { AsTyped, Upper, Lower };

/**
 * One element of the text array an account window hands to the component:
 * where its text comes from and in which casing.
 */
struct RecordElement {
    enum Source {
        Account,  // the account number
        Box,      // a text box, by index
        UnitNo,   // the chosen unit's number
        UnitSize, // the chosen unit's size
        Cycle,    // the caption of the chosen billing cycle
        FullName, // boxes 1 and 0: first name, one blank, last name
        Locked,   // "YES" or "NO"
        OldUnit,  // the unit the account held when it was picked
        Unset,    // the empty element at the top of every array
    };
    Source source = Unset;
    int box = -1;
    Casing casing = Casing::AsTyped;
};

/** Shorthands for the layout tables of the account windows. */
namespace element
{
inline RecordElement box(int index, Casing casing = Casing::AsTyped)
{
    return {RecordElement::Box, index, casing};
}
inline RecordElement of(RecordElement::Source source)
{
    return {source, -1, Casing::AsTyped};
}
} // namespace element

/** What an account window has to give for the elements of its record. */
struct RecordValues {
    QString account;
    QStringList boxes; // the text boxes' texts, by index
    QString unitNo;
    QString unitSize;
    QString cycle;
    QString locked;
    QString oldUnit;
};

/**
 * The layout table of a record of count elements from the positions of its
 * elements; a position not given stays unset.
 */
QList<RecordElement> recordLayout(int count, const QList<std::pair<int, RecordElement>> &elements);

/**
 * The elements that the new and the updated record of a kind hold alike:
 * the account number, the renter's boxes 0 to 9 in their casing, the unit's
 * number and size and the billing cycle. Box 10 and what follows differ.
 */
QList<std::pair<int, RecordElement>> renterRecord(bool commercial);

/** Builds the text array of an account record from its layout table. */
TextArray buildRecord(const QList<RecordElement> &layout, const RecordValues &values);

/** A group of boxes that must all hold text, with the message of the first empty one. */
struct RequiredBoxes {
    QList<int> boxes;
    QString message;
};

/** The checks of the required boxes, in the order of the groups and of their boxes. */
QList<Check> requiredBoxChecks(const QList<RequiredBoxes> &groups, const QList<TextBox *> &boxes);

/**
 * A caption label of an account window, bordered, with the box it names as
 * its buddy; the box carries the caption as its accessible name.
 */
QLabel *captionLabel(const QString &caption, QWidget *field, QWidget *parent);

/** Makes the text box of the table row, its caption as its accessible name. */
TextBox *makeAccountBox(const AccountBox &layout, QWidget *parent);

/** The start-date picker of the account windows: a calendar pop-up, today. */
QDateEdit *makeStartDate(QWidget *parent);

} // namespace tolvane
