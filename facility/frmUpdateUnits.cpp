/*
 * Lets the manager edit a unit's number, size and rate, and mark it out of service or back in
 * service. The constructor builds the unit list, three entry boxes, a YES/NO pair and a hidden
 * label, then loads the list. Picking a row copies the row's key, text columns and kept InService
 * flag into the window, and remembers the picked number. Save checks the boxes, looks up whether
 * another unit holds the number, writes through dataStore().UpdateUnit and offers another. The
 * hidden lblID holds the picked unit's identifier and is the only sign that a row is picked.
 */
#include "frmUpdateUnits.h"

#include "common/modGlobal.h"
#include "forms/amountbox.h"
#include "forms/checks.h"
#include "forms/childwindow.h"
#include "forms/dataaccess.h"
#include "forms/handlerguard.h"
#include "forms/reportlist.h"
#include "forms/valuelabel.h"
#include "forms/windowstyle.h"
#include "platform/helpviewer.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvane
{

namespace
{

const QString Header = QStringLiteral("Update  Units");
const QString NoUnits = QStringLiteral("No Unit Records Were Found! ");
const QString NoRecordSelected = QStringLiteral("No Record Selected! ");
const QString NumberMissing = QStringLiteral("Unit Number/Name is missing! ");
const QString NotUpdated = QStringLiteral("Unit Record Was NOT Updated! ");
const QString RateField = QStringLiteral("Rental Rate");
const QString OutOfServiceTip =
    QStringLiteral(" Unit needs repairs, cleaning, etc. before it can be rented ");

} // namespace

frmUpdateUnits::frmUpdateUnits(QWidget *parent) : QWidget(parent)
{
    lblHeader = setUpUnitWindow(this);
    // The size column is headed "Size", and its first three columns are 110, 200 and 130 pixels
    // wide; makeUnitList turns 110 into 1650 twips.
    lvUnits = makeUnitList(this, QStringLiteral("Size"), QSize(560, 260), {110, 200, 130});

    // Each row gives a caption, a typing limit and a fixed width: at most 35 characters in 280
    // pixels for the number and 20 in 170 for the size. The rate box gets limit 0 and is
    // right-aligned.
    const std::array<QLabel *, 3> captions =
        makeUnitBoxes(this,
                      {{{QStringLiteral(" Unit Number or Name"), 35, 280},
                        {QStringLiteral(" Unit Size"), 20, 170},
                        {QStringLiteral(" Rental Rate"), 0, 110, Qt::AlignRight}}},
                      txtBox);
    auto *fields = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        fields->addWidget(captions[i], i, 0);
        fields->addWidget(txtBox[i], i, 1, Qt::AlignLeft);
    }
    // buildOutOfService() creates m_outOfService, so it has to run before the next line reads that
    // pointer.
    fields->addWidget(buildOutOfService(), 3, 0);
    fields->addWidget(m_outOfService, 3, 1, Qt::AlignLeft);
    fields->setColumnStretch(2, 1);

    const QFont buttonFont = windowFont(QStringLiteral("Arial"), 14.25);
    cmdSave = makeButton(this, QStringLiteral("&Save"), buttonFont, 120);
    cmdHelp = makeButton(this, QStringLiteral("&Help"), buttonFont, 120);
    cmdClear = makeButton(this, QStringLiteral("&Clear"), buttonFont, 120);
    cmdExit = makeButton(this, QStringLiteral("e&Xit"), buttonFont, 120);
    QHBoxLayout *buttons = makeButtonRow({cmdSave, cmdHelp, cmdClear, cmdExit});

    // lblID is never put in a layout and is hidden in the load step; it only carries the picked
    // unit's identifier to Save.
    lblID = new ValueLabel(QString(), this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addWidget(lvUnits, 1);
    layout->addSpacing(6);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // The tab order runs from the list through the three boxes and both options to the buttons.
    setTabChain({lvUnits, txtBox[0], txtBox[1], txtBox[2], optBox[0], optBox[1], cmdSave, cmdHelp,
                 cmdClear, cmdExit});
    pressButtonsOnEnter(this);

    connect(lvUnits, &ReportList::rowPicked, this, &frmUpdateUnits::lvUnits_Pick);
    connect(cmdSave, &QPushButton::clicked, this, &frmUpdateUnits::cmdSave_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmUpdateUnits::cmdClear_Click);
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { showHelp(QStringLiteral("utilities.htm")); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeChildWindow(this); });

    // Load
    setupChildWindow(this, versionedTitle(QStringLiteral(".1")));
    lblHeader->setText(Header);
    lblID->hide();
    lblID->clear();
    RenewDataStore();
    LoadUnitList();
}

QLabel *frmUpdateUnits::buildOutOfService()
{
    const QString caption = QStringLiteral(" Mark As Out Of Service");
    auto *label2 = new QLabel(caption, this);
    label2->setToolTip(OutOfServiceTip);
    // The caption stands beside the pair, so the group itself shows none.
    m_outOfService = new OptionGroup(QString(), {QStringLiteral("YES"), QStringLiteral("NO")}, this,
                                     Qt::Horizontal);
    m_outOfService->setFlat(true);
    m_outOfService->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0px; }"));
    m_outOfService->layout()->setContentsMargins(0, 0, 0, 0);
    m_outOfService->layout()->setSpacing(16);
    m_outOfService->setAccessibleName(caption);
    // optBox mirrors the group's two options, index 0 being YES and 1 NO, so that the tab chain
    // and the tooltip can reach them.
    optBox[0] = m_outOfService->option(0);
    optBox[1] = m_outOfService->option(1);
    for (QRadioButton *option : optBox)
        option->setAccessibleDescription(caption);
    optBox[0]->setToolTip(OutOfServiceTip);
    // NO is the starting choice, so a unit stays in service unless the manager picks YES.
    m_outOfService->setChosen(QStringLiteral("NO"));
    return label2;
}

void frmUpdateUnits::LoadUnitList()
{
    // The read is handed to the list as a function; NoUnits is the message given along with it.
    lvUnits->load([] { return dataStore().GetUnitList(); }, NoUnits);
}

void frmUpdateUnits::lvUnits_Pick(int row)
{
    // A negative row picks nothing and leaves the boxes as they are.
    if (row < 0)
        return;
    Hourglass hourglass;
    // The key is the UnitID column; columns 1, 2 and 3 hold number, size and rate as the list
    // shows them.
    lblID->setText(lvUnits->key(row));
    txtBox[0]->setText(lvUnits->text(row, 1));
    txtBox[1]->setText(lvUnits->text(row, 2));
    txtBox[2]->setText(lvUnits->text(row, 3));
    // The number is kept as listed so NumberHeldByAnotherUnit can let the unit keep its own
    // number.
    m_pickedNumber = lvUnits->text(row, 1);
    // The pair shows the unit's own state, so that saving an edit of an
    // out-of-service unit does not put it back into service unnoticed.
    const QString inService = lvUnits->fieldValue(row, QStringLiteral("InService")).toString();
    // InService is a kept field, not a column, and its meaning is inverted in the pair: "NO"
    // selects YES. Any other value, or none, leaves the pair at its previous choice.
    if (inService == QLatin1String("NO"))
        m_outOfService->setChosen(QStringLiteral("YES"));
    else if (inService == QLatin1String("YES"))
        m_outOfService->setChosen(QStringLiteral("NO"));
}

bool frmUpdateUnits::NumberHeldByAnotherUnit(const QString &number) const
{
    // Numbers are unique, so the unit's own number is held by no other unit.
    if (number == m_pickedNumber.toUpper())
        return false;
    Hourglass hourglass;
    // The look-up fills the shared gRecordset, which CloseRecordset() releases before the result
    // is returned.
    gRecordset = dataStore().FindUnitByNumber(number);
    bool held = false;
    if (gRecordset && !gRecordset->isEmpty()) {
        // A record without a UnitID field counts as held by another unit, since it cannot be shown
        // to be this one. A record whose UnitID equals lblID's text is this unit and does not
        // count.
        const bool hasId = gRecordset->hasField(QStringLiteral("UnitID"));
        gRecordset->moveFirst();
        // The walk stops at the first record held by another unit.
        while (!gRecordset->eof() && !held) {
            held = !hasId || gRecordset->text(QStringLiteral("UnitID")) != lblID->text();
            gRecordset->moveNext();
        }
    }
    CloseRecordset();
    return held;
}

void frmUpdateUnits::cmdSave_Click()
{
    HandlerGuard guard(this);
    if (!guard.entered())
        return;
    // Clear empties lblID, so after Clear Save refuses until a row is picked again.
    if (lblID->text().isEmpty()) {
        MsgBox(NoRecordSelected, vbExclamation);
        return;
    }

    TrimFormText(this);
    Money rate;
    // The checks run in order: an empty number box is reported first and the rate is then not
    // read. The rate box has no whenEmpty message, so an empty box passes as 0. A rate that passes
    // lands in rate.
    const bool checked = runChecks({
        requireText(txtBox[0], NumberMissing),
        amountCheck({.box = txtBox[2], .fieldName = RateField}, &rate),
    });
    if (!checked)
        return;

    // Number and size are stored uppercased: "b7" is saved as "B7".
    const QString number = txtBox[0]->text().toUpper();
    const QString size = txtBox[1]->text().toUpper();
    // The pair asks whether the unit is out of service, and the field stores whether it is in
    // service, so YES is saved as InService "NO".
    const QString inService = m_outOfService->chosen() == QLatin1String("YES")
                                  ? QStringLiteral("NO")
                                  : QStringLiteral("YES");
    bool held = false;
    // When the look-up does not run through, Save stops before writing anything.
    if (!SaveReads(NotUpdated, vbCritical).run([&] { held = NumberHeldByAnotherUnit(number); }))
        return;
    if (held) {
        reportNumberTaken(txtBox[0], number);
        return;
    }
    // The texts go in their named slots of a TextArray sized by UpdateUnitText::Count; the rate
    // travels separately as Money.
    TextArray texts(UpdateUnitText::Count);
    texts[UpdateUnitText::UnitId] = lblID->text();
    texts[UpdateUnitText::UnitNo] = number;
    texts[UpdateUnitText::UnitSize] = size;
    texts[UpdateUnitText::InService] = inService;
    QString failure;
    // failure receives the write's reason, which is appended to NotUpdated.
    if (!tryWrite([&] { return dataStore().UpdateUnit(texts, rate); }, &failure)) {
        MsgBox(NotUpdated + failure, vbCritical);
        return;
    }
    // Yes clears the window and reloads the list so that it shows the saved change.
    askForAnother(guard,
                  QStringLiteral("Unit Record Updated! \r\n\r\nDo you want to update "
                                 "another Unit Record? "),
                  [this] {
                      cmdClear_Click();
                      tryReload([this] { LoadUnitList(); });
                  });
}

// Clear empties lblID and m_pickedNumber along with the boxes, so the next number check exempts no
// old number. It puts the pair back at NO.
void frmUpdateUnits::cmdClear_Click()
{
    for (QLineEdit *box : txtBox)
        box->clear();
    m_outOfService->setChosen(QStringLiteral("NO"));
    lblID->clear();
    m_pickedNumber.clear();
    lvUnits->setFocus(Qt::OtherFocusReason);
}

} // namespace tolvane
