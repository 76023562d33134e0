#pragma once

#include <QString>

namespace tolvane
{

/**
 * The program folder: the folder of the executable, unless a test has named
 * another one. Every path of the program is relative to it.
 */
QString programFolder();
void setProgramFolder(const QString &folder);
/** The absolute path of a file of the program folder, such as "images/corvel.ico". */
QString programPath(const QString &relative);

} // namespace tolvane
