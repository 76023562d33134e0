#include "platform/dateformat.h"
#include "platform/fonts.h"
#include "shell/modMain.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolvane"));
    // Before the first window: the faces the windows ask for by name.
    tolvane::registerFontSubstitutes();
    // A desktop session without a language setting gets the C locale, whose
    // dates ("15 Dec 2026") look like no facility's paperwork; read amounts
    // and dates as an American office writes them instead.
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(tolvane::programLocale());
    // The program ends through ShutDownProgram, never because a window
    // such as the splash window was the last one to close.
    QApplication::setQuitOnLastWindowClosed(false);
    const int status = tolvane::Main();
    if (status != tolvane::StartupRunning)
        return status == tolvane::StartupAlreadyRunning ? 0 : 1;
    return QApplication::exec();
}
