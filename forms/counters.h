#pragma once

// The component's counters and the next number a window draws from one.

#include "datastore/clsDataStore.h"

#include <QString>

#include <functional>
#include <optional>

namespace tolvane
{

class SaveReads;

/** A counter of the component and the number it gives: a prefix and one more than the last. */
struct NumberCounter {
    std::function<RecordsetPtr(clsDataStore &)> read; // GetLastPrivateID, ...
    QString field;                                    // NewPrivateID, ...
    QString prefix;                                   // "P-", "C-", "P-0", "C-0", "U"
    bool hourglass = false;                           // the hourglass while it is read
    QString name;                                     // "unit identifier", for a failure
};

namespace counters
{
NumberCounter unit();
NumberCounter privateAccount();
NumberCounter commercialAccount();
/** Statements of both kinds share one counter; the prefix tells the kind ("P-0", "C-0"). */
NumberCounter statement(const QString &prefix);
/** Receipts of both kinds share one counter. */
NumberCounter receipt(const QString &prefix);
} // namespace counters

/**
 * The next number of the counter for a save: its prefix and one more than
 * the last number in use (1 for the first). A counter that cannot be read
 * ends the save as its reads say, the failure named after the save's "not
 * saved" message, and gives nothing.
 */
std::optional<QString> drawNextNumber(const NumberCounter &counter, const SaveReads &reads);

} // namespace tolvane
