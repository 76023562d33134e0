#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;

/**
 * Connections let go by a Database opened with Database::openKept(), kept
 * open for the next such opening of the same file with the same password,
 * as a database driver pools its sessions.
 *
 * Every window makes a fresh component with a connection of its own; a
 * connection opened anew has to read and decrypt the schema and every page
 * it reads, while one that was open before still holds them in its page
 * cache (SQLite drops what another connection has changed since). A kept
 * connection holds no lock and no transaction, so other connections and a
 * byte copy of the file see it as closed.
 *
 * A connection is found only by the file it is open on as that file is now
 * (its path, device and inode: a file made again at the path is another
 * file) and by a digest of the file's salt and the password it was opened
 * with. Only a few are kept; the oldest is closed first.
 */
namespace tolvane::IdleConnections
{

/** What a kept connection is found by. */
struct Key {
    QString path;
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray digest;      // of the file's salt and the password
    quint64 generation = 0; // closeAll() calls before it was made
    bool isValid() const { return !digest.isEmpty(); }
};

/** The key of the file at the path as it is now; invalid when the file cannot be looked at. */
Key keyOf(const QString &path, const QByteArray &salt, const QString &password);

/** Takes a connection kept for the key, or null. */
sqlite3 *take(const Key &key);

/**
 * Keeps the connection for the next opening with the key, its handlers let
 * go; closes it instead when it cannot be handed on as a fresh one (a
 * transaction or a statement still open) or the key is invalid.
 */
void keep(const Key &key, sqlite3 *db);

/** Closes every connection kept; connections opened before are no longer kept when let go. */
void closeAll();

/** How many connections are kept now. */
int count();

} // namespace tolvane::IdleConnections
