// The Billing menu's four items: each checks for accounts of its kind first,
// warns when there are none, and otherwise opens its window once.

#include "billingfixture.h"
#include "shell/startupfixture.h"

#include "shell/menudispatch.h"
#include "support/thrownerror.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

// Two data-driven tests over the four Billing items: items runs each one through the main window
// three times (no accounts, accounts, chosen again), and windowLoad builds each window straight
// from its menu target against an empty or failing account read.
class tst_BillingMenu : public QObject
{
    Q_OBJECT
private slots:
    void items_data();
    void items();
    void windowLoad_data();
    void windowLoad();
};

// Each row names the menu item, which account read feeds it (isPrivate), the warning expected when
// that read is empty, and the object name and title of the child window it must open; statements
// and receipts of one kind share the same read and the same warning.
void tst_BillingMenu::items_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");

    // The titles are compared exactly, spacing included, against the window's windowTitle().
    QTest::newRow("private statements")
        << "mnuBillingPrivate" << true << "No Private Account Records Were Found! "
        << "frmBillPrivate"
        << "Tolvane  5.1  -  Private Invoice Module";
    QTest::newRow("commercial statements")
        << "mnuBillingCommercial" << false << "No Commercial Account Records Were Found! "
        << "frmBillCommercial"
        << "Tolvane  5.1  -  Commercial Statement Module";
    QTest::newRow("private receipts")
        << "mnuBillingPrivateReceipts" << true << "No Private Account Records Were Found! "
        << "frmPrvReceipt"
        << "Tolvane  5.1  -  Private Receipt Module";
    QTest::newRow("commercial receipts")
        << "mnuBillingCommercialReceipts" << false << "No Commercial Account Records Were Found! "
        << "frmCoReceipt"
        << "Tolvane  5.1  -  Commercial Receipt Module";
}

void tst_BillingMenu::items()
{
    QFETCH(QString, menu);
    QFETCH(bool, isPrivate);
    QFETCH(QString, message);
    QFETCH(QString, form);
    QFETCH(QString, title);

    // The fixture's store starts with no result for either account read, so the first dispatch
    // below finds no accounts and must refuse.
    StartupFixture f;
    frmMain main;
    main.show();
    const MenuTarget *item = menuTarget(menu);
    QVERIFY(item);

    dispatchMenuItem(*item, main);
    // Taking the records empties them, which is why the check after the successful dispatch can
    // expect none left over from this refusal.
    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().prompt, message);
    // The style is the sum of the icon and button flags, exclamation plus OK only.
    QCOMPARE(boxes.first().style, int(vbExclamation + vbOKOnly));
    QVERIFY(!main.child(form));

    // Rows stored under the read's own name make the menu's next check find accounts; the key
    // follows isPrivate, so a receipt item reads the same accounts as the statement item of its
    // kind.
    f.store->results.insert(isPrivate ? u"GetPrivateAccounts"_s : u"GetCommercialAccounts"_s,
                            fakeAccounts(isPrivate));
    dispatchMenuItem(*item, main);
    QMdiSubWindow *opened = main.child(form);
    QVERIFY(opened);
    QCOMPARE(opened->widget()->objectName(), form);
    QCOMPARE(opened->widget()->windowTitle(), title);
    QVERIFY(MsgBoxScript::takeRecords().isEmpty());

    // Chosen again, the same window comes forward without loading again.
    const int reads = int(f.store->calls.size());
    // The store's call count is taken before this dispatch; exactly one more call means the menu's
    // check ran again but the open window was brought forward without a second load.
    dispatchMenuItem(*item, main);
    QCOMPARE(main.child(form), opened);
    QCOMPARE(f.store->calls.size(), reads + 1); // the menu's own check only
}

// Two rows per window, eight in all: an empty account read, and the same read set to fail.
void tst_BillingMenu::windowLoad_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("noPick");

    // Per-window wording lives here because it differs between windows: the private receipt
    // window's empty message and both receipt windows' no-pick message are not the statement ones.
    const struct {
        const char *name;
        const char *menu;
        const char *read;
        const char *empty;
        const char *noPick;
    } windows[] = {
        {"private statements", "mnuBillingPrivate", "GetPrivateAccounts",
         "No Private Account Records Were Found! ", "No Account Record Selected! "},
        {"commercial statements", "mnuBillingCommercial", "GetCommercialAccounts",
         "No Commercial Account Records Were Found! ", "No Account Record Selected! "},
        {"private receipts", "mnuBillingPrivateReceipts", "GetPrivateAccounts",
         "No Private Customer Account Records Were Found! ", "No Receipt Record Selected! "},
        {"commercial receipts", "mnuBillingCommercialReceipts", "GetCommercialAccounts",
         "No Commercial Account Records Were Found! ", "No Receipt Record Selected! "},
    };
    for (const auto &w : windows) {
        // A no-account row expects the window to open anyway, show one exclamation box and leave
        // its list empty.
        QTest::addRow("%s: no account", w.name)
            << w.menu << w.read << false << w.empty << int(vbExclamation) << w.noPick;
        // The window does not open; the menu shows the failure.
        QTest::addRow("%s: a failed read fails the opening", w.name)
            << w.menu << w.read << true << "disk I/O error" << 0 << w.noPick;
    }
}

void tst_BillingMenu::windowLoad()
{
    QFETCH(QString, menu);
    QFETCH(QString, read);
    QFETCH(bool, fails);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QString, noPick);

    FakeFixture f;
    // The read returns a recordset with an ID column and zero rows, so the window sees no accounts
    // rather than a missing result.
    f.store->results.insert(read, FakeDataStore::rows({u"ID"_s}, {}));
    if (fails) {
        // With the read failing, building the window must throw; thrownError captures the thrown
        // text, and no box is shown because the error leaves the constructor instead of being
        // reported.
        f.store->failing.insert(read);
        const QString thrown =
            thrownError([&] { std::unique_ptr<QWidget> w(menuTarget(menu)->window()); });
        QCOMPARE(thrown, message);
        QVERIFY(MsgBoxScript::takeRecords().isEmpty());
        return;
    }
    // The window is built from the target's factory, not through the menu, so its own empty check
    // runs; the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QWidget> w(menuTarget(menu)->window());
    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    // Only containment is required, and the full prompt is printed if it fails.
    QVERIFY2(boxes.first().prompt.contains(message), qPrintable(boxes.first().prompt));
    QVERIFY(!boxes.first().prompt.contains(u"Were Found"_s) || !fails);
    QCOMPARE(boxes.first().icon(), icon);
    QCOMPARE(w->findChild<ReportList *>()->rowCount(), 0);

    // With no account shown, the save asks for one and draws no number.
    w->findChild<QPushButton *>(u"cmdPrint"_s)->click();
    // value(0) yields an empty record when no box was shown, so the comparison fails instead of
    // reading past the list.
    QCOMPARE(MsgBoxScript::takeRecords().value(0).prompt, noPick);
    // Neither number source was read, for statements or for receipts.
    QVERIFY(!f.store->calls.contains(u"GetLastInvoiceID"_s));
    QVERIFY(!f.store->calls.contains(u"GetLastReceiptID"_s));
}

QTEST_MAIN(tst_BillingMenu)
#include "tst_billingmenu.moc"
