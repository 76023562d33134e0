/*
 * Exercises the main window on a faked startup: its title, the menu bar's layout, how a menu
 * item's check and window factory are dispatched, reuse of an open child window, the window list,
 * shutdown, and the background picture. Each test creates a StartupFixture before the frmMain, and
 * the fixture's fake store decides what the dispatch reads find or how they fail. The message
 * boxes raised are read back from MsgBoxScript instead of being shown. windowItem builds a menu
 * target whose factory counts the windows it makes, so a test can tell a new window from a reused
 * one.
 */
#include "startupfixture.h"

#include "facility/frmUpdateBusiness.h"
#include "shell/menudispatch.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

// The captions of a menu as they stand, "-" for a separator and
// "caption>" for a submenu followed by its own captions in brackets.
QString layoutOf(const QMenu *menu)
{
    // Recurses into submenus, so a menu holding "A", a separator and a submenu "S" with item "x"
    // yields "A|-|S>[x]".
    QStringList items;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            items.append(QStringLiteral("-"));
        else if (action->menu())
            items.append(action->text() + QStringLiteral(">[") + layoutOf(action->menu()) +
                         QLatin1Char(']'));
        else
            items.append(action->text());
    }
    return items.join(QLatin1Char('|'));
}

// Builds a test menu target whose check reads GetPrivateAccounts. The fake store's results or
// failing set for that name then decide whether the window may open; the message is the prompt
// expected when the read finds no rows.
MenuTarget windowItem(MenuTarget::Way way, int *made)
{
    MenuTarget item{QStringLiteral("mnuTest"),
                    QStringLiteral("Test"),
                    way,
                    [](clsDataStore &ds) { return ds.GetPrivateAccounts(); },
                    QStringLiteral("No Private Account Records Were Found! "),
                    vbExclamation,
                    true,
                    QStringLiteral("frmTest"),
                    nullptr};
    // made is captured as a pointer and bumped once per window built, so the caller's counter must
    // outlive the item and every dispatch of it.
    item.window = [made] {
        ++*made;
        auto *w = new QLabel(QStringLiteral("test window"));
        w->setWindowTitle(QStringLiteral("Tolvane 5.1  -  Test"));
        return static_cast<QWidget *>(w);
    };
    return item;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // The spacing in the expected titles is part of the contract. With no business name, the title
    // keeps its trailing spaces.
    void title_data()
    {
        QTest::addColumn<QString>("business");
        QTest::addColumn<QString>("title");
        QTest::newRow("named") << "Harbor Storage"
                               << "Tolvane  5.1.1    Harbor Storage";
        QTest::newRow("no name") << ""
                                 << "Tolvane  5.1.1    ";
    }
    void title()
    {
        QFETCH(QString, business);
        QFETCH(QString, title);
        StartupFixture f;
        gBusinessName = business;
        frmMain main;
        QCOMPARE(main.windowTitle(), title);
        // Changing the global after construction leaves the title alone, which proves it is
        // composed only when the window loads.
        gBusinessName = QStringLiteral("Renamed Storage");
        QCOMPARE(main.windowTitle(), title); // composed once, when the window loads
    }

    void menuBar_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("layout");
        QTest::newRow("File") << "&File"
                              << "Add New Accounts|-|ReOpen Out Of Service Units|-|Add Unit "
                                 "Numbers and Sizes|-|eXit";
        QTest::newRow("Utilities")
            << "&Utilities"
            << "Update Unit Numbers and Sizes|-|Delete Private Invoices|-|Delete Commercial "
               "Invoices|-|Delete Private Receipts|-|Delete Commercial Receipts|-|Update "
               "Business Profile";
        QTest::newRow("Manage Accounts")
            << "&Manage Accounts"
            << "Private Accounts>[Update Private Accounts|-|Close Out Private Accounts|-|Private "
               "Accounts With Balance Due]|-|Commercial Accounts>[Update Commercial Accounts|-|"
               "Close Out Commercial Accounts|-|Commercial Accounts With Balance Due]";
        QTest::newRow("Billing") << "&Billing"
                                 << "Statements>[Private Account Statements|-|Commercial Account "
                                    "Statements]|-|Receipts>[Private Account Receipts|-|"
                                    "Commercial Account Receipts]";
        QTest::newRow("Reports")
            << "&Reports"
            << "Vacant Units Report|-|Occupied Units Report|-|Locked Out Report|-|Out Of Service "
               "Report|-|Daily Check list|-|Commercial Account Customer List|-|Private Account "
               "Customer list";
        QTest::newRow("Windows") << "&Windows"
                                 << "Cascade|-|Tile Vertically|-|Tile Horizontally|-|Arrange Icons";
        QTest::newRow("Help") << "&Help"
                              << "Tolvane Help|About Tolvane";
    }
    // Checks the order of all top-level menus on every row, then the full caption layout of the
    // one menu that row names.
    void menuBar()
    {
        QFETCH(QString, menu);
        QFETCH(QString, layout);
        StartupFixture f;
        frmMain main;
        QStringList order;
        const QMenu *found = nullptr;
        for (QAction *top : main.menuBar()->actions()) {
            order.append(top->text());
            if (top->text() == menu)
                found = top->menu();
        }
        QCOMPARE(order, (QStringList{u"&File"_s, u"&Utilities"_s, u"&Manage Accounts"_s,
                                     u"&Billing"_s, u"&Reports"_s, u"&Windows"_s, u"&Help"_s}));
        QVERIFY(found);
        QCOMPARE(layoutOf(found), layout);
    }

    void everyDispatchItemIsOnTheMenu()
    {
        StartupFixture f;
        frmMain main;
        // The dispatch table must have exactly 26 entries. Each needs a menu action with the same
        // caption, and an item has no read precisely when it opens without a check.
        QCOMPARE(menuTargets().size(), 26);
        for (const MenuTarget &item : menuTargets()) {
            const QAction *action = main.menuItem(item.menuName);
            QVERIFY2(action, qPrintable(item.menuName));
            QCOMPARE(action->text(), item.caption);
            QCOMPARE(item.read == nullptr, item.way == MenuTarget::WindowWithoutCheck);
        }
    }

    void dispatch_data()
    {
        QTest::addColumn<QString>("read"); // "rows", "empty" or "fails"
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("opened");
        // "rows" supplies a one-row set, "empty" leaves the fake with no rows, and "fails" makes
        // the read throw. The expected failure prompt ends with the text of that error.
        QTest::newRow("found") << "rows" << int(MenuTarget::WindowWithCheck) << "" << 0 << true;
        QTest::newRow("nothing found")
            << "empty" << int(MenuTarget::WindowWithCheck)
            << "No Private Account Records Were Found! " << int(vbExclamation) << false;
        QTest::newRow("read fails")
            << "fails" << int(MenuTarget::WindowWithCheck)
            << "The records could not be read: disk I/O error " << int(vbCritical) << false;
        // A window without a check never calls the read, so a failing store still lets the window
        // open with no box.
        QTest::newRow("no check reads nothing")
            << "fails" << int(MenuTarget::WindowWithoutCheck) << "" << 0 << true;
        // A report with a check shows the same critical prompt as a window when its read fails,
        // and makes no window.
        QTest::newRow("report read fails")
            << "fails" << int(MenuTarget::ReportWithCheck)
            << "The records could not be read: disk I/O error " << int(vbCritical) << false;
    }
    void dispatch()
    {
        QFETCH(QString, read);
        QFETCH(int, way);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(bool, opened);
        StartupFixture f;
        frmMain main;
        if (read == QLatin1String("rows"))
            f.store->results.insert(
                QStringLiteral("GetPrivateAccounts"),
                FakeDataStore::rows({QStringLiteral("PrivateID")}, {{u"P-1"_s}}));
        else if (read == QLatin1String("fails"))
            f.store->failing.insert(QStringLiteral("GetPrivateAccounts"));
        int made = 0;
        const MenuTarget item = windowItem(MenuTarget::Way(way), &made);

        dispatchMenuItem(item, main);

        const QList<MsgBoxRecord> boxes = MsgBoxScript::records();
        QCOMPARE(boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(boxes.first().prompt, message);
            QCOMPARE(boxes.first().style, style);
            QCOMPARE(boxes.first().title, QStringLiteral("Tolvane"));
        }
        QCOMPARE(made, opened ? 1 : 0);
        QCOMPARE(main.mdiArea()->subWindowList().size(), opened ? 1 : 0);
        // Whatever the outcome, dispatch must leave the global record set empty.
        QVERIFY(!gRecordset);
    }

    void windowThatFailsWhileItLoads_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("with a check") << int(MenuTarget::WindowWithCheck);
        QTest::newRow("without a check") << int(MenuTarget::WindowWithoutCheck);
    }
    void windowThatFailsWhileItLoads()
    {
        QFETCH(int, way);
        StartupFixture f;
        frmMain main;
        f.store->results.insert(QStringLiteral("GetPrivateAccounts"),
                                FakeDataStore::rows({QStringLiteral("PrivateID")}, {{u"P-1"_s}}));
        int made = 0;
        MenuTarget item = windowItem(MenuTarget::Way(way), &made);
        // The factory throws after the check has passed. Both ways must turn that into one
        // critical box and leave no subwindow behind.
        item.window = []() -> QWidget * {
            throw RuntimeError(ErrorNumber::CannotCreateObject, QStringLiteral("disk I/O error"));
        };

        dispatchMenuItem(item, main);

        const QList<MsgBoxRecord> boxes = MsgBoxScript::records();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().prompt,
                 QStringLiteral("The records could not be read: disk I/O error "));
        QCOMPARE(boxes.first().style, int(vbCritical));
        QVERIFY(main.mdiArea()->subWindowList().isEmpty());
    }

    void windowOpensOnce()
    {
        StartupFixture f;
        frmMain main;
        main.show();
        f.store->results.insert(QStringLiteral("GetPrivateAccounts"),
                                FakeDataStore::rows({QStringLiteral("PrivateID")}, {{u"P-1"_s}}));
        int made = 0;
        const MenuTarget item = windowItem(MenuTarget::WindowWithCheck, &made);
        dispatchMenuItem(item, main);
        QMdiSubWindow *first = main.child(QStringLiteral("frmTest"));
        QVERIFY(first);
        auto *other = new QLabel(QStringLiteral("other"));
        other->setWindowTitle(QStringLiteral("Other"));
        main.showChild(QStringLiteral("frmOther"), [other] { return other; });
        // Another child is made active first, so the second dispatch can be seen to bring the
        // existing window back to the front.
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), other);

        dispatchMenuItem(item, main);
        // The factory ran only once: the second dispatch reused and activated the open window.
        QCOMPARE(made, 1);
        QCOMPARE(main.child(QStringLiteral("frmTest")), first);
        QCOMPARE(main.mdiArea()->activeSubWindow(), first);

        // The records are gone: the check says so and the open window stays as it was.
        f.store->results.clear();
        // The check runs even while the window is open. With no rows it shows its box and leaves
        // the window in place.
        dispatchMenuItem(item, main);
        QCOMPARE(MsgBoxScript::records().size(), 1);
        QCOMPARE(main.child(QStringLiteral("frmTest")), first);

        // A window the user closed is made afresh the next time.
        first->close();
        // QTRY_VERIFY lets events run until the closed window is no longer found, and only then is
        // the next dispatch expected to build a new one.
        QTRY_VERIFY(!main.child(QStringLiteral("frmTest")));
        f.store->results.insert(QStringLiteral("GetPrivateAccounts"),
                                FakeDataStore::rows({QStringLiteral("PrivateID")}, {{u"P-1"_s}}));
        dispatchMenuItem(item, main);
        QCOMPARE(made, 2);
    }

    void profileUpdateOpensWithoutACheck()
    {
        StartupFixture f;
        f.setProfile(QStringLiteral("Harbor Storage"), 0.0525);
        frmMain main;
        main.show();
        QAction *item = main.menuItem(QStringLiteral("mnuUtilEditProfile"));
        // Triggered twice, the profile item still leaves a single subwindow, and that subwindow
        // holds the business update form.
        item->trigger();
        item->trigger();
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QVERIFY(
            qobject_cast<frmUpdateBusiness *>(main.mdiArea()->subWindowList().first()->widget()));
    }

    void windowList()
    {
        StartupFixture f;
        frmMain main;
        main.show();
        QVERIFY(main.windowListActions().isEmpty());
        for (const QString &title : {QStringLiteral("First"), QStringLiteral("Second & Co")}) {
            main.showChild(title, [title] {
                auto *w = new QLabel(title);
                w->setWindowTitle(title);
                return static_cast<QWidget *>(w);
            });
        }
        const QList<QAction *> entries = main.windowListActions();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0)->text(), QStringLiteral("First"));
        // An ampersand in a title is doubled in the action text, so it shows as a literal
        // character rather than a shortcut marker.
        QCOMPARE(entries.at(1)->text(), QStringLiteral("Second && Co"));
        QVERIFY(!entries.at(0)->isChecked());
        // Only the most recently shown child is checked. Triggering an entry activates the child
        // it names.
        QVERIFY(entries.at(1)->isChecked());
        entries.at(0)->trigger();
        QCOMPARE(main.mdiArea()->activeSubWindow(), main.child(QStringLiteral("First")));
    }

    void closingEndsTheProgram_data()
    {
        QTest::addColumn<bool>("viaExit");
        QTest::newRow("close box") << false;
        QTest::newRow("eXit") << true;
    }
    void closingEndsTheProgram()
    {
        QFETCH(bool, viaExit);
        StartupFixture f;
        frmMain main;
        main.show();
        if (viaExit)
            main.menuItem(QStringLiteral("mnuFileExit"))->trigger();
        else
            main.close();
        // The close box and the exit item must each shut down exactly once, with no message box.
        QCOMPARE(f.shutDowns, 1);
        QVERIFY(MsgBoxScript::records().isEmpty());
    }

    void picturesFallBack_data()
    {
        QTest::addColumn<bool>("withFiles");
        QTest::newRow("files present") << true;
        QTest::newRow("files missing") << false;
    }
    void picturesFallBack()
    {
        QFETCH(bool, withFiles);
        StartupFixture f;
        const QString source = QStringLiteral(TOLVANE_SOURCE_DIR "/resources/images/rental.svg");
        if (withFiles) {
            // The copy step needs the source picture; the test skips rather than fails when it is
            // absent.
            if (!QFile::exists(source))
                QSKIP("the program's pictures are not there yet");
            QDir(f.folder.path()).mkdir(QStringLiteral("images"));
            QVERIFY(QFile::copy(source, f.path(QStringLiteral("images/rental.svg"))));
        }
        frmMain main;
        auto *client = qobject_cast<MdiClient *>(main.mdiArea());
        QVERIFY(client);
        // The picture is null exactly when the images folder lacks the file, and the window must
        // still paint in that case.
        QCOMPARE(client->picture().isNull(), !withFiles);
        main.show();
        QVERIFY(!main.grab().isNull());
    }
};

// Widgets are created, so the full application object is needed here.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
