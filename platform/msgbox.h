#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace tolvane
{

/** Buttons, icons and default-button flags of a message box; add them together. */
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

/** The button the user pressed. */
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

/** The program title that message boxes carry unless they have one of their own. */
QString programTitle();

/**
 * Shows a modal message box and returns the button pressed. The style is a
 * sum of MsgBoxStyle flags; an empty title gives the program title.
 *
 * Every message box of the program goes through here, so that tests can
 * answer them with MsgBoxScript.
 */
int MsgBox(const QString &prompt, int style = vbOKOnly, const QString &title = QString());

/** One message box as the script saw it. */
struct MsgBoxRecord {
    QString prompt;
    int style = 0;
    QString title; // as shown: the program title when none was given
    int answer = 0;
    bool answered = true; // false when the script had no answer left

    int icon() const { return style & 0x70; }
    int buttons() const { return style & 0x07; }
    int defaultButton() const { return style & 0x300; }
};

/**
 * A test script that answers message boxes in turn instead of showing them,
 * and records what each box said.
 *
 * While installed, MsgBox() shows nothing: it records the box and returns the
 * next scripted answer; once the answers run out it returns the box's default
 * button and marks the record unanswered.
 */
class MsgBoxScript
{
public:
    static void install(const QList<int> &answers = {});
    static void uninstall();
    /** Appends answers for boxes still to come. */
    static void queue(const QList<int> &answers);
    static QList<MsgBoxRecord> records();
    /** Returns the records so far and forgets them. */
    static QList<MsgBoxRecord> takeRecords();
    static void clear();
    static int pendingAnswers();
    /**
     * Runs the call whenever a box comes up, before the script answers it:
     * what the user or an assistive client does while the box is shown.
     * An empty call stops it; uninstall() does too.
     */
    static void whileShown(std::function<void(const MsgBoxRecord &box)> call);
};

} // namespace tolvane
