/*
 * Checks the registry functions, which keep their values in a store file. Values set through
 * setValue are read back with the RegOpenKeyExA, RegQueryValueExA and RegCloseKey calls the
 * program uses. The tests cover separate root keys, closed and bad handles, keys and names matched
 * without regard to case, buffer sizes, a built-in browser command, whole-file replacement,
 * concurrent writers, read-only stores and setting a damaged store aside. init points setStoreFile
 * at a new temporary folder before every test and cleanup clears it again, so each test starts
 * with no store file.
 */
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <thread>

using namespace tolvane::Registry;

namespace
{

/** Reads a value the way the program does: open, query with a buffer, close. */
long readValue(HKEY root, const QByteArray &key, const QByteArray &name, QByteArray *text,
               std::uint32_t bufferSize = 255, std::uint32_t access = KEY_READ)
{
    HKEY handle = 0;
    // An open failure is returned as is, with text left untouched.
    long rc = RegOpenKeyExA(root, key, 0, access, &handle);
    if (rc != ERROR_SUCCESS)
        return rc;
    // The buffer is filled with spaces, and size goes in as its capacity and comes back as the
    // value's length with its terminating zero.
    QByteArray buffer(int(bufferSize), ' ');
    std::uint32_t size = bufferSize;
    rc = RegQueryValueExA(handle, name, &buffer, &size);
    RegCloseKey(handle);
    if (rc == ERROR_SUCCESS)
        *text = buffer.left(int(size) - 1);
    return rc;
}

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

bool writeFile(const QString &path, const QByteArray &content)
{
    // Creates the config folder, which does not exist until something writes the store.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
}

ino_t inodeOf(const QString &path)
{
    struct stat st {
    };
    // 0 means stat failed; the caller checks for it.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

class tst_Registry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rootKeysAreSeparate_data();
    void rootKeysAreSeparate();
    void badHandlesAreRefused();
    void keysAndNamesIgnoreCase_data();
    void keysAndNamesIgnoreCase();
    void valueMustFitTheBuffer_data();
    void valueMustFitTheBuffer();
    void browserCommandIsBuiltIn();
    void storedBrowserCommandWins();
    void writeReplacesTheFileWhole();
    void concurrentWritersLoseNothing();
    void readOnlyStoreRefusesFullAccess_data();
    void readOnlyStoreRefusesFullAccess();
    void damagedStoreIsKeptAside_data();
    void damagedStoreIsKeptAside();

private:
    // A new folder for each test; deleting it in cleanup removes the store with it.
    QTemporaryDir *m_dir = nullptr;
};

void tst_Registry::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // The store sits in a config subfolder that does not exist yet.
    setStoreFile(m_dir->filePath(QStringLiteral("config/registry.json")));
}

void tst_Registry::cleanup()
{
    setStoreFile(QString());
    delete m_dir;
    m_dir = nullptr;
}

void tst_Registry::rootKeysAreSeparate_data()
{
    QTest::addColumn<HKEY>("root");
    QTest::newRow("HKEY_CLASSES_ROOT") << HKEY_CLASSES_ROOT;
    QTest::newRow("HKEY_CURRENT_USER") << HKEY_CURRENT_USER;
    QTest::newRow("HKEY_LOCAL_MACHINE") << HKEY_LOCAL_MACHINE;
    QTest::newRow("HKEY_USERS") << HKEY_USERS;
    QTest::newRow("HKEY_PERFORMANCE_DATA") << HKEY_PERFORMANCE_DATA;
    QTest::newRow("HKEY_CURRENT_CONFIG") << HKEY_CURRENT_CONFIG;
    QTest::newRow("HKEY_DYN_DATA") << HKEY_DYN_DATA;
}

void tst_Registry::rootKeysAreSeparate()
{
    QFETCH(HKEY, root);
    QVERIFY(setValue(root, QStringLiteral("Software\\Corvel"), QStringLiteral("Owner"),
                     QStringLiteral("only here")));
    // Walks every root key by incrementing the handle, which works only because the root handles
    // are consecutive values from HKEY_CLASSES_ROOT to HKEY_DYN_DATA.
    for (HKEY other = HKEY_CLASSES_ROOT; other <= HKEY_DYN_DATA; ++other) {
        QByteArray text;
        const long rc = readValue(other, "Software\\Corvel", "Owner", &text);
        if (other == root) {
            QCOMPARE(rc, ERROR_SUCCESS);
            QCOMPARE(text, QByteArray("only here"));
        } else {
            // The value set under one root key is not found under any other.
            QCOMPARE(rc, ERROR_FILE_NOT_FOUND);
        }
    }
}

void tst_Registry::badHandlesAreRefused()
{
    // Starts at 1 so the test can see that a failed open writes 0 into the handle.
    HKEY handle = 1;
    // The value just past the last root key is no valid root.
    QCOMPARE(RegOpenKeyExA(HKEY_DYN_DATA + 1, "Software", 0, KEY_READ, &handle),
             ERROR_INVALID_HANDLE);
    QCOMPARE(handle, HKEY(0));

    QVERIFY(setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QString(),
                     QStringLiteral("x")));
    // Opens a parent of the key that holds the value, since that key now exists.
    QCOMPARE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &handle), ERROR_SUCCESS);
    QCOMPARE(RegCloseKey(handle), ERROR_SUCCESS);
    // A closed handle is gone, for reading and for opening below it.
    QByteArray buffer(255, ' ');
    std::uint32_t size = 255;
    QCOMPARE(RegQueryValueExA(handle, QByteArray(), &buffer, &size), ERROR_INVALID_HANDLE);
    HKEY child = 0;
    QCOMPARE(RegOpenKeyExA(handle, "Corvel", 0, KEY_READ, &child), ERROR_INVALID_HANDLE);
    // Closing the same handle twice fails the second time.
    QCOMPARE(RegCloseKey(handle), ERROR_INVALID_HANDLE);
    QVERIFY(
        !setValue(HKEY_DYN_DATA + 1, QStringLiteral("Software"), QString(), QStringLiteral("x")));
}

void tst_Registry::keysAndNamesIgnoreCase_data()
{
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<QByteArray>("askedKey");
    QTest::addColumn<QByteArray>("askedName");
    QTest::newRow("key in other case")
        << "Software\\Corvel\\Tolvane"
        << "Path" << QByteArray("SOFTWARE\\corvel\\TOLVANE") << QByteArray("Path");
    QTest::newRow("value name in other case")
        << "Software\\Corvel"
        << "InstallDir" << QByteArray("Software\\Corvel") << QByteArray("INSTALLDIR");
    QTest::newRow("outer backslashes")
        << "\\Software\\Corvel\\"
        << "Path" << QByteArray("Software\\Corvel") << QByteArray("path");
    QTest::newRow("default value") << "Corvel.Document\\shell"
                                   << "" << QByteArray("corvel.document\\SHELL") << QByteArray();
}

void tst_Registry::keysAndNamesIgnoreCase()
{
    QFETCH(QString, storedKey);
    QFETCH(QString, storedName);
    QFETCH(QByteArray, askedKey);
    QFETCH(QByteArray, askedName);
    QVERIFY(setValue(HKEY_LOCAL_MACHINE, storedKey, storedName, QStringLiteral("Value Kept")));
    QByteArray text;
    QCOMPARE(readValue(HKEY_LOCAL_MACHINE, askedKey, askedName, &text), ERROR_SUCCESS);
    QCOMPARE(text, QByteArray("Value Kept"));

    // Opening step by step reaches the same key.
    const QList<QByteArray> parts = askedKey.split('\\');
    HKEY key = HKEY_LOCAL_MACHINE;
    for (const QByteArray &part : parts) {
        HKEY next = 0;
        QCOMPARE(RegOpenKeyExA(key, part, 0, KEY_READ, &next), ERROR_SUCCESS);
        // Intermediate handles are closed as the walk moves on; the root key is never closed.
        if (key != HKEY_LOCAL_MACHINE)
            RegCloseKey(key);
        key = next;
    }
    QByteArray buffer(255, ' ');
    std::uint32_t size = 255;
    QCOMPARE(RegQueryValueExA(key, askedName, &buffer, &size), ERROR_SUCCESS);
    QCOMPARE(buffer.left(int(size) - 1), QByteArray("Value Kept"));
    RegCloseKey(key);
}

void tst_Registry::valueMustFitTheBuffer_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<long>("result");
    // 254 characters plus the zero need exactly the 255-byte buffer; 255 characters need 256
    // bytes.
    QTest::newRow("254 characters and the zero fit") << 254 << ERROR_SUCCESS;
    QTest::newRow("255 characters do not") << 255 << ERROR_MORE_DATA;
    QTest::newRow("empty value") << 0 << ERROR_SUCCESS;
}

void tst_Registry::valueMustFitTheBuffer()
{
    QFETCH(int, length);
    QFETCH(long, result);
    const QString value(length, QLatin1Char('v'));
    QVERIFY(setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QStringLiteral("Long"),
                     value));
    HKEY key = 0;
    QCOMPARE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Corvel", 0, KEY_READ, &key),
             ERROR_SUCCESS);
    QByteArray buffer(255, ' ');
    std::uint32_t size = 255;
    QCOMPARE(RegQueryValueExA(key, "Long", &buffer, &size), result);
    // Either way the size tells what the value needs with its zero.
    QCOMPARE(size, std::uint32_t(length + 1));
    if (result == ERROR_SUCCESS)
        QCOMPARE(buffer.left(length), value.toLatin1());
    else
        QCOMPARE(buffer, QByteArray(255, ' '));
    RegCloseKey(key);
}

void tst_Registry::browserCommandIsBuiltIn()
{
    // No store file exists, so the command read next comes from built-in data, not from the store.
    QVERIFY(!QFileInfo::exists(storeFile()));
    QByteArray text;
    QCOMPARE(readValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", QByteArray(), &text),
             ERROR_SUCCESS);
    QVERIFY2(text.endsWith("xdg-open"), text.constData());
    QVERIFY(QFileInfo(QString::fromLatin1(text)).isAbsolute());
    // The key's parents exist as well, so it can be opened one level at a time.
    HKEY key = 0;
    // Key names match without case, and a multi-level path opens in one call below an open key.
    QCOMPARE(RegOpenKeyExA(HKEY_CLASSES_ROOT, "HTMLFILE", 0, KEY_READ, &key), ERROR_SUCCESS);
    HKEY command = 0;
    QCOMPARE(RegOpenKeyExA(key, "Shell\\Open\\Command", 0, KEY_READ, &command), ERROR_SUCCESS);
    QByteArray buffer(255, ' ');
    std::uint32_t size = 255;
    QCOMPARE(RegQueryValueExA(command, QByteArray(), &buffer, &size), ERROR_SUCCESS);
    QCOMPARE(buffer.left(int(size) - 1), text);
    RegCloseKey(command);
    RegCloseKey(key);
    // Only that key and only its default value.
    QCOMPARE(readValue(HKEY_CURRENT_USER, "htmlfile\\shell\\open\\command", QByteArray(), &text),
             ERROR_FILE_NOT_FOUND);
    QCOMPARE(readValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", "Other", &text),
             ERROR_FILE_NOT_FOUND);
    QCOMPARE(readValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\edit", QByteArray(), &text),
             ERROR_FILE_NOT_FOUND);
}

void tst_Registry::storedBrowserCommandWins()
{
    // A stored value for the same key and name takes the place of the built-in command.
    QVERIFY(setValue(HKEY_CLASSES_ROOT, QStringLiteral("htmlfile\\shell\\open\\command"), QString(),
                     QStringLiteral("/usr/bin/firefox")));
    QByteArray text;
    QCOMPARE(readValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", QByteArray(), &text),
             ERROR_SUCCESS);
    QCOMPARE(text, QByteArray("/usr/bin/firefox"));
}

void tst_Registry::writeReplacesTheFileWhole()
{
    QVERIFY(setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QStringLiteral("A"),
                     QStringLiteral("1")));
    const ino_t before = inodeOf(storeFile());
    QVERIFY(before != 0);
    QVERIFY(setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QStringLiteral("B"),
                     QStringLiteral("2")));
    // A new file took the old one's place: a reader that opened the old file
    // reads it whole, never a half-written one.
    QVERIFY(inodeOf(storeFile()) != before);
    QCOMPARE(value(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QStringLiteral("A")),
             std::optional<QString>(QStringLiteral("1")));
    // Deleting "software" in lower case removes its whole subtree, including Corvel's values.
    QVERIFY(deleteKey(HKEY_CURRENT_USER, QStringLiteral("software")));
    QCOMPARE(value(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QStringLiteral("B")),
             std::nullopt);
    // Nothing is left beside the store but its lock.
    const QStringList files =
        QFileInfo(storeFile()).dir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &f : files)
        QVERIFY2(f == QLatin1String("registry.json") || f == QLatin1String("registry.json.lock"),
                 qPrintable(f));
}

void tst_Registry::concurrentWritersLoseNothing()
{
    // Two threads write 25 names each, a0 to a24 and b0 to b24; all 50 must be present afterwards,
    // so no write may overwrite another's.
    constexpr int perWriter = 25;
    auto writer = [](QChar tag) {
        for (int i = 0; i < perWriter; ++i)
            setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"),
                     QStringLiteral("%1%2").arg(tag).arg(i), QStringLiteral("x"));
    };
    std::thread first(writer, QLatin1Char('a'));
    std::thread second(writer, QLatin1Char('b'));
    first.join();
    second.join();
    for (const QChar tag : {QLatin1Char('a'), QLatin1Char('b')}) {
        for (int i = 0; i < perWriter; ++i) {
            const QString name = QStringLiteral("%1%2").arg(tag).arg(i);
            QVERIFY2(value(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), name),
                     qPrintable(name));
        }
    }
}

void tst_Registry::readOnlyStoreRefusesFullAccess_data()
{
    QTest::addColumn<bool>("folderIsAFile");
    QTest::newRow("store file without write permission") << false;
    QTest::newRow("store folder cannot exist") << true;
}

void tst_Registry::readOnlyStoreRefusesFullAccess()
{
    QFETCH(bool, folderIsAFile);
    if (folderIsAFile) {
        // A plain file where the store folder should be, so that folder can never be made.
        QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        setStoreFile(m_dir->filePath(QStringLiteral("blocker/registry.json")));
    } else {
        QVERIFY(setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QString(),
                         QStringLiteral("kept")));
        // The store becomes readable only, after one value was written into it.
        QVERIFY(QFile::setPermissions(storeFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                       QFileDevice::ReadOther));
    }

    QByteArray text;
    // Full access is refused while reading still works, even for the built-in key.
    QCOMPARE(readValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", QByteArray(), &text,
                       255, KEY_ALL_ACCESS),
             ERROR_ACCESS_DENIED);
    QCOMPARE(readValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", QByteArray(), &text,
                       255, KEY_READ),
             ERROR_SUCCESS);
    QVERIFY(!setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QString(),
                      QStringLiteral("changed")));
    QVERIFY(!deleteKey(HKEY_CURRENT_USER, QStringLiteral("Software")));
    if (!folderIsAFile) {
        QCOMPARE(readValue(HKEY_CURRENT_USER, "Software\\Corvel", QByteArray(), &text),
                 ERROR_SUCCESS);
        // The refused write left the value written before the store became read-only.
        QCOMPARE(text, QByteArray("kept"));
    }
}

void tst_Registry::damagedStoreIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("by"); // a write, a delete, or the check start-up makes
    // JSON cut off in the middle, as an interrupted write would leave it.
    const QByteArray torn("{\"HKEY_CURRENT_USER\": {\"software\\\\corvel\": {\"a\": \"1\"");
    QTest::newRow("torn file, next write") << torn << "write";
    QTest::newRow("torn file, start-up check") << torn << "check";
    QTest::newRow("zero bytes, next write") << QByteArray() << "write";
    QTest::newRow("JSON that is no object, next delete") << QByteArray("[1, 2]") << "delete";
    // The explicit length keeps the bytes after the leading zero byte.
    QTest::newRow("binary bytes, start-up check") << QByteArray("\x00\xff\x13 reg", 7) << "check";
}

void tst_Registry::damagedStoreIsKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, by);
    QVERIFY(writeFile(storeFile(), content));

    // A reader finds nothing and changes nothing.
    QCOMPARE(value(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QStringLiteral("A")),
             std::nullopt);
    // Reading neither repairs nor moves the damaged file.
    QCOMPARE(contentOf(storeFile()), content);

    QString keptAs;
    if (by == QLatin1String("write")) {
        QVERIFY(setValue(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QStringLiteral("B"),
                         QStringLiteral("2")));
        // The write succeeds on a new store, and the notice gives the path where the damaged file
        // was kept.
        keptAs = takeSetAsideNotice();
        QCOMPARE(value(HKEY_CURRENT_USER, QStringLiteral("Software\\Corvel"), QStringLiteral("B")),
                 std::optional<QString>(QStringLiteral("2")));
    } else if (by == QLatin1String("delete")) {
        QVERIFY(deleteKey(HKEY_CURRENT_USER, QStringLiteral("Software")));
        keptAs = takeSetAsideNotice();
        // After the delete the store file exists again, written anew.
        QVERIFY(QFile::exists(storeFile()));
    } else {
        keptAs = setAsideDamagedStore();
        // The start-up check moves the damaged file away and leaves no store behind.
        QVERIFY(!QFile::exists(storeFile()));
    }
    // The kept file is named after the store with a ".damaged-" suffix added.
    QVERIFY2(keptAs.startsWith(storeFile() + QStringLiteral(".damaged-")), qPrintable(keptAs));
    QCOMPARE(contentOf(keptAs), content);
    // Told once: nothing more to tell, and the store is sound again.
    QCOMPARE(takeSetAsideNotice(), QString());
    QCOMPARE(setAsideDamagedStore(), QString());

    // A second damage within the same second keeps the first one's file.
    QVERIFY(writeFile(storeFile(), "second"));
    const QString secondKept = setAsideDamagedStore();
    // The second damaged file gets a name of its own, so it does not overwrite the first.
    QVERIFY(!secondKept.isEmpty() && secondKept != keptAs);
    QCOMPARE(contentOf(secondKept), QByteArray("second"));
    QCOMPARE(contentOf(keptAs), content);
}

QTEST_GUILESS_MAIN(tst_Registry)
#include "tst_registry.moc"
