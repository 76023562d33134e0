#pragma once

#include <QString>

namespace tolvane
{

/**
 * The lock that lets one instance of the program run per user. The lock
 * file lives in the user's runtime folder (or the temporary folder); a lock
 * left behind by a process that has died is taken over.
 */
namespace SingleInstance
{

/** Takes the lock for this process; false when another running instance holds it. */
bool acquire();
/** Gives the lock up (tests; the program keeps it until it ends). */
void release();
/** Points the lock at another file (tests); an empty path restores the default. */
void setLockFile(const QString &path);
QString lockFile();

} // namespace SingleInstance
} // namespace tolvane
