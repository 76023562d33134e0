#pragma once

#include "forms/reportlist.h"

#include "datastore/clsDataStore.h"
#include "platform/msgbox.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;

namespace tolvane
{

/**
 * What one record-list window is: a header, a list, value labels filled by
 * a pick, one action button (Remove, Delete), Clear and Exit. The close-out
 * windows and the four deletion windows are configurations of it.
 */
struct RecordListConfig {
    QString formName; // "frmCloseOutPrivate": the object name
    QString title;    // the whole window title
    QString header;   // lblHeader's caption; empty: the window has no header
    QSize sizeTwips;
    QList<ListColumn> columns;
    QString keyField;
    bool headerSorting = false;
    bool pickOnEnter = true;
    /** The value labels: caption and the list column each shows. */
    struct Value {
        QString caption;
        int column;
        int widthTwips = 0; // 0: the labels share the width
    };
    QList<Value> values;
    std::function<RecordsetPtr(clsDataStore &)> read;
    QString emptyMessage;
    QString actionCaption; // "&Remove"
    /** The action on the values picked (value texts in order); true when done. */
    std::function<bool(clsDataStore &, const QStringList &values)> action;
    QString noSelectionMessage; // "No record selected! "
    QString doneMessage;
    QString failedMessage;
    int failedIcon = vbExclamation; // or vbCritical
    // Looks: fonts, colours and sizes as each window has them.
    QString buttonFontFamily = QStringLiteral("Arial Black");
    double buttonFontPoints = 12;
    QSize buttonSizeTwips;
    QColor headerColour;
    QColor captionColour;
    /** Further looks and the tab order, for what the fields above do not say. */
    std::function<void(class RecordListWindow &)> dress;

    QString listName; // "lvPrivate": the list's object name
    /** What the list is called to assistive technology; empty: the header's caption. */
    QString listCaption;
    QString actionName = QStringLiteral("cmdRemove"); // the action button's object name
    int noSelectionIcon = vbExclamation;              // 0: no icon
    /** The action button stands left of Clear; otherwise between Clear and Exit. */
    bool actionFirst = true;
    /** Clear moves the focus to the list. */
    bool clearFocusesList = false;
    /** The window's base font. */
    QString fontFamily = QStringLiteral("Arial");
    double fontPoints = 9.75;
    bool fontBold = true;
    /** The list's own font; empty family: the window's. */
    QString listFontFamily;
    double listFontPoints = 0;
    QSize listSizeTwips;
    QColor valueColour;     // the value labels' text
    QColor valueBackground; // invalid: the window's
    bool valueItalic = false;
};

/** A record-list window, configured by its table row. */
class RecordListWindow : public QWidget
{
    Q_OBJECT
public:
    explicit RecordListWindow(const RecordListConfig &config, QWidget *parent = nullptr);

    ReportList *list() const { return m_list; }
    QLabel *header() const { return m_header; }
    QLabel *valueLabel(int index) const;
    QPushButton *actionButton() const { return m_action; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *exitButton() const { return m_exit; }
    const RecordListConfig &config() const { return m_config; }

    QLabel *captionLabel(int index) const;
    /** The values of the picked row, in the order of the value labels; empty when none is picked.
     */
    QStringList picked() const { return m_picked; }

    /**
     * Reloads the list as the window's load does; a read that fails is
     * reported as tryReload does and leaves the list as it was.
     */
    ListLoad reload();

    /** Picks a row of the list as a click does: the value labels show it. */
    void pick(int row);
    /** Empties the value labels; nothing is picked. */
    void clearValues();
    /** Runs the action on the picked row, then tells how it went. */
    void act();

private:
    /** Fills the list from the window's read; a read that fails throws. */
    ListLoad loadList();
    void buildHeader();
    void buildList();
    /** The value labels under their captions, in the order of the table. */
    QGridLayout *buildValues();
    /** Makes the three buttons; returns them in the order of their row. */
    QList<QPushButton *> buildButtons();

    RecordListConfig m_config;
    ReportList *m_list;
    QLabel *m_header;
    QList<QLabel *> m_values;
    QList<QLabel *> m_captions;
    QStringList m_picked;
    QPushButton *m_action;
    QPushButton *m_clear;
    QPushButton *m_exit;
};

} // namespace tolvane
