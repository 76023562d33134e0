/*
 * RenterPanel lays out the renter part of an account frame in the caller's grid. It creates a
 * TextBox for each table entry, then the unit combo, the size label, the unit picker, the
 * billing-cycle group and the start date, storing them in the caller's RenterControls. It adds
 * rows for the renter boxes, then for the unit, the size, the gate and the date. A running row
 * counter lets the caller add further rows below with the same helpers. An Enter table chains the
 * renter boxes to the unit combo and the gate box to the date.
 */
#include "renterpanel.h"

#include "forms/valuelabel.h"
#include "forms/windowstyle.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace tolvane
{

RenterPanel::RenterPanel(const RenterPanelConfig &config, std::span<const AccountBox> table,
                         std::span<TextBox *> boxes, RenterControls &controls, QWidget *frame,
                         QGridLayout *grid)
    : m_config(config), m_table(table), m_boxes(boxes), m_controls(controls), m_frame(frame),
      m_grid(grid)
{
    // The table and the boxes must pair one to one and reach past the renter boxes, because the
    // fee and gate indexes lie beyond RenterBoxCount.
    Q_ASSERT(table.size() == boxes.size() && table.size() > RenterBoxCount);
    makeControls();
    addRenterRows();

    m_enter = new EnterTable(frame);
    // Enter moves from each renter box to the next with config.enterThen, from the last renter box
    // to the unit combo, and from the gate box to the start date.
    for (int i = 0; i + 1 < RenterBoxCount; ++i)
        m_enter->route(m_boxes[i], m_boxes[i + 1], config.enterThen);
    m_enter->route(m_boxes[RenterBoxCount - 1], controls.cboUnit);
    m_enter->route(m_boxes[config.gateBox], controls.datBox);
}

void RenterPanel::makeControls()
{
    const QString &letter = m_config.letter;
    const QFont boxFont = windowFont(QStringLiteral("Arial"), 9.75);
    // A box is made for every table entry, fees and gate included, named by letter and index, for
    // example txtPBox0.
    for (std::size_t i = 0; i < m_table.size(); ++i) {
        m_boxes[i] = makeAccountBox(m_table[i], m_frame);
        m_boxes[i]->setObjectName(QStringLiteral("txt%1Box%2").arg(letter).arg(i));
        m_boxes[i]->setFont(boxFont);
    }

    QComboBox *&cboUnit = m_controls.cboUnit;
    cboUnit = new QComboBox(m_frame);
    cboUnit->setObjectName(QStringLiteral("cbo%1Box1").arg(letter));
    // An editable combo with NoInsert lets the unit be typed without typed text being added as an
    // item.
    if (m_config.unitTyping) {
        cboUnit->setEditable(true);
        cboUnit->setInsertPolicy(QComboBox::NoInsert);
    }
    cboUnit->setFont(boxFont);
    if (!m_config.unitTooltip.isEmpty())
        cboUnit->setToolTip(m_config.unitTooltip);

    QLabel *&lblUnit = m_controls.lblUnit;
    lblUnit = new ValueLabel(QStringLiteral(" Unit Size"), m_frame);
    if (!m_config.sizeLabelName.isEmpty())
        lblUnit->setObjectName(m_config.sizeLabelName);
    bordered(lblUnit);
    lblUnit->setAlignment(Qt::AlignCenter);
    lblUnit->setFont(windowFont(QStringLiteral("Arial"), m_config.sizePoints));
    if (m_config.sizeTinted)
        setBackgroundColour(lblUnit, m_frame->palette().color(QPalette::ToolTipBase));
    // The picker is handed the combo, the size label and the fee box named by config.feeBox.
    m_controls.units = new UnitPicker(cboUnit, lblUnit, m_boxes[m_config.feeBox], m_frame);

    OptionGroup *&optCycle = m_controls.optCycle;
    optCycle = new OptionGroup(QStringLiteral("[ Billing Cycle ]"), billingCycles(), m_frame);
    optCycle->setObjectName(QStringLiteral("opt%1Cycle").arg(letter));
    // The cycle starts on the default, the same one the frame's clear restores.
    optCycle->setChosen(defaultCycle());
    for (int i = 0; i < optCycle->count(); ++i) {
        if (m_config.cycleOptionPoints > 0)
            optCycle->option(i)->setFont(
                windowFont(QStringLiteral("Arial"), m_config.cycleOptionPoints));
        if (m_config.cycleOptionColour.isValid())
            setTextColour(optCycle->option(i), m_config.cycleOptionColour);
    }

    m_controls.datBox = makeStartDate(m_frame);
    m_controls.datBox->setObjectName(QStringLiteral("dat%1Box").arg(letter));
    m_controls.datBox->setFont(boxFont);
}

void RenterPanel::addRenterRows()
{
    m_grid->setVerticalSpacing(3);
    for (int i = 0; i < RenterBoxCount; ++i) {
        // The state box shares a row with the box after it. With stateBox 5, boxes 5 and 6 take
        // one row and, after the ++i below, the loop resumes at 7.
        if (i != m_config.stateBox) {
            addBoxRow(i, m_config.boxColumns);
            continue;
        }
        TextBox *state = m_boxes[i];
        TextBox *postal = m_boxes[i + 1];
        m_grid->addWidget(boxCaption(i), m_row, 0);
        // OwnCells gives the state, the second caption and the other box columns 1 to 3. Otherwise
        // all three share one layout spanning boxColumns.
        if (m_config.statePair == RenterPanelConfig::StatePair::OwnCells) {
            m_grid->addWidget(state, m_row, 1);
            m_grid->addWidget(boxCaption(i + 1), m_row, 2);
            m_grid->addWidget(postal, m_row++, 3);
        } else {
            auto *pair = new QHBoxLayout;
            // Without its own spacing the row would take none (the grid's two
            // spacings differ): the caption between the boxes would touch both.
            pair->setSpacing(m_grid->horizontalSpacing());
            pair->addWidget(state);
            pair->addWidget(boxCaption(i + 1));
            pair->addWidget(postal);
            m_grid->addLayout(pair, m_row++, 1, 1, m_config.boxColumns);
        }
        // Skips the paired box, which is already placed.
        ++i;
    }
    // The unit, size, gate and date rows span detailColumns, which may differ from the renter
    // boxes' span.
    const int columns = m_config.detailColumns;
    addRow(QStringLiteral(" Unit Number"), m_controls.cboUnit, columns);
    addRow(QStringLiteral(" Unit Size"), m_controls.lblUnit, columns);
    addBoxRow(m_config.gateBox, columns);
    addRow(QStringLiteral(" Start Date"), m_controls.datBox, columns);
}

QLabel *RenterPanel::boxCaption(int box) const
{
    const AccountBox &layout = m_table[box];
    QLabel *label = captionLabel(layout.caption, m_boxes[box], m_frame);
    if (layout.labelTooltip)
        label->setToolTip(layout.tooltip);
    return label;
}

void RenterPanel::addRow(const QString &caption, QWidget *field, int columns,
                         Qt::Alignment alignment)
{
    addRow(captionLabel(caption, field, m_frame), field, columns, alignment);
}

void RenterPanel::addBoxRow(int box, int columns, Qt::Alignment alignment)
{
    addRow(boxCaption(box), m_boxes[box], columns, alignment);
}

void RenterPanel::addRow(QWidget *first, QWidget *field, int columns, Qt::Alignment alignment)
{
    m_grid->addWidget(first, m_row, 0);
    // The row counter advances after each row; nextRow() returns the first free row.
    m_grid->addWidget(field, m_row++, 1, 1, columns, alignment);
}

QList<QWidget *> RenterPanel::tabOrder() const
{
    // The Tab order follows the rows: the renter boxes, then the unit, the gate box and the date.
    QList<QWidget *> order(m_boxes.begin(), m_boxes.begin() + RenterBoxCount);
    order << m_controls.cboUnit << m_boxes[m_config.gateBox] << m_controls.datBox;
    return order;
}

} // namespace tolvane
