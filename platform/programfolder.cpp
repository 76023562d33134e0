/*
 * Resolves paths against the executable's folder, or against a folder given to setProgramFolder,
 * which is stored as an absolute path; setting an empty folder goes back to the executable's
 * folder.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace tolvane
{

namespace
{
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : QDir(folder).absolutePath();
}

QString programPath(const QString &relative)
{
    return QDir(programFolder()).filePath(relative);
}

} // namespace tolvane
