// How much processor time Pause spends while it waits: a wait that spins
// would use about as much processor time as it waits.

#include "common/modGlobal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <ctime>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    for (const std::int16_t seconds : {std::int16_t(0), std::int16_t(1)}) {
        QElapsedTimer wall;
        wall.start();
        const std::clock_t cpuStart = std::clock();
        tolvane::Pause(seconds);
        const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        out << "Pause " << seconds << ": waited " << wall.elapsed() << " ms, processor "
            << QString::number(cpuMs, 'f', 2) << " ms\n";
    }
    return 0;
}
