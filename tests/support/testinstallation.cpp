/*
 * Sets up a throwaway installation in its own folder: a settings file carrying a random database
 * password, a new encrypted database, and the program folder, registry store file and component
 * factory pointed at that folder. The previous folder and registry file are recorded before
 * anything can fail, so the destructor's restore is always correct. m_valid becomes true only
 * after every step succeeded; an early return leaves the globals as they were. newDataStore()
 * opens a direct connection, while installComponent() copies and registers the built component and
 * then drops the factory override.
 */
#include "testinstallation.h"

#include "datastore/installation.h"
#include "platform/comfactory.h"
#include "platform/programfolder.h"
#include "platform/registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>

namespace tolvane::testing
{

namespace
{

QString randomPassword()
{
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString s;
    for (int i = 0; i < 20; ++i)
        s.append(
            QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]));
    return s;
}

bool copyTree(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    // Only files are visited; their folders are made per file below, so empty subfolders are not
    // copied.
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy fails when the target exists, so an older copy is removed first.
        QFile::remove(target);
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

} // namespace

TestInstallation::TestInstallation() : m_password(randomPassword())
{
    // Read before the validity check so that the destructor restores these values even when setup
    // stops early.
    m_previousFolder = programFolder();
    m_previousRegistry = Registry::storeFile();
    if (!m_dir.isValid())
        return;

    InstallationSettings settings;
    settings.databasePassword = m_password;
    settings.makerWebAddress = QStringLiteral("https://www.tolvane.example");
    settings.makerAddress1 = QStringLiteral("Tolvane Software, 12 Harbour Road");
    settings.makerAddress2 = QStringLiteral("Portsmouth, NH 03801");
    if (!settings.save(path()))
        return;
    try {
        Database::create(databasePath(), m_password);
    } catch (const RuntimeError &e) {
        qWarning("test installation: %s", qPrintable(e.description()));
        return;
    }

    setProgramFolder(path());
    Registry::setStoreFile(QDir(path()).filePath(QStringLiteral("registry.json")));
    const QString folder = path();
    // Only the component's class name, in any case, is created; every creation opens a new store
    // over this folder, and any other name throws as a failed creation does.
    Com::setFactoryOverride([folder](const QString &className) -> std::shared_ptr<clsDataStore> {
        if (className.compare(QLatin1String(TOLVEX_CLASS_NAME), Qt::CaseInsensitive) != 0)
            throw RuntimeError(ErrorNumber::CannotCreateObject,
                               QStringLiteral("ActiveX component can't create object"), className);
        return SqlCipherDataStore::openInstallation(folder);
    });
    m_valid = true;
}

TestInstallation::~TestInstallation()
{
    Com::setFactoryOverride({});
    Registry::setStoreFile(m_previousRegistry);
    setProgramFolder(m_previousFolder);
}

QString TestInstallation::databasePath() const
{
    return QDir(path()).filePath(InstallPath::Database);
}

std::shared_ptr<SqlCipherDataStore> TestInstallation::newDataStore() const
{
    return SqlCipherDataStore::open(databasePath(), m_password);
}

bool TestInstallation::copyResources() const
{
    const QDir resources(QStringLiteral(TOLVANE_SOURCE_DIR "/resources"));
    for (const QString &sub : {QStringLiteral("images"), QStringLiteral("text")}) {
        if (resources.exists(sub) && !copyTree(resources.filePath(sub), QDir(path()).filePath(sub)))
            return false;
    }
    return true;
}

bool TestInstallation::installComponent() const
{
    // With TOLVANE_BUILD_BIN unset this is a path relative to the current folder.
    const QString built =
        QDir(qEnvironmentVariable("TOLVANE_BUILD_BIN")).filePath(InstallPath::Component);
    const QString component = QDir(path()).filePath(InstallPath::Component);
    QString error;
    if (!QFile::copy(built, component)) {
        qWarning("test installation: %s could not be copied", qPrintable(built));
        return false;
    }
    if (!Com::RegisterServer(component, &error)) {
        qWarning("test installation: %s", qPrintable(error));
        return false;
    }
    // Drops the override set by the constructor.
    Com::setFactoryOverride({});
    return true;
}

// Returns its argument unchanged so calls can be chained inside conditions.
bool stored(bool done, const char *what)
{
    if (!done)
        qWarning("the store refused %s", what);
    return done;
}

} // namespace tolvane::testing
