#pragma once

#include "forms/reportlist.h"

#include "datastore/clsDataStore.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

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
    QString formName;  // "frmCloseOutPrivate": the object name
    QString title;     // the whole window title
    QString header;    // lblHeader's caption
    QSize sizeTwips;
    QList<ListColumn> columns;
    QString keyField;
    bool headerSorting = false;
    bool pickOnEnter = true;
    /** The value labels: caption and the list column each shows. */
    struct Value {
        QString caption;
        int column;
    };
    QList<Value> values;
    std::function<RecordsetPtr(clsDataStore &)> read;
    QString emptyMessage;
    QString actionCaption; // "&Remove"
    /** The action on the values shown (value texts in order); true when done. */
    std::function<bool(clsDataStore &, const QStringList &values)> action;
    QString noSelectionMessage; // "No record selected! "
    QString doneMessage;
    QString failedMessage;
    int failedIcon;  // vbExclamation, vbCritical
    // Looks: fonts, colours and sizes as each window has them.
    QString buttonFontFamily = QStringLiteral("Arial Black");
    double buttonFontPoints = 12;
    QSize buttonSizeTwips;
    QColor headerColour;
    QColor captionColour;
    /** Further looks and the tab order, for what the fields above do not say. */
    std::function<void(class RecordListWindow &)> dress;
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

    /** Reloads the list as the window's load does. */
    void reload();

private:
    void pick(int row);
    void clearValues();
    void act();

    RecordListConfig m_config;
    ReportList *m_list;
    QLabel *m_header;
    QList<QLabel *> m_values;
    QPushButton *m_action;
    QPushButton *m_clear;
    QPushButton *m_exit;
};

} // namespace tolvane
