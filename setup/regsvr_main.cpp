// tolvregsvr: registers the data-access component for this user, the way
// regsvr32 registers a COM server.
//
//   tolvregsvr [/s] [/u] <library>
//
// /s keeps it silent, /u removes the registration. The library's absolute
// path is recorded under the component's class; a relative path is taken
// from the current folder. Exit code 0 on success.

#include "platform/comfactory.h"
#include "platform/registry.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace
{

enum Exit { Done = 0, Usage = 1, Failed = 2 };

void say(std::FILE *stream, const QString &text)
{
    std::fprintf(stream, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bool silent = false;
    bool unregister = false;
    QStringList libraries;
    const QStringList args = app.arguments().mid(1);
    for (const QString &arg : args) {
        const QString option = arg.toLower();
        if (option == QLatin1String("/s") || option == QLatin1String("-s"))
            silent = true;
        else if (option == QLatin1String("/u") || option == QLatin1String("-u"))
            unregister = true;
        else
            libraries << arg;
    }
    if (libraries.size() != 1) {
        if (!silent)
            say(stderr, QStringLiteral("Usage: tolvregsvr [/s] [/u] <library>"));
        return Usage;
    }

    const QString library = libraries.first();
    QString error;
    const bool ok = unregister ? tolvane::Com::UnregisterServer(library, &error)
                               : tolvane::Com::RegisterServer(library, &error);
    const QString setAside = tolvane::Registry::takeSetAsideNotice();
    if (!silent && !setAside.isEmpty())
        say(stderr,
            QStringLiteral("The registry could not be read; it was kept as %1.").arg(setAside));
    if (silent)
        return ok ? Done : Failed;
    if (!ok) {
        say(stderr, error);
        return Failed;
    }
    say(stdout, unregister ? QStringLiteral("Registration of %1 removed.").arg(library)
                           : QStringLiteral("%1 registered.").arg(library));
    return Done;
}
