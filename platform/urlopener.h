#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tolvane
{

/**
 * Starts a web address with a browser command line as the registry gives
 * it (a program, possibly quoted, and its arguments). The address is passed
 * as one argument of its own, never through a shell, and only http and
 * https addresses with a host are started. Does not wait for the browser.
 * Returns whether a process was started.
 */
bool openUrlWith(const QString &browserCommand, const QString &address);

/** Whether the address is one that openUrlWith starts. */
bool isOpenableUrl(const QString &address);

/** Tests put their own starter here; an empty function restores the real one. */
using ProcessStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
void setProcessStarter(ProcessStarter starter);
/**
 * Starts a detached process through the starter in use. The process id goes
 * to *pid when one is given (0 when a test's starter started nothing real).
 */
bool startDetachedProcess(const QString &program, const QStringList &arguments,
                          qint64 *pid = nullptr);

/**
 * Waits until the process with this id has ended, or the time is up, checking
 * a few times per tenth of a second and sleeping in between. Returns whether
 * it has ended. Works for any process, not only this one's children.
 */
bool waitForProcessEnd(qint64 pid, int msecs);

} // namespace tolvane
