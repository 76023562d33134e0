#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace tolvane
{

/**
 * A small registry of our own: root keys holding keys (paths written with
 * '\'), each with named 8-bit text values; the empty name is the key's
 * default value. Key paths and value names compare without regard to case.
 *
 * It lives in one file per user (tolvane/registry.json in the XDG config
 * folder, or the file a test names) and every write replaces the file
 * atomically, so a reader never sees half a write. A file that cannot be
 * read as a registry reads as an empty one and is never overwritten: the
 * next writer first renames it aside (registry.json.damaged-<date-time>).
 *
 * HKEY_CLASSES_ROOT\htmlfile\shell\open\command answers the desktop's URL
 * opener unless a value is stored there.
 */
namespace Registry
{

using HKEY = std::uint32_t;
constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr HKEY HKEY_USERS = 0x80000003u;
constexpr HKEY HKEY_PERFORMANCE_DATA = 0x80000004u;
constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;
constexpr HKEY HKEY_DYN_DATA = 0x80000006u;

constexpr std::uint32_t KEY_READ = 0x20019;
constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_MORE_DATA = 234;

/** Points the registry at another file (tests); an empty path restores the default. */
void setStoreFile(const QString &path);
QString storeFile();

/**
 * Opens a key under an open key or a root key. Full access needs a store
 * that can be written. Returns ERROR_SUCCESS and the handle, or an error.
 */
long RegOpenKeyExA(HKEY key, const QByteArray &subKey, std::uint32_t options,
                   std::uint32_t desiredAccess, HKEY *result);
/**
 * Copies the value's text with its terminating zero into a buffer of
 * *dataSize bytes. A value that does not fit gives ERROR_MORE_DATA and the
 * size it would need.
 */
long RegQueryValueExA(HKEY key, const QByteArray &valueName, QByteArray *data,
                      std::uint32_t *dataSize);
long RegCloseKey(HKEY key);

/**
 * When the store file cannot be read as a registry, renames it aside so that
 * what it holds is kept, and returns its new name; an empty text when the
 * store is sound or absent (or the rename failed). The caller tells the user.
 */
QString setAsideDamagedStore();
/**
 * The name under which a write of this process last set a damaged store
 * aside, given out once; an empty text when none was.
 */
QString takeSetAsideNotice();

/** Convenience for the program's own writers and readers. */
std::optional<QString> value(HKEY root, const QString &keyPath, const QString &name = QString());
bool setValue(HKEY root, const QString &keyPath, const QString &name, const QString &value);
bool deleteKey(HKEY root, const QString &keyPath);

} // namespace Registry
} // namespace tolvane
