// Alt and a letter in the main window with a child window open from its
// menu: the letter a control of that window marks acts on the control, even
// where a menu of the menu bar has the same letter; a letter the window does
// not mark opens the menu bar's menu; without a child window every menu key
// opens its menu.

#include "datastore/records.h"
#include "support/menuwindows.h"
#include "support/storedfacility.h"

#include "platform/msgbox.h"
#include "shell/frmMain.h"
#include "shell/menudispatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

// The menus of the menu bar by the letter that opens them.
const std::pair<char, const char *> MenuKeys[] = {
    {'F', "mnuFile"},    {'U', "mnuUtilities"}, {'M', "mnuManage"}, {'B', "mnuBilling"},
    {'R', "mnuReports"}, {'W', "mnuWindows"},   {'H', "mnuHelp"},
};

/** The facility every window opens on: a profile, units, accounts and their documents. */
struct PlainFacility : StoredFacility {
    bool fill()
    {
        FacilityTexts texts;
        texts.profile = profile();
        texts.unitNo = [](int unit) { return u"A-%1"_s.arg(unit); };
        texts.unitSize = [](int) { return u"10X10"_s; };
        texts.renter = [](const QString &account, int unit, int renter) {
            return privateAccount(account, u"A-%1"_s.arg(unit), renter == 1 ? u"Lee" : u"Roe");
        };
        texts.company = [] { return commercialAccount(u"C-1", u"A-2"); };
        texts.document = [](TextArray blank, bool) { return blank; };
        return StoredFacility::fill(texts);
    }
};

/** Presses Alt and the letter where the keyboard goes now. */
void pressAlt(QWidget *window, char letter)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, Qt::Key(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
}

/** The menu of the menu bar that shows now, or null. */
QMenu *openMenu(frmMain &main)
{
    QAction *active = main.menuBar()->activeAction();
    QMenu *menu = active ? active->menu() : nullptr;
    return menu && menu->isVisible() ? menu : nullptr;
}

/** Whether any menu shows: a drop-down of the menu bar or any other popup. */
bool anyMenuShows(frmMain &main)
{
    return main.menuBar()->activeAction() || QApplication::activePopupWidget();
}

/** Closes the menus and the windows the keys opened, as a help viewer. */
void closeOthers()
{
    for (QWidget *popup = QApplication::activePopupWidget(); popup;
         popup = QApplication::activePopupWidget())
        popup->close();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<frmMain *>(window) && window->isVisible())
            window->close();
    }
}

/** The letters of the window's controls that mark one, upper case. */
QString markedLetters(QWidget *window)
{
    QString letters;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (!key.isEmpty())
            letters += QChar(key[0].key());
    }
    return letters;
}

} // namespace

class tst_AccessKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<PlainFacility> m_facility;
    bool m_written = false;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_facility = std::make_unique<PlainFacility>();
        QVERIFY(m_facility->fill());
    }
    void init() { MsgBoxScript::install(); }
    void cleanup()
    {
        closeOthers();
        MsgBoxScript::uninstall();
        // A row that wrote leaves the next one the facility as it was.
        if (std::exchange(m_written, false)) {
            m_facility.reset();
            m_facility = std::make_unique<PlainFacility>();
            QVERIFY(m_facility->fill());
        }
    }
    void cleanupTestCase() { m_facility.reset(); }

    void buttonKeyPressesTheButton_data();
    void buttonKeyPressesTheButton();
    void otherLettersOpenTheirMenus_data();
    void otherLettersOpenTheirMenus();
    void sharedLetterMovesTheFocus_data();
    void sharedLetterMovesTheFocus();
};

void tst_AccessKeys::buttonKeyPressesTheButton_data()
{
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QString>("caption");
    // The first row of the window's list is picked first, and the press then
    // writes it: the account is updated or closed out.
    QTest::addColumn<bool>("writes");

    const struct {
        const char *menuName;
        QStringList captions;
    } windows[] = {
        {"mnuFileNewClients", {u"e&Xit"_s}},
        {"mnuFileReOpenUnits", {u"&ReOpen"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuUtilsUpdateUnits", {u"&Save"_s, u"&Help"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuDeletePrivateInvoices", {u"&Delete"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuDeleteCommercialInvoices", {u"&Delete"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuDeletePrivateReceipts", {u"&Delete"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuDeleteCommercialReceipts", {u"&Delete"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuManagePrivate", {u"&Update"_s, u"&Delete"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuManageCommercial", {u"&Update"_s, u"&Delete"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuBillingPrivate", {u"&Totals"_s, u"&Save / Print"_s, u" &Clear"_s, u"e&Xit"_s}},
        {"mnuBillingCommercial", {u"&Totals"_s, u"&Save / Print "_s, u" &Clear"_s, u"e&Xit"_s}},
        {"mnuBillingPrivateReceipts",
         {u" &Sub Total"_s, u"&Total && Print Receipt"_s, u" &Clear"_s, u"&Help"_s, u"e&Xit"_s}},
        {"mnuBillingCommercialReceipts",
         {u" &Sub Total"_s, u"&Total && Print Receipt"_s, u" &Clear"_s, u"&Help"_s, u"e&Xit"_s}},
        {"mnuFileAddUnits", {u"&Save"_s, u"&Help"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuUtilEditProfile", {u"&Save"_s, u"&Help"_s, u"&Reload"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuManagePrivateCloseOut", {u"&Remove"_s, u"&Clear"_s, u"e&Xit"_s}},
        {"mnuManageCommercialCloseOut", {u"&Remove"_s, u"&Clear"_s, u"e&Xit"_s}},
    };
    for (const auto &window : windows) {
        for (const QString &caption : window.captions) {
            const bool writes = caption == u"&Update"_s || caption == u"&Remove"_s;
            QTest::addRow("%s, %s", window.menuName,
                          qPrintable(QKeySequence::mnemonic(caption).toString()))
                << QString::fromLatin1(window.menuName) << caption << writes;
        }
    }
}

void tst_AccessKeys::buttonKeyPressesTheButton()
{
    QFETCH(QString, menuName);
    QFETCH(QString, caption);
    QFETCH(bool, writes);
    m_written = writes;

    frmMain main;
    QVERIFY(showMain(main));
    QVERIFY(QTest::qWaitForWindowActive(&main));
    const MenuTarget *item = menuTarget(menuName);
    QVERIFY(item);
    QWidget *window = openFromMenu(main, *item);
    QVERIFY(window);
    QCOMPARE(MsgBoxScript::takeRecords().size(), 0);
    if (writes) {
        // As a click on the first row, which leaves the account on its unit.
        const QList<ReportList *> lists = window->findChildren<ReportList *>();
        QCOMPARE(lists.size(), 1);
        QTest::mouseClick(lists.first()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          lists.first()->rowRect(0).center());
    }
    MsgBoxScript::clear();
    MsgBoxScript::queue({vbYes}); // "Is everything correct?"

    QAbstractButton *button = nullptr;
    for (QAbstractButton *candidate : window->findChildren<QAbstractButton *>()) {
        if (candidate->text() == caption)
            button = candidate;
    }
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    const QKeySequence key = QKeySequence::mnemonic(caption);
    QVERIFY(!key.isEmpty());
    QCOMPARE(markedLetters(window).count(QChar(key[0].key())), 1);

    QSignalSpy clicked(button, &QAbstractButton::clicked);
    pressAlt(window, char(key[0].key()));
    QVERIFY(!anyMenuShows(main));
    QTRY_COMPARE(clicked.size(), 1);
    QVERIFY(!anyMenuShows(main));
    if (writes) {
        // The work is done, not refused: its done message is among the boxes.
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QVERIFY(std::any_of(boxes.cbegin(), boxes.cend(),
                            [](const MsgBoxRecord &box) { return box.icon() == vbInformation; }));
    }
}

void tst_AccessKeys::otherLettersOpenTheirMenus_data()
{
    QTest::addColumn<QString>("menuName"); // empty: no child window is open
    QTest::newRow("no child window") << QString();
    for (const MenuTarget &item : menuTargets())
        QTest::newRow(qPrintable(item.menuName)) << item.menuName;
}

void tst_AccessKeys::otherLettersOpenTheirMenus()
{
    QFETCH(QString, menuName);

    frmMain main;
    QVERIFY(showMain(main));
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QWidget *window = &main;
    if (!menuName.isEmpty()) {
        const MenuTarget *item = menuTarget(menuName);
        QVERIFY(item);
        window = openFromMenu(main, *item);
        QVERIFY(window);
    }
    MsgBoxScript::clear();
    const QString marked = window == &main ? QString() : markedLetters(window);

    QStringList opened;
    for (const auto &[letter, menu] : MenuKeys) {
        if (marked.contains(QLatin1Char(letter)))
            continue;
        pressAlt(window, letter);
        QMenu *shown = openMenu(main);
        QVERIFY2(shown, qPrintable(u"Alt+"_s + QLatin1Char(letter)));
        opened.append(shown->objectName());
        QCOMPARE(shown->objectName(), QString::fromLatin1(menu));
        QTest::keyClick(shown, Qt::Key_Escape);
        QTRY_VERIFY(!shown->isVisible());
        if (main.menuBar()->activeAction())
            QTest::keyClick(main.menuBar(), Qt::Key_Escape);
        QVERIFY(!anyMenuShows(main));
        // Nothing of the window acted on the key.
        QCOMPARE(MsgBoxScript::takeRecords().size(), 0);
    }
    const qsizetype markedMenus =
        std::count_if(std::begin(MenuKeys), std::end(MenuKeys), [&marked](const auto &entry) {
            return marked.contains(QLatin1Char(entry.first));
        });
    QCOMPARE(opened.size(), qsizetype(std::size(MenuKeys)) - markedMenus);
}

void tst_AccessKeys::sharedLetterMovesTheFocus_data()
{
    QTest::addColumn<char>("letter");
    QTest::newRow("a letter of a menu") << 'R';
    QTest::newRow("a letter of no menu") << 'N';
}

void tst_AccessKeys::sharedLetterMovesTheFocus()
{
    QFETCH(char, letter);

    frmMain main;
    QVERIFY(showMain(main));
    QVERIFY(QTest::qWaitForWindowActive(&main));
    const QString l{QLatin1Char(letter)};
    QPushButton *first = nullptr;
    QPushButton *second = nullptr;
    QLineEdit *buddy = nullptr;
    QLabel *caption = nullptr;
    QMdiSubWindow *frame = main.showChild(u"frmShared"_s, [&] {
        auto *window = new QWidget;
        auto *layout = new QVBoxLayout(window);
        first = new QPushButton(u"&"_s + l + u"un"_s, window);
        second = new QPushButton(u"&"_s + l + u"est"_s, window);
        buddy = new QLineEdit(window);
        caption = new QLabel(u"&Balance"_s, window);
        caption->setBuddy(buddy);
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                           static_cast<QWidget *>(caption), static_cast<QWidget *>(buddy)})
            layout->addWidget(w);
        return window;
    });
    QVERIFY(frame);
    QTRY_VERIFY(main.mdiArea()->activeSubWindow() == frame);
    buddy->setFocus();
    QSignalSpy firstClicked(first, &QAbstractButton::clicked);
    QSignalSpy secondClicked(second, &QAbstractButton::clicked);

    // The toolkit moves the focus from one to the next and presses neither.
    QList<QWidget *> focused;
    for (int press = 0; press < 4; ++press) {
        pressAlt(frame->widget(), letter);
        QVERIFY(!anyMenuShows(main));
        QVERIFY(!first->isDown() && !second->isDown());
        focused.append(QApplication::focusWidget());
    }
    QCOMPARE(focused, (QList<QWidget *>{first, second, first, second}));
    QCOMPARE(firstClicked.size(), 0);
    QCOMPARE(secondClicked.size(), 0);

    // A caption's letter takes the keyboard to the box it captions.
    pressAlt(frame->widget(), 'B');
    QCOMPARE(QApplication::focusWidget(), buddy);
    QVERIFY(!anyMenuShows(main));
}

QTEST_MAIN(tst_AccessKeys)
#include "tst_accesskeys.moc"
