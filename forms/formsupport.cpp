/*
 * Gathers the window-building and save-checking helpers that the child windows share. Windows are
 * given a fixed size, fonts, colours, centred button rows and a tab order. A save runs a list of
 * Check callables in order, and the first CheckFailure is reported with its message and the focus
 * moved to the field at fault. A child window sits either inside a QMdiSubWindow frame of the main
 * window's area or on its own. Closing, showing and activating therefore act on the frame whenever
 * there is one. Amount boxes are read through Money::parse, and bad text gives a CheckFailure
 * instead of a value.
 */
#include "formsupport.h"

#include "platform/msgbox.h"
#include "platform/pointer.h"
#include "platform/programfolder.h"

#include "common/modGlobal.h"
#include "datastore/installation.h"
#include "datastore/money.h"
#include "datastore/runtimeerror.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace tolvane
{

void setupChildWindow(QWidget *window, const QString &title)
{
    window->setWindowTitle(title);
    window->setWindowIcon(programIcon());
    // CustomizeWindowHint makes only the listed title-bar buttons appear; maximise is masked out
    // because the size is fixed below.
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                            Qt::WindowSystemMenuHint) &
                           ~Qt::WindowMaximizeButtonHint);
    window->adjustSize();
    // adjustSize first, so that sizeHint reflects the laid-out contents; expandedTo keeps the
    // fixed size no smaller than any minimum already set.
    window->setFixedSize(window->sizeHint().expandedTo(window->minimumSize()));
}

QFont windowFont(const QString &family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void setBackgroundColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill, a child widget does not paint its Window colour and the parent's
    // background shows through.
    widget->setAutoFillBackground(true);
}

void setWhiteBackground(QWidget *widget)
{
    setBackgroundColour(widget, Qt::white);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QPushButton *makeButton(QWidget *window, const QString &caption, const QFont &font,
                        int minimumWidth)
{
    auto *button = new QPushButton(caption, window);
    button->setFont(font);
    button->setMinimumWidth(minimumWidth);
    return button;
}

QHBoxLayout *makeButtonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    // Stretches on both sides keep the buttons together and centred as the row widens.
    row->addStretch();
    for (QPushButton *button : buttons)
        row->addWidget(button);
    row->addStretch();
    return row;
}

void setTabChain(const QList<QWidget *> &widgets)
{
    // Links each adjacent pair: for a, b, c it sets a→b and b→c. An empty or one-widget list sets
    // nothing.
    for (qsizetype i = 0; i + 1 < widgets.size(); ++i)
        QWidget::setTabOrder(widgets.at(i), widgets.at(i + 1));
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
    // Selects now and again on the next pass of the event loop, in case the focus change that
    // follows resets the selection. If the box is destroyed first, the guard makes the queued call
    // do nothing.
    select();
    QTimer::singleShot(0, box, select);
}

Check requireText(QLineEdit *box, const QString &message)
{
    QPointer<QLineEdit> guard(box);
    // Captures a QPointer, so a check on a box destroyed before the save runs passes instead of
    // touching a dead widget.
    return [guard, message]() -> std::optional<CheckFailure> {
        if (guard && guard->text().isEmpty())
            return CheckFailure{.field = guard.data(), .message = message};
        return std::nullopt;
    };
}

std::optional<CheckFailure> firstFailure(const QList<Check> &checks)
{
    for (const Check &check : checks) {
        // Stops at the first failure, so the later checks, and any reads inside them, are not run.
        if (auto failure = check())
            return failure;
    }
    return std::nullopt;
}

void reportFailure(const CheckFailure &failure)
{
    // The pointer is restored before the box, so an hourglass from the save does not stay over the
    // message.
    setPointer(Pointer::Default);
    MsgBox(failure.message, failure.style, failure.title);
    // The field may have been destroyed since the check; then only the message is shown.
    if (failure.field) {
        failure.field->setFocus(Qt::OtherFocusReason);
        if (failure.selectText)
            selectWholeText(failure.field);
    }
}

bool runChecks(const QList<Check> &checks)
{
    if (auto failure = firstFailure(checks)) {
        reportFailure(*failure);
        return false;
    }
    return true;
}

void closeChildWindow(QWidget *window)
{
    if (!window)
        return;
    // Closing the frame takes the window inside it along.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

namespace
{

/** Makes the widget the active window or the active child window of its area. */
void activate(QWidget *widget)
{
    // The top-level window is activated first; inside an MDI area the frame is then made the
    // active subwindow, otherwise the widget is just raised.
    widget->window()->activateWindow();
    auto *frame = qobject_cast<QMdiSubWindow *>(widget);
    if (QMdiArea *area = frame ? frame->mdiArea() : nullptr)
        area->setActiveSubWindow(frame);
    else
        widget->raise();
}

} // namespace

void showAsActiveChild(QWidget *window, QWidget *focus, QMdiSubWindow *inFront)
{
    if (!window)
        return;
    auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    // The frame is what a print hides, so it is the one shown and activated when there is one.
    QWidget *shown = frame ? static_cast<QWidget *>(frame) : window;
    shown->show();
    // Both are shown, whichever of the two was hidden.
    window->show();
    QPointer<QWidget> field(focus);
    auto comeForward = [shown, field] {
        // Another print may have hidden the window again meanwhile.
        if (!shown->isVisible())
            return;
        activate(shown);
        if (field)
            field->setFocus(Qt::OtherFocusReason);
    };
    if (!inFront) {
        comeForward();
        return;
    }
    // The connection's context is shown, so the deferred activation is dropped if the child window
    // goes away before the window in front closes.
    activate(inFront);
    // Once the area has let the closed window go, so that it picks no other.
    QObject::connect(inFront, &QObject::destroyed, shown,
                     [shown, comeForward] { QTimer::singleShot(0, shown, comeForward); });
}

void pressButtonsOnEnter(QWidget *window)
{
    // findChildren searches recursively, so buttons in nested layouts and group boxes are
    // included. autoDefault lets Enter press whichever button has the focus.
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->setAutoDefault(true);
}

QString errorReportText(const RuntimeError &error)
{
    // For error 13 with "Type mismatch", this gives "Error: 13  -  Type mismatch".
    return QStringLiteral("Error: ") + QString::number(error.number()) + QStringLiteral("  -  ") +
           error.description();
}

RuntimeError missingComponentError()
{
    return RuntimeError(ErrorNumber::CannotCreateObject,
                        QStringLiteral("The data-access component is not available"));
}

void reportDataError(const RuntimeError &error, int style)
{
    CloseRecordset();
    setPointer(Pointer::Default);
    MsgBox(errorReportText(error), style);
}

std::optional<CheckFailure> readAmountBox(QLineEdit *box, const QString &fieldName, Money &amount)
{
    const Money::ParseResult read = Money::parse(box->text());
    switch (read.status) {
    case Money::ParseStatus::Ok:
        amount = read.value;
        return std::nullopt;
    case Money::ParseStatus::Empty:
        // An empty box is not a failure; the amount becomes a default Money.
        amount = Money();
        return std::nullopt;
    case Money::ParseStatus::Overflow:
        return CheckFailure{.field = box,
                            .message = fieldName + QStringLiteral(" is too large! "),
                            .selectText = true};
    case Money::ParseStatus::TypeMismatch:
        // Ends the switch, so a mismatch gives the "not a number" failure below, and amount keeps
        // its earlier value.
        break;
    }
    return CheckFailure{.field = box,
                        .message = fieldName + QStringLiteral(" is not a number! "),
                        .selectText = true};
}

} // namespace tolvane
