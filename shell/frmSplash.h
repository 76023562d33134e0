#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

namespace tolvane
{

/**
 * The splash window start-up shows while the main window waits hidden: the
 * product's name and picture over a progress bar that fills in about seven
 * to eight seconds.
 */
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    frmSplash();

    /** Shows the window and returns once the progress bar is full. */
    void load();

    QProgressBar *progressBar() const { return proBar; }

private:
    void RunProgressBar();

    QFrame *Frame1;
    QLabel *lblCompanyProduct;
    QLabel *lblProductName;
    QLabel *imgBox;
    QProgressBar *proBar;
    QLabel *Label1;
};

} // namespace tolvane
