#include "frmVacantUnits.h"

#include "frmUpdateUnits.h"

#include "platform/formsupport.h"
#include "platform/msgbox.h"
#include "platform/numberformat.h"
#include "platform/pointer.h"
#include "platform/reportlist.h"
#include "shell/modGlobal.h"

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

QFont boldFont(const QString &family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

} // namespace

frmVacantUnits::frmVacantUnits(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFont(boldFont(QStringLiteral("Arial"), 9.75));

    lblHeader = new QLabel(this);
    lblHeader->setAlignment(Qt::AlignCenter);
    lblHeader->setFont(boldFont(QStringLiteral("Arial"), 12));

    lvUnits = new ReportList(this);
    lvUnits->setColumns({QStringLiteral("Control"), QStringLiteral("Unit Number"),
                         QStringLiteral("Unit Size"), QStringLiteral("Rate")});
    lvUnits->setColumnAlignment(3, Qt::AlignRight);
    lvUnits->setMinimumSize(520, 240);
    lvUnits->setColumnWidth(0, 100);
    lvUnits->setColumnWidth(1, 190);
    lvUnits->setColumnWidth(2, 120);

    const QString headings[3] = {QStringLiteral("Unit Number"), QStringLiteral("Size"),
                                 QStringLiteral("Rate")};
    static const Qt::Alignment alignments[3] = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignRight};
    auto *values = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto *heading = new QLabel(headings[i], this);
        heading->setAlignment(alignments[i] | Qt::AlignVCenter);
        lblData[i] = new QLabel(this);
        lblData[i]->setAlignment(alignments[i] | Qt::AlignVCenter);
        lblData[i]->setFrameShape(QFrame::StyledPanel);
        lblData[i]->setFrameShadow(QFrame::Sunken);
        lblData[i]->setMinimumWidth(i == 2 ? 100 : 160);
        values->addWidget(heading, 0, i);
        values->addWidget(lblData[i], 1, i);
    }
    lblData[3] = new QLabel(this);
    lblData[3]->hide();

    const QFont buttonFont = boldFont(QStringLiteral("Arial"), 14.25);
    auto makeButton = [&](const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setFont(buttonFont);
        button->setMinimumWidth(130);
        return button;
    };
    cmdReopen = makeButton(QStringLiteral("&ReOpen"));
    cmdClear = makeButton(QStringLiteral("&Clear"));
    cmdExit = makeButton(QStringLiteral("e&Xit"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {cmdReopen, cmdClear, cmdExit})
        buttons->addWidget(button);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHeader);
    layout->addWidget(lvUnits, 1);
    layout->addSpacing(6);
    layout->addLayout(values);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    setTabOrder(lvUnits, cmdReopen);
    setTabOrder(cmdReopen, cmdClear);
    setTabOrder(cmdClear, cmdExit);
    pressButtonsOnEnter(this);

    connect(lvUnits, &ReportList::rowPicked, this, &frmVacantUnits::lvUnits_Pick);
    connect(cmdReopen, &QPushButton::clicked, this, &frmVacantUnits::cmdReopen_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmVacantUnits::cmdClear_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeChildWindow(this); });

    // Load
    setupChildWindow(this, childWindowTitle());
    lblHeader->setText(Header);
    RenewDataStore();
    LoadOutOfServiceUnits();
}

void frmVacantUnits::LoadOutOfServiceUnits()
{
    LoadUnitRows(
        lvUnits,
        [] {
            if (!gDataStore)
                throw RuntimeError(ErrorNumber::CannotCreateObject,
                                   QStringLiteral("The data-access component is not available"));
            return gDataStore->GetOutOfServiceUnits();
        },
        NoUnits);
}

void frmVacantUnits::lvUnits_Pick(QTreeWidgetItem *)
{
    QTreeWidgetItem *row = lvUnits->selectedRow();
    if (!row)
        return;
    setPointer(Pointer::Hourglass);
    lblData[3]->setText(ReportList::keyOf(row));
    lblData[0]->setText(row->text(1));
    lblData[1]->setText(row->text(2));
    const Money::ParseResult rate = Money::parse(row->text(3));
    lblData[2]->setText(rate.ok() ? formatAmount(rate.value, QStringLiteral("###0.#0"))
                                  : row->text(3));
    setPointer(Pointer::Default);
}

void frmVacantUnits::cmdReopen_Click()
{
    // The identifier names the unit; a unit may have been saved without a number.
    if (lblData[3]->text().isEmpty()) {
        MsgBox(NoRecordSelected, vbExclamation);
        return;
    }

    bool reopened = false;
    try {
        if (gDataStore)
            reopened = gDataStore->ReopenUnit(lblData[3]->text());
    } catch (const RuntimeError &) {
        reopened = false;
    }
    if (!reopened) {
        MsgBox(QStringLiteral("Unit Was NOT reopened! "), vbCritical);
        return;
    }
    const int answer = MsgBox(QStringLiteral("Out Of Service Unit Reopened! \r\n\r\nDo you want to "
                                             "reopen another Out Of Service Unit? "),
                              vbQuestion + vbYesNo + vbDefaultButton2);
    if (answer == vbYes) {
        cmdClear_Click();
        LoadOutOfServiceUnits();
    } else {
        closeChildWindow(this);
    }
}

void frmVacantUnits::cmdClear_Click()
{
    for (QLabel *label : lblData)
        label->clear();
}

} // namespace tolvane
