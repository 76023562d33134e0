/*
 * Emulates a small part of the Windows registry API over a JSON file: each root key name maps to
 * key paths, and each key path holds lower-case value names with text values. Open keys are
 * entries in a process-wide handle map, so RegOpenKeyExA must come before queries on a subkey, and
 * RegCloseKey removes the entry. Readers read the file without a lock; setValue and deleteKey take
 * a lock file, set a damaged store aside, then rewrite the file whole. One value, the open command
 * for htmlfile, exists without being stored and points at xdg-open.
 */
#include "registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

namespace tolvane::Registry
{

namespace
{

QString &overrideFile()
{
    static QString path;
    return path;
}

// What a handle stands for: the root it hangs under and the full path from there. writable records
// the access asked for.
struct OpenKey {
    HKEY root;
    QString path; // normalised: lower case, no leading or trailing '\'
    bool writable;
};

QMap<HKEY, OpenKey> &openKeys()
{
    static QMap<HKEY, OpenKey> keys;
    return keys;
}

// Each successful open takes the next number, counting up from 0x100, so no number is handed out
// twice.
HKEY &nextHandle()
{
    static HKEY next = 0x100;
    return next;
}

bool isRoot(HKEY key)
{
    return key >= HKEY_CLASSES_ROOT && key <= HKEY_DYN_DATA;
}

QString rootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    case HKEY_PERFORMANCE_DATA:
        return QStringLiteral("HKEY_PERFORMANCE_DATA");
    case HKEY_CURRENT_CONFIG:
        return QStringLiteral("HKEY_CURRENT_CONFIG");
    case HKEY_DYN_DATA:
        return QStringLiteral("HKEY_DYN_DATA");
    }
    return QString();
}

// Example: "/Software/Tolvane\" becomes "software\tolvane", so paths match whatever their slashes
// and case.
QString normalise(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (p.startsWith(QLatin1Char('\\')))
        p.remove(0, 1);
    while (p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p.toLower();
}

QString joinPath(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QLatin1Char('\\') + b;
}

struct StoreRead {
    QJsonObject store;
    bool damaged = false; // the file is there and readable, but no registry
};

// A file that cannot be opened, including one that does not exist, reads as an empty, sound store.
// Only JSON that fails to parse or is not an object counts as damaged.
StoreRead readStoreFile()
{
    QFile f(storeFile());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {QJsonObject(), true};
    return {document.object(), false};
}

// Readers take an unreadable store for an empty one; only a writer, under
// the lock, sets it aside.
QJsonObject readStore()
{
    return readStoreFile().store;
}

QString &setAsideNotice()
{
    static QString notice;
    return notice;
}

// Renames an unreadable store file to a name of its own beside it, so that
// whatever it still holds is kept; returns that name, or an empty text when
// the store is sound, absent or cannot be renamed.
QString setAsideLocked()
{
    if (!readStoreFile().damaged)
        return QString();
    const QString path = storeFile();
    const QString stem = path + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // Adds -2, -3 and so on until the name is free, so an earlier set-aside file is never
    // overwritten.
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(path, target))
        return QString();
    setAsideNotice() = target;
    return target;
}

bool writeStore(const QJsonObject &store)
{
    const QString path = storeFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes a temporary file and renames it over the store on commit, which is what
    // lets readers go without the lock.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(store).toJson());
    return f.commit();
}

// A store file that carries no write permission at all counts as read-only
// even for a user whom the system would let write it anyway (root). A store
// that does not exist yet is writable when its nearest existing folder is.
bool storeWritable()
{
    const QFileInfo info(storeFile());
    if (info.exists()) {
        constexpr auto anyWrite =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        return info.isFile() && info.isWritable() && (info.permissions() & anyWrite);
    }
    QFileInfo folder(info.absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    return folder.isDir() && folder.isWritable();
}

// Writers read the store, change it and write it back; the lock keeps two
// writers (the registration tool started at every program start, the setup
// tool) from losing each other's change. Readers need no lock: the file is
// always replaced whole.
class StoreLock
{
public:
    // Creates the store's folder so that the lock file can be made. It waits up to 5 s, and takes
    // over a lock older than 10 s as stale.
    StoreLock() : m_lock(storeFile() + QStringLiteral(".lock"))
    {
        QDir().mkpath(QFileInfo(storeFile()).absolutePath());
        m_lock.setStaleLockTime(10000);
        m_locked = m_lock.tryLock(5000);
    }
    bool locked() const { return m_locked; }

private:
    QLockFile m_lock;
    bool m_locked = false;
};

// The key objects of a root: { "<key path>": { "<value name>": "<text>" } }.
std::optional<QJsonObject> keyObject(const QJsonObject &store, HKEY root, const QString &path)
{
    const QJsonObject rootObj = store.value(rootName(root)).toObject();
    const auto it = rootObj.find(path);
    if (it == rootObj.end())
        return std::nullopt;
    return it->toObject();
}

const QString BrowserKey = QStringLiteral("htmlfile\\shell\\open\\command");

// Only the unnamed value of the htmlfile open command is built in. It names xdg-open as found on
// PATH, or /usr/bin/xdg-open when it is not found there.
std::optional<QString> builtInValue(HKEY root, const QString &path, const QString &name)
{
    if (root == HKEY_CLASSES_ROOT && path == BrowserKey && name.isEmpty()) {
        QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty())
            opener = QStringLiteral("/usr/bin/xdg-open");
        return opener;
    }
    return std::nullopt;
}

// A key exists when a stored path equals it or lies beneath it, so "software" exists once
// "software\tolvane" holds a value. The empty path is the root itself, and the built-in key and
// its ancestors always exist.
bool keyExists(HKEY root, const QString &path)
{
    if (path.isEmpty())
        return true;
    if (root == HKEY_CLASSES_ROOT &&
        (path == BrowserKey || BrowserKey.startsWith(path + QLatin1Char('\\'))))
        return true;
    const QJsonObject rootObj = readStore().value(rootName(root)).toObject();
    for (auto it = rootObj.begin(); it != rootObj.end(); ++it) {
        if (it.key() == path || it.key().startsWith(path + QLatin1Char('\\')))
            return true;
    }
    return false;
}

} // namespace

void setStoreFile(const QString &path)
{
    overrideFile() = path;
}

QString storeFile()
{
    if (!overrideFile().isEmpty())
        return overrideFile();
    const QByteArray env = qgetenv("TOLVANE_REGISTRY");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tolvane/registry.json"));
}

// The subkey is resolved against a root or against an open handle's path. Any access bit outside
// KEY_READ asks for writing, which is refused when the store is not writable. A missing key gives
// ERROR_FILE_NOT_FOUND and an unknown handle gives ERROR_INVALID_HANDLE, each leaving *result at
// zero.
long RegOpenKeyExA(HKEY key, const QByteArray &subKey, std::uint32_t, std::uint32_t desiredAccess,
                   HKEY *result)
{
    if (result)
        *result = 0;
    HKEY root = 0;
    QString base;
    if (isRoot(key)) {
        root = key;
    } else {
        const auto it = openKeys().find(key);
        if (it == openKeys().end())
            return ERROR_INVALID_HANDLE;
        root = it->root;
        base = it->path;
    }
    const QString path = joinPath(base, normalise(QString::fromLatin1(subKey)));
    if (!keyExists(root, path))
        return ERROR_FILE_NOT_FOUND;
    const bool wantsWrite = (desiredAccess & ~KEY_READ) != 0;
    if (wantsWrite && !storeWritable())
        return ERROR_ACCESS_DENIED;
    const HKEY handle = nextHandle()++;
    openKeys().insert(handle, OpenKey{root, path, wantsWrite});
    if (result)
        *result = handle;
    return ERROR_SUCCESS;
}

long RegQueryValueExA(HKEY key, const QByteArray &valueName, QByteArray *data,
                      std::uint32_t *dataSize)
{
    HKEY root = key;
    QString path;
    if (!isRoot(key)) {
        const auto it = openKeys().find(key);
        if (it == openKeys().end())
            return ERROR_INVALID_HANDLE;
        root = it->root;
        path = it->path;
    }
    const std::optional<QString> text = value(root, path, QString::fromLatin1(valueName));
    if (!text)
        return ERROR_FILE_NOT_FOUND;
    // The text comes back as Latin-1 with a terminating NUL, and *dataSize, when given, receives
    // that length whether or not it fits. Example: "abc" needs 4 bytes, so a capacity of 3 gives
    // ERROR_MORE_DATA; a null size counts as capacity zero.
    QByteArray bytes = text->toLatin1();
    bytes.append('\0');
    const std::uint32_t capacity = dataSize ? *dataSize : 0;
    if (dataSize)
        *dataSize = std::uint32_t(bytes.size());
    if (std::uint32_t(bytes.size()) > capacity)
        return ERROR_MORE_DATA;
    if (data) {
        // The buffer only grows, and bytes past the copied text are left as they were.
        if (data->size() < bytes.size())
            data->resize(bytes.size());
        std::copy(bytes.begin(), bytes.end(), data->begin());
    }
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key)
{
    // Roots need no closing; closing a handle a second time gives ERROR_INVALID_HANDLE.
    if (isRoot(key))
        return ERROR_SUCCESS;
    return openKeys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

QString setAsideDamagedStore()
{
    // The unlocked check spares a sound store the lock. setAsideLocked checks again under the
    // lock, since another writer may have set the file aside in the meantime.
    if (!readStoreFile().damaged)
        return QString();
    StoreLock lock;
    if (!lock.locked())
        return QString();
    const QString target = setAsideLocked();
    setAsideNotice().clear(); // told by the caller
    return target;
}

QString takeSetAsideNotice()
{
    return std::exchange(setAsideNotice(), QString());
}

// The stored value wins over the built-in one, so a stored open command replaces the xdg-open
// default.
std::optional<QString> value(HKEY root, const QString &keyPath, const QString &name)
{
    const QString path = normalise(keyPath);
    const QString valueName = name.toLower();
    if (const auto obj = keyObject(readStore(), root, path)) {
        const auto it = obj->find(valueName);
        if (it != obj->end())
            return it->toString();
    }
    return builtInValue(root, path, valueName);
}

bool setValue(HKEY root, const QString &keyPath, const QString &name, const QString &value)
{
    if (!isRoot(root) || !storeWritable())
        return false;
    StoreLock lock;
    if (!lock.locked())
        return false;
    // A damaged store is renamed aside before reading, so the write below starts from an empty
    // store instead of overwriting what the damaged file holds. Its new name waits for
    // takeSetAsideNotice.
    setAsideLocked();
    QJsonObject store = readStore();
    QJsonObject rootObj = store.value(rootName(root)).toObject();
    const QString path = normalise(keyPath);
    // Missing root or key objects read as empty ones and are created by the inserts below.
    QJsonObject keyObj = rootObj.value(path).toObject();
    keyObj.insert(name.toLower(), value);
    rootObj.insert(path, keyObj);
    store.insert(rootName(root), rootObj);
    return writeStore(store);
}

bool deleteKey(HKEY root, const QString &keyPath)
{
    if (!isRoot(root) || !storeWritable())
        return false;
    StoreLock lock;
    if (!lock.locked())
        return false;
    setAsideLocked();
    QJsonObject store = readStore();
    QJsonObject rootObj = store.value(rootName(root)).toObject();
    const QString path = normalise(keyPath);
    // keys() returns a copy, so entries can be removed while looping. The key and every key below
    // it are removed.
    for (const QString &k : rootObj.keys()) {
        if (k == path || k.startsWith(path + QLatin1Char('\\')))
            rootObj.remove(k);
    }
    store.insert(rootName(root), rootObj);
    return writeStore(store);
}

} // namespace tolvane::Registry
