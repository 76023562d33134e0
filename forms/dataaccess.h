#pragma once

// The component the windows call, and how they report its failures.

#include "datastore/clsDataStore.h"
#include "datastore/runtimeerror.h"
#include "platform/msgbox.h"

#include <QString>

#include <functional>
#include <optional>

namespace tolvane
{

/** The component every window calls; throws the "no component" error when there is none. */
clsDataStore &dataStore();

/** The error a window raises when there is no data-access component to ask. */
RuntimeError missingComponentError();

/** "Error: ", the error's number, "  -  " and its description. */
QString errorReportText(const RuntimeError &error);

/**
 * Reports a read or write of the component that failed: the record set is
 * closed, the pointer restored and the error shown in a box of the style.
 */
void reportDataError(const RuntimeError &error, int style = vbCritical + vbOKOnly);

/**
 * Runs a write of the component and gives its outcome. A write that cannot
 * be carried out at all (a full disk, a read-only or locked file) counts as
 * refused; when failure is given, it then receives the error's report on
 * lines of its own, to follow the window's "not saved" message, and stays
 * empty when the component refused.
 */
bool tryWrite(const std::function<bool()> &write, QString *failure = nullptr);

/**
 * Runs a write of the component as the other tryWrite does, for a window
 * whose message for an error is the error report alone: error receives the
 * error of a write that could not be carried out, and is empty otherwise.
 */
bool tryWrite(const std::function<bool()> &write, std::optional<RuntimeError> &error);

} // namespace tolvane
