#include "modGlobal.h"

#include "platform/comfactory.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace tolvane {

std::shared_ptr<clsDataStore> gDataStore;
RecordsetPtr gRecordset;
QTreeWidgetItem *gListItem = nullptr;
QString gBusinessName;
double gTaxRate = 0.0;
QString gProcName;

bool RenewDataStore()
{
    try {
        gDataStore = Com::CreateObject(QString::fromLatin1(TOLVEX_CLASS_NAME));
        return true;
    } catch (const RuntimeError &) {
        return false;
    }
}

void CloseRecordset()
{
    if (gRecordset) {
        try {
            gRecordset->close();
        } catch (const RuntimeError &) {
            // already closed
        }
        gRecordset.reset();
    }
}

namespace {
std::function<qint64()> &pauseClock()
{
    static std::function<qint64()> clock;
    return clock;
}

qint64 clockNow()
{
    return pauseClock() ? pauseClock()() : QDateTime::currentMSecsSinceEpoch();
}
} // namespace

void setPauseClock(std::function<qint64()> msecsSinceEpoch)
{
    pauseClock() = std::move(msecsSinceEpoch);
}

bool Pause(std::int16_t seconds)
{
    // Ends at the (n + 1)-th change of the clock's second after the start.
    // The wait sleeps in the event loop instead of spinning, and it is
    // bounded by a monotonic deadline so that a clock set backwards cannot
    // stretch it.
    const qint64 now = clockNow();
    const qint64 startSecond = now / 1000;
    const qint64 endMs = (startSecond + qint64(seconds) + 1) * 1000;
    QElapsedTimer monotonic;
    monotonic.start();
    const qint64 limit = std::max<qint64>(0, endMs - now);
    for (;;) {
        const qint64 current = clockNow();
        if (current / 1000 - startSecond > seconds)
            return true;
        const qint64 left = limit - monotonic.elapsed();
        if (left <= 0 && !pauseClock())
            return true;
        if (!QCoreApplication::instance()) {
            continue;
        }
        if (pauseClock()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            continue;
        }
        QEventLoop loop;
        QTimer::singleShot(int(std::min<qint64>(left, endMs - current)), Qt::PreciseTimer, &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace tolvane
