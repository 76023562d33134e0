#pragma once

#include <QString>

namespace tolvane {

/**
 * Opens the program's compiled help file (help/tolvane help.chm) in the help
 * viewer window, at its start page or at a topic page such as
 * "adding units.htm". A missing or unreadable file shows nothing and no message.
 */
void showHelp(const QString &topic = QString());

} // namespace tolvane
