#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tolvane
{

class BusinessProfileForm;

/**
 * The first-use business profile window: start-up shows it modally when the
 * database holds no profile. It is left by a save the component confirms
 * (the window then hides itself) or by agreeing to close the program.
 */
class frmAddBusiness : public QDialog
{
    Q_OBJECT
public:
    frmAddBusiness();

    /** Shows the window modally; true when a profile was saved. */
    bool runModal();
    /** True once a save has been confirmed by the component. */
    bool saved() const { return m_saved; }

    BusinessProfileForm *form() const { return m_form; }

    /** Asks whether to close the program; Yes ends it, No keeps the window. */
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cmdSave_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    BusinessProfileForm *m_form = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdExit = nullptr;
    QLabel *Label21 = nullptr;
    bool m_saved = false;
};

} // namespace tolvane
