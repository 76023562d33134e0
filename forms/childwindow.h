#pragma once

// A working window as the main window holds it: its title, its frame, its close.

#include <QString>

class QMdiSubWindow;
class QWidget;

namespace tolvane
{

/** The major and minor version as the titles show it: "5.1". */
QString versionNumber();

/**
 * A child window's title: the program title, two blanks, the major and
 * minor version ("Tolvane  5.1") and then the suffix as given, such as
 * ".1" or "  -  Add New Accounts".
 */
QString versionedTitle(const QString &suffix);

/**
 * Makes a widget a fixed-size child window of the main window: its title,
 * the program icon (images/corvel.ico, or the built-in one when the file
 * cannot be read), a fixed size and no maximise button.
 */
void setupChildWindow(QWidget *window, const QString &title);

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
 * Hides a child window for a print: the frame of the main window around it
 * when it sits in one, else the window itself. showAsActiveChild shows it
 * again.
 */
void hideForPrint(QWidget *window);

} // namespace tolvane
