/*
 * Lists the units that are out of service and puts the picked one back into service. The
 * constructor builds the list, three framed value labels under headings and a hidden fourth label,
 * then loads the list from GetOutOfServiceUnits. Picking a row fills the labels, with lblData[3]
 * holding the unit's identifier. ReOpen passes that identifier to dataStore().ReopenUnit and then
 * offers another. Clear empties all four labels, so ReOpen refuses until the next pick.
 */
#include "frmVacantUnits.h"

#include "unitwindow.h"

#include "common/modGlobal.h"
#include "forms/childwindow.h"
#include "forms/dataaccess.h"
#include "forms/handlerguard.h"
#include "forms/reportlist.h"
#include "forms/valuelabel.h"
#include "forms/windowstyle.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"
#include "platform/pointer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane
{

namespace
{

const QString Header = QStringLiteral("Reopen Out Of Service Units");
const QString NoUnits = QStringLiteral("No Out Of Service Unit Records Were Found! ");
const QString NoRecordSelected = QStringLiteral("No Record Selected! ");

} // namespace

frmVacantUnits::frmVacantUnits(QWidget *parent) : QWidget(parent)
{
    lblHeader = setUpUnitWindow(this);
    // Here the size column is headed "Unit Size", and the first three columns are 100, 190 and 120
    // pixels wide.
    lvUnits = makeUnitList(this, QStringLiteral("Unit Size"), QSize(520, 240), {100, 190, 120});

    const QString headings[3] = {QStringLiteral("Unit Number"), QStringLiteral("Size"),
                                 QStringLiteral("Rate")};
    static const Qt::Alignment alignments[3] = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight};
    auto *values = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto *heading = new QLabel(headings[i], this);
        heading->setAlignment(alignments[i] | Qt::AlignVCenter);
        lblData[i] = new ValueLabel(headings[i], this);
        lblData[i]->setAlignment(alignments[i] | Qt::AlignVCenter);
        lblData[i]->setFrameShape(QFrame::StyledPanel);
        lblData[i]->setFrameShadow(QFrame::Sunken);
        // The rate label is given 100 pixels, and the number and size labels 160 each.
        lblData[i]->setMinimumWidth(i == 2 ? 100 : 160);
        values->addWidget(heading, 0, i);
        values->addWidget(lblData[i], 1, i);
    }
    // The fourth label stays out of the grid and hidden; it only carries the identifier that
    // ReOpen needs.
    lblData[3] = new ValueLabel(QString(), this);
    lblData[3]->hide();

    const QFont buttonFont = windowFont(QStringLiteral("Arial"), 14.25);
    cmdReopen = makeButton(this, QStringLiteral("&ReOpen"), buttonFont, 130);
    cmdClear = makeButton(this, QStringLiteral("&Clear"), buttonFont, 130);
    cmdExit = makeButton(this, QStringLiteral("e&Xit"), buttonFont, 130);
    QHBoxLayout *buttons = makeButtonRow({cmdReopen, cmdClear, cmdExit});

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addWidget(lvUnits, 1);
    layout->addSpacing(6);
    layout->addLayout(values);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // Only the list and the buttons are in the tab chain, since the labels hold nothing to edit.
    setTabChain({lvUnits, cmdReopen, cmdClear, cmdExit});
    pressButtonsOnEnter(this);

    connect(lvUnits, &ReportList::rowPicked, this, &frmVacantUnits::lvUnits_Pick);
    connect(cmdReopen, &QPushButton::clicked, this, &frmVacantUnits::cmdReopen_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmVacantUnits::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeChildWindow(this); });

    // Load
    setupChildWindow(this, versionedTitle(QStringLiteral(".1")));
    lblHeader->setText(Header);
    RenewDataStore();
    LoadOutOfServiceUnits();
}

void frmVacantUnits::LoadOutOfServiceUnits()
{
    lvUnits->load([] { return dataStore().GetOutOfServiceUnits(); }, NoUnits);
}

void frmVacantUnits::lvUnits_Pick(int row)
{
    if (row < 0)
        return;
    Hourglass hourglass;
    // The row's key is its UnitID.
    lblData[3]->setText(lvUnits->key(row));
    lblData[0]->setText(lvUnits->text(row, 1));
    lblData[1]->setText(lvUnits->text(row, 2));
    // A rate value held as Money is formatted with "###0.#0". Otherwise the shown text is parsed
    // and, if that succeeds, formatted the same way. Text that does not parse is shown as it
    // stands.
    const QVariant rate = lvUnits->value(row, 3);
    const Money::ParseResult shown = Money::parse(lvUnits->text(row, 3));
    if (rate.metaType() == QMetaType::fromType<Money>())
        lblData[2]->setText(formatAmount(rate.value<Money>(), QStringLiteral("###0.#0")));
    else
        lblData[2]->setText(shown.ok() ? formatAmount(shown.value, QStringLiteral("###0.#0"))
                                       : lvUnits->text(row, 3));
}

void frmVacantUnits::cmdReopen_Click()
{
    HandlerGuard guard(this);
    if (!guard.entered())
        return;
    // The identifier names the unit; a unit may have been saved without a number.
    if (lblData[3]->text().isEmpty()) {
        MsgBox(NoRecordSelected, vbExclamation);
        return;
    }

    QString failure;
    // The write's reason comes back in failure and is appended to the message.
    if (!tryWrite([this] { return dataStore().ReopenUnit(lblData[3]->text()); }, &failure)) {
        MsgBox(QStringLiteral("Unit Was NOT reopened! ") + failure, vbCritical);
        return;
    }
    // Yes clears the labels and reloads the list, so the reopened unit no longer appears in it.
    askForAnother(guard,
                  QStringLiteral("Out Of Service Unit Reopened! \r\n\r\nDo you want to "
                                 "reopen another Out Of Service Unit? "),
                  [this] {
                      cmdClear_Click();
                      tryReload([this] { LoadOutOfServiceUnits(); });
                  });
}

void frmVacantUnits::cmdClear_Click()
{
    // Clearing lblData[3] too is what makes ReOpen report NoRecordSelected until another row is
    // picked.
    for (QLabel *label : lblData)
        label->clear();
}

} // namespace tolvane
