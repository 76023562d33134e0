#include "dataaccess.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"

#include <new>

namespace tolvane
{

clsDataStore &dataStore()
{
    if (!gDataStore)
        throw missingComponentError();
    return *gDataStore;
}

RuntimeError missingComponentError()
{
    return RuntimeError(ErrorNumber::CannotCreateObject,
                        QStringLiteral("The data-access component is not available"));
}

QString errorReportText(const RuntimeError &error)
{
    return QStringLiteral("Error: ") + QString::number(error.number()) + QStringLiteral("  -  ") +
           error.description();
}

void reportDataError(const RuntimeError &error, int style)
{
    CloseRecordset();
    setPointer(Pointer::Default);
    MsgBox(errorReportText(error), style);
}

namespace
{

// Reads and writes fail alike: with the component's error, or out of memory.
bool tryCall(const std::function<bool()> &call, std::optional<RuntimeError> &error)
{
    error.reset();
    try {
        return call();
    } catch (const RuntimeError &failure) {
        error = failure;
    } catch (const std::bad_alloc &) {
        // The one failure of a component call that is not an error of its own.
        constexpr long OutOfMemory = 7;
        error = RuntimeError(OutOfMemory, QStringLiteral("Out of memory"));
    }
    return false;
}

} // namespace

QString readFailureMessage(const QString &description)
{
    return QStringLiteral("The records could not be read: ") + description + QLatin1Char(' ');
}

void reportReadFailure(const QString &description)
{
    CloseRecordset();
    setPointer(Pointer::Default);
    MsgBox(readFailureMessage(description), vbCritical + vbOKOnly);
}

bool tryRead(const std::function<void()> &read, std::optional<RuntimeError> &error)
{
    return tryCall(
        [&] {
            read();
            return true;
        },
        error);
}

bool tryRead(const std::function<void()> &read, int style)
{
    std::optional<RuntimeError> error;
    if (tryRead(read, error))
        return true;
    reportDataError(*error, style);
    return false;
}

bool tryReload(const std::function<void()> &reload)
{
    std::optional<RuntimeError> error;
    if (tryRead(reload, error))
        return true;
    reportReadFailure(error->description());
    return false;
}

bool tryWrite(const std::function<bool()> &write, std::optional<RuntimeError> &error)
{
    return tryCall(write, error);
}

bool tryWrite(const std::function<bool()> &write, QString *failure)
{
    std::optional<RuntimeError> error;
    const bool done = tryWrite(write, error);
    if (failure) {
        *failure = error ? QStringLiteral("\r\n\r\n") + errorReportText(*error) + QLatin1Char(' ')
                         : QString();
    }
    return done;
}

} // namespace tolvane
