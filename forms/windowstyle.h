#pragma once

// The looks and the keys the program's windows share: fonts, colours,
// buttons and the button row, the tab chain, Enter on a button.

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace tolvane
{

/** A font of the family and size in points, bold unless asked otherwise. */
QFont windowFont(const QString &family, double points, bool bold = true);

/** Fills the widget's background with the colour. */
void setBackgroundColour(QWidget *widget, const QColor &colour);

/** Gives the widget the plain white background of the program's windows. */
void setWhiteBackground(QWidget *widget);

/** Sets the colour of the widget's own text. */
void setTextColour(QWidget *widget, const QColor &colour);

/** Draws the thin plain box around the label that captions and values have; returns the label. */
QLabel *bordered(QLabel *label);

/** A label of the window showing the text, as plain text, in a thin plain box. */
QLabel *borderedLabel(const QString &text, QWidget *window);

/**
 * Names the text part of a drop-down that takes typing by the drop-down's
 * caption, so a screen reader names the box where the typing goes too.
 */
void nameTextPart(QComboBox *list, const QString &caption);

/** A push button of the window with its caption, font and least width. */
QPushButton *makeButton(QWidget *window, const QString &caption, const QFont &font,
                        int minimumWidth);

/** A row of the buttons side by side, kept together in the middle. */
QHBoxLayout *makeButtonRow(const QList<QPushButton *> &buttons);

/** Tab moves through the widgets in the order given. */
void setTabChain(const QList<QWidget *> &widgets);

/**
 * Lets Enter press every push button of the window while it has the focus,
 * as Space does.
 */
void pressButtonsOnEnter(QWidget *window);

} // namespace tolvane
