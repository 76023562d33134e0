// The menu items that open the account windows: their checks, their
// messages when there is nothing to work on, and the windows they open.

#include "accountfixtures.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "shell/frmMain.h"
#include "shell/menudispatch.h"
#include "support/unitfixtures.h"

#include <QMdiSubWindow>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;

namespace
{

// The whole prompt the add-accounts item must show over an installation without units, compared
// character for character, so its blanks and its two line breaks are part of what is checked.
const QString UnitsText = QStringLiteral(
    "No Units Records Were Found! \r\n\r\nYou must add your Units (Number, Size, Rate, etc.) "
    "before you can add new Accounts. To add Units select Add Unit Numbers and Sizes from the "
    "File Menu option above.  You should add all your units before adding any accounts. ");

} // namespace

// Each data row builds its own installation, dispatches one menu item by name on a fresh main
// window, and then checks one of two outcomes: exactly one message box and no child window, or the
// named child window with no box and every input carrying an accessible name.
class tst_AccountsMenu : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after every row, including rows a failed check left early, so a later test neither
        // gets scripted answers nor finds this row's global store still set.
        MsgBoxScript::uninstall();
        gDataStore.reset();
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("menuName");
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("accounts");   // one private and one commercial account
        QTest::addColumn<QString>("message"); // empty: the window opens
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("window");

        // The icon column is read only by rows that expect a message; rows where the window opens
        // put 0 there.
        QTest::newRow("add new accounts, no unit at all")
            << "mnuFileNewClients" << 0 << false << UnitsText << int(vbInformation)
            << "frmNewClients";
        QTest::newRow("add new accounts opens")
            << "mnuFileNewClients" << 3 << true << "" << 0 << "frmNewClients";
        QTest::newRow("update private accounts, none")
            << "mnuManagePrivate" << 3 << false
            << "No Private Customer Account Records Were Found! " << int(vbExclamation)
            << "frmUpdatePrivate";
        QTest::newRow("update private accounts opens")
            << "mnuManagePrivate" << 3 << true << "" << 0 << "frmUpdatePrivate";
        QTest::newRow("update commercial accounts, none")
            << "mnuManageCommercial" << 3 << false << "No Commercial Account Records Were Found! "
            << int(vbExclamation) << "frmUpdateCommercial";
        QTest::newRow("update commercial accounts opens")
            << "mnuManageCommercial" << 3 << true << "" << 0 << "frmUpdateCommercial";
    }

    void menuItems()
    {
        QFETCH(QString, menuName);
        QFETCH(int, units);
        QFETCH(bool, accounts);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, window);

        TestInstallation inst;
        QVERIFY(inst.isValid());
        auto store = inst.newDataStore();
        // The row's unit count decides whether the add-accounts item finds any unit; the accounts
        // below need units A-01 and A-02, so every row that adds accounts has 3 units.
        QVERIFY(addUnits(*store, units));
        if (accounts) {
            QVERIFY(addPrivateAccount(*store, QStringLiteral("P-1"), QStringLiteral("Smith"),
                                      QStringLiteral("Ann"), QStringLiteral("A-01"),
                                      Money::fromCents(4500), QDate(2026, 1, 5)));
            QVERIFY(addCommercialAccount(*store, QStringLiteral("C-1"), QStringLiteral("Dock Co"),
                                         QStringLiteral("A-02"), Money::fromCents(4600),
                                         QDate(2026, 1, 5)));
        }
        // Installed before the main window exists, so every box shown from here on is recorded and
        // answered by the script instead of waiting for a user.
        MsgBoxScript::install();
        frmMain main;
        const MenuTarget *item = menuTarget(menuName);
        QVERIFY(item);

        dispatchMenuItem(*item, main);
        // Taking the records also empties them, so the check after the second dispatch sees only
        // that dispatch's boxes.
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QMdiSubWindow *frame = main.child(window);
        if (!message.isEmpty()) {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].prompt, message);
            QCOMPARE(boxes[0].icon(), icon);
            QVERIFY(!frame);
            return;
        }
        QVERIFY(boxes.isEmpty());
        QVERIFY(frame);
        QCOMPARE(frame->widget()->objectName(), window);
        // Every box, list and date picker in the opened window must carry an accessible name.
        QCOMPARE(unnamedInputs(frame->widget()), QStringList());

        // A second choice brings the same window forward without loading it again.
        dispatchMenuItem(*item, main);
        QVERIFY(MsgBoxScript::takeRecords().isEmpty());
        // The same frame and a single sub-window show that the second choice raised the open
        // window instead of adding another.
        QCOMPARE(main.child(window), frame);
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    }
};

QTEST_MAIN(tst_AccountsMenu)
#include "tst_accountsmenu.moc"
