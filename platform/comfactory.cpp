#include "comfactory.h"

#include "registry.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace tolvane::Com {

namespace {

Factory &factoryOverride()
{
    static Factory f;
    return f;
}

QString classKey(const QString &className)
{
    return className + QStringLiteral("\\InprocServer");
}

// Libraries stay loaded for the rest of the run: instances they made may
// outlive any one creation call.
QLibrary *loadLibrary(const QString &path, QString *error)
{
    static QMap<QString, QLibrary *> loaded;
    if (QLibrary *lib = loaded.value(path))
        return lib;
    auto *lib = new QLibrary(path);
    lib->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!lib->load()) {
        *error = lib->errorString();
        delete lib;
        return nullptr;
    }
    loaded.insert(path, lib);
    return lib;
}

} // namespace

void setFactoryOverride(Factory factory)
{
    factoryOverride() = std::move(factory);
}

QString registeredLibrary(const QString &className)
{
    return Registry::value(Registry::HKEY_CLASSES_ROOT, classKey(className)).value_or(QString());
}

std::shared_ptr<clsDataStore> CreateObject(const QString &className)
{
    if (factoryOverride())
        return factoryOverride()(className);

    const QString path = registeredLibrary(className);
    if (path.isEmpty() || QFileInfo(path).isRelative())
        throw RuntimeError(ErrorNumber::CannotCreateObject,
                           QStringLiteral("ActiveX component can't create object"),
                           className);

    QString loadError;
    QLibrary *lib = loadLibrary(path, &loadError);
    if (!lib)
        throw RuntimeError(ErrorNumber::FileNotFoundDll,
                           QStringLiteral("Error in loading DLL: %1").arg(loadError), className);
    auto create = reinterpret_cast<CreateDataStoreFn>(lib->resolve(TOLVEX_FACTORY_SYMBOL));
    if (!create)
        throw RuntimeError(ErrorNumber::FileNotFoundDll,
                           QStringLiteral("Error in loading DLL: %1 has no component factory")
                               .arg(path),
                           className);

    long number = 0;
    char text[512] = {};
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    clsDataStore *instance = create(folder.constData(), &number, text, int(sizeof text));
    if (!instance)
        throw RuntimeError(number ? number : ErrorNumber::CannotCreateObject,
                           QString::fromUtf8(text), className);
    return std::shared_ptr<clsDataStore>(instance);
}

bool RegisterServer(const QString &libraryPath)
{
    const QString absolute = QFileInfo(libraryPath).absoluteFilePath();
    QString error;
    QLibrary *lib = loadLibrary(absolute, &error);
    if (!lib || !lib->resolve(TOLVEX_FACTORY_SYMBOL))
        return false;
    return Registry::setValue(Registry::HKEY_CLASSES_ROOT,
                              classKey(QString::fromLatin1(TOLVEX_CLASS_NAME)), QString(), absolute);
}

bool UnregisterServer(const QString &libraryPath)
{
    const QString className = QString::fromLatin1(TOLVEX_CLASS_NAME);
    if (registeredLibrary(className) != QFileInfo(libraryPath).absoluteFilePath())
        return false;
    return Registry::deleteKey(Registry::HKEY_CLASSES_ROOT, className);
}

} // namespace tolvane::Com
