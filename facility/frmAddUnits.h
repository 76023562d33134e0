#pragma once

#include "forms/textbox.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace tolvane
{

class SaveReads;

/**
 * The child window in which the manager enters the storage units one at a
 * time: a number or name, a size and a rate. Each save gives the unit the
 * next free identifier ("U" and a number) and refuses a number in use; the
 * window stays open, ready for the next unit.
 */
class frmAddUnits : public QWidget
{
    Q_OBJECT
public:
    explicit frmAddUnits(QWidget *parent = nullptr);

    /** The instruction text of the lower box. */
    static QString instructionText();

    TextBox *txtBox[3] = {};
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdExit = nullptr;
    QLabel *lblHeader = nullptr;
    QLabel *lblMessage = nullptr;

private:
    void cmdSave_Click();
    void cmdClear_Click();

    /** Tells whether the number is taken; null when the look-up failed (reported as reads say). */
    std::optional<bool> UnitNumberExists(const QString &number, const SaveReads &reads);
    /** The next unit identifier; null when the counter cannot be read (reported as reads say). */
    std::optional<QString> GetNextUnitID(const SaveReads &reads);
};

} // namespace tolvane
