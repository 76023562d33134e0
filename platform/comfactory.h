#pragma once

#include "datastore/clsDataStore.h"

#include <QString>

#include <functional>
#include <memory>

namespace tolvane::Com
{

/**
 * Creates an instance of a registered class: looks the class up in the
 * registry (HKEY_CLASSES_ROOT\<class>\InprocServer), loads the library at
 * the absolute path recorded there and calls its factory, which opens the
 * installation beside the library. When the class is not registered while
 * a registration noted by noteRegistrationStarted() may still be writing,
 * it waits for that once (see there).
 *
 * Only the registered absolute path is ever loaded: no folder is searched,
 * the current one least of all. Throws RuntimeError when the class is not
 * registered or its registration names a relative path (429), its library
 * is missing, cannot be loaded or has no factory (48), or the component
 * cannot open or key its database (the component's own number and
 * description).
 */
std::shared_ptr<clsDataStore> CreateObject(const QString &className);

/**
 * Records the class a component library serves under the library's absolute
 * path (a relative path is taken from the current folder). Returns false,
 * with the reason in *error, when the library cannot be loaded, exports no
 * component factory or the registry cannot be written.
 */
bool RegisterServer(const QString &libraryPath, QString *error = nullptr);
/**
 * Removes the class registration when it names this library. Returns false,
 * with the reason in *error, when the class is registered to another library
 * or not at all, or the registry cannot be written.
 */
bool UnregisterServer(const QString &libraryPath, QString *error = nullptr);
/**
 * Tells creation that a registration process was just started (its process
 * id; 0 or less for none). The next creation that finds the class not
 * registered waits for that process to end, at most waitMsecs, and looks
 * once more; later creations do not wait.
 */
void noteRegistrationStarted(qint64 pid, int waitMsecs = 5000);

/** The registered library of a class, or an empty text. */
QString registeredLibrary(const QString &className);

/** Tests put a factory here to create data stores without a registered library. */
using Factory = std::function<std::shared_ptr<clsDataStore>(const QString &className)>;
void setFactoryOverride(Factory factory);

} // namespace tolvane::Com
