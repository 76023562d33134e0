#include "installation.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace tolvane
{

namespace
{
const QString PasswordKey = QStringLiteral("Database/Password");
const QString WebKey = QStringLiteral("Maker/WebAddress");
const QString Address1Key = QStringLiteral("Maker/Address1");
const QString Address2Key = QStringLiteral("Maker/Address2");
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

InstallationSettings InstallationSettings::load(const QString &programFolder)
{
    QSettings ini(QDir(programFolder).filePath(InstallPath::Settings), QSettings::IniFormat);
    InstallationSettings s;
    s.databasePassword = ini.value(PasswordKey).toString();
    s.makerWebAddress = ini.value(WebKey).toString();
    s.makerAddress1 = ini.value(Address1Key).toString();
    s.makerAddress2 = ini.value(Address2Key).toString();
    return s;
}

bool InstallationSettings::save(const QString &programFolder) const
{
    const QDir folder(programFolder);
    const QString target = folder.filePath(InstallPath::Settings);
    // QSettings creates its files with the process umask and may leave
    // temporary or lock files beside them. Writing inside a private folder
    // (mode 0700) of the program folder means no other user can ever open
    // the file, whatever mode it has for a moment; the finished file is made
    // owner-only and then renamed into place, which also replaces an older
    // file atomically.
    QTemporaryDir scratch(folder.filePath(QStringLiteral(".tolvane-ini-XXXXXX")));
    if (!scratch.isValid())
        return false;
    const QString draft = scratch.filePath(InstallPath::Settings);
    {
        QSettings ini(draft, QSettings::IniFormat);
        ini.setValue(PasswordKey, databasePassword);
        ini.setValue(WebKey, makerWebAddress);
        ini.setValue(Address1Key, makerAddress1);
        ini.setValue(Address2Key, makerAddress2);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            return false;
    }
    if (!QFile::setPermissions(draft, OwnerOnly))
        return false;
    // rename(2) replaces the target in one step; QFile::rename would refuse
    // an existing file.
    return std::rename(QFile::encodeName(draft).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

} // namespace tolvane
