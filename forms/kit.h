#pragma once

// The window kit: the moves the working windows share. Each piece is small;
// a window is mostly a configuration of them.

#include "datastore/clsDataStore.h"
#include "datastore/money.h"

#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QRadioButton;

namespace tolvane
{

/** The major and minor version as the titles show it: "5.1". */
QString versionNumber();

/**
 * A child window's title: the program title, two blanks, the major and
 * minor version ("Tolvane  5.1") and then the suffix as given, such as
 * ".1" or "  -  Add New Accounts".
 */
QString versionedTitle(const QString &suffix);

/** The component every window calls; throws the "no component" error when there is none. */
clsDataStore &dataStore();

/** Shows the hourglass while it lives and the default pointer after. */
class Hourglass
{
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

/**
 * Keeps a window's handlers from running into each other. A handler that
 * waits (Pause, rounds of pending events, a question) enters the guard
 * first; while it is held, every other guarded handler of the same window
 * (a second Save, Clear, a pick, Exit) finds it busy and returns at once.
 * A window destroyed during the wait is never touched again: check
 * windowAlive() after every wait. Its going restores the default pointer,
 * so that no hourglass of its wait is left behind.
 *
 *     HandlerGuard guard(this);
 *     if (!guard.entered())
 *         return;
 *     ...save...
 *     Pause(1);
 *     if (!guard.windowAlive())
 *         return;
 */
class HandlerGuard
{
public:
    explicit HandlerGuard(QWidget *window);
    ~HandlerGuard();
    HandlerGuard(const HandlerGuard &) = delete;
    HandlerGuard &operator=(const HandlerGuard &) = delete;

    /** False when another guarded handler of the window is running: return at once. */
    bool entered() const { return m_entered; }
    /** False once the window has been destroyed. */
    bool windowAlive() const { return !m_window.isNull(); }
    QWidget *window() const { return m_window.data(); }

    /** Whether a guarded handler of the window is running. */
    static bool isBusy(const QWidget *window);

private:
    QPointer<QWidget> m_window;
    bool m_entered = false;
    QMetaObject::Connection m_restorePointer;
};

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

/**
 * A group of option buttons in a captioned frame, chosen and read by the
 * option's caption ("Monthly", "Check", "YES").
 */
class OptionGroup : public QGroupBox
{
    Q_OBJECT
public:
    OptionGroup(const QString &caption, const QStringList &options, QWidget *parent = nullptr,
                Qt::Orientation orientation = Qt::Vertical);

    /** Chooses the option with the caption; no option is chosen when none has it. */
    void setChosen(const QString &caption);
    /** The caption of the chosen option, or empty. */
    QString chosen() const;
    /** Clears every option. */
    void clearChoice();
    QRadioButton *option(int index) const;
    int count() const;

signals:
    void chosenChanged(const QString &caption);

private:
    QButtonGroup *m_group;
    QList<QRadioButton *> m_options;
};

/**
 * Where Enter goes from each field of a window. Enter in a field of the
 * table is always consumed; it moves the focus to the field's target (a
 * box, a list, a button, which is then not pressed) or nowhere, and then
 * selects the target's text or puts the caret at its end, as the row says.
 */
class EnterTable : public QObject
{
    Q_OBJECT
public:
    enum class Then { Nothing, SelectText, CaretToEnd };

    explicit EnterTable(QObject *parent = nullptr);
    /** Enter in the field moves the focus to the target; a null target: Enter does nothing. */
    void route(QWidget *field, QWidget *target, Then then = Then::Nothing);
    /** Where Enter in the field goes; null when it goes nowhere or the field is not in the table.
     */
    QWidget *targetOf(QWidget *field) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Route {
        QPointer<QWidget> target;
        Then then;
    };
    QHash<QObject *, Route> m_routes;
};

/** One unit of a unit picker. */
struct UnitEntry {
    QString unitNo;
    QString unitSize;
    Money rate;
};

/**
 * Reads the units of a unit picker from a read delivering UnitNo, UnitSize
 * and Rate, as the list windows do (gRecordset, CloseRecordset). An empty
 * read shows emptyMessage; a failing one shows the failure. Returns the
 * units, or nothing when the read failed.
 */
std::optional<QList<UnitEntry>> readUnits(const std::function<RecordsetPtr()> &read,
                                          const QString &emptyMessage);

class UnitListModel;

/**
 * The unit choice of the account windows: one pick-only list of unit
 * numbers, with each unit's size and rate kept in step (they stand in for
 * the two hidden lists beside the number list). Choosing a unit shows its
 * size in the size label and writes its rate ("###0.#0") into the fee box,
 * but only when the user chooses it, and another unit than the one shown;
 * showing an account's own unit (showUnit) writes nothing. In a list that
 * takes typing, a number typed by hand chooses no unit and empties the size
 * label and the fee box. A typed number never becomes an entry.
 *
 * The list shows the units through a model of its own, set whole, and
 * takes its width from the layout: however many units there are, none is
 * measured and none added one by one.
 */
class UnitPicker : public QObject
{
    Q_OBJECT
public:
    UnitPicker(QComboBox *numbers, QLabel *sizeLabel, QLineEdit *feeBox, QObject *parent = nullptr);

    void setUnits(const QList<UnitEntry> &units);
    /** Removes a unit (one just let) from the list. */
    void removeUnit(const QString &unitNo);
    /** Shows the unit as chosen without touching the fee box; a unit not in the list leaves none
     * chosen and shows the number as text. */
    void showUnit(const QString &unitNo);
    void clearChoice();

    bool hasChoice() const;
    QString unitNo() const;
    QString unitSize() const;
    Money rate() const;
    /** Whether the list holds a unit of that number. */
    bool contains(const QString &unitNo) const;
    QComboBox *numbers() const { return m_numbers; }

signals:
    /** The user chose a unit in the list. */
    void unitChosen(const QString &unitNo);

private:
    void userChose(int index);
    void userTyped();
    void showChoice(int index);

    const QList<UnitEntry> &units() const;

    QComboBox *m_numbers;
    QLabel *m_sizeLabel;
    QLineEdit *m_feeBox;
    UnitListModel *m_model;
    int m_chosen = -1;
};

/** A counter of the component and the number it gives: a prefix and one more than the last. */
struct NumberCounter {
    std::function<RecordsetPtr(clsDataStore &)> read; // GetLastPrivateID, ...
    QString field;                                    // NewPrivateID, ...
    QString prefix;                                   // "P-", "C-", "P-0", "C-0", "U"
    bool hourglass = false;                           // the hourglass while it is read
    QString name;                                     // "unit identifier", for a failure
};

namespace counters
{
NumberCounter unit();
NumberCounter privateAccount();
NumberCounter commercialAccount();
/** Statements of both kinds share one counter; the prefix tells the kind ("P-0", "C-0"). */
NumberCounter statement(const QString &prefix);
/** Receipts of both kinds share one counter. */
NumberCounter receipt(const QString &prefix);
} // namespace counters

/**
 * The next number of the counter: its prefix and one more than the last
 * number in use (1 for the first). A counter that cannot be read refuses
 * with a critical message naming the failure and gives nothing.
 */
std::optional<QString> drawNextNumber(const NumberCounter &counter);

/**
 * Reads an amount box: an empty box gives 0. Text that is not a number, or
 * a number too large for an amount, is refused: the message (the window's
 * own when given, else "<field> is not a number! " / "<field> is too
 * large! "), the focus on the box, its text selected; gives nothing.
 */
std::optional<Money> readAmount(QLineEdit *box, const QString &fieldName,
                                const QString &ownMessage = QString());

} // namespace tolvane
