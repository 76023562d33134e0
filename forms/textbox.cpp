#include "textbox.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace tolvane
{

TextBox::TextBox(QWidget *parent) : QLineEdit(parent) {}

void TextBox::setTypingLimit(int characters)
{
    m_limit = characters > 0 ? characters : 0;
}

// The limit binds the user's input only, and never below the text already
// there, so it neither cuts the text the program sets nor a longer text the
// user is shortening. It is applied after the edit rather than as the line
// edit's maximum length, since every change of that puts the caret at the end
// and drops the selection: typing inside a text or over a selection would
// land at its end.
template <typename Edit> void TextBox::underLimit(Edit edit)
{
    const int allowed = std::max(m_limit, int(text().size()));
    QPointer<TextBox> self(this);
    edit();
    if (!self || m_limit == 0)
        return;
    const int excess = int(text().size()) - allowed;
    if (excess <= 0)
        return;
    // What goes over is the end of what was just put in, before the caret.
    const int end = cursorPosition();
    const int start = std::max(0, end - excess);
    setSelection(start, end - start);
    del();
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    underLimit([&] { QLineEdit::keyPressEvent(event); });
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    underLimit([&] { QLineEdit::inputMethodEvent(event); });
}

void TextBox::dropEvent(QDropEvent *event)
{
    underLimit([&] { QLineEdit::dropEvent(event); });
}

void TextBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection here.
    underLimit([&] { QLineEdit::mouseReleaseEvent(event); });
}

void TextBox::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu runs here rather than after the event, so that its Paste is
    // limited too.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    underLimit([&] { menu->exec(event->globalPos()); });
    event->accept();
}

void selectWholeText(QWidget *box)
{
    // Selecting after the handler has returned, as the keystrokes would.
    QPointer<QWidget> guard(box);
    auto select = [guard] {
        if (auto *line = qobject_cast<QLineEdit *>(guard.data()))
            line->selectAll();
        else if (auto *text = qobject_cast<QTextEdit *>(guard.data()))
            text->selectAll();
    };
    select();
    QTimer::singleShot(0, box, select);
}

} // namespace tolvane
