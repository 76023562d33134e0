#include "singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

namespace tolvane::SingleInstance
{

namespace
{

QString &overrideFile()
{
    static QString path;
    return path;
}

std::unique_ptr<QLockFile> &heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

} // namespace

void setLockFile(const QString &path)
{
    overrideFile() = path;
}

QString lockFile()
{
    if (!overrideFile().isEmpty())
        return overrideFile();
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("tolvane.lock"));
}

bool acquire()
{
    if (heldLock())
        return true;
    auto lock = std::make_unique<QLockFile>(lockFile());
    // Only a lock whose process is gone counts as stale, never one that is
    // merely old: the program may run for weeks.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    heldLock() = std::move(lock);
    return true;
}

void release()
{
    heldLock().reset();
}

} // namespace tolvane::SingleInstance
