#pragma once

#include <QByteArray>
#include <QString>

/**
 * The raw keys of the database files this process has opened, so that a
 * connection opened later skips SQLCipher's key derivation.
 *
 * SQLCipher turns a password into a file's key with a deliberately slow
 * derivation (PBKDF2 over the salt in the file's first 16 bytes), which a
 * connection keyed with the password pays on its first read. Every window
 * makes a fresh component with a connection of its own; here the key is
 * derived once per password and salt, as SQLCipher derives it, and later
 * connections are keyed with it in SQLCipher's raw form "x'<key><salt>'".
 *
 * A key is found only with the salt of the file being opened and the
 * password it was derived from (what is held is a digest of the two, never
 * the password), so another database or another password finds none. Keys
 * stay in this process's memory: never in a file, a log, a message or a
 * command line; a key let go is overwritten first. The program and the
 * component library each hold their own (each is linked with this code).
 */
namespace tolvane::DerivedKeys
{

/**
 * A key in SQLCipher's raw form, ready for sqlite3_key. It cannot be
 * copied, and its bytes are overwritten when it goes.
 */
class KeySpec
{
public:
    KeySpec() = default;
    explicit KeySpec(QByteArray text);
    ~KeySpec();
    KeySpec(KeySpec &&other) noexcept;
    KeySpec &operator=(KeySpec &&other) noexcept;
    KeySpec(const KeySpec &) = delete;
    KeySpec &operator=(const KeySpec &) = delete;

    bool isEmpty() const { return m_text.isEmpty(); }
    const char *data() const { return m_text.constData(); }
    int size() const { return int(m_text.size()); }
    /** A copy with bytes of its own. */
    KeySpec clone() const;

private:
    void wipe();

    QByteArray m_text;
};

/**
 * The salt of an encrypted database file, its first 16 bytes; empty when
 * the file cannot be read, is shorter, or is a plain SQLite file.
 */
QByteArray fileSalt(const QString &path);

/**
 * Whether SQLCipher takes the password as a key in its raw form
 * ("x'" and the key's 64 hexadecimal digits, with or without the salt's 32
 * more, and one closing character), which it uses without a derivation.
 */
bool isRawKey(const QString &password);

/**
 * What a key is held by: a digest of the salt and the password, from which
 * neither can be read back.
 */
QByteArray passwordDigest(const QByteArray &salt, const QString &password);

/** The key held for the salt and the password, or an empty one. */
KeySpec find(const QByteArray &salt, const QString &password);

/**
 * Derives the key for the password and the salt as this SQLCipher derives
 * a password's key, counting one derivation. Empty when the derivation
 * this SQLCipher uses is not one known here.
 */
KeySpec derive(const QByteArray &salt, const QString &password);

/** Holds a key that has opened its file, for the next connection. */
void keep(const QByteArray &salt, const QString &password, KeySpec key);

/** Lets go the key held for the salt and the password, if any. */
void forget(const QByteArray &salt, const QString &password);

/** Lets go every key held. */
void forgetAll();

/** Counts a derivation paid elsewhere (a connection keyed with its password). */
void countDerivation();

/** The derivations this process has paid so far. */
int derivations();

} // namespace tolvane::DerivedKeys
