/*
 * Measuring tools the benchmarks share, mostly thin wrappers over Qt, glibc, Linux's /proc files
 * and the sqlite3 API. The memory readers are meant to be called in sequence: trimHeap,
 * residentBytes, resetResidentPeak, the work, then residentPeakBytes, whose difference is how far
 * the work raised the peak. openInstallation reuses a folder's database or builds one through
 * generateData. rawRead passes its sum through keep(). Both byte estimates charge list capacities
 * by element size and count each shared text block once through textBytes and a set made per call.
 */
#include "benchsupport.h"

#include "datastore/money.h"

#include "datastore/installation.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <sqlite3.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace tolvane::bench
{

namespace
{

// Every write to a volatile object must happen, so the sums keep() adds here cannot be discarded
// along with the work that produced them.
volatile qint64 g_sink = 0;

/**
 * The heap block of a text, counted once however many values share it (a
 * result's texts share blocks): its header and its characters, rounded as
 * the allocator does. A literal outside the heap counts nothing.
 */
qint64 textBytes(const QString &text, QSet<const void *> &seen)
{
    const QArrayData *block = const_cast<QString &>(text).data_ptr().d_ptr();
    if (!block || seen.contains(block))
        return 0;
    seen.insert(block);
    // A 16-byte header plus alloc characters and a terminator, then 8 more, rounded up to a
    // multiple of 16. For alloc 10 that is 16 + 22 = 38, then (38 + 8 + 15) / 16 * 16 = 48 bytes.
    const qint64 bytes = 16 + (block->alloc + 1) * qint64(sizeof(QChar));
    return (bytes + 8 + 15) / 16 * 16;
}

} // namespace

// The values are taken by copy, so the sort leaves the caller's order alone, and no values give 0.
// Five rounds pick index 2; four rounds also pick index 2.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void alternate(int round, const std::function<void()> &first, const std::function<void()> &second)
{
    if (round % 2 == 0) {
        first();
        second();
    } else {
        second();
        first();
    }
}

int intArgument(int argc, char **argv, int position, int fallback)
{
    // An argument that is present but is not a number gives 0 from toInt(), not the fallback.
    return argc > position ? QString::fromLocal8Bit(argv[position]).toInt() : fallback;
}

std::vector<int> sizesFrom(const QString &list)
{
    std::vector<int> sizes;
    // Empty items are skipped. An item that is not a number parses as 0 and is dropped along with
    // those at or below 0. Duplicates stay, so "50000, 1000,,x,-5" gives {1000, 50000}.
    for (const QString &item : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int size = item.trimmed().toInt();
        if (size > 0)
            sizes.push_back(size);
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

void keep(qint64 value)
{
    g_sink = g_sink + value;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is the resident size in pages, turned into bytes by the page size.
    // A file that cannot be read, or a short line, gives 0.
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

qint64 residentPeakBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line reads like "VmHWM:   1234 kB". The value after the six-character label is in
        // kilobytes, hence the factor of 1024, and no such line gives 0.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

void resetResidentPeak()
{
    // Writing 5 to clear_refs sets the kernel's peak resident count back to the present size. When
    // the file cannot be opened, the peak stays the highest of the process's whole life.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void trimHeap()
{
    malloc_trim(0);
}

Recordset walkOutUnits(int count)
{
    const QStringList sizes = {QStringLiteral("5X5"), QStringLiteral("5X10"),
                               QStringLiteral("10X10"), QStringLiteral("10X15"),
                               QStringLiteral("10X20")};
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int n = 1; n <= count; ++n) {
        // Unit n takes size n % 5 and rate 3500 + (n % 5) * 2000 cents. Unit 7 gets "10X10" at
        // 7500 cents and, as a multiple of 7, no customer; every 23rd unit is locked and every
        // 31st is out of service.
        const bool vacant = n % 7 == 0;
        rows.append({QStringLiteral("U%1").arg(n), QStringLiteral("B%1").arg(n), sizes.at(n % 5),
                     QVariant::fromValue(Money::fromCents(3500 + (n % 5) * 2000)),
                     vacant ? QStringLiteral("YES") : QStringLiteral("NO"),
                     n % 23 == 0 ? QStringLiteral("YES") : QStringLiteral("NO"),
                     n % 31 == 0 ? QStringLiteral("NO") : QStringLiteral("YES"),
                     vacant ? QString() : QStringLiteral("Renter number %1").arg(n)});
    }
    return Recordset({QStringLiteral("UnitID"), QStringLiteral("UnitNo"),
                      QStringLiteral("UnitSize"), QStringLiteral("Rate"), QStringLiteral("Vacant"),
                      QStringLiteral("Locked"), QStringLiteral("InService"),
                      QStringLiteral("Customer")},
                     rows);
}

report::ReportContext walkOutContext()
{
    return {QStringLiteral("Harbour Point Self Storage"), QDate(2026, 3, 7),
            QLocale(QLocale::English, QLocale::UnitedStates),
            QStringLiteral("www.tolvane.example")};
}

std::unique_ptr<SqlCipherDataStore> openInstallation(const QString &folder,
                                                     const DataGenOptions &options)
{
    const QString dbPath = QDir(folder).filePath(InstallPath::Database);
    // An existing database is reopened as it is, and the options go unused.
    if (QFile::exists(dbPath))
        return SqlCipherDataStore::openInstallation(folder);

    QDir().mkpath(folder);
    InstallationSettings settings;
    const QByteArray random = QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    settings.databasePassword = QString::fromLatin1(random);
    if (!settings.save(folder))
        throw RuntimeError(ErrorNumber::PathFileAccess, QStringLiteral("cannot write settings"));
    Database::create(dbPath, settings.databasePassword);
    {
        auto store = SqlCipherDataStore::openInstallation(folder);
        QElapsedTimer t;
        t.start();
        const DataGenResult r = generateData(store->database(), options);
        std::printf("generated %d units, %d + %d accounts, %d statements, %d receipts in %.1f s\n",
                    r.units, r.privateAccounts, r.commercialAccounts, r.statements, r.receipts,
                    double(t.elapsed()) / 1000.0);
    }
    // Opened again, as any later run finds it.
    return SqlCipherDataStore::openInstallation(folder);
}

int rawRead(sqlite3 *db, const QByteArray &sql, RawValues values)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw RuntimeError(0, QString::fromUtf8(sqlite3_errmsg(db)));
    qint64 touched = 0;
    int rows = 0;
    const int columns = sqlite3_column_count(stmt);
    // Stepping stops at the first result that is not SQLITE_ROW, so the count is the rows stepped
    // up to then.
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            if (values == RawValues::AsText) {
                const unsigned char *text = sqlite3_column_text(stmt, i);
                // sqlite3_column_text converts numbers to text. Adding the first byte and the
                // length makes that conversion needed; a NULL column yields no text and adds
                // nothing.
                touched += sqlite3_column_bytes(stmt, i) + (text ? text[0] : 0);
                continue;
            }
            // Values are read by their stored type, and NULL and blob columns add nothing.
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER:
                touched += sqlite3_column_int64(stmt, i);
                break;
            case SQLITE_FLOAT:
                touched += qint64(sqlite3_column_double(stmt, i));
                break;
            case SQLITE_TEXT:
                touched += sqlite3_column_text(stmt, i)[0] + sqlite3_column_bytes(stmt, i);
                break;
            default:
                break;
            }
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    keep(touched);
    return rows;
}

qint64 recordsetBytes(const Recordset &rs)
{
    QSet<const void *> seen;
    const QList<QVariantList> &rows = rs.rows();
    // Capacities rather than sizes are charged, so reserved but unused slots count. Only QString
    // values add a text block; values of other types add just their QVariant slot.
    qint64 bytes = rows.capacity() * qint64(sizeof(QVariantList));
    for (const QVariantList &row : rows) {
        bytes += row.capacity() * qint64(sizeof(QVariant));
        for (const QVariant &v : row) {
            if (v.typeId() == QMetaType::QString)
                bytes += textBytes(*static_cast<const QString *>(v.constData()), seen);
        }
    }
    return bytes;
}

qint64 laidOutBytes(const report::LaidOutReport &report)
{
    QSet<const void *> seen;
    // Works like recordsetBytes: the page and item list capacities by element size, plus each
    // item's text once per shared block.
    qint64 bytes = report.pages.capacity() * qint64(sizeof(report::LaidOutPage));
    for (const report::LaidOutPage &page : report.pages) {
        bytes += page.items.capacity() * qint64(sizeof(report::PlacedItem));
        for (const report::PlacedItem &item : page.items)
            bytes += textBytes(item.text, seen);
    }
    return bytes;
}

} // namespace tolvane::bench
