#pragma once

#include "datagen.h"

#include "datastore/recordset.h"
#include "reports/reportengine.h"
#include "tolvex/sqlcipherdatastore.h"

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

#include <vector>

struct sqlite3;

namespace tolvane::bench
{

/** The middle value of the rounds (the upper one of an even count). */
double median(std::vector<double> values);

/** The whole-number argument at the position, or the fallback when there is none. */
int intArgument(int argc, char **argv, int position, int fallback);

/** The sizes of a comma-separated list ("2000,20000"): those above 0, smallest first. */
std::vector<int> sizesFrom(const QString &list);

/** Milliseconds since the timer started. */
double msSince(const QElapsedTimer &timer);

/**
 * Runs the two in the order of the round: the first one first in even
 * rounds, the second one first in odd rounds, so that neither always finds
 * the caches as the other has left them.
 */
void alternate(int round, const std::function<void()> &first, const std::function<void()> &second);

/** Keeps a result alive so that the compiler cannot drop the work that made it. */
void keep(qint64 value);

/** The process's resident memory now, in bytes. */
qint64 residentBytes();
/** The highest resident memory since the last resetResidentPeak(), in bytes. */
qint64 residentPeakBytes();
void resetResidentPeak();
/** Hands freed heap back to the system, so that residentBytes() shows what is in use. */
void trimHeap();

/**
 * The units of the daily check list, as its command returns them: numbers,
 * sizes and rates cycling, every seventh unit vacant, some locked or out of
 * service.
 */
Recordset walkOutUnits(int count);
/** What the benchmarks print the daily check list with: a fixed title, day and locale. */
report::ReportContext walkOutContext();

/**
 * The component on the installation in the folder. A folder without one gets
 * a new installation (settings with a random password, a database) filled
 * with generated data, and keeps it for later runs.
 */
std::unique_ptr<SqlCipherDataStore> openInstallation(const QString &folder,
                                                     const DataGenOptions &options);

/** How a raw read takes the values of a row. */
enum class RawValues {
    AsStored, // as SQLite hands them out: numbers as numbers
    AsText,   // every column as text
};

/**
 * Runs the SQL with the sqlite3 API, steps every row and takes every value
 * of it: the least any reader of these rows has to do. Returns the rows;
 * throws RuntimeError when the SQL does not prepare.
 */
int rawRead(sqlite3 *db, const QByteArray &sql, RawValues values);

/** The bytes a record set's rows take: its row lists, their values and their texts. */
qint64 recordsetBytes(const Recordset &rows);
/** The bytes laid-out pages take: the page list, the item lists and the items' texts. */
qint64 laidOutBytes(const report::LaidOutReport &report);

} // namespace tolvane::bench
