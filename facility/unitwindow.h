#pragma once

#include <QSize>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace tolvane
{

class HandlerGuard;
class ReportList;
class TextBox;

/** One entry box of a unit window: its caption, typing limit, width in pixels and alignment. */
struct UnitBoxRow {
    QString caption;
    int maxLength;
    int width;
    Qt::Alignment alignment = Qt::AlignLeft;
};

/**
 * Makes the three entry boxes of a unit window from their rows, each with
 * its caption label (the box the label's buddy); returns the labels.
 */
std::array<QLabel *, 3> makeUnitBoxes(QWidget *window, const std::array<UnitBoxRow, 3> &rows,
                                      TextBox *(&boxes)[3]);

/**
 * Dresses a unit window as they all look: closed for good when shut, white,
 * bold 9.75-point Arial. Returns its header label, centred, bold 12-point Arial.
 */
QLabel *setUpUnitWindow(QWidget *window);

/**
 * The list of units of a unit window: "Control" (the unit identifier, also
 * the row's key), "Unit Number", the size column and "Rate" (right-aligned,
 * "####0.#0"), with its least size and the widths of the first three columns
 * in pixels. Each row keeps the unit's in-service flag ("InService") when
 * the read delivers it.
 */
ReportList *makeUnitList(QWidget *window, const QString &sizeHeading, QSize minimumSize,
                         const std::array<int, 3> &widths);

/**
 * Asks, after a done save, whether the manager wants another: Yes runs
 * again (clearing the window and reloading its list), No closes the window.
 * A window closed while the question was up is left alone.
 */
void askForAnother(const HandlerGuard &guard, const QString &prompt,
                   const std::function<void()> &again);

/** Tells that the unit number is taken and puts the focus on its box, text selected. */
void reportNumberTaken(QLineEdit *box, const QString &number);

} // namespace tolvane
