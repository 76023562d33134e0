/*
 * Holds SQLCipher raw keys derived from a password and a file's salt, so later connections skip
 * the slow derivation. derive() repeats SQLCipher's PBKDF2 with the digest and iteration count
 * read once from a throwaway connection, and writes key and salt as x'…' hex text. keep() files
 * that KeySpec under a SHA-256 digest of salt and password, in one process-wide, mutex-guarded
 * deque of at most MaxHeld; find() hands out a clone. KeySpec overwrites its bytes whenever it
 * lets them go.
 */
#include "derivedkeys.h"

#include <QCryptographicHash>
#include <QFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <atomic>
#include <deque>
#include <mutex>

namespace tolvane::DerivedKeys
{

namespace
{

constexpr int SaltBytes = 16;
constexpr int KeyBytes = 32; // AES-256, SQLCipher's cipher
// Enough for the databases of one run; tests open many more, each once.
constexpr size_t MaxHeld = 16;

bool isAsciiHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Overwrites the bytes before clearing them, so a copy of a password or key does not linger in
// freed memory.
void wipeBytes(QByteArray &bytes)
{
    if (!bytes.isEmpty())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

/** How this SQLCipher derives a password's key, read once from a connection of its own. */
struct Derivation {
    const EVP_MD *digest = nullptr; // null: not a derivation known here
    int iterations = 0;
};

// Keeps the first column of the returned rows, each row overwriting the one before; a failed or
// empty result leaves the value empty.
QByteArray pragmaValue(sqlite3 *db, const char *pragma)
{
    QByteArray value;
    auto first = [](void *out, int columns, char **values, char **) {
        if (columns > 0 && values[0])
            *static_cast<QByteArray *>(out) = QByteArray(values[0]);
        return 0;
    };
    sqlite3_exec(db, pragma, first, &value, nullptr);
    return value;
}

// Reads the linked SQLCipher's key defaults from an in-memory connection, so no file is touched.
// An unknown algorithm, or an iteration count that is missing or not positive, leaves digest null,
// and derive() then declines.
Derivation readDerivation()
{
    Derivation d;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return d;
    }
    d.iterations = pragmaValue(db, "PRAGMA cipher_default_kdf_iter").toInt();
    // SQLCipher 4 names its derivation; SQLCipher 3 has only PBKDF2 over SHA-1.
    const QByteArray algorithm = pragmaValue(db, "PRAGMA cipher_default_kdf_algorithm");
    sqlite3_close(db);
    if (algorithm.isEmpty() || algorithm == "PBKDF2_HMAC_SHA1")
        d.digest = EVP_sha1();
    else if (algorithm == "PBKDF2_HMAC_SHA256")
        d.digest = EVP_sha256();
    else if (algorithm == "PBKDF2_HMAC_SHA512")
        d.digest = EVP_sha512();
    if (d.iterations <= 0)
        d.digest = nullptr;
    return d;
}

struct Held {
    QByteArray digest;
    KeySpec key;
};

struct Store {
    std::mutex mutex;
    std::deque<Held> held;
    std::atomic<int> derivations{0};
};

Store &store()
{
    static Store s;
    return s;
}

} // namespace

KeySpec::KeySpec(QByteArray text) : m_text(std::move(text)) {}

KeySpec::~KeySpec()
{
    wipe();
}

// Leaves the source empty, so its destructor has nothing to wipe and isEmpty() holds on it.
KeySpec::KeySpec(KeySpec &&other) noexcept : m_text(std::move(other.m_text))
{
    other.m_text = QByteArray();
}

KeySpec &KeySpec::operator=(KeySpec &&other) noexcept
{
    if (this != &other) {
        wipe();
        m_text = std::move(other.m_text);
        other.m_text = QByteArray();
    }
    return *this;
}

KeySpec KeySpec::clone() const
{
    // Copies from the raw pointer, so the clone owns its buffer instead of sharing QByteArray's
    // implicit copy; wiping one leaves the other whole.
    return KeySpec(QByteArray(m_text.constData(), m_text.size()));
}

void KeySpec::wipe()
{
    wipeBytes(m_text);
}

QByteArray fileSalt(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray salt = file.read(SaltBytes);
    // A plain SQLite file starts with its header text instead of a salt, so it yields no salt.
    if (salt.size() != SaltBytes || salt.startsWith("SQLite format 3"))
        return QByteArray();
    return salt;
}

// SHA-256 over the salt, then the UTF-8 password; the same pair always gives the same digest,
// which find(), keep() and forget() all go by.
QByteArray passwordDigest(const QByteArray &salt, const QString &password)
{
    QByteArray bytes = password.toUtf8(); // as SQLCipher is given it
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(bytes);
    wipeBytes(bytes);
    return hash.result();
}

bool isRawKey(const QString &password)
{
    // As SQLCipher reads the bytes it is given: their number, the lead-in and
    // the digits; the closing byte is not looked at.
    QByteArray bytes = password.toUtf8();
    const qsizetype size = bytes.size();
    // Counts: 2 + 64 + 1 = 67 bytes for a key alone, 2 + 96 + 1 = 99 with the salt.
    bool raw = (size == 2 * KeyBytes + 3 || size == 2 * (KeyBytes + SaltBytes) + 3) &&
               (bytes.at(0) == 'x' || bytes.at(0) == 'X') && bytes.at(1) == '\'';
    for (qsizetype i = 2; raw && i < size - 1; ++i)
        raw = isAsciiHexDigit(bytes.at(i));
    wipeBytes(bytes);
    return raw;
}

KeySpec find(const QByteArray &salt, const QString &password)
{
    const QByteArray digest = passwordDigest(salt, password);
    Store &s = store();
    const std::lock_guard lock(s.mutex);
    // A linear search over at most MaxHeld entries; the held key is cloned, so it stays in the
    // store.
    for (const Held &h : s.held) {
        if (h.digest == digest)
            return h.key.clone();
    }
    return KeySpec();
}

KeySpec derive(const QByteArray &salt, const QString &password)
{
    // Read on the first derive() only; a function-local static is initialized once, even when
    // threads race to it.
    static const Derivation derivation = readDerivation();
    if (!derivation.digest || salt.size() != SaltBytes)
        return KeySpec();
    QByteArray bytes = password.toUtf8(); // as SQLCipher is given it
    unsigned char key[KeyBytes];
    const int ok = PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()),
                                     int(salt.size()), derivation.iterations, derivation.digest,
                                     KeyBytes, key);
    wipeBytes(bytes);
    countDerivation();
    if (ok != 1) {
        OPENSSL_cleanse(key, sizeof key);
        return KeySpec();
    }
    // x'<key><salt>' in hexadecimal: the key as it stands, and the salt the
    // file already has.
    static const char hex[] = "0123456789ABCDEF";
    // 2 for x', 96 hex digits for 32 key and 16 salt bytes, 1 for the closing quote: 99 bytes, the
    // longer form isRawKey() accepts.
    QByteArray text(2 + 2 * (KeyBytes + SaltBytes) + 1, Qt::Uninitialized);
    char *out = text.data();
    *out++ = 'x';
    *out++ = '\'';
    auto put = [&out](const unsigned char *from, int n) {
        for (int i = 0; i < n; ++i) {
            *out++ = hex[from[i] >> 4];
            *out++ = hex[from[i] & 0x0f];
        }
    };
    put(key, KeyBytes);
    put(reinterpret_cast<const unsigned char *>(salt.constData()), SaltBytes);
    *out = '\'';
    OPENSSL_cleanse(key, sizeof key);
    return KeySpec(std::move(text));
}

void keep(const QByteArray &salt, const QString &password, KeySpec key)
{
    QByteArray digest = passwordDigest(salt, password);
    Store &s = store();
    const std::lock_guard lock(s.mutex);
    for (Held &h : s.held) {
        // A second keep() for the same salt and password replaces the held key; move assignment
        // wipes the old one first.
        if (h.digest == digest) {
            h.key = std::move(key);
            return;
        }
    }
    // At MaxHeld the oldest entry goes first; its KeySpec wipes itself as it is destroyed.
    if (s.held.size() >= MaxHeld)
        s.held.pop_front();
    s.held.push_back(Held{std::move(digest), std::move(key)});
}

void forget(const QByteArray &salt, const QString &password)
{
    const QByteArray digest = passwordDigest(salt, password);
    Store &s = store();
    const std::lock_guard lock(s.mutex);
    for (auto it = s.held.begin(); it != s.held.end(); ++it) {
        if (it->digest == digest) {
            s.held.erase(it);
            return;
        }
    }
}

void forgetAll()
{
    Store &s = store();
    const std::lock_guard lock(s.mutex);
    s.held.clear();
}

void countDerivation()
{
    store().derivations.fetch_add(1, std::memory_order_relaxed);
}

int derivations()
{
    return store().derivations.load(std::memory_order_relaxed);
}

} // namespace tolvane::DerivedKeys
