/*
 * Checks that choosing a unit menu item either warns that there is nothing to show or opens the
 * matching child window inside the main window. Each data row seeds a fresh store with a number of
 * units, some of them out of service. It then sends the named menu item through dispatchMenuItem
 * and reads back the message boxes that MsgBoxScript recorded. When the window opens, a second
 * choice of the same item must bring that window back: the same frame, one sub-window and the same
 * number of list rows.
 */
#include "shell/frmMain.h"
#include "shell/menudispatch.h"

#include "common/modGlobal.h"
#include "forms/reportlist.h"
#include "platform/msgbox.h"
#include "support/unitfixtures.h"

#include <QMdiSubWindow>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

class tst_UnitsMenu : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        MsgBoxScript::uninstall();
        // The store is global, so dropping it here keeps one row's store from reaching the next
        // row.
        gDataStore.reset();
    }

    void menuItems_data()
    {
        QTest::addColumn<QString>("menuName");
        QTest::addColumn<int>("units");
        QTest::addColumn<QStringList>("outOfService");
        QTest::addColumn<QString>("message"); // empty: the window opens
        QTest::addColumn<QString>("window");

        const QStringList none;
        // U2 is the only unit out of service in the rows that use it, so the re-open window has
        // exactly one unit to list.
        const QStringList second{QStringLiteral("U2")};
        // Adding units needs no existing record, so even with zero units this item opens its
        // window and shows no box.
        QTest::newRow("add units opens on an empty inventory")
            << "mnuFileAddUnits" << 0 << none << ""
            << "frmAddUnits";
        QTest::newRow("update units, no units")
            << "mnuUtilsUpdateUnits" << 0 << none << "No Unit Records Were Found! "
            << "frmUpdateUnits";
        QTest::newRow("update units opens") << "mnuUtilsUpdateUnits" << 3 << none << ""
                                            << "frmUpdateUnits";
        // With three units all in service, the re-open item has nothing to list and warns instead
        // of opening its window.
        QTest::newRow("re-open, none out of service")
            << "mnuFileReOpenUnits" << 3 << none << "No Out Of Service Units Were Found! "
            << "frmVacantUnits";
        QTest::newRow("re-open opens") << "mnuFileReOpenUnits" << 3 << second << ""
                                       << "frmVacantUnits";
    }

    void menuItems()
    {
        QFETCH(QString, menuName);
        QFETCH(int, units);
        QFETCH(QStringList, outOfService);
        QFETCH(QString, message);
        QFETCH(QString, window);

        TestInstallation inst;
        QVERIFY(inst.isValid());
        auto store = inst.newDataStore();
        // The units are stored before the main window exists, so whatever the chosen window loads
        // already sees them.
        QVERIFY(addUnits(*store, units, outOfService));
        // From here on, message boxes are recorded by the script and read back with takeRecords.
        MsgBoxScript::install();
        frmMain main;
        const MenuTarget *item = menuTarget(menuName);
        QVERIFY(item);

        dispatchMenuItem(*item, main);
        QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        // child returns null when no window of that name is open, which the warning rows rely on.
        QMdiSubWindow *frame = main.child(window);
        if (!message.isEmpty()) {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].prompt, message);
            QCOMPARE(boxes[0].icon(), int(vbExclamation));
            QVERIFY(!frame);
            return;
        }
        QVERIFY(boxes.isEmpty());
        QVERIFY(frame);
        // The class name carries the namespace, for example "tolvane::frmUpdateUnits" for the
        // update row.
        QCOMPARE(frame->widget()->metaObject()->className(),
                 qPrintable(QStringLiteral("tolvane::") + window));

        // A second choice brings the same window forward without loading it again.
        auto *list = frame->widget()->findChild<ReportList *>();
        // The row count is taken before the extra unit is added, so a reload on the second choice
        // would change it. Some windows have no ReportList, and those count 0 and skip the last
        // check.
        const int rows = list ? list->rowCount() : 0;
        // The new identifier is the store's last one plus one; after three seeded units the last
        // is 3, which gives "U4".
        const QString unitId =
            u"U%1"_s.arg(store->GetLastUnitID()->value(u"NewUnitID"_s).toLongLong() + 1);
        QVERIFY(store->AddUnit({u"Z-01"_s, u"5X5"_s, unitId, QString()}, Money()));
        // Marked "NO", the new unit belongs in both the full unit list and the out-of-service
        // list, so a reload of either window would show it.
        QVERIFY(store->UpdateUnit({unitId, u"Z-01"_s, u"5X5"_s, u"NO"_s, QString()}, Money()));
        dispatchMenuItem(*item, main);
        QVERIFY(MsgBoxScript::takeRecords().isEmpty());
        // The same frame and a single sub-window show that the second choice reused the open
        // window rather than opening another.
        QCOMPARE(main.child(window), frame);
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        if (list)
            QCOMPARE(list->rowCount(), rows);
    }
};

QTEST_MAIN(tst_UnitsMenu)
#include "tst_unitsmenu.moc"
