#pragma once

#include "common/version.h"
#include "datastore/clsDataStore.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace tolvane
{

/** The program's version: major and minor. */
constexpr int VersionMajor = TOLVANE_VERSION_MAJOR;
constexpr int VersionMinor = TOLVANE_VERSION_MINOR;

/** The one data-access component instance of the program. */
extern std::shared_ptr<clsDataStore> gDataStore;
/** The one record set every read is placed in; CloseRecordset releases it. */
extern RecordsetPtr gRecordset;
extern QString gBusinessName;
/** The sales-tax rate as a fraction (0.0525 for 5.25 %). */
extern double gTaxRate;
extern QString gProcName;

/**
 * Puts a newly created component instance into gDataStore, as the windows
 * do when they load. When creation fails the old instance stays and the
 * error is passed over; returns whether a new instance was made.
 */
bool RenewDataStore();

/** Closes and releases gRecordset if it holds one; never fails. */
void CloseRecordset();

/** Removes leading and trailing blanks from every text box and rich-text box of a window. */
void TrimFormText(QWidget *window);

/**
 * Waits until more than the given whole number of seconds have passed on
 * the clock, letting window events run; 0 waits for the next change of the
 * clock's second. Always returns true.
 */
bool Pause(std::int16_t seconds);

/** The clock Pause reads; tests put their own here. An empty function restores the real one. */
void setPauseClock(std::function<qint64()> msecsSinceEpoch);

/**
 * Ends the program at once after releasing what it holds, running no
 * window's close handling. Does not return, unless a test has set a hook:
 * then the hook runs in place of ending the process and the call returns, so
 * callers return straight after calling it.
 */
void ShutDownProgram();
void setShutDownHook(std::function<void()> hook);
/**
 * Adds something ShutDownProgram releases before the end, such as the
 * report data environment when it is in use.
 */
void addShutDownRelease(std::function<void()> release);

/**
 * Reads one string value from the registry, or "" on any failure. The seven
 * flags choose the root key in the order HKEY_CLASSES_ROOT,
 * HKEY_CURRENT_CONFIG, HKEY_CURRENT_USER, HKEY_DYN_DATA, HKEY_LOCAL_MACHINE,
 * HKEY_PERFORMANCE_DATA, HKEY_USERS.
 */
QString ReadRegistryString(const QString &keyPath, const QString &valueName, std::int16_t hkcr,
                           std::int16_t hkcc, std::int16_t hkcu, std::int16_t hkdd,
                           std::int16_t hklm, std::int16_t hkpd, std::int16_t hku,
                           std::int16_t addBackslash);
std::uint32_t SelectRootKey(std::int16_t hkcr, std::int16_t hkcc, std::int16_t hkcu,
                            std::int16_t hkdd, std::int16_t hklm, std::int16_t hkpd,
                            std::int16_t hku);

} // namespace tolvane
