#pragma once

#include "accountform.h"

#include "forms/entertable.h"
#include "forms/optiongroup.h"
#include "forms/textbox.h"
#include "forms/unitpicker.h"

#include <QColor>
#include <QList>
#include <QString>

#include <span>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QWidget;

namespace tolvane
{

/**
 * What sets the renter panel of one account window apart from another's:
 * the names of its controls, the unit list and its size label, the
 * billing-cycle options, what Enter leaves in the next box, and the shape
 * of the rows.
 */
struct RenterPanelConfig {
    /** How the state box and the postal-code box after it share their row. */
    enum class StatePair {
        OneCell,  // side by side in the field's cell, the postal code's caption between them
        OwnCells, // each in a grid column of its own, the caption in the column between
    };

    QString letter{}; // P, C: the letter in the controls' names
    int stateBox = 0; // the state box; the postal-code box after it shares its row
    int feeBox = 0;   // the rental fee, into which a chosen unit writes its rate
    int gateBox = 0;  // the gate combination, the row after the unit size
    StatePair statePair = StatePair::OneCell;
    int boxColumns = 1;    // the grid columns right of the captions that a renter box spans
    int detailColumns = 1; // those that the unit, gate and start-date rows span
    EnterTable::Then enterThen = EnterTable::Then::Nothing; // from one renter box to the next
    bool unitTyping = false; // the unit list takes a number typed by hand
    QString unitTooltip{};
    QString sizeLabelName{};       // the unit-size label's object name; empty: none
    double sizePoints = 9.75;      // the unit-size label's font (Arial, bold)
    bool sizeTinted = false;       // the unit size shown on the tooltip colour
    double cycleOptionPoints = 0;  // the billing-cycle options' font (Arial, bold); 0: the frame's
    QColor cycleOptionColour = {}; // their text colour; invalid: the frame's
};

/**
 * The controls of the renter panel beside its text boxes, as an account
 * window holds them (the window inherits them, as a form class does).
 */
struct RenterControls {
    QComboBox *cboUnit = nullptr;
    QLabel *lblUnit = nullptr;
    UnitPicker *units = nullptr;
    OptionGroup *optCycle = nullptr;
    QDateEdit *datBox = nullptr;
};

/**
 * Builds the renter panel of an account window, the part the new-account
 * frames and the update windows share: the text boxes of the window's
 * table, the unit list with the unit's size, the billing cycle and the
 * start date; then, one row each from the top of the grid, the renter's
 * boxes (the state and postal code sharing one), the unit number and size,
 * the gate combination and the start date, each with its bordered caption
 * at its left. Enter goes from each renter box to the next, from the last
 * to the unit list, and from the gate to the start date. The window places
 * the billing cycle and adds its own rows and routes after; the builder
 * serves while the window is being built.
 */
class RenterPanel
{
public:
    /**
     * Makes the panel in frame, its rows in grid. The table holds every box
     * of the window, the renter's eleven first; boxes receives them.
     */
    RenterPanel(const RenterPanelConfig &config, std::span<const AccountBox> table,
                std::span<TextBox *> boxes, RenterControls &controls, QWidget *frame,
                QGridLayout *grid);

    /**
     * Adds a row: the caption label of the field in the first column, the
     * field in the given number of columns after it.
     */
    void addRow(const QString &caption, QWidget *field, int columns, Qt::Alignment alignment = {});
    /** Adds the row of a box of the table, its caption showing the box's tooltip where asked. */
    void addBoxRow(int box, int columns, Qt::Alignment alignment = {});
    /** Adds a row whose first column holds a widget of the window's own (a button). */
    void addRow(QWidget *first, QWidget *field, int columns, Qt::Alignment alignment = {});

    /** The grid row the next row goes into. */
    int nextRow() const { return m_row; }
    /** The Enter table of the panel, to which the window adds its own routes. */
    EnterTable *enter() const { return m_enter; }
    /** The renter boxes, the unit list, the gate and the start date, in their Tab order. */
    QList<QWidget *> tabOrder() const;

private:
    void makeControls();
    void addRenterRows();
    QLabel *boxCaption(int box) const;

    const RenterPanelConfig &m_config;
    std::span<const AccountBox> m_table;
    std::span<TextBox *> m_boxes;
    RenterControls &m_controls;
    QWidget *m_frame;
    QGridLayout *m_grid;
    EnterTable *m_enter = nullptr;
    int m_row = 0;
};

} // namespace tolvane
