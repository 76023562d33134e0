#pragma once

// The component the windows call, and how they report its failures.

#include "datastore/clsDataStore.h"
#include "datastore/runtimeerror.h"
#include "forms/checks.h"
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
 * The error's report on lines of its own, to follow a "not saved" message:
 * a blank line, errorReportText and a blank.
 */
QString failureReport(const RuntimeError &error);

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
 * Runs a read whose failure is told by the error report alone: one that
 * fails is reported by reportDataError in a box of the style, and gives
 * false. The reads of a save go through SaveReads instead.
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
 * The reads a save makes before its write: the next number it draws, the
 * look-ups that tell whether a number or a unit is still free. The save has
 * not been done when one of them fails, so the failure ends it as a failed
 * write does: the save's "not saved" message followed by failureReport, in
 * the box the window shows that message in. A read that succeeds and finds
 * a reason to refuse leaves the refusal to the save.
 *
 *     const SaveReads reads(NotSaved, vbCritical);
 *     const std::optional<QString> number = drawNextNumber(counter, reads);
 *     if (!number)
 *         return;
 */
class SaveReads
{
public:
    explicit SaveReads(QString notDone, int style = vbCritical + vbOKOnly,
                       QString title = QString());

    /**
     * Runs a read of the save: one that fails is reported (the record set
     * closed, the pointer restored, the message shown) and gives false.
     */
    bool run(const std::function<void()> &read) const;

    /**
     * Runs a read of one of the save's checks: one that fails gives the
     * check's failure, its message as run() shows it and the focus on the
     * field; a read that succeeds gives nothing.
     */
    std::optional<CheckFailure> check(const std::function<void()> &read, QWidget *field) const;

    /** The save's "not saved" message followed by the error's report. */
    QString message(const RuntimeError &error) const;

private:
    QString m_notDone;
    int m_style;
    QString m_title;
};

} // namespace tolvane
