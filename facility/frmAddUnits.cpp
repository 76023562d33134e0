/*
 * Child window in which units are entered one at a time as a number or name, a size and a rate.
 * Save trims every text, runs three checks in order and upper-cases number and size. It then draws
 * the next unit identifier, refuses a number already stored, and writes the unit through tryWrite.
 * The identifier read, the number look-up and the write all report failure with the same "was NOT
 * saved" text. The window stays open after each save, and Clear empties only number and size, so
 * the rate box keeps its value for the next unit.
 */
#include "frmAddUnits.h"

#include "unitwindow.h"

#include "common/modGlobal.h"
#include "forms/amountbox.h"
#include "forms/checks.h"
#include "forms/childwindow.h"
#include "forms/counters.h"
#include "forms/dataaccess.h"
#include "forms/entertable.h"
#include "forms/handlerguard.h"
#include "forms/windowstyle.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane
{

namespace
{

const QString Header = QStringLiteral("Add  Unit  Numbers / Names  Sizes  Rates");
const QString NumberMissing = QStringLiteral("Unit Number/Name is missing! ");
const QString SizeMissing = QStringLiteral("Unit Size is missing! ");
const QString RateField = QStringLiteral("Rate");

} // namespace

// The four paragraphs are joined by two CRLF pairs, and each begins with two spaces.
QString frmAddUnits::instructionText()
{
    const QString paragraphBreak = QStringLiteral("\r\n\r\n");
    return QStringLiteral("  Most public storage facilites are numbered using an Alpha-Numeric ") +
           QStringLiteral(
               "system such as A-01  A-02  A-03, etc. for units in Row A then B-01  B-02  B-03, ") +
           QStringLiteral("for units in Row B and so on for as many rows at your facility.  You "
                          "can however ") +
           QStringLiteral("use any numbering or naming system that best fits your needs or "
                          "particular requirements. ") +
           paragraphBreak +
           QStringLiteral("  Outside areas for autos, boats, trailers, motor homes, etc. can be "
                          "numbered or ") +
           QStringLiteral("named as you see fit.  Sizes for these areas can be entered as the "
                          "actual size of the area ") +
           QStringLiteral(
               "or given names to describe the type such as Auto-01, Auto-02, Boat-01, etc.") +
           paragraphBreak +
           QStringLiteral("  Indoor Unit sizes should be entered like 5x5, 5x10, 10x10, 10x15, ") +
           QStringLiteral(
               "4.5x10, 6x14.5, 8.5x15, etc. Any size you have at your facility can be used.") +
           paragraphBreak +
           QStringLiteral(
               "  NOTE: Care must be taken when entering the numbering system of your ") +
           QStringLiteral(
               "choice so as to not enter duplicate numbers or names to prevent two or more ") +
           QStringLiteral("units having the same number or name.  Should this happen it could "
                          "allow two or more ") +
           QStringLiteral("customers being assigned the same unit or storage area and also appear "
                          "as Vacant when ") +
           QStringLiteral("it's actually an occupied unit.");
}

frmAddUnits::frmAddUnits(QWidget *parent) : QWidget(parent)
{
    lblHeader = setUpUnitWindow(this);

    // makeUnitBoxes creates the three boxes into txtBox and returns their captions, which the row
    // below pairs with the boxes.
    const std::array<QLabel *, 3> captions =
        makeUnitBoxes(this,
                      {{{QStringLiteral(" Number or Name"), 25, 190},
                        {QStringLiteral(" Unit Size"), 20, 150, Qt::AlignHCenter},
                        {QStringLiteral(" Rate"), 10, 90, Qt::AlignRight}}},
                      txtBox);
    auto *fields = new QHBoxLayout;
    // Each caption sits just before its box. The 12-pixel gap goes only between the three pairs,
    // and the final stretch keeps the row to the left.
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(captions[i]);
        fields->addWidget(txtBox[i]);
        if (i < 2)
            fields->addSpacing(12);
    }
    fields->addStretch();

    const QFont buttonFont = windowFont(QStringLiteral("Arial Black"), 14.25);
    // All four buttons share one font and the width 130.
    cmdSave = makeButton(this, QStringLiteral("&Save"), buttonFont, 130);
    cmdHelp = makeButton(this, QStringLiteral("&Help"), buttonFont, 130);
    cmdClear = makeButton(this, QStringLiteral("&Clear"), buttonFont, 130);
    cmdExit = makeButton(this, QStringLiteral("e&Xit"), buttonFont, 130);
    QHBoxLayout *buttons = makeButtonRow({cmdSave, cmdHelp, cmdClear, cmdExit});

    lblMessage = new QLabel(this);
    lblMessage->setFont(windowFont(QStringLiteral("Courier New"), 9.75));
    bordered(lblMessage);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setMargin(6);
    // The message box has a fixed width of 700 and wraps. Stretch factor 1 lets it take whatever
    // height the window has left.
    lblMessage->setFixedWidth(700);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addSpacing(8);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addSpacing(8);
    layout->addWidget(lblMessage, 1);

    setTabChain({txtBox[0], txtBox[1], txtBox[2], cmdSave, cmdHelp, cmdClear, cmdExit});

    // Enter moves from number to size to rate, then to Save.
    auto *enter = new EnterTable(this);
    enter->route(txtBox[0], txtBox[1]);
    enter->route(txtBox[1], txtBox[2]);
    enter->route(txtBox[2], cmdSave);
    pressButtonsOnEnter(this);

    connect(cmdSave, &QPushButton::clicked, this, &frmAddUnits::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAddUnits::cmdClear_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { showHelp(QStringLiteral("adding units.htm")); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeChildWindow(this); });

    // Load
    const QString instructions = instructionText();
    lblHeader->setText(Header);
    setPointer(Pointer::Default);
    txtBox[0]->setFocus(Qt::OtherFocusReason);
    // The instructions fill the message box once at load; nothing in this window changes them
    // later.
    lblMessage->setText(instructions);
    setupChildWindow(this, versionedTitle(QStringLiteral(".1")));
    RenewDataStore();
}

void frmAddUnits::cmdSave_Click()
{
    // Trimming first means a box holding only spaces fails its requireText check, and the saved
    // texts carry no edge spaces.
    TrimFormText(this);

    Money rate;
    // The checks run in order: number, size, then rate. Only when all of them pass is the rate
    // read into rate used.
    const bool checked = runChecks({
        requireText(txtBox[0], NumberMissing),
        requireText(txtBox[1], SizeMissing),
        amountCheck({.box = txtBox[2], .fieldName = RateField}, &rate),
    });
    if (!checked)
        return;

    // Both the look-up and the stored unit use the upper-cased text, so "a-01" is checked and
    // saved as "A-01".
    const QString number = txtBox[0]->text().toUpper();
    const QString size = txtBox[1]->text().toUpper();
    const QString notSaved =
        QStringLiteral("Unit  ") + number + QStringLiteral("  was NOT saved! ");
    // reads carries the not-saved message and the critical style, and both reads report their
    // failures with them.
    const SaveReads reads(notSaved, vbCritical);
    // Reading the identifier does not claim it; a refused save leaves it free.
    const std::optional<QString> unitId = GetNextUnitID(reads);
    if (!unitId)
        return;

    const std::optional<bool> exists = UnitNumberExists(number, reads);
    // A failed look-up (null) and a taken number (true) both stop the save. A taken number has
    // already been reported inside UnitNumberExists.
    if (!exists || *exists)
        return;

    // The texts array is sized by AddUnitText::Count and filled by name, so the order of the
    // assignments does not matter.
    TextArray texts(AddUnitText::Count);
    texts[AddUnitText::UnitNo] = number;
    texts[AddUnitText::UnitSize] = size;
    texts[AddUnitText::UnitId] = *unitId;
    QString failure;
    // When tryWrite returns false, failure holds the component's report, which follows the
    // not-saved text.
    if (tryWrite([&] { return dataStore().AddUnit(texts, rate); }, &failure))
        MsgBox(QStringLiteral("Unit  ") + number + QStringLiteral("  saved! "), vbInformation);
    else
        MsgBox(notSaved + failure, vbCritical);
}

void frmAddUnits::cmdClear_Click()
{
    txtBox[0]->clear();
    // The rate box is left as it is, so units of one rate can be entered in a row.
    txtBox[1]->clear();
    txtBox[0]->setFocus(Qt::OtherFocusReason);
}

std::optional<bool> frmAddUnits::UnitNumberExists(const QString &number, const SaveReads &reads)
{
    bool found = false;
    {
        Hourglass hourglass;
        // found is set inside the read while gRecordset is open, so it stays known after
        // CloseRecordset. A read that fails returns null before that close.
        const bool read = reads.run([&] {
            gRecordset = dataStore().FindUnitByNumber(number);
            found = gRecordset && !gRecordset->isEmpty();
        });
        if (!read)
            return std::nullopt;
        CloseRecordset();
    }
    if (!found)
        return false;
    // box 0 receives the report about the taken number.
    reportNumberTaken(txtBox[0], number.toUpper());
    return true;
}

std::optional<QString> frmAddUnits::GetNextUnitID(const SaveReads &reads)
{
    // The identifier comes from the unit counter through drawNextNumber, and a counter that cannot
    // be read gives null.
    return drawNextNumber(counters::unit(), reads);
}

} // namespace tolvane
