/*
 * Builds a record-list window from a RecordListConfig: a header label, a ReportList, a grid of
 * caption and value label pairs, and three buttons, then loads the list while it is constructed. A
 * pick copies the configured columns of the picked row into m_picked and the value labels. act
 * runs the config's action on m_picked under a HandlerGuard, reports the outcome, then clears the
 * values and reloads the list. The window deletes itself when closed.
 */
#include "recordlistwindow.h"

#include "common/modGlobal.h"
#include "forms/childwindow.h"
#include "forms/dataaccess.h"
#include "forms/handlerguard.h"
#include "forms/valuelabel.h"
#include "forms/windowstyle.h"
#include "platform/msgbox.h"
#include "platform/pointer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvane
{

namespace
{

// Converts both sides of a twips size with the namespace's single-value pixelsFromTwips; the
// qualified name is needed because this overload hides it.
QSize pixelsFromTwips(QSize twips)
{
    return {tolvane::pixelsFromTwips(twips.width()), tolvane::pixelsFromTwips(twips.height())};
}

QLabel *centred(QLabel *label)
{
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

RecordListWindow::RecordListWindow(const RecordListConfig &config, QWidget *parent)
    : QWidget(parent), m_config(config)
{
    setObjectName(m_config.formName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWhiteBackground(this);
    setFont(windowFont(m_config.fontFamily, m_config.fontPoints, m_config.fontBold));

    buildHeader();
    buildList();
    QGridLayout *values = buildValues();
    const QList<QPushButton *> row = buildButtons();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_list, 1);
    layout->addSpacing(6);
    layout->addLayout(values);
    layout->addSpacing(6);
    layout->addLayout(makeButtonRow(row));

    // The tab order follows the buttons' row order, which actionFirst decides, after the list.
    setTabChain({m_list, row.at(0), row.at(1), row.at(2)});
    pressButtonsOnEnter(this);

    connect(m_list, &ReportList::rowPicked, this, &RecordListWindow::pick);
    connect(m_action, &QPushButton::clicked, this, &RecordListWindow::act);
    connect(m_clear, &QPushButton::clicked, this, &RecordListWindow::clearValues);
    connect(m_exit, &QPushButton::clicked, this, [this] { closeChildWindow(this); });

    // dress is optional and runs after the build and the connections but before the minimum size
    // and the load, so it can change any widget made above.
    if (m_config.dress)
        m_config.dress(*this);
    if (m_config.sizeTwips.isValid())
        setMinimumSize(pixelsFromTwips(m_config.sizeTwips));

    // Load
    Hourglass hourglass;
    setupChildWindow(this, m_config.title);
    m_header->setText(m_config.header);
    RenewDataStore();
    loadList();
}

void RecordListWindow::buildHeader()
{
    m_header = centred(borderedLabel(QString(), this));
    m_header->setObjectName(QStringLiteral("lblHeader"));
    m_header->setFont(windowFont(QStringLiteral("Arial"), 12));
    if (m_config.headerColour.isValid())
        setTextColour(m_header, m_config.headerColour);
    m_header->setVisible(!m_config.header.isEmpty());
}

void RecordListWindow::buildList()
{
    m_list = new ReportList(this);
    m_list->setObjectName(m_config.listName);
    m_list->setColumns(m_config.columns);
    m_list->setKeyField(m_config.keyField);
    m_list->setHeaderSorting(m_config.headerSorting);
    m_list->setPickOnEnter(m_config.pickOnEnter);
    m_list->setAccessibleName(m_config.listCaption.isEmpty() ? m_config.header
                                                             : m_config.listCaption);
    if (!m_config.listFontFamily.isEmpty())
        m_list->setFont(windowFont(m_config.listFontFamily, m_config.listFontPoints, false));
    if (m_config.listSizeTwips.isValid())
        m_list->setMinimumSize(pixelsFromTwips(m_config.listSizeTwips));
}

QGridLayout *RecordListWindow::buildValues()
{
    auto *values = new QGridLayout;
    for (int i = 0; i < m_config.values.size(); ++i) {
        const RecordListConfig::Value &value = m_config.values.at(i);
        QLabel *caption = centred(borderedLabel(value.caption, this));
        if (m_config.captionColour.isValid())
            setTextColour(caption, m_config.captionColour);
        QLabel *shown = centred(bordered(new ValueLabel(value.caption, this)));
        shown->setObjectName(QStringLiteral("lblData%1").arg(i));
        QFont font = shown->font();
        font.setItalic(m_config.valueItalic);
        shown->setFont(font);
        if (m_config.valueColour.isValid())
            setTextColour(shown, m_config.valueColour);
        if (m_config.valueBackground.isValid())
            setBackgroundColour(shown, m_config.valueBackground);
        // A positive width fixes both the caption and the value to it and gives the grid column no
        // stretch; a width of 0 gives stretch 1. Example: widths 0, 1440, 0 fix the middle column
        // and let the first and third split the rest equally.
        if (value.widthTwips > 0) {
            caption->setFixedWidth(tolvane::pixelsFromTwips(value.widthTwips));
            shown->setFixedWidth(tolvane::pixelsFromTwips(value.widthTwips));
        }
        values->addWidget(caption, 0, i);
        values->addWidget(shown, 1, i);
        values->setColumnStretch(i, value.widthTwips > 0 ? 0 : 1);
        m_captions.append(caption);
        m_values.append(shown);
    }
    return values;
}

QList<QPushButton *> RecordListWindow::buildButtons()
{
    const QFont font = windowFont(m_config.buttonFontFamily, m_config.buttonFontPoints);
    const bool sized = m_config.buttonSizeTwips.isValid();
    const int width = sized ? tolvane::pixelsFromTwips(m_config.buttonSizeTwips.width()) : 100;
    auto button = [&](const QString &caption, const QString &name) {
        QPushButton *made = makeButton(this, caption, font, width);
        made->setObjectName(name);
        return made;
    };
    m_action = button(m_config.actionCaption, m_config.actionName);
    m_clear = button(QStringLiteral("&Clear"), QStringLiteral("cmdClear"));
    m_exit = button(QStringLiteral("e&Xit"), QStringLiteral("cmdExit"));
    if (sized) {
        for (QPushButton *made : {m_action, m_clear, m_exit})
            made->setMinimumHeight(tolvane::pixelsFromTwips(m_config.buttonSizeTwips.height()));
    }
    // The returned order is the visual order used by the button row and the tab chain; m_action,
    // m_clear and m_exit keep their roles either way.
    return m_config.actionFirst ? QList<QPushButton *>{m_action, m_clear, m_exit}
                                : QList<QPushButton *>{m_clear, m_action, m_exit};
}

QLabel *RecordListWindow::valueLabel(int index) const
{
    return m_values.value(index);
}

QLabel *RecordListWindow::captionLabel(int index) const
{
    return m_captions.value(index);
}

ListLoad RecordListWindow::loadList()
{
    // The read runs inside the list's load, which clears the rows only after it returns, so a read
    // that throws leaves the current rows in place for the caller.
    return m_list->load([this] { return m_config.read(dataStore()); }, m_config.emptyMessage);
}

ListLoad RecordListWindow::reload()
{
    // The list's load puts back the default pointer on both of its outcomes. loaded stays Failed
    // when the load does not complete, as when tryReload reports a failing read.
    setPointer(Pointer::Hourglass);
    ListLoad loaded = ListLoad::Failed;
    tryReload([this, &loaded] { loaded = loadList(); });
    return loaded;
}

void RecordListWindow::pick(int row)
{
    // A click on an empty list leaves the values as they are.
    if (row < 0 || row >= m_list->rowCount())
        return;
    // The values are rebuilt from the list at that row in config.values order, so picked() and the
    // value labels agree index by index; an empty cell still gives an entry.
    Hourglass hourglass;
    m_picked.clear();
    for (int i = 0; i < m_config.values.size(); ++i) {
        const QString text = m_list->text(row, m_config.values.at(i).column);
        m_picked.append(text);
        m_values.at(i)->setText(text);
    }
}

void RecordListWindow::clearValues()
{
    for (QLabel *label : m_values)
        label->clear();
    m_picked.clear();
    if (m_config.clearFocusesList)
        m_list->setFocus(Qt::OtherFocusReason);
}

void RecordListWindow::act()
{
    // Entered first so that a second act, or any other guarded handler of this window, returns at
    // once while this one waits in a message box.
    HandlerGuard guard(this);
    if (!guard.entered())
        return;
    // The action works on the row as it was picked, never on what a label shows now.
    if (m_picked.isEmpty() || m_picked.first().isEmpty()) {
        MsgBox(m_config.noSelectionMessage, m_config.noSelectionIcon);
        return;
    }
    QString failure;
    // tryWrite gives false with the failure's text in failure; the configured message is shown
    // with that text appended, and the values and the list stay as they are.
    if (!tryWrite([this] { return m_config.action(dataStore(), m_picked); }, &failure)) {
        MsgBox(m_config.failedMessage + failure, m_config.failedIcon);
        return;
    }
    // False when the window was closed while the box was up; nothing of it is touched after that.
    if (!guard.tell(m_config.doneMessage, vbInformation))
        return;
    clearValues();
    reload();
}

} // namespace tolvane
