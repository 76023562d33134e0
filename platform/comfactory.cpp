/*
 * Creates component instances by loading the library a class is registered to and calling its
 * exported factory, and writes or removes that registration. CreateObject defers to a test factory
 * when one is set, otherwise reads the registry, waiting once for a registration noted by
 * noteRegistrationStarted(). Loaded libraries are kept in one map for the whole run, shared by
 * creation and RegisterServer. Creation reports failure by throwing RuntimeError; registration
 * returns false with the reason.
 */
#include "comfactory.h"

#include "registry.h"
#include "urlopener.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <memory>
#include <utility>

namespace tolvane::Com
{

namespace
{

Factory &factoryOverride()
{
    static Factory f;
    return f;
}

QString classKey(const QString &className)
{
    return className + QStringLiteral("\\InprocServer");
}

QString className()
{
    return QString::fromLatin1(TOLVEX_CLASS_NAME);
}

// Libraries stay loaded for the rest of the run: instances they made may
// outlive any one creation call. (Destroying a QLibrary does not unload it.)
QLibrary *loadLibrary(const QString &path, QString *error)
{
    // Keyed by the exact path text: creation passes the registered absolute path and registration
    // an absolute one made from its argument. A failed load is not kept, so a later call tries
    // again.
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    if (const auto it = loaded.find(path); it != loaded.end())
        return it->second.get();
    // QLibrary would try other file names beside the one given; only the
    // file itself may be loaded.
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("File not found: %1").arg(path);
        return nullptr;
    }
    auto lib = std::make_unique<QLibrary>(path);
    lib->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!lib->load()) {
        *error = lib->errorString();
        return nullptr;
    }
    // The map owns the QLibrary and nothing removes it, so the pointer returned stays valid for
    // the run.
    return loaded.emplace(path, std::move(lib)).first->second.get();
}

CreateDataStoreFn factoryOf(QLibrary *lib)
{
    return reinterpret_cast<CreateDataStoreFn>(lib->resolve(TOLVEX_FACTORY_SYMBOL));
}

struct PendingRegistration {
    qint64 pid = 0;
    int waitMsecs = 0;
};

PendingRegistration &pendingRegistration()
{
    static PendingRegistration pending;
    return pending;
}

// Waits, once, for a registration started moments ago; true when there was
// one to wait for, so that the registry is worth reading again.
bool awaitPendingRegistration()
{
    // std::exchange empties the noted registration as it is read, so only the first call after
    // noteRegistrationStarted() waits; later ones return false at once.
    const PendingRegistration pending = std::exchange(pendingRegistration(), {});
    if (pending.pid <= 0)
        return false;
    waitForProcessEnd(pending.pid, pending.waitMsecs);
    return true;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

void noteRegistrationStarted(qint64 pid, int waitMsecs)
{
    pendingRegistration() = {pid, waitMsecs};
}

void setFactoryOverride(Factory factory)
{
    factoryOverride() = std::move(factory);
}

QString registeredLibrary(const QString &className)
{
    return Registry::value(Registry::HKEY_CLASSES_ROOT, classKey(className)).value_or(QString());
}

std::shared_ptr<clsDataStore> CreateObject(const QString &name)
{
    // A set test factory takes every creation; the registry is not read then.
    if (factoryOverride())
        return factoryOverride()(name);

    QString path = registeredLibrary(name);
    // The first start after the registry lost the class runs while the
    // registration start-up has just started may still be writing it.
    if (path.isEmpty() && awaitPendingRegistration())
        path = registeredLibrary(name);
    // A relative path would be resolved against the current folder, so it is refused like a
    // missing registration.
    if (path.isEmpty() || QFileInfo(path).isRelative())
        throw RuntimeError(ErrorNumber::CannotCreateObject,
                           QStringLiteral("ActiveX component can't create object"), name);

    QString loadError;
    QLibrary *lib = loadLibrary(path, &loadError);
    if (!lib)
        throw RuntimeError(ErrorNumber::FileNotFoundDll,
                           QStringLiteral("Error in loading DLL: %1").arg(loadError), name);
    const CreateDataStoreFn create = factoryOf(lib);
    if (!create)
        throw RuntimeError(
            ErrorNumber::FileNotFoundDll,
            QStringLiteral("Error in loading DLL: %1 has no component factory").arg(path), name);

    long number = 0;
    char text[512] = {};
    // The factory is given the folder that holds the library.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    clsDataStore *instance = create(folder.constData(), &number, text, int(sizeof text));
    if (!instance) {
        // The last byte is forced to end the text, so a factory that fills all 512 bytes without a
        // terminator still gives a bounded string.
        text[sizeof text - 1] = '\0';
        QString description = QString::fromUtf8(text);
        if (description.isEmpty())
            description = QStringLiteral("ActiveX component can't create object");
        // The component's own number is kept when it set one; 0 falls back to the cannot-create
        // number.
        throw RuntimeError(number ? number : ErrorNumber::CannotCreateObject, description, name);
    }
    return std::shared_ptr<clsDataStore>(instance);
}

bool RegisterServer(const QString &libraryPath, QString *error)
{
    // A relative argument becomes absolute against the current folder: "lib/x.so" given while in
    // "/opt/t" records "/opt/t/lib/x.so".
    const QString absolute = QFileInfo(libraryPath).absoluteFilePath();
    QString loadError;
    QLibrary *lib = loadLibrary(absolute, &loadError);
    if (!lib) {
        setError(error,
                 QStringLiteral("The library %1 could not be loaded: %2").arg(absolute, loadError));
        return false;
    }
    // Loading alone is not enough: the library must also export the factory that CreateObject will
    // call.
    if (!factoryOf(lib)) {
        setError(error, QStringLiteral("%1 is not a Tolvane component: it has no %2 entry point.")
                            .arg(absolute, QString::fromLatin1(TOLVEX_FACTORY_SYMBOL)));
        return false;
    }
    if (!Registry::setValue(Registry::HKEY_CLASSES_ROOT, classKey(className()), QString(),
                            absolute)) {
        setError(
            error,
            QStringLiteral("The registry %1 could not be written.").arg(Registry::storeFile()));
        return false;
    }
    return true;
}

bool UnregisterServer(const QString &libraryPath, QString *error)
{
    const QString absolute = QFileInfo(libraryPath).absoluteFilePath();
    const QString registered = registeredLibrary(className());
    // A registration to another library is left alone, and the error names both paths.
    if (registered != absolute) {
        setError(error, registered.isEmpty()
                            ? QStringLiteral("%1 is not registered.").arg(className())
                            : QStringLiteral("%1 is registered to %2, not to %3.")
                                  .arg(className(), registered, absolute));
        return false;
    }
    if (!Registry::deleteKey(Registry::HKEY_CLASSES_ROOT, className())) {
        setError(
            error,
            QStringLiteral("The registry %1 could not be written.").arg(Registry::storeFile()));
        return false;
    }
    return true;
}

} // namespace tolvane::Com
