/*
 * Reads and writes the installation's settings, an INI file in the program folder holding the
 * database password and the maker's web and mailing addresses.
 */
#include "installation.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace tolvane {

namespace {
const QString PasswordKey = QStringLiteral("Database/Password");
const QString WebKey = QStringLiteral("Maker/WebAddress");
const QString Address1Key = QStringLiteral("Maker/Address1");
const QString Address2Key = QStringLiteral("Maker/Address2");
} // namespace

InstallationSettings InstallationSettings::load(const QString &programFolder)
{
    QSettings ini(QDir(programFolder).filePath(InstallPath::Settings), QSettings::IniFormat);
    InstallationSettings s;
    // A key absent from the file reads as an empty string.
    s.databasePassword = ini.value(PasswordKey).toString();
    s.makerWebAddress = ini.value(WebKey).toString();
    s.makerAddress1 = ini.value(Address1Key).toString();
    s.makerAddress2 = ini.value(Address2Key).toString();
    return s;
}

bool InstallationSettings::save(const QString &programFolder) const
{
    const QString path = QDir(programFolder).filePath(InstallPath::Settings);
    // Create the file owner-only before any secret is written into it.
    {
        // Opening with Truncate empties any earlier file, so no old value survives into the
        // owner-only file.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return false;
    }
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(PasswordKey, databasePassword);
    ini.setValue(WebKey, makerWebAddress);
    ini.setValue(Address1Key, makerAddress1);
    ini.setValue(Address2Key, makerAddress2);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        return false;
    // Applied again after the write so the file ends owner-only however QSettings wrote it; this
    // result is not checked and does not change the return value.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace tolvane
