#include "urlopener.h"

#include <QProcess>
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

bool startDetachedProcess(const QString &program, const QStringList &arguments)
{
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

bool isOpenableUrl(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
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
    arguments.append(QUrl(address.trimmed(), QUrl::StrictMode).toString(QUrl::FullyEncoded));
    return startDetachedProcess(program, arguments);
}

} // namespace tolvane
