#pragma once

#include <QString>

namespace tolvane
{

/** Paths of a program folder, relative to it. */
namespace InstallPath
{
inline const QString Settings = QStringLiteral("tolvane.ini");
inline const QString Database = QStringLiteral("tolv/tolv.tvx");
inline const QString BackupFolder = QStringLiteral("DataBackup");
inline const QString Backup = QStringLiteral("DataBackup/tolv.tvx");
inline const QString ErrorLog = QStringLiteral("error.log");
inline const QString Component = QStringLiteral("libtolvex.so");
inline const QString Icon = QStringLiteral("images/corvel.ico");
inline const QString Background = QStringLiteral("images/rental.svg");
inline const QString Splash = QStringLiteral("images/lf-00.bmp");
inline const QString AboutText = QStringLiteral("text/About.rtf");
inline const QString TaxText = QStringLiteral("text/tax.rtf");
inline const QString HelpFile = QStringLiteral("help/tolvane help.chm");
} // namespace InstallPath

/**
 * The three settings of an installation, kept in tolvane.ini in the program
 * folder with owner-only permissions: the database password, the maker's web
 * address and the maker's two mailing-address lines.
 *
 * The password is never logged or shown.
 */
struct InstallationSettings {
    QString databasePassword;
    QString makerWebAddress;
    QString makerAddress1;
    QString makerAddress2;

    /** Reads the settings of the program folder; missing keys stay empty. */
    static InstallationSettings load(const QString &programFolder);
    /** Writes the settings file with mode 0600; false when it cannot be written. */
    bool save(const QString &programFolder) const;
};

} // namespace tolvane
