/*
 * Runs the built tolvregsvr program against a private registry file and checks what it registers
 * or unregisters. init makes a temporary folder, points Registry at a file in it and copies the
 * built component there. regsvr runs the program in that folder, passing the same registry file
 * through TOLVANE_REGISTRY. cleanup unpoints the registry and deletes the folder, and the tests
 * read each outcome back with Com::registeredLibrary.
 */
#include "datastore/installation.h"
#include "platform/comfactory.h"
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvane;

class tst_Regsvr : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void registers_data();
    void registers();
    void unregisters();

private:
    int regsvr(const QStringList &arguments, QByteArray *output = nullptr);
    // Created in init and deleted in cleanup, so each test function gets a fresh folder and
    // registry file.
    QTemporaryDir *m_dir = nullptr;
};

void tst_Regsvr::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // This process and, through TOLVANE_REGISTRY, the child process both use this file.
    Registry::setStoreFile(m_dir->filePath(QStringLiteral("registry.json")));
    QVERIFY(QFile::copy(
        QDir(qEnvironmentVariable("TOLVANE_BUILD_BIN")).filePath(InstallPath::Component),
        m_dir->filePath(InstallPath::Component)));
}

void tst_Regsvr::cleanup()
{
    Registry::setStoreFile(QString());
    delete m_dir;
    m_dir = nullptr;
}

int tst_Regsvr::regsvr(const QStringList &arguments, QByteArray *output)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOLVANE_REGISTRY"), Registry::storeFile());
    QProcess p;
    p.setProcessEnvironment(env);
    // The temporary folder is the working directory, so a relative library name resolves to the
    // copied component.
    p.setWorkingDirectory(m_dir->path());
    p.start(QDir(qEnvironmentVariable("TOLVANE_BUILD_BIN")).filePath(QStringLiteral("tolvregsvr")),
            arguments);
    // A timeout after 30 seconds or a crash gives -1, which no row can take for success.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = p.readAllStandardOutput() + p.readAllStandardError();
    return p.exitCode();
}

void tst_Regsvr::registers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("silent");
    QTest::newRow("absolute path, silent")
        << QStringList{QStringLiteral("/s"), QStringLiteral("@abs")} << true << true;
    QTest::newRow("relative path taken from the current folder")
        << QStringList{InstallPath::Component} << true << false;
    QTest::newRow("missing library, silent")
        << QStringList{QStringLiteral("/s"), QStringLiteral("/nonexistent/libtolvex.so")} << false
        << true;
    QTest::newRow("missing library, told")
        << QStringList{QStringLiteral("/nonexistent/libtolvex.so")} << false << false;
    QTest::newRow("no library named") << QStringList{QStringLiteral("/s")} << false << true;
}

void tst_Regsvr::registers()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, succeeds);
    QFETCH(bool, silent);
    const QString library = m_dir->filePath(InstallPath::Component);
    // @abs stands for the copied library's absolute path, which exists only once init has made the
    // folder.
    arguments.replaceInStrings(QStringLiteral("@abs"), library);
    QByteArray output;
    const int code = regsvr(arguments, &output);
    QCOMPARE(code == 0, succeeds);
    QCOMPARE(output.isEmpty(), silent);
    // Success must register the copied library's path, and failure must leave no registration at
    // all.
    QCOMPARE(Com::registeredLibrary(QString::fromLatin1(TOLVEX_CLASS_NAME)),
             succeeds ? library : QString());
}

void tst_Regsvr::unregisters()
{
    const QString library = m_dir->filePath(InstallPath::Component);
    QCOMPARE(regsvr({QStringLiteral("/s"), library}), 0);
    // Unregistering a different library path must fail and leave the earlier registration in
    // place.
    QVERIFY(regsvr({QStringLiteral("/s"), QStringLiteral("/u"),
                    QStringLiteral("/other/libtolvex.so")}) != 0);
    QCOMPARE(Com::registeredLibrary(QString::fromLatin1(TOLVEX_CLASS_NAME)), library);
    // The switches are accepted in either order: /u before /s here, and /s before /u above.
    QCOMPARE(regsvr({QStringLiteral("/u"), QStringLiteral("/s"), library}), 0);
    QCOMPARE(Com::registeredLibrary(QString::fromLatin1(TOLVEX_CLASS_NAME)), QString());
}

QTEST_GUILESS_MAIN(tst_Regsvr)
#include "tst_regsvr.moc"
