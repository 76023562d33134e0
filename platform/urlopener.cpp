/*
 * Starts http and https addresses as detached processes with a browser command line, and waits on
 * process ids by polling Linux's /proc. A starter stored by setProcessStarter replaces
 * QProcess::startDetached for every start.
 */
#include "urlopener.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUrl>

namespace tolvane
{

namespace
{
ProcessStarter &starter()
{
    static ProcessStarter s;
    return s;
}
} // namespace

void setProcessStarter(ProcessStarter s)
{
    starter() = std::move(s);
}

bool startDetachedProcess(const QString &program, const QStringList &arguments, qint64 *pid)
{
    if (pid)
        *pid = 0;
    // A test starter reports no process id, so *pid stays 0.
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments, QString(), pid);
}

namespace
{

// A process that has ended but was not yet reaped (a zombie) counts as ended.
bool processRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the name may hold blanks and parentheses.
    const QByteArray text = stat.readAll();
    // The state letter follows the last ')' and a blank; in "42 (a b) S 1" it is 'S'.
    const qsizetype close = text.lastIndexOf(')');
    if (close < 0 || close + 2 >= text.size())
        return false;
    const char state = text.at(close + 2);
    return state != 'Z' && state != 'X';
}

} // namespace

bool waitForProcessEnd(qint64 pid, int msecs)
{
    QElapsedTimer waited;
    waited.start();
    while (processRunning(pid)) {
        if (waited.elapsed() >= msecs)
            return false;
        // Polls every 20 ms; with msecs 0, a running process gives false at once.
        QThread::msleep(20);
    }
    return true;
}

bool isOpenableUrl(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // A host is required, so a mailto address is refused.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool openUrlWith(const QString &browserCommand, const QString &address)
{
    if (!isOpenableUrl(address))
        return false;
    QStringList arguments = QProcess::splitCommand(browserCommand);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    // The address goes last, fully re-encoded, as one argument after those of the command.
    arguments.append(QUrl(address.trimmed(), QUrl::StrictMode).toString(QUrl::FullyEncoded));
    return startDetachedProcess(program, arguments);
}

} // namespace tolvane
