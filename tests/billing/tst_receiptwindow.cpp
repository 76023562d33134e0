// The private and commercial receipt windows: what a save stores, the
// balance after the payment, the shared receipt numbers, and the refusals.

#include "billingfixture.h"

#include "billing/receiptwindow.h"
#include "forms/optiongroup.h"
#include "forms/textbox.h"
#include "platform/helpviewer.h"
#include "platform/pointer.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

ReceiptConfig configOf(const QString &kind)
{
    return kind == QLatin1String("private") ? privateReceiptConfig() : commercialReceiptConfig();
}

RecordsetPtr receiptRow(clsDataStore &store, const QString &id)
{
    return storedDocument(store, true, id);
}

int receiptCount(clsDataStore &store)
{
    return documentCount(store, true);
}

const QStringList ReceiptAmounts{u"AdminFee"_s, u"RentalFee"_s, u"Accessory"_s, u"LateFee"_s,
                                 u"PastDue"_s,  u"SubTotal"_s,  u"TaxAmt"_s,    u"TotalDue"_s,
                                 u"PaidAmt"_s,  u"BalanceDue"_s};

const QString AmountPaidMessage =
    QStringLiteral("Enter the Amount Paid! This field must contain numbers. ");

} // namespace

class tst_ReceiptWindow : public QObject
{
    Q_OBJECT
private slots:
    void opens_data();
    void opens();
    void savesWhatIsShown_data();
    void savesWhatIsShown();
    void recordLayout_data();
    void recordLayout();
    void changedChargeIsStoredWithFreshTotals();
    void refusals_data();
    void refusals();
    void failedSaveKeepsTheReceipt();
    void secondPressDuringTheWait_data();
    void secondPressDuringTheWait();
    void windowClosedDuringTheWait_data();
    void windowClosedDuringTheWait();
    void backAfterThePreview_data();
    void backAfterThePreview();
    void numbersAreSharedAndBalancesFollow();
    void balanceFromTheListIsKeptWhole();
    void enterTabAndNames();
    void helpShowsTheCreditCardsPage();
};

void tst_ReceiptWindow::opens_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("filled");
    QTest::addColumn<bool>("renews");
    QTest::newRow("private") << u"private"_s << u"Tolvane  5.1  -  Private Receipt Module"_s
                             << u"frmPrvReceipt"_s << 19 << u"P-1"_s
                             << QStringList{u"10.00"_s, u"45.00"_s, u"5.00"_s, u""_s, u""_s, u""_s}
                             << false;
    QTest::newRow("commercial: the balance due comes in as past due")
        << u"commercial"_s << u"Tolvane  5.1  -  Commercial Receipt Module"_s << u"frmCoReceipt"_s
        << 20 << u"C-1"_s
        << QStringList{u"10.00"_s, u"45.00"_s, u"5.00"_s, u""_s, u"50.00"_s, u""_s} << true;
}

void tst_ReceiptWindow::opens()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, formName);
    QFETCH(int, columns);
    QFETCH(QString, account);
    QFETCH(QStringList, filled);
    QFETCH(bool, renews);

    BillingFixture f;
    const std::shared_ptr<clsDataStore> before = gDataStore;
    auto *w = f.show(new ReceiptWindow(configOf(kind)));
    QCOMPARE(gDataStore != before, renews);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->objectName(), formName);
    QCOMPARE(w->list->columns().size(), columns);
    QCOMPARE(w->list->rowCount(), 2);
    QCOMPARE(w->optPaid->chosen(), QStringLiteral("Check"));
    QVERIFY(MsgBoxScript::records().isEmpty());

    w->balanceLabel()->setText(u"12.00"_s);
    pick(w, account);
    QStringList boxes;
    for (TextBox *box : w->txtBox)
        boxes.append(box->text());
    QCOMPARE(boxes, filled);
    QCOMPARE(w->balanceLabel()->text(), QStringLiteral("12.00")); // a pick leaves it
    w->balanceLabel()->clear();
    w->txtBox[5]->setText(u"20.00"_s);
    w->cmdTotals->click();
    saveScreenshot(w, kind == QLatin1String("private") ? u"receipt-private.png"_s
                                                       : u"receipt-commercial.png"_s);
}

void tst_ReceiptWindow::savesWhatIsShown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("typed"); // the five charges and the amount paid
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("shown"); // sub total, tax, total due, balance due
    QTest::addColumn<QStringList>("stored");

    const QStringList prv{u"10"_s, u"50"_s, u""_s, u"5"_s, u"20"_s};
    QTest::newRow("private: paid more than due")
        << u"private"_s << (prv + QStringList{u"100"_s}) << 2
        << QStringList{u"85.00"_s, u"3.25"_s, u"88.25"_s, u"-11.75"_s}
        << QStringList{u"10.00"_s, u"50.00"_s, u"0.00"_s,  u"5.00"_s,   u"20.00"_s,
                       u"85.00"_s, u"3.25"_s,  u"88.25"_s, u"100.00"_s, u"-11.75"_s};
    QTest::newRow("private: paid in full")
        << u"private"_s << (prv + QStringList{u"88.25"_s}) << 1
        << QStringList{u"85.00"_s, u"3.25"_s, u"88.25"_s, u"0.00"_s}
        << QStringList{u"10.00"_s, u"50.00"_s, u"0.00"_s,  u"5.00"_s,  u"20.00"_s,
                       u"85.00"_s, u"3.25"_s,  u"88.25"_s, u"88.25"_s, u"0.00"_s};
    QTest::newRow("private: a balance remains")
        << u"private"_s << (prv + QStringList{u"50"_s}) << 3
        << QStringList{u"85.00"_s, u"3.25"_s, u"88.25"_s, u"38.25"_s}
        << QStringList{u"10.00"_s, u"50.00"_s, u"0.00"_s,  u"5.00"_s,  u"20.00"_s,
                       u"85.00"_s, u"3.25"_s,  u"88.25"_s, u"50.00"_s, u"38.25"_s};
    const QStringList co{u"10.00"_s, u"100.00"_s, u"0.00"_s, u""_s, u"50.00"_s};
    QTest::newRow("commercial: a balance remains")
        << u"commercial"_s << (co + QStringList{u"100"_s}) << 0
        << QStringList{u"160.00"_s, u"5.50"_s, u"165.50"_s, u"65.50"_s}
        << QStringList{u"10.00"_s,  u"100.00"_s, u"0.00"_s,   u"0.00"_s,   u"50.00"_s,
                       u"160.00"_s, u"5.50"_s,   u"165.50"_s, u"100.00"_s, u"65.50"_s};
    QTest::newRow("commercial: paid in full")
        << u"commercial"_s << (co + QStringList{u"165.50"_s}) << 0
        << QStringList{u"160.00"_s, u"5.50"_s, u"165.50"_s, u"0.00"_s}
        << QStringList{u"10.00"_s,  u"100.00"_s, u"0.00"_s,   u"0.00"_s,   u"50.00"_s,
                       u"160.00"_s, u"5.50"_s,   u"165.50"_s, u"165.50"_s, u"0.00"_s};
    QTest::newRow("commercial: paid more than due")
        << u"commercial"_s << (co + QStringList{u"200"_s}) << 0
        << QStringList{u"160.00"_s, u"5.50"_s, u"165.50"_s, u"-34.50"_s}
        << QStringList{u"10.00"_s,  u"100.00"_s, u"0.00"_s,   u"0.00"_s,   u"50.00"_s,
                       u"160.00"_s, u"5.50"_s,   u"165.50"_s, u"200.00"_s, u"-34.50"_s};
}

void tst_ReceiptWindow::savesWhatIsShown()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, typed);
    QFETCH(int, method);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, stored);

    BillingFixture f;
    auto *w = f.show(new ReceiptWindow(configOf(kind)));
    const bool isPrivate = kind == QLatin1String("private");
    const QString account = isPrivate ? u"P-1"_s : u"C-1"_s;
    pick(w, account);
    type(w, typed);
    w->optPaid->option(method)->setChecked(true);
    QTimer::singleShot(0, w, [&] {
        // While the save waits, the panel still shows the receipt with its balance.
        QCOMPARE(QStringList(totalsShown(w)) << w->balanceLabel()->text(), shown);
    });
    w->cmdPrint->click();

    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().prompt, QStringLiteral("New Receipt Saved! \r\n\r\n"
                                                  "Click OK to view and print the receipt. "));
    QCOMPARE(boxes.first().style, int(vbInformation + vbOKOnly));
    QCOMPARE(f.previews(), QStringList{isPrivate ? u"Tolvane - Private Receipt"_s
                                                 : u"Tolvane - Commercial Receipt"_s});

    const QString number = isPrivate ? u"P-01"_s : u"C-01"_s;
    // The preview prints the receipt just saved, with its number and cents.
    const QStringList printed = f.printed(isPrivate ? u"rptPrvReceipt"_s : u"rptCoReceipt"_s);
    QVERIFY(printed.contains(number));
    QVERIFY(printed.contains(u"$"_s + shown[2]));
    QVERIFY2(printed.filter(shown[3].mid(shown[3].startsWith(u'-') ? 1 : 0)).size() > 0,
             qPrintable(printed.join(u'|')));
    const RecordsetPtr row = receiptRow(*f.store, number);
    QVERIFY(row);
    QCOMPARE(storedAmounts(row, ReceiptAmounts), stored);
    QCOMPARE(row->text(u"PaidBy"_s), paymentMethods()[method]);
    QCOMPARE(row->text(u"AcctID"_s), account);
    QCOMPARE(row->text(u"Agent"_s), isPrivate ? QString() : u"Sam Agent"_s);
    QCOMPARE(row->text(u"PONo"_s), isPrivate ? QString() : u"po-77"_s);
    QCOMPARE(row->value(u"ReceiptDate"_s).toDate(), QDate::currentDate());
    // The account owes what the receipt left, and its next pick offers it as past due.
    QCOMPARE(accountRow(*f.store, account)->value(u"BalanceDue"_s).value<Money>().toPlainString(),
             stored.last());

    // A stored receipt empties the window, back at "Check", over the reloaded list.
    for (QLabel *label : w->lblData)
        QVERIFY(label->text().isEmpty());
    for (TextBox *box : w->txtBox)
        QVERIFY(box->text().isEmpty());
    QCOMPARE(w->optPaid->chosen(), QStringLiteral("Check"));
    QCOMPARE(w->list->rowCount(), 2);
    // The preview asked for stays in front; back in the window, the list has the focus.
    QCOMPARE(f.area->activeSubWindow()->windowTitle(), f.previews().value(0));
    f.area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
    QCOMPARE(QApplication::focusWidget(), w->list);
}

void tst_ReceiptWindow::recordLayout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("private") << u"private"_s
                             << QStringList{
                                    u"P-042"_s, u"P-1"_s,   u"Jane Doe"_s, u"12 Elm Street"_s,
                                    u""_s,      u"Dover"_s, u"NH"_s,       u"03820"_s,
                                    u"A1"_s,    u"10X10"_s, u""_s,         u""_s,
                                    u"YES"_s,   u"Check"_s, u""_s};
    QTest::newRow("commercial") << u"commercial"_s
                                << QStringList{u"C-042"_s,       u"C-1"_s,   u"Harbor Freight Co"_s,
                                               u"1 Dock Road"_s, u""_s,      u"Portsmouth"_s,
                                               u"NH"_s,          u"03801"_s, u"A3"_s,
                                               u"10X20"_s,       u"po-77"_s, u"Sam Agent"_s,
                                               u"YES"_s,         u"Check"_s, u""_s};
}

void tst_ReceiptWindow::recordLayout()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, texts);

    FakeFixture f;
    ReceiptWindow w(configOf(kind));
    pick(&w, texts[1]);
    w.txtBox[5]->setText(u"1"_s);
    w.cmdPrint->click();
    const FakeDataStore::Call *save =
        f.store->lastCall(kind == QLatin1String("private") ? u"SaveNewPrivateReceipt"_s
                                                           : u"SaveNewCommercialReceipt"_s);
    QVERIFY(save);
    QCOMPARE(save->texts, texts);
    QCOMPARE(save->amounts.size(), 12);
    QCOMPARE(save->amounts[9], Money::fromCents(100));
    QCOMPARE(save->amounts[10], save->amounts[8] - save->amounts[9]);
    QCOMPARE(save->amounts[11], Money());
    QCOMPARE(save->date, QDate::currentDate());
}

void tst_ReceiptWindow::changedChargeIsStoredWithFreshTotals()
{
    BillingFixture f;
    auto *w = f.show(new ReceiptWindow(privateReceiptConfig()));
    pick(w, u"P-1"_s);
    w->cmdTotals->click();
    QCOMPARE(totalsShown(w), (QStringList{u"60.00"_s, u"3.00"_s, u"63.00"_s}));
    w->txtBox[3]->setText(u"5"_s);
    w->txtBox[5]->setText(u"60"_s);
    gTaxRate = 0.06;
    w->cmdPrint->click();

    QCOMPARE(storedAmounts(receiptRow(*f.store, u"P-01"_s), ReceiptAmounts),
             (QStringList{u"10.00"_s, u"45.00"_s, u"5.00"_s, u"5.00"_s, u"0.00"_s, u"65.00"_s,
                          u"3.90"_s, u"68.90"_s, u"60.00"_s, u"8.90"_s}));
}

void tst_ReceiptWindow::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("press"); // u"totals"_s or u"save"_s
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("counterFails");
    QTest::addColumn<int>("focusBox"); // -1: no box
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("totalsFilled");

    const QString prv = u"private"_s;
    const QString co = u"commercial"_s;
    QTest::newRow("no amount paid")
        << prv << u"save"_s << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s} << false << 5
        << AmountPaidMessage << true;
    QTest::newRow("an amount paid of blanks")
        << co << u"save"_s << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"   "_s} << false << 5
        << AmountPaidMessage << true;
    QTest::newRow("letters paid") << prv << u"save"_s
                                  << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"abc"_s}
                                  << false << 5 << AmountPaidMessage << true;
    QTest::newRow("digits then letters paid")
        << co << u"save"_s << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"25x"_s} << false << 5
        << AmountPaidMessage << true;
    QTest::newRow("letters in a charge at Sub Total")
        << prv << u"totals"_s << QStringList{u""_s, u""_s, u""_s, u""_s, u"abc"_s, u"10"_s} << false
        << 4 << u"Past Due is not a number! "_s << false;
    QTest::newRow("letters in a charge at the save")
        << co << u"save"_s << QStringList{u""_s, u""_s, u""_s, u""_s, u"abc"_s, u"10"_s} << false
        << 4 << u"Past Due is not a number! "_s << false;
    QTest::newRow("a counter that cannot be read")
        << prv << u"save"_s << QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u"10"_s} << true << -1
        << u"disk I/O error"_s << true;
}

void tst_ReceiptWindow::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, press);
    QFETCH(QStringList, typed);
    QFETCH(bool, counterFails);
    QFETCH(int, focusBox);
    QFETCH(QString, message);
    QFETCH(bool, totalsFilled);

    FakeFixture f;
    ReceiptWindow w(configOf(kind));
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    pick(&w, kind == QLatin1String("private") ? u"P-1"_s : u"C-1"_s);
    type(&w, typed);
    if (counterFails)
        f.store->throwing.insert(QStringLiteral("GetLastReceiptID"));
    (press == QLatin1String("totals") ? w.cmdTotals : w.cmdPrint)->click();

    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().prompt.contains(message), qPrintable(boxes.first().prompt));
    QCOMPARE(boxes.first().icon(), int(vbCritical));
    QVERIFY(!f.store->calls.contains(QStringLiteral("SaveNewPrivateReceipt")));
    QVERIFY(!f.store->calls.contains(QStringLiteral("SaveNewCommercialReceipt")));
    QCOMPARE(!totalsShown(&w).first().isEmpty(), totalsFilled);
    if (focusBox >= 0) {
        QCOMPARE(QApplication::focusWidget(), w.txtBox[focusBox]);
        QCOMPARE(w.txtBox[focusBox]->selectedText(), w.txtBox[focusBox]->text());
    }
}

void tst_ReceiptWindow::failedSaveKeepsTheReceipt()
{
    FakeFixture f;
    f.store->failing.insert(QStringLiteral("SaveNewCommercialReceipt"));
    ReceiptWindow w(commercialReceiptConfig());
    pick(&w, u"C-1"_s);
    w.txtBox[5]->setText(u" 25 "_s);
    w.cmdPrint->click();
    w.cmdPrint->click();

    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.first().prompt, QStringLiteral("Receipt Record was NOT Saved! "));
    QCOMPARE(boxes.first().title, QStringLiteral("Tolvane"));
    QCOMPARE(boxes.first().icon(), int(vbCritical));
    QCOMPARE(f.store->calls.count(QStringLiteral("GetLastReceiptID")), 2);
    QCOMPARE(f.store->lastCall(u"SaveNewCommercialReceipt"_s)->amounts.value(9),
             Money::fromCents(2500));
    QCOMPARE(w.lblData[0]->text(), QStringLiteral("C-1"));
    QCOMPARE(w.txtBox[5]->text(), QStringLiteral("25"));
    QCOMPARE(totalsShown(&w), (QStringList{u"110.00"_s, u"3.00"_s, u"113.00"_s}));
    QCOMPARE(w.balanceLabel()->text(), QStringLiteral("88.00"));
    // The save's hourglass does not outlast it.
    QCOMPARE(currentPointer(), Pointer::Default);
}

void tst_ReceiptWindow::secondPressDuringTheWait_data()
{
    QTest::addColumn<QString>("press");
    QTest::newRow("Total & Print") << u"cmdPrint"_s;
    QTest::newRow("Exit") << u"cmdExit"_s;
}

void tst_ReceiptWindow::secondPressDuringTheWait()
{
    QFETCH(QString, press);

    BillingFixture f;
    QPointer<ReceiptWindow> w = f.show(new ReceiptWindow(commercialReceiptConfig()));
    pick(w, u"C-1"_s);
    w->txtBox[5]->setText(u"10"_s);
    pressWhileWaiting(w, press);
    w->cmdPrint->click();

    QCOMPARE(receiptCount(*f.store), 1);
    QCOMPARE(MsgBoxScript::takeRecords().size(), 1);
    QCOMPARE(f.previews().size(), 1);
    QVERIFY(!w.isNull() && w->isVisible());
}

void tst_ReceiptWindow::windowClosedDuringTheWait_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("destroyed") << false;
    QTest::newRow("closed with its close box") << true;
}

void tst_ReceiptWindow::windowClosedDuringTheWait()
{
    QFETCH(bool, closeBox);

    BillingFixture f;
    QPointer<ReceiptWindow> w = f.show(new ReceiptWindow(privateReceiptConfig()));
    pick(w, u"P-1"_s);
    w->txtBox[5]->setText(u"10"_s);
    QTimer::singleShot(0, w, [&] {
        QCOMPARE(currentPointer(), Pointer::Hourglass);
        if (closeBox)
            w->parentWidget()->close();
        else
            delete w->parentWidget();
    });
    w->cmdPrint->click();

    QVERIFY(w.isNull());
    QCOMPARE(receiptCount(*f.store), 1);
    QVERIFY(receiptRow(*f.store, u"P-01"_s));
    // The wait's hourglass goes with the window.
    QCOMPARE(currentPointer(), Pointer::Default);
}

void tst_ReceiptWindow::backAfterThePreview_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("private") << u"private"_s;
    QTest::newRow("commercial") << u"commercial"_s;
}

void tst_ReceiptWindow::backAfterThePreview()
{
    QFETCH(QString, kind);

    BillingFixture f;
    f.showOtherWindow();
    auto *w = f.show(new ReceiptWindow(configOf(kind)));
    pick(w, kind == QLatin1String("private") ? u"P-1"_s : u"C-1"_s);
    w->txtBox[5]->setText(u"10"_s);
    w->cmdPrint->click();
    QCOMPARE(MsgBoxScript::takeRecords().size(), 1);

    // The preview is in front while it is open; once it is closed the
    // window is the active one again, the focus on its list.
    QCOMPARE(f.area->activeSubWindow()->windowTitle(), f.previews().value(0));
    QVERIFY(
        closePreview(kind == QLatin1String("private") ? u"rptPrvReceipt"_s : u"rptCoReceipt"_s));
    QTRY_COMPARE(f.area->activeSubWindow(), w->parentWidget());
    QCOMPARE(QApplication::focusWidget(), w->list);
}

void tst_ReceiptWindow::numbersAreSharedAndBalancesFollow()
{
    BillingFixture f;
    auto *prv = f.show(new ReceiptWindow(privateReceiptConfig()));
    auto *co = f.show(new ReceiptWindow(commercialReceiptConfig()));
    pick(prv, u"P-1"_s);
    prv->txtBox[5]->setText(u"10"_s);
    prv->cmdPrint->click();
    pick(co, u"C-2"_s);
    co->txtBox[5]->setText(u"60"_s);
    co->cmdPrint->click(); // 10 + 45 + 5 + 3.00 tax = 63.00 due
    QCOMPARE(accountRow(*f.store, u"C-2"_s)->value(u"BalanceDue"_s).value<Money>(),
             Money::fromCents(300));

    // Deleting the receipt puts the balance back; its number is not given out again.
    QVERIFY(f.store->DeleteReceipt(u"C-02"_s));
    QCOMPARE(accountRow(*f.store, u"C-2"_s)->value(u"BalanceDue"_s).value<Money>(), Money());
    pick(prv, u"P-1"_s);
    prv->txtBox[5]->setText(u"10"_s);
    prv->cmdPrint->click();

    QVERIFY(receiptRow(*f.store, u"P-01"_s));
    QVERIFY(!receiptRow(*f.store, u"C-02"_s));
    QVERIFY(receiptRow(*f.store, u"P-03"_s));
    QCOMPARE(receiptCount(*f.store), 2);
}

void tst_ReceiptWindow::balanceFromTheListIsKeptWhole()
{
    BillingFixture f;
    QVERIFY(f.store->DeletePrivateAccount(u"P-2"_s, u"A2"_s));
    // Opening total due 123,456,789.01, nothing paid: the balance reads eleven characters and more.
    QVERIFY(
        f.store->SaveNewCommercialAccount(commercialAccount(u"C-3"_s, u"A2"_s, u"Long Haul Ltd"_s),
                                          QDate(2026, 11, 1), openingAmounts(12345678901, 0)));
    auto *w = f.show(new ReceiptWindow(commercialReceiptConfig()));
    pick(w, u"C-3"_s);
    QCOMPARE(w->txtBox[4]->text(), QStringLiteral("123456789.01"));
    gTaxRate = 0;
    w->txtBox[5]->setText(u"0.01"_s);
    w->cmdPrint->click();
    const RecordsetPtr row = receiptRow(*f.store, u"C-01"_s);
    QVERIFY(row);
    QCOMPARE(row->value(u"PastDue"_s).value<Money>(), Money::fromCents(12345678901));
    QCOMPARE(row->value(u"BalanceDue"_s).value<Money>(), Money::fromCents(12345678901 + 6000 - 1));
}

void tst_ReceiptWindow::enterTabAndNames()
{
    BillingFixture f;
    auto *w = f.show(new ReceiptWindow(privateReceiptConfig()));
    pick(w, u"P-1"_s);
    const QList<QWidget *> targets{w->txtBox[1], w->txtBox[2], w->txtBox[3],
                                   w->txtBox[4], w->cmdTotals, w->cmdPrint};
    for (int i = 0; i < targets.size(); ++i) {
        w->txtBox[i]->setFocus();
        w->txtBox[i]->setCursorPosition(0);
        QTest::keyClick(w->txtBox[i], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), targets[i]);
        if (auto *box = qobject_cast<TextBox *>(targets[i]))
            QCOMPARE(box->cursorPosition(), int(box->text().size()));
    }
    QVERIFY(totalsShown(w).first().isEmpty());
    QVERIFY(MsgBoxScript::records().isEmpty());

    QList<QWidget *> order{w->list};
    for (TextBox *box : w->txtBox)
        order.append(box);
    order +=
        {w->cmdPrint, w->cmdClear, w->cmdHelp, w->cmdExit, w->cmdTotals, w->optPaid->option(0)};
    order.first()->setFocus();
    for (int i = 0; i + 1 < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i + 1]);
    }

    const QStringList names{u"Admin Fee"_s, u"Rental Fee"_s, u"Accessories"_s,
                            u"Late Fee"_s,  u"Past Due"_s,   u"Amount Paid"_s};
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(w->txtBox[i]->typingLimit(), 10);
        QCOMPARE(QAccessible::queryAccessibleInterface(w->txtBox[i])->text(QAccessible::Name),
                 names[i]);
    }
    QCOMPARE(w->cmdHelp->toolTip(), QStringLiteral(" Click for help with Credi Cards "));
    QCOMPARE(w->cmdPrint->text(), QStringLiteral("&Total && Print Receipt"));
}

void tst_ReceiptWindow::helpShowsTheCreditCardsPage()
{
    const QString built =
        QDir(qEnvironmentVariable("TOLVANE_BUILD_BIN")).filePath(u"help/tolvane help.chm"_s);
    if (!QFile::exists(built))
        QSKIP("the help file is not built");
    BillingFixture f;
    QVERIFY(QDir(f.inst.path()).mkpath(u"help"_s));
    QVERIFY(QFile::copy(built, QDir(f.inst.path()).filePath(u"help/tolvane help.chm"_s)));
    auto *w = f.show(new ReceiptWindow(commercialReceiptConfig()));
    w->cmdHelp->click();
    QVERIFY(helpViewer());
    QCOMPARE(helpViewer()->currentPage(), u"/credit cards.htm"_s);
    delete helpViewer();
}

QTEST_MAIN(tst_ReceiptWindow)
#include "tst_receiptwindow.moc"
