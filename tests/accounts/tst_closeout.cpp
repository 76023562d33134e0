/*
 * Tests the close-out windows that remove a private or a commercial account and make its unit
 * vacant again. init opens a fresh installation before every test function and keeps a shared
 * pointer to its store. cleanup releases that pointer before the installation closes.
 * removeFreesTheUnit builds a window, selects one row and clicks its action button, then checks
 * the list, the store and the vacant units. removeOnANewInstallation starts from the main window's
 * menu on an empty installation and checks the warnings and the reuse of the open window. Each
 * MsgBoxScript::takeRecords call returns only the boxes shown since the previous call.
 */
#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "shell/frmMain.h"
#include "shell/menudispatch.h"
#include "support/recordlistfixtures.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

class tst_CloseOut : public QObject
{
    Q_OBJECT

    InstallationFixture m_fixture;
    // The same store the fixture opened; it is shared with the fixture, not a copy of its data.
    std::shared_ptr<SqlCipherDataStore> m_store;

private slots:
    void init()
    {
        // A failed open ends init here, and QTest then skips the test function.
        QVERIFY(m_fixture.open());
        m_store = m_fixture.store;
    }

    void cleanup()
    {
        // The test's reference goes before the fixture closes, so no store handle outlives the
        // installation.
        m_store.reset();
        m_fixture.close();
    }

    void removeFreesTheUnit_data()
    {
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("screenshot");

        // The commercial row passes an empty screenshot name, so only the private row saves a
        // picture.
        QTest::newRow("private") << u"frmCloseOutPrivate"_s
                                 << QStringList{u"P-1"_s, u"P-2"_s, u"P-3"_s} << u"P-2"_s
                                 << u"Ann Lee"_s << u"A-02"_s << u"closeout-private"_s;
        QTest::newRow("commercial") << u"frmCloseOutCommercial"_s << QStringList{u"C-1"_s, u"C-2"_s}
                                    << u"C-1"_s << u"Harbor Freight Co"_s << u"A-04"_s << QString();
    }

    void removeFreesTheUnit()
    {
        QFETCH(QString, formName);
        QFETCH(QStringList, listed);
        QFETCH(QString, account);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(QString, screenshot);

        QVERIFY(addFacility(*m_store));
        QVERIFY(vacantUnits(*m_store).isEmpty());
        QScopedPointer<RecordListWindow> w(makeWindow(formName));
        QVERIFY(w);
        // The QScopedPointer owns the window; with delete-on-close left on, closing it would free
        // it and the scoped pointer would then free it a second time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        // Clicks and the screenshot need a window that is actually on screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QCOMPARE(w->objectName(), formName);
        QCOMPARE(w->list()->keys(), listed);
        QVERIFY(!w->list()->accessibleName().isEmpty());
        // Each of the first three value labels must be named, for accessibility, after the caption
        // shown beside it.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w->valueLabel(i)->accessibleName(), w->captionLabel(i)->text());

        // Selecting the row that shows the account in column 0 fills the three value labels with
        // its key, name and unit.
        QVERIFY(clickRowShowing(w->list(), 0, account));
        QCOMPARE(w->valueLabel(0)->text(), account);
        QCOMPARE(w->valueLabel(1)->text(), name);
        QCOMPARE(w->valueLabel(2)->text(), unit);
        if (!screenshot.isEmpty())
            saveScreenshot(w.data(), screenshot);

        w->actionButton()->click();
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, u"Account Record Removed! "_s);
        // Exactly one information box reports the removal; any extra box would fail the size
        // check.
        QCOMPARE(boxes[0].icon(), int(vbInformation));

        // Gone from the list and the store; its unit, and only that one, is vacant.
        listed.removeOne(account);
        // The other keys keep their order, for example P-1 and P-3 after P-2 is removed.
        QCOMPARE(w->list()->keys(), listed);
        QCOMPARE(vacantUnits(*m_store), QStringList{unit});
        // After removal nothing is shown as selected, so the key label is blank.
        QVERIFY(w->valueLabel(0)->text().isEmpty());
        // Reading the window's own query again gives the remaining count: 2 for the private row
        // and 1 for the commercial row.
        QCOMPARE(w->config().read(*m_store)->recordCount(), listed.size());
    }

    void removeOnANewInstallation_data()
    {
        QTest::addColumn<QString>("menuName");
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("message");
        QTest::newRow("private") << u"mnuManagePrivateCloseOut"_s << u"frmCloseOutPrivate"_s
                                 << u"No Private Account Records Were Found! "_s;
        QTest::newRow("commercial")
            << u"mnuManageCommercialCloseOut"_s << u"frmCloseOutCommercial"_s
            << u"No Commercial Account Records Were Found! "_s;
    }

    // The menu opens the window without a check; the window warns for itself.
    void removeOnANewInstallation()
    {
        QFETCH(QString, menuName);
        QFETCH(QString, formName);
        QFETCH(QString, message);

        // The main window lives on the stack and owns the sub-window that the menu creates, so
        // both go at the end of the test.
        frmMain main;
        const MenuTarget *item = menuTarget(menuName);
        QVERIFY(item);
        // On an empty installation this first choice shows one exclamation box with a message for
        // that kind of account, yet the window still opens, with no rows.
        dispatchMenuItem(*item, main);
        QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, message);
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        QMdiSubWindow *frame = main.child(formName);
        QVERIFY(frame);
        QCOMPARE(frame->widget()->objectName(), formName);
        auto *w = qobject_cast<RecordListWindow *>(frame->widget());
        QVERIFY(w);
        QCOMPARE(w->list()->rowCount(), 0);

        w->actionButton()->click();
        boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        // With no rows, the action button only warns that nothing is selected.
        QCOMPARE(boxes[0].prompt, u"No record selected! "_s);
        QCOMPARE(boxes[0].icon(), int(vbExclamation));

        // A second choice brings the open window forward without reading again.
        dispatchMenuItem(*item, main);
        // Reusing the window shows no second "not found" box.
        QVERIFY(MsgBoxScript::takeRecords().isEmpty());
        QCOMPARE(main.child(formName), frame);
    }
};

// QTEST_MAIN supplies the application and main(); the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(tst_CloseOut)
#include "tst_closeout.moc"
