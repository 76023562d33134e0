#pragma once

#include <QLineEdit>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace tolvane
{

/**
 * A text box whose maximum length limits typing only: text the program
 * puts into it (a stored name, a fee, a formatted total) is kept whole.
 */
class TextBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);
    /** The most characters the user can type; 0: no limit. */
    void setTypingLimit(int characters);
    int typingLimit() const { return m_limit; }

protected:
    // Every way the user puts text into the box runs under the limit.
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    template <typename Edit> void underLimit(Edit edit);

    int m_limit = 0;
};

/** Selects the whole text of a line edit (or text edit), as Home and Shift+End do. */
void selectWholeText(QWidget *box);

} // namespace tolvane
