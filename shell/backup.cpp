/*
 * Asks whether to back up the database and, on Yes, copies the database file into the backup
 * folder under the program folder, then confirms in a message box. Both copy routes end in
 * copyDatabase, with rounds of event processing before and after so pending events are handled
 * around the blocking copy. The pointer shows an hourglass for the whole step.
 */
#include "backup.h"

#include "common/modGlobal.h"

#include "datastore/installation.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace tolvane
{

namespace
{

void letEventsRun(int rounds)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}

// The copy replaces the old one only once it is whole, so that a copy that
// fails half-way (a full disk) does not cost the backup made last time.
bool copyDatabase()
{
    QFile source(programPath(InstallPath::Database));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QSaveFile target(programPath(InstallPath::Backup));
    if (!target.open(QIODevice::WriteOnly))
        return false;
    // Copies in 64 KiB chunks; a read of 0 bytes marks the end of the source and a negative count
    // a read error.
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = source.read(buffer, sizeof buffer);
        if (got < 0) {
            target.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        if (target.write(buffer, got) != got) {
            target.cancelWriting();
            return false;
        }
    }
    return target.commit();
}

bool holdsDatabaseCopy()
{
    const QDir folder(programPath(InstallPath::BackupFolder));
    // Any file matching *.tvx counts, hidden ones included; the answer only picks which of
    // OfferBackup's two copy routes runs.
    return !folder.entryList({QStringLiteral("*.tvx")}, QDir::Files | QDir::Hidden).isEmpty();
}

} // namespace

bool CopyDatabaseToBackup()
{
    letEventsRun(2);
    const bool copied = copyDatabase();
    letEventsRun(1);
    return copied;
}

void OfferBackup()
{
    const int answer =
        MsgBox(QStringLiteral("Do you want to make a backup copy of your current database "
                              "before you begin?"),
               vbQuestion + vbYesNo + vbDefaultButton1);
    if (answer == vbNo)
        return;
    setPointer(Pointer::Hourglass);
    bool copied = false;
    if (holdsDatabaseCopy()) {
        copied = CopyDatabaseToBackup();
    } else {
        // mkdir returns false when the folder already exists; the result is not checked, and a
        // folder that cannot be made shows up as a failed copy.
        QDir(programFolder()).mkdir(InstallPath::BackupFolder);
        letEventsRun(2);
        copied = copyDatabase();
        letEventsRun(1);
    }
    Pause(0);
    setPointer(Pointer::Default);
    if (copied) {
        MsgBox(QStringLiteral("A copy of your database has been placed in the ") + programFolder() +
                   QStringLiteral("/DataBackup folder ") + QStringLiteral("\r\n\r\n") +
                   QStringLiteral("Refer to the help file for instructions on restoring this ") +
                   QStringLiteral("database in case your current database is lost or damaged. "),
               vbInformation + vbOKOnly);
    }
}

} // namespace tolvane
