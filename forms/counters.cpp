/*
 * Describes each of the component's numbering counters and draws the next number from one. A
 * counter names the store read that fetches the last number in use, the field that holds it, the
 * prefix the new number gets and the name used in the failure message. drawNextNumber runs that
 * read through the save's SaveReads, so a failure ends the save with its own "not saved" message.
 * On success it adds one to the last number and puts the prefix in front. The read goes through
 * the global record set, which is closed here only after a successful read.
 */
#include "counters.h"

#include "forms/dataaccess.h"
#include "forms/handlerguard.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"

#include <limits>

namespace tolvane
{

namespace counters
{

NumberCounter unit()
{
    return {.read = [](clsDataStore &store) { return store.GetLastUnitID(); },
            .field = QStringLiteral("NewUnitID"),
            .prefix = QStringLiteral("U"),
            .hourglass = true,
            .name = QStringLiteral("unit identifier")};
}

NumberCounter privateAccount()
{
    return {.read = [](clsDataStore &store) { return store.GetLastPrivateID(); },
            .field = QStringLiteral("NewPrivateID"),
            .prefix = QStringLiteral("P-"),
            .hourglass = true,
            .name = QStringLiteral("account number")};
}

NumberCounter commercialAccount()
{
    return {.read = [](clsDataStore &store) { return store.GetLastCompanyID(); },
            .field = QStringLiteral("NewCompanyID"),
            .prefix = QStringLiteral("C-"),
            .hourglass = false,
            .name = QStringLiteral("account number")};
}

NumberCounter statement(const QString &prefix)
{
    return {.read = [](clsDataStore &store) { return store.GetLastInvoiceID(); },
            .field = QStringLiteral("NewInvoiceID"),
            .prefix = prefix,
            .hourglass = false,
            .name = QStringLiteral("statement number")};
}

NumberCounter receipt(const QString &prefix)
{
    return {.read = [](clsDataStore &store) { return store.GetLastReceiptID(); },
            .field = QStringLiteral("NewReceiptID"),
            .prefix = prefix,
            .hourglass = false,
            .name = QStringLiteral("receipt number")};
}

} // namespace counters

std::optional<QString> drawNextNumber(const NumberCounter &counter, const SaveReads &reads)
{
    // Held for the whole function and created only when the counter asks for it; leaving the
    // function by any path destroys it, which restores the default pointer.
    std::optional<Hourglass> hourglass;
    if (counter.hourglass)
        hourglass.emplace();
    // A counter without a name is reported by its field, e.g. "The next NewInvoiceID could not be
    // read".
    const QString name = counter.name.isEmpty() ? counter.field : counter.name;
    const QString unreadable = QStringLiteral("The next %1 could not be read").arg(name);
    qint64 next = 0;
    const bool read = reads.run([&] {
        gRecordset = std::make_shared<Recordset>();
        gRecordset = counter.read(dataStore());
        // A read that gives no record set is a failure, not a count of zero, so no number is given
        // out on a guess.
        if (!gRecordset)
            throw RuntimeError(ErrorNumber::NoCurrentRecord, unreadable);
        const QVariant last = gRecordset->value(counter.field);
        bool ok = true;
        // A null or empty field means no number is in use yet, so the first number drawn is 1.
        // Otherwise a last value of "41" with prefix "P-" gives "P-42".
        const qint64 value = last.isNull() || last.toString().isEmpty() ? 0 : last.toLongLong(&ok);
        // A number already in use must never be given out again, so a counter
        // that does not read as a sound number refuses instead of guessing.
        if (!ok || value < 0 || value >= std::numeric_limits<qint32>::max())
            throw RuntimeError(ErrorNumber::TypeMismatch, unreadable);
        // The bound check above keeps value below the qint32 maximum, so value + 1 still fits in a
        // qint32.
        next = value + 1;
    });
    if (!read)
        return std::nullopt;
    // Closed only on success: on failure SaveReads::run has already closed the record set before
    // showing its message.
    CloseRecordset();
    return counter.prefix + QString::number(next);
}

} // namespace tolvane
