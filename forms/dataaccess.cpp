/*
 * Reaches the global data-access component and turns failures of its reads and writes into reports
 * instead of exceptions. Every call goes through tryCall, which catches a RuntimeError or an
 * allocation failure, stores it as an optional error and gives false. The read helpers report that
 * error in one of three ways: the bare error report, the read-failure message, or a save's "not
 * saved" message through SaveReads. tryWrite instead hands the report back as text. Each path that
 * shows a box first closes the global record set and restores the pointer, so no half-read set or
 * hourglass stays behind.
 */
#include "dataaccess.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"

#include <new>

namespace tolvane
{

clsDataStore &dataStore()
{
    // Throws rather than returning a null reference, so a window without a component fails through
    // the same catch as a failed read.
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

QString failureReport(const RuntimeError &error)
{
    // For error 7 with "Out of memory", this gives a blank line, "Error: 7  -  Out of memory" and
    // a trailing blank.
    return QStringLiteral("\r\n\r\n") + errorReportText(error) + QLatin1Char(' ');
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
    // Cleared first so that a success never carries the error of an earlier call made with the
    // same optional.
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
    // Reached only after a catch. When call() itself returns false, error stays empty, and that is
    // how tryWrite tells a refusal from a failure.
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
    // Any read that returns without throwing counts as success.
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

bool tryWrite(const std::function<bool()> &write, QString *failure)
{
    std::optional<RuntimeError> error;
    const bool done = tryCall(write, error);
    // An empty failure text tells the caller the component refused; a filled one tells that the
    // write could not be carried out.
    if (failure)
        *failure = error ? failureReport(*error) : QString();
    return done;
}

SaveReads::SaveReads(QString notDone, int style, QString title)
    : m_notDone(std::move(notDone)), m_style(style), m_title(std::move(title))
{
}

bool SaveReads::run(const std::function<void()> &read) const
{
    std::optional<RuntimeError> error;
    if (tryRead(read, error))
        return true;
    CloseRecordset();
    setPointer(Pointer::Default);
    MsgBox(message(*error), m_style, m_title);
    return false;
}

std::optional<CheckFailure> SaveReads::check(const std::function<void()> &read,
                                             QWidget *field) const
{
    std::optional<RuntimeError> error;
    if (tryRead(read, error))
        return std::nullopt;
    // Only the record set is closed here. Restoring the pointer and showing the box are left to
    // whoever reports the CheckFailure, e.g. reportFailure.
    CloseRecordset();
    return CheckFailure{
        .field = field, .message = message(*error), .style = m_style, .title = m_title};
}

QString SaveReads::message(const RuntimeError &error) const
{
    return m_notDone + failureReport(error);
}

} // namespace tolvane
