/*
 * Routes every message box either to a real QMessageBox or, while a test script is installed, to a
 * scripted answer that is recorded instead of shown. The style integer is split by masks: the low
 * three bits pick the button set, 0x70 the icon and 0x300 the default button. The script lives in
 * one process-wide optional; MsgBoxScript's static functions install, feed, read and reset it, and
 * MsgBox consults it on every call before building any window.
 */
#include "msgbox.h"

#include "pictures.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace tolvane
{

namespace
{

struct ScriptState {
    QList<int> answers;
    QList<MsgBoxRecord> records;
    std::function<void(const MsgBoxRecord &)> whileShown;
};

// Engaged exactly while a script is installed; one static, so MsgBox and MsgBoxScript share it.
std::optional<ScriptState> &script()
{
    static std::optional<ScriptState> state;
    return state;
}

// Button codes outside 1..5 fall back to OK alone. The list order is the order of the buttons and
// is also what the default-button bits index into.
QList<int> resultsOf(int buttons)
{
    switch (buttons) {
    case vbOKCancel:
        return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
        return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
        return {vbYes, vbNo, vbCancel};
    case vbYesNo:
        return {vbYes, vbNo};
    case vbRetryCancel:
        return {vbRetry, vbCancel};
    default:
        return {vbOK};
    }
}

// Example: vbYesNo + vbQuestion + vbDefaultButton2 = 292 gives buttons {Yes, No} and index 1, so
// vbNo. vbDefaultButton3 on a two-button set is out of range and falls back to the first button.
int defaultResult(int style)
{
    const QList<int> results = resultsOf(style & 0x07);
    const int index = (style & 0x300) >> 8;
    return results.value(index, results.first());
}

QMessageBox::StandardButton standardButton(int result)
{
    switch (result) {
    case vbOK:
        return QMessageBox::Ok;
    case vbCancel:
        return QMessageBox::Cancel;
    case vbAbort:
        return QMessageBox::Abort;
    case vbRetry:
        return QMessageBox::Retry;
    case vbIgnore:
        return QMessageBox::Ignore;
    case vbYes:
        return QMessageBox::Yes;
    default:
        return QMessageBox::No;
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

QString programTitle()
{
    return QStringLiteral("Tolvane");
}

int MsgBox(const QString &prompt, int style, const QString &title)
{
    const QString shownTitle = title.isEmpty() ? programTitle() : title;
    if (auto &s = script()) {
        MsgBoxRecord record;
        record.prompt = prompt;
        record.style = style;
        record.title = shownTitle;
        // A copy: the call may install another script or stop itself.
        if (const auto call = s->whileShown) {
            call(record);
            // The call uninstalled the script, so the box is answered with its default and left
            // unrecorded.
            if (!script())
                return defaultResult(style);
        }
        if (!s->answers.isEmpty()) {
            record.answer = s->answers.takeFirst();
        } else {
            record.answer = defaultResult(style);
            record.answered = false;
        }
        s->records.append(record);
        return record.answer;
    }

    // Messages keep their Windows line breaks for the record; shown, they are plain breaks.
    QString shown = prompt;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(iconOf(style), shownTitle, shown, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // A box is a window of its own: without this it would carry the desktop's generic icon.
    box.setWindowIcon(programIcon());
    const QList<int> results = resultsOf(style & 0x07);
    for (int r : results)
        box.addButton(standardButton(r));
    box.setDefaultButton(standardButton(defaultResult(style)));
    // Escape maps to Cancel when it is present, else to a lone OK. Yes/No and Abort/Retry/Ignore
    // get no escape button.
    if (results.contains(vbCancel))
        box.setEscapeButton(standardButton(vbCancel));
    else if (results.size() == 1)
        box.setEscapeButton(standardButton(results.first()));
    // exec() returns the pressed StandardButton, which is mapped back to its result code.
    const int pressed = box.exec();
    for (int r : results) {
        if (pressed == standardButton(r))
            return r;
    }
    // Closed without a button (only possible where there is no escape button).
    return results.contains(vbNo) ? vbNo : results.last();
}

void MsgBoxScript::install(const QList<int> &answers)
{
    // Installing replaces any earlier script whole, dropping its records and its whileShown call.
    script() = ScriptState{answers, {}, {}};
}

void MsgBoxScript::uninstall()
{
    script().reset();
}

void MsgBoxScript::queue(const QList<int> &answers)
{
    // Queueing answers, like setting a whileShown call, installs an empty script first, so either
    // may start a test.
    if (!script())
        install();
    script()->answers.append(answers);
}

QList<MsgBoxRecord> MsgBoxScript::records()
{
    return script() ? script()->records : QList<MsgBoxRecord>();
}

QList<MsgBoxRecord> MsgBoxScript::takeRecords()
{
    if (!script())
        return {};
    QList<MsgBoxRecord> r = script()->records;
    script()->records.clear();
    return r;
}

// Keeps the script installed and its whileShown call; only the answers and records go.
void MsgBoxScript::clear()
{
    if (script()) {
        script()->records.clear();
        script()->answers.clear();
    }
}

void MsgBoxScript::whileShown(std::function<void(const MsgBoxRecord &box)> call)
{
    if (!script())
        install();
    script()->whileShown = std::move(call);
}

int MsgBoxScript::pendingAnswers()
{
    return script() ? int(script()->answers.size()) : 0;
}

} // namespace tolvane
