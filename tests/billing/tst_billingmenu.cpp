// The Billing menu's four items: each checks for accounts of its kind first,
// warns when there are none, and otherwise opens its window once.

#include "billingfixture.h"
#include "shell/startupfixture.h"

#include "shell/menudispatch.h"

#include <QMdiSubWindow>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

class tst_BillingMenu : public QObject
{
    Q_OBJECT
private slots:
    void items_data();
    void items();
};

void tst_BillingMenu::items_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");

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

    StartupFixture f;
    frmMain main;
    main.show();
    const MenuTarget *item = menuTarget(menu);
    QVERIFY(item);

    dispatchMenuItem(*item, main);
    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().prompt, message);
    QCOMPARE(boxes.first().style, int(vbExclamation + vbOKOnly));
    QVERIFY(!main.child(form));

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
    dispatchMenuItem(*item, main);
    QCOMPARE(main.child(form), opened);
    QCOMPARE(f.store->calls.size(), reads + 1); // the menu's own check only
}

QTEST_MAIN(tst_BillingMenu)
#include "tst_billingmenu.moc"
