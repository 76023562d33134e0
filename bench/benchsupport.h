#pragma once

#include "datastore/recordset.h"
#include "reports/reportengine.h"

#include <QtGlobal>

#include <vector>

namespace tolvane::bench
{

/** The middle value of the rounds (the upper one of an even count). */
double median(std::vector<double> values);

/** The whole-number argument at the position, or the fallback when there is none. */
int intArgument(int argc, char **argv, int position, int fallback);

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

/** The bytes a record set's rows take: its row lists, their values and their texts. */
qint64 recordsetBytes(const Recordset &rows);
/** The bytes laid-out pages take: the page list, the item lists and the items' texts. */
qint64 laidOutBytes(const report::LaidOutReport &report);

} // namespace tolvane::bench
