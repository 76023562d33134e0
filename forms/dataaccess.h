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

/** "The records could not be read: ", the failure's description and a blank. */
QString readFailureMessage(const QString &description);

/**
 * Reports a read that a window could not do while it opened or reloaded:
 * the record set is closed, the pointer restored and readFailureMessage
 * shown in a critical box.
 */
void reportReadFailure(const QString &description);

/**
 * Runs a read inside a check or a save (a look-up, a next number): one that
 * fails is reported by reportDataError in a box of the style, and gives
 * false.
 */
bool tryRead(const std::function<void()> &read, int style = vbCritical + vbOKOnly);

/**
 * Runs a read inside a check that reports its own failures: error receives
 * the error of a read that failed, and is empty otherwise.
 */
bool tryRead(const std::function<void()> &read, std::optional<RuntimeError> &error);

/**
 * Runs a reload of a window that is open: one that fails is reported by
 * reportReadFailure and gives false. The reload must change nothing the
 * window shows before its read has succeeded, so that a failure leaves the
 * window as it was and nothing of it can be saved blank.
 *
 * A window's first load calls its reads without this: their failure leaves
 * the window's constructor, and the window does not open.
 */
bool tryReload(const std::function<void()> &reload);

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
