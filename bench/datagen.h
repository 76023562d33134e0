#pragma once

#include "datastore/database.h"

#include <QDate>

namespace tolvane::bench
{

/** How much to generate. */
struct DataGenOptions {
    int privateAccounts = 0;
    int commercialAccounts = 0;
    /** Units in all; at least one per account (fewer are raised to that). */
    int units = 0;
    /** Statements and receipts in all, spread over the accounts. */
    int documents = 0;
    /** The same seed gives the same data. */
    quint32 seed = 1;
    /** The day the newest documents are dated; today when invalid. */
    QDate today;
};

/** What was generated. */
struct DataGenResult {
    int units = 0;
    int privateAccounts = 0;
    int commercialAccounts = 0;
    int statements = 0;
    int receipts = 0;
};

/**
 * Fills a database with a plausible facility: units in buildings A to H
 * with sizes and rates, private and commercial accounts with names,
 * addresses and telephones, each on a unit of its own, and a history of
 * monthly statements and receipts whose amounts add up (tax at the
 * profile's rate, past-due amounts carried, some partial payments), with
 * every account's balance and last payment set from its latest document.
 *
 * Numbers continue from the stored counters, which are raised at the end,
 * so the program goes on numbering where the data leaves off. A business
 * profile is added when there is none. Everything is written in one
 * transaction: on an error nothing is written and RuntimeError is thrown.
 */
DataGenResult generateData(Database &db, const DataGenOptions &options);

} // namespace tolvane::bench
