#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/pictures.h"

#include <functional>
#include <optional>

class QHBoxLayout;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

namespace tolvane
{

class Money;
class RuntimeError;

/**
 * Makes a widget a fixed-size child window of the main window: its title,
 * the program icon (images/corvel.ico, or the built-in one when the file
 * cannot be read), a fixed size and no maximise button.
 */
void setupChildWindow(QWidget *window, const QString &title);

/** Selects the whole text of a line edit, as Home and Shift+End do. */
void selectWholeText(QWidget *box);

/** A font of the family and size in points, bold unless asked otherwise. */
QFont windowFont(const QString &family, double points, bool bold = true);

/** Fills the widget's background with the colour. */
void setBackgroundColour(QWidget *widget, const QColor &colour);

/** Gives the widget the plain white background of the program's windows. */
void setWhiteBackground(QWidget *widget);

/** Sets the colour of the widget's own text. */
void setTextColour(QWidget *widget, const QColor &colour);

/** A push button of the window with its caption, font and least width. */
QPushButton *makeButton(QWidget *window, const QString &caption, const QFont &font,
                        int minimumWidth);

/** A row of the buttons side by side, kept together in the middle. */
QHBoxLayout *makeButtonRow(const QList<QPushButton *> &buttons);

/** Tab moves through the widgets in the order given. */
void setTabChain(const QList<QWidget *> &widgets);

/** The first check of a save that fails: the field at fault and its message. */
struct CheckFailure {
    QPointer<QWidget> field;
    QString message;
    bool selectText = false; // select the box's whole text after the focus moves
    int style = 16;          // message box style; critical with an OK button
    QString title{};         // empty: the program title
};

/** A check returns its failure, or nothing when it passes. */
using Check = std::function<std::optional<CheckFailure>()>;

/** A check that fails with the message, the focus on the box, while the box is empty. */
Check requireText(QLineEdit *box, const QString &message);

/** Runs the checks in order and returns the first failure. */
std::optional<CheckFailure> firstFailure(const QList<Check> &checks);

/**
 * Shows a failure as the windows do: the default pointer, the message, the
 * focus on the field and, where asked, its whole text selected.
 */
void reportFailure(const CheckFailure &failure);

/**
 * Runs the checks; on the first failure reports it and returns false.
 */
bool runChecks(const QList<Check> &checks);

/**
 * Closes a child window, together with the main window's frame around it
 * when it sits in one.
 */
void closeChildWindow(QWidget *window);

/**
 * Shows a child window again as the active child window of the main
 * window, with the focus on the field, as a window does after its print
 * question. With a window in front (the preview the user asked for), that
 * one is brought to the front and stays there; the child window becomes
 * the active one when it closes. Without one, at once.
 */
void showAsActiveChild(QWidget *window, QWidget *focus, QMdiSubWindow *inFront = nullptr);

/**
 * Lets Enter press every push button of the window while it has the focus,
 * as Space does.
 */
void pressButtonsOnEnter(QWidget *window);

/** "Error: ", the error's number, "  -  " and its description. */
QString errorReportText(const RuntimeError &error);

/** The error a window raises when there is no data-access component to ask. */
RuntimeError missingComponentError();

/**
 * Reports a read or write of the component that failed: the record set is
 * closed, the pointer restored and the error shown in a box of the style.
 */
void reportDataError(const RuntimeError &error, int style = 16);

/**
 * Reads an amount box at save. An empty box gives 0. Text that is not a
 * number, or a number beyond what an amount holds, fails with a message
 * naming the field ("<field> is not a number! ", "<field> is too large! "),
 * the focus on the box and its text selected; the amount is then left as it was.
 */
std::optional<CheckFailure> readAmountBox(QLineEdit *box, const QString &fieldName, Money &amount);

} // namespace tolvane
