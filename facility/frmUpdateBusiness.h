#pragma once

#include <QWidget>

class QPushButton;

namespace tolvane
{

class BusinessProfileForm;

/**
 * The child window in which the user corrects the stored business profile.
 * It loads the profile when it opens, can reload or clear it, and saves it
 * back through the component.
 */
class frmUpdateBusiness : public QWidget
{
    Q_OBJECT
public:
    frmUpdateBusiness();

    BusinessProfileForm *form() const { return m_form; }

private:
    /**
     * Shows the stored profile in the boxes. A read that fails throws and
     * leaves every box as it was.
     */
    void LoadBusinessProfile();
    /** The business name box gets the focus with its text selected. */
    void focusBusinessName();
    void cmdSave_Click();
    void cmdHelp_Click();
    void cmdReload_Click();
    void cmdClear_Click();
    void cmdExit_Click();

    BusinessProfileForm *m_form = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdReload = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdExit = nullptr;
};

} // namespace tolvane
