#pragma once

// The menu bar's access keys beside the access keys of the child windows.

class QMenuBar;

namespace tolvane
{

/**
 * Lets the menu bar's access keys give way to the controls of the active
 * child window: Alt and a letter that a control of that window marks acts
 * on the control, and only a letter no control claims opens the menu bar's
 * menu. Controls of one window that share a letter still share it the way
 * Qt shares it, moving the focus from one to the next. Lasts as long as the
 * menu bar.
 */
void letMenuBarGiveWay(QMenuBar *bar);

} // namespace tolvane
