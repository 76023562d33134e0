/*
 * Tests the four windows and menu items that delete saved statements and receipts, against a real
 * store opened by InstallationFixture for each test function and row. saveDocument puts documents
 * of one kind into the store, and balanceOf reads an account's balance back from the account list.
 * deletion opens the window, picks a row, deletes it and checks the message, the list and the
 * balance. menuItems checks that the menu refuses while there are no documents of the kind and
 * opens the window once there is one.
 */
#include "common/modGlobal.h"
#include "platform/dateformat.h"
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

namespace
{

// Passed through the data rows as int and cast back with Kind(kind).
enum Kind { PrivateStatement, CommercialStatement, PrivateReceipt, CommercialReceipt };

// Saves a document of the kind for the account: a statement of 150.00 owed,
// or a receipt of 60.00 paid on 100.00. Returns its number, empty on refusal.
QString saveDocument(clsDataStore &store, Kind kind, const FacilityAccount &account, int n)
{
    // The number joins a P- or C- prefix to n, and n is also used as the day of the month, so it
    // must stay a valid day.
    const QString id = (account.isPrivate ? u"P-0"_s : u"C-0"_s) + QString::number(n);
    const QDate day(2026, 2, n);
    bool saved = false;
    switch (kind) {
    case PrivateStatement:
        saved = store.SaveNewPrivateInvoice(statement(id, account.id, account.name),
                                            statementAmounts(15000), day);
        break;
    case CommercialStatement:
        saved = store.SaveNewCommercialInvoice(statement(id, account.id, account.name),
                                               statementAmounts(15000), day);
        break;
    case PrivateReceipt:
        saved = store.SaveNewPrivateReceipt(receipt(id, account.id, account.name),
                                            receiptAmounts(10000, 6000), day);
        break;
    case CommercialReceipt:
        saved = store.SaveNewCommercialReceipt(receipt(id, account.id, account.name),
                                               receiptAmounts(10000, 6000), day);
        break;
    }
    return saved ? id : QString();
}

Money balanceOf(clsDataStore &store, const FacilityAccount &account)
{
    const RecordsetPtr rs =
        account.isPrivate ? store.GetPrivateAccounts() : store.GetCommercialAccounts();
    const QString idField = account.isPrivate ? u"PrivateID"_s : u"CompanyID"_s;
    // Walks the account list for the matching id; −1 cent is returned when the account is absent,
    // a value no expected balance equals.
    for (; !rs->eof(); rs->moveNext()) {
        if (rs->text(idField) == account.id)
            return rs->value(u"BalanceDue"_s).value<Money>();
    }
    return Money::fromCents(-1);
}

void addKinds()
{
    // Column set shared by deletion_data and, through it, menuItems_data.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QString>("emptyMessage");
    QTest::addColumn<QString>("doneMessage");
    QTest::addColumn<QString>("screenshot");
}

} // namespace

class tst_DeleteDocuments : public QObject
{
    Q_OBJECT

    InstallationFixture m_fixture;
    std::shared_ptr<SqlCipherDataStore> m_store;

private slots:
    // Each test opens a fresh installation, so documents saved by one row never reach the next.
    void init()
    {
        QVERIFY(m_fixture.open());
        m_store = m_fixture.store;
    }

    void cleanup()
    {
        // The test's share of the store is released before the fixture closes it.
        m_store.reset();
        m_fixture.close();
    }

    void deletion_data()
    {
        addKinds();
        const QString statementDone = u"Statement Record Deleted! "_s;
        const QString receiptDone = u"Receipt Record Deleted! "_s;
        // Only this row saves a screenshot; the others pass an empty name.
        QTest::newRow("private statements")
            << int(PrivateStatement) << u"frmDeletePrvInvoice"_s << u"mnuDeletePrivateInvoices"_s
            << u"No Private Statement Records Were Found! "_s << statementDone
            << u"delete-private-statements"_s;
        QTest::newRow("commercial statements")
            << int(CommercialStatement) << u"frmDeleteCommercialInvoice"_s
            << u"mnuDeleteCommercialInvoices"_s << u"No Commercial Statement Records Were Found! "_s
            << statementDone << QString();
        QTest::newRow("private receipts")
            << int(PrivateReceipt) << u"frmDeletePrvReceipts"_s << u"mnuDeletePrivateReceipts"_s
            << u"No Private Receipt Records Were Found! "_s << receiptDone << QString();
        QTest::newRow("commercial receipts")
            << int(CommercialReceipt) << u"frmDeleteCommercialReceipts"_s
            << u"mnuDeleteCommercialReceipts"_s << u"No Commercial Receipt Records Were Found! "_s
            << receiptDone << QString();
    }

    // The picked document goes, and the account owes what its latest remaining document says.
    void deletion()
    {
        QFETCH(int, kind);
        QFETCH(QString, formName);
        QFETCH(QString, doneMessage);
        QFETCH(QString, screenshot);

        QVERIFY(addFacility(*m_store));
        const bool isPrivate = kind == PrivateStatement || kind == PrivateReceipt;
        QList<FacilityAccount> accounts;
        for (const FacilityAccount &a : facilityAccounts()) {
            if (a.isPrivate == isPrivate)
                accounts.append(a);
        }
        // Two documents for the first account, one for each other.
        QStringList numbers;
        // Runs size + 1 times; qMax(0, i − 1) sends both i = 0 and i = 1 to the first account.
        // With three accounts, documents 1 and 2 go to the first account and 3 and 4 to the second
        // and third.
        for (int i = 0; i <= accounts.size(); ++i) {
            numbers.append(saveDocument(*m_store, Kind(kind), accounts.at(qMax(0, i - 1)), i + 1));
            QVERIFY(!numbers.last().isEmpty());
        }
        // The first account's balance after its second, latest document.
        const Money owedAfterSecond = balanceOf(*m_store, accounts.first());

        QScopedPointer<RecordListWindow> w(makeWindow(formName));
        QVERIFY(w);
        // Auto-deletion on close is turned off so the scoped pointer remains the window's only
        // owner.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QCOMPARE(w->objectName(), formName);
        QCOMPARE(w->list()->rowCount(), numbers.size());
        QVERIFY(!w->list()->accessibleName().isEmpty());
        // Each value label's accessible name must equal its caption label's text.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(w->valueLabel(i)->accessibleName(), w->captionLabel(i)->text());

        // The latest document of the first account is picked and deleted.
        QVERIFY(clickRowShowing(w->list(), 1, numbers.at(1)));
        QCOMPARE(w->valueLabel(0)->text(), numbers.at(1));
        QCOMPARE(w->valueLabel(1)->text(), accounts.first().name);
        QCOMPARE(w->valueLabel(2)->text(), shortDate(QDate(2026, 2, 2)));
        if (!screenshot.isEmpty())
            saveScreenshot(w.data(), screenshot);
        w->actionButton()->click();

        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, doneMessage);
        QCOMPARE(boxes[0].icon(), int(vbInformation));
        QCOMPARE(w->list()->rowCount(), numbers.size() - 1);
        // The deleted number can no longer be found, and the picked labels are cleared.
        QVERIFY(!clickRowShowing(w->list(), 1, numbers.at(1)));
        QVERIFY(w->valueLabel(0)->text().isEmpty());

        // The first document of the account is its latest again: the same amounts, so the
        // same balance; deleting that one as well leaves what the opening left.
        QCOMPARE(balanceOf(*m_store, accounts.first()), owedAfterSecond);
        QVERIFY(clickRowShowing(w->list(), 1, numbers.at(0)));
        w->actionButton()->click();
        QCOMPARE(MsgBoxScript::takeRecords().value(0).prompt, doneMessage);
        QCOMPARE(balanceOf(*m_store, accounts.first()), Money::fromCents(10000));
        // The last account has a single document of the same amounts, so it owes what the first
        // account owed after its second.
        QCOMPARE(balanceOf(*m_store, accounts.last()), owedAfterSecond);
    }

    // Reuses the four rows of deletion_data.
    void menuItems_data() { deletion_data(); }

    // The menu checks for documents of the kind; the window opens only when there are some.
    void menuItems()
    {
        QFETCH(int, kind);
        QFETCH(QString, formName);
        QFETCH(QString, menuName);
        QFETCH(QString, emptyMessage);

        QVERIFY(addFacility(*m_store));
        frmMain main;
        const MenuTarget *item = menuTarget(menuName);
        QVERIFY(item);
        QCOMPARE(item->target, formName);
        dispatchMenuItem(*item, main);
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, emptyMessage);
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        QVERIFY(!main.child(formName));

        const bool isPrivate = kind == PrivateStatement || kind == PrivateReceipt;
        // Index 0 is used for the private kinds and index 3 for the commercial ones, so the
        // account matches the document's kind.
        QVERIFY(!saveDocument(*m_store, Kind(kind), facilityAccounts().at(isPrivate ? 0 : 3), 1)
                     .isEmpty());
        dispatchMenuItem(*item, main);
        QVERIFY(MsgBoxScript::takeRecords().isEmpty());
        QMdiSubWindow *frame = main.child(formName);
        QVERIFY(frame);
        QCOMPARE(frame->widget()->objectName(), formName);
    }
};

QTEST_MAIN(tst_DeleteDocuments)
#include "tst_deletedocuments.moc"
