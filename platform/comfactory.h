#pragma once

#include "shell/datastore/clsDataStore.h"

#include <QString>

#include <functional>
#include <memory>

namespace tolvane::Com {

/**
 * Creates an instance of a registered class: looks the class up in the
 * registry (HKEY_CLASSES_ROOT\<class>\InprocServer), loads the library at
 * the absolute path recorded there and calls its factory, which opens the
 * installation beside the library.
 *
 * Throws RuntimeError when the class is not registered (429), its library
 * cannot be loaded or has no factory (48), or the component cannot open its
 * database (the component's own number and description).
 */
std::shared_ptr<clsDataStore> CreateObject(const QString &className);

/**
 * Records the classes a component library serves under the library's
 * absolute path. Returns false when the library cannot be loaded or the
 * registry cannot be written.
 */
bool RegisterServer(const QString &libraryPath);
bool UnregisterServer(const QString &libraryPath);
/** The registered library of a class, or an empty text. */
QString registeredLibrary(const QString &className);

/** Tests put a factory here to create data stores without a registered library. */
using Factory = std::function<std::shared_ptr<clsDataStore>(const QString &className)>;
void setFactoryOverride(Factory factory);

} // namespace tolvane::Com
