#pragma once

// The checks of a save: each returns the first thing wrong with its field,
// and the window reports the first failure of them all.

#include "platform/msgbox.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace tolvane
{

/** The first check of a save that fails: the field at fault and its message. */
struct CheckFailure {
    QPointer<QWidget> field;
    QString message;
    bool selectText = false;           // select the box's whole text after the focus moves
    int style = vbCritical + vbOKOnly; // message box style
    QString title{};                   // empty: the program title
};

/** A check returns its failure, or nothing when it passes. */
using Check = std::function<std::optional<CheckFailure>()>;

/** A check that fails with the message, the focus on the box, while the box is empty. */
Check requireText(QLineEdit *box, const QString &message);

/** Runs the checks in order and returns the first failure. */
std::optional<CheckFailure> firstFailure(const QList<Check> &checks);

/**
 * Shows a failure as the windows do: the default pointer, the message, the
 * focus on the field and, where asked, its whole text selected.
 */
void reportFailure(const CheckFailure &failure);

/**
 * Runs the checks; on the first failure reports it and returns false.
 */
bool runChecks(const QList<Check> &checks);

} // namespace tolvane
