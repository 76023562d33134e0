#pragma once

#include <QString>

namespace tolvane
{

/** How start-up ended. */
enum StartupStatus {
    StartupRunning = 0, // the main window is shown; the event loop takes over
    StartupAlreadyRunning = 1,
    StartupDatabaseMissing = 2,
    StartupFailed = 3,   // an error was logged and reported
    StartupDeclined = 4, // the first business profile was not entered
};

/**
 * The program's start: one instance only, the component's registration and
 * creation, the database check, the backup offer, the business profile, the
 * splash window and the main window. Returns StartupRunning once the main
 * window is shown; any other status means the program ends (where
 * ShutDownProgram has a test hook, it returns instead of ending).
 */
int Main();

/** Makes the program folder current; true when the database file is in it. */
bool CheckDatabase();

/**
 * Reads the business name and tax rate, or has the user enter the first
 * profile when there is none. A profile that cannot be read throws
 * RuntimeError. Returns false when the user declined to enter the profile.
 */
bool LoadStartupProfile();

/** The registration tool and its arguments as start-up starts them. */
QString registrationTool();
QStringList registrationArguments();

} // namespace tolvane
