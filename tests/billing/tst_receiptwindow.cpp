// The private and commercial receipt windows: what a save stores, the
// balance after the payment, the shared receipt numbers, and the refusals.

#include "billingfixture.h"

#include "billing/receiptwindow.h"

#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::testing;

namespace
{

ReceiptConfig configOf(const QString &kind)
{
    return kind == QLatin1String("private") ? privateReceiptConfig() : commercialReceiptConfig();
}

RecordsetPtr receiptRow(clsDataStore &store, const QString &id)
{
    const RecordsetPtr all = id.startsWith(QLatin1String("P-")) ? store.GetPrivateReceipts()
                                                                 : store.GetCommercialReceipts();
    return documentRow(all, QStringLiteral("ReceiptID"), id);
}

int receiptCount(clsDataStore &store)
{
    return store.GetPrivateReceipts()->recordCount() +
           store.GetCommercialReceipts()->recordCount();
}

const QStringList ReceiptAmounts{"AdminFee", "RentalFee", "Accessory", "LateFee",
                                 "PastDue",  "SubTotal",  "TaxAmt",    "TotalDue",
                                 "PaidAmt",  "BalanceDue"};

const QString AmountPaidMessage =
    QStringLiteral("Enter the Amount Paid! This field must contain numbers. ");

} // namespace

class tst_ReceiptWindow : public QObject
{
    Q_OBJECT
private slots:
    void opens_data();
    void opens();
    void emptyOrFailedList_data();
    void emptyOrFailedList();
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
    void windowClosedDuringTheWait();
    void numbersAreSharedAndBalancesFollow();
    void balanceFromTheListIsKeptWhole();
    void enterTabAndNames();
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
    QTest::newRow("private") << "private" << "Tolvane  5.1  -  Private Receipt Module"
                             << "frmPrvReceipt" << 19 << "P-1"
                             << QStringList{"10.00", "45.00", "5.00", "", "", ""} << false;
    QTest::newRow("commercial: the balance due comes in as past due")
        << "commercial" << "Tolvane  5.1  -  Commercial Receipt Module"
        << "frmCoReceipt" << 20 << "C-1"
        << QStringList{"10.00", "45.00", "5.00", "", "50.00", ""} << true;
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

    w->balanceLabel()->setText("12.00");
    pick(w, account);
    QStringList boxes;
    for (TextBox *box : w->txtBox)
        boxes.append(box->text());
    QCOMPARE(boxes, filled);
    QCOMPARE(w->balanceLabel()->text(), QStringLiteral("12.00")); // a pick leaves it
    w->balanceLabel()->clear();
    w->txtBox[5]->setText("20.00");
    w->cmdTotals->click();
    saveScreenshot(w, kind == QLatin1String("private") ? "receipt-private.png"
                                                        : "receipt-commercial.png");
}

void tst_ReceiptWindow::emptyOrFailedList_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::newRow("private: no account")
        << "private" << false << "No Private Customer Account Records Were Found! "
        << int(vbExclamation);
    QTest::newRow("commercial: no account")
        << "commercial" << false << "No Commercial Account Records Were Found! "
        << int(vbExclamation);
    QTest::newRow("the read fails: the failure, not \"nothing found\"")
        << "commercial" << true << "disk I/O error" << int(vbCritical);
}

void tst_ReceiptWindow::emptyOrFailedList()
{
    QFETCH(QString, kind);
    QFETCH(bool, fails);
    QFETCH(QString, message);
    QFETCH(int, icon);

    FakeFixture f;
    const QString read = kind == QLatin1String("private") ? "GetPrivateAccounts"
                                                          : "GetCommercialAccounts";
    f.store->results.insert(read, FakeDataStore::rows({"ID"}, {}));
    if (fails)
        f.store->failing.insert(read);
    ReceiptWindow w(configOf(kind));
    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().prompt.contains(message), qPrintable(boxes.first().prompt));
    QCOMPARE(boxes.first().icon(), icon);
    QCOMPARE(w.list->rowCount(), 0);

    w.cmdPrint->click();
    QCOMPARE(MsgBoxScript::takeRecords().value(0).prompt,
             QStringLiteral("No Receipt Record Selected! "));
    QVERIFY(!f.store->calls.contains(QStringLiteral("GetLastReceiptID")));
}

void tst_ReceiptWindow::savesWhatIsShown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("typed"); // the five charges and the amount paid
    QTest::addColumn<int>("method");
    QTest::addColumn<QStringList>("shown"); // sub total, tax, total due, balance due
    QTest::addColumn<QStringList>("stored");

    const QStringList prv{"10", "50", "", "5", "20"};
    QTest::newRow("private: paid more than due")
        << "private" << (prv + QStringList{"100"}) << 2
        << QStringList{"85.00", "3.25", "88.25", "-11.75"}
        << QStringList{"10.00", "50.00", "0.00", "5.00",   "20.00",
                       "85.00", "3.25",  "88.25", "100.00", "-11.75"};
    QTest::newRow("private: paid in full")
        << "private" << (prv + QStringList{"88.25"}) << 1
        << QStringList{"85.00", "3.25", "88.25", "0.00"}
        << QStringList{"10.00", "50.00", "0.00", "5.00", "20.00",
                       "85.00", "3.25",  "88.25", "88.25", "0.00"};
    QTest::newRow("private: a balance remains")
        << "private" << (prv + QStringList{"50"}) << 3
        << QStringList{"85.00", "3.25", "88.25", "38.25"}
        << QStringList{"10.00", "50.00", "0.00", "5.00", "20.00",
                       "85.00", "3.25",  "88.25", "50.00", "38.25"};
    const QStringList co{"10.00", "100.00", "0.00", "", "50.00"};
    QTest::newRow("commercial: a balance remains")
        << "commercial" << (co + QStringList{"100"}) << 0
        << QStringList{"160.00", "5.50", "165.50", "65.50"}
        << QStringList{"10.00",  "100.00", "0.00",   "0.00",   "50.00",
                       "160.00", "5.50",   "165.50", "100.00", "65.50"};
    QTest::newRow("commercial: paid in full")
        << "commercial" << (co + QStringList{"165.50"}) << 0
        << QStringList{"160.00", "5.50", "165.50", "0.00"}
        << QStringList{"10.00",  "100.00", "0.00",   "0.00",   "50.00",
                       "160.00", "5.50",   "165.50", "165.50", "0.00"};
    QTest::newRow("commercial: paid more than due")
        << "commercial" << (co + QStringList{"200"}) << 0
        << QStringList{"160.00", "5.50", "165.50", "-34.50"}
        << QStringList{"10.00",  "100.00", "0.00",   "0.00",   "50.00",
                       "160.00", "5.50",   "165.50", "200.00", "-34.50"};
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
    const QString account = isPrivate ? "P-1" : "C-1";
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
    QCOMPARE(f.previews(),
             QStringList{isPrivate ? "Tolvane - Private Receipt" : "Tolvane - Commercial Receipt"});

    const QString number = isPrivate ? "P-01" : "C-01";
    const RecordsetPtr row = receiptRow(*f.store, number);
    QVERIFY(row);
    QCOMPARE(storedAmounts(row, ReceiptAmounts), stored);
    QCOMPARE(row->text("PaidBy"), paymentMethods()[method]);
    QCOMPARE(row->text("AcctID"), account);
    QCOMPARE(row->value("ReceiptDate").toDate(), QDate::currentDate());
    // The account owes what the receipt left, and its next pick offers it as past due.
    QCOMPARE(accountRow(*f.store, account)->value("BalanceDue").value<Money>().toPlainString(),
             stored.last());

    // A stored receipt empties the window, back at "Check", over the reloaded list.
    for (QLabel *label : w->lblData)
        QVERIFY(label->text().isEmpty());
    for (TextBox *box : w->txtBox)
        QVERIFY(box->text().isEmpty());
    QCOMPARE(w->optPaid->chosen(), QStringLiteral("Check"));
    QCOMPARE(w->list->rowCount(), 2);
    QCOMPARE(QApplication::focusWidget(), w->list);
}

void tst_ReceiptWindow::recordLayout_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("private") << "private"
                             << QStringList{"P-042", "P-1", "Jane Doe", "12 Elm Street", "",
                                            "Dover", "NH", "03820", "A1", "10X10", "", "",
                                            "YES", "Check", ""};
    QTest::newRow("commercial")
        << "commercial"
        << QStringList{"C-042", "C-1", "Harbor Freight Co", "1 Dock Road", "", "Portsmouth", "NH",
                       "03801", "A3", "10X20", "po-77", "Sam Agent", "YES", "Check", ""};
}

void tst_ReceiptWindow::recordLayout()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, texts);

    FakeFixture f;
    ReceiptWindow w(configOf(kind));
    pick(&w, texts[1]);
    w.txtBox[5]->setText("1");
    w.cmdPrint->click();
    const FakeDataStore::Call *save = f.store->lastCall(
        kind == QLatin1String("private") ? "SaveNewPrivateReceipt" : "SaveNewCommercialReceipt");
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
    pick(w, "P-1");
    w->cmdTotals->click();
    QCOMPARE(totalsShown(w), (QStringList{"60.00", "3.00", "63.00"}));
    w->txtBox[3]->setText("5");
    w->txtBox[5]->setText("60");
    gTaxRate = 0.06;
    w->cmdPrint->click();

    QCOMPARE(storedAmounts(receiptRow(*f.store, "P-01"), ReceiptAmounts),
             (QStringList{"10.00", "45.00", "5.00", "5.00", "0.00", "65.00", "3.90", "68.90",
                          "60.00", "8.90"}));
}

void tst_ReceiptWindow::refusals_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("press"); // "totals" or "save"
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("counterFails");
    QTest::addColumn<int>("focusBox"); // -1: no box
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("totalsShown");

    const QString prv = "private";
    const QString co = "commercial";
    QTest::newRow("no amount paid") << prv << "save" << QStringList{"", "", "", "", "", ""}
                                    << false << 5 << AmountPaidMessage << true;
    QTest::newRow("an amount paid of blanks")
        << co << "save" << QStringList{"", "", "", "", "", "   "} << false << 5
        << AmountPaidMessage << true;
    QTest::newRow("letters paid") << prv << "save" << QStringList{"", "", "", "", "", "abc"}
                                  << false << 5 << AmountPaidMessage << true;
    QTest::newRow("digits then letters paid")
        << co << "save" << QStringList{"", "", "", "", "", "25x"} << false << 5
        << AmountPaidMessage << true;
    QTest::newRow("letters in a charge at Sub Total")
        << prv << "totals" << QStringList{"", "", "", "", "abc", "10"} << false << 4
        << "Past Due is not a number! " << false;
    QTest::newRow("letters in a charge at the save")
        << co << "save" << QStringList{"", "", "", "", "abc", "10"} << false << 4
        << "Past Due is not a number! " << false;
    QTest::newRow("a counter that cannot be read")
        << prv << "save" << QStringList{"", "", "", "", "", "10"} << true << -1
        << "disk I/O error" << true;
}

void tst_ReceiptWindow::refusals()
{
    QFETCH(QString, kind);
    QFETCH(QString, press);
    QFETCH(QStringList, typed);
    QFETCH(bool, counterFails);
    QFETCH(int, focusBox);
    QFETCH(QString, message);
    QFETCH(bool, totalsShown);

    FakeFixture f;
    ReceiptWindow w(configOf(kind));
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    pick(&w, kind == QLatin1String("private") ? "P-1" : "C-1");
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
    QCOMPARE(!totalsShown(&w).first().isEmpty(), totalsShown);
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
    pick(&w, "C-1");
    w.txtBox[5]->setText(" 25 ");
    w.cmdPrint->click();
    w.cmdPrint->click();

    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.first().prompt, QStringLiteral("Receipt Record was NOT Saved! "));
    QCOMPARE(boxes.first().title, QStringLiteral("Tolvane"));
    QCOMPARE(boxes.first().icon(), int(vbCritical));
    QCOMPARE(f.store->calls.count(QStringLiteral("GetLastReceiptID")), 2);
    QCOMPARE(f.store->lastCall("SaveNewCommercialReceipt")->amounts.value(9),
             Money::fromCents(2500));
    QCOMPARE(w.lblData[0]->text(), QStringLiteral("C-1"));
    QCOMPARE(w.txtBox[5]->text(), QStringLiteral("25"));
    QCOMPARE(totalsShown(&w), (QStringList{"110.00", "3.00", "113.00"}));
    QCOMPARE(w.balanceLabel()->text(), QStringLiteral("88.00"));
}

void tst_ReceiptWindow::secondPressDuringTheWait_data()
{
    QTest::addColumn<QString>("press");
    QTest::newRow("Total & Print") << "save";
    QTest::newRow("Exit") << "exit";
}

void tst_ReceiptWindow::secondPressDuringTheWait()
{
    QFETCH(QString, press);

    BillingFixture f;
    QPointer<ReceiptWindow> w = f.show(new ReceiptWindow(commercialReceiptConfig()));
    pick(w, "C-1");
    w->txtBox[5]->setText("10");
    QTimer::singleShot(0, w, [&] {
        if (press == QLatin1String("save"))
            w->cmdPrint->click();
        else
            w->cmdExit->click();
    });
    w->cmdPrint->click();

    QCOMPARE(receiptCount(*f.store), 1);
    QCOMPARE(MsgBoxScript::takeRecords().size(), 1);
    QCOMPARE(f.previews().size(), 1);
    QVERIFY(!w.isNull() && w->isVisible());
}

void tst_ReceiptWindow::windowClosedDuringTheWait()
{
    BillingFixture f;
    QPointer<ReceiptWindow> w = f.show(new ReceiptWindow(privateReceiptConfig()));
    pick(w, "P-1");
    w->txtBox[5]->setText("10");
    QTimer::singleShot(0, w, [&] { delete w->parentWidget(); });
    w->cmdPrint->click();

    QVERIFY(w.isNull());
    QCOMPARE(receiptCount(*f.store), 1);
    QVERIFY(receiptRow(*f.store, "P-01"));
}

void tst_ReceiptWindow::numbersAreSharedAndBalancesFollow()
{
    BillingFixture f;
    auto *prv = f.show(new ReceiptWindow(privateReceiptConfig()));
    auto *co = f.show(new ReceiptWindow(commercialReceiptConfig()));
    pick(prv, "P-1");
    prv->txtBox[5]->setText("10");
    prv->cmdPrint->click();
    pick(co, "C-2");
    co->txtBox[5]->setText("60");
    co->cmdPrint->click(); // 10 + 45 + 5 + 3.00 tax = 63.00 due
    QCOMPARE(accountRow(*f.store, "C-2")->value("BalanceDue").value<Money>(),
             Money::fromCents(300));

    // Deleting the receipt puts the balance back; its number is not given out again.
    QVERIFY(f.store->DeleteReceipt("C-02"));
    QCOMPARE(accountRow(*f.store, "C-2")->value("BalanceDue").value<Money>(), Money());
    pick(prv, "P-1");
    prv->txtBox[5]->setText("10");
    prv->cmdPrint->click();

    QVERIFY(receiptRow(*f.store, "P-01"));
    QVERIFY(!receiptRow(*f.store, "C-02"));
    QVERIFY(receiptRow(*f.store, "P-03"));
    QCOMPARE(receiptCount(*f.store), 2);
}

void tst_ReceiptWindow::balanceFromTheListIsKeptWhole()
{
    BillingFixture f;
    QVERIFY(f.store->DeletePrivateAccount("P-2", "A2"));
    // Opening total due 123,456,789.01, nothing paid: the balance reads eleven characters and more.
    QVERIFY(f.store->SaveNewCommercialAccount(commercialAccount("C-3", "A2", "Long Haul Ltd"),
                                              QDate(2026, 11, 1),
                                              openingAmounts(12345678901, 0)));
    auto *w = f.show(new ReceiptWindow(commercialReceiptConfig()));
    pick(w, "C-3");
    QCOMPARE(w->txtBox[4]->text(), QStringLiteral("123456789.01"));
    gTaxRate = 0;
    w->txtBox[5]->setText("0.01");
    w->cmdPrint->click();
    const RecordsetPtr row = receiptRow(*f.store, "C-01");
    QVERIFY(row);
    QCOMPARE(row->value("PastDue").value<Money>(), Money::fromCents(12345678901));
    QCOMPARE(row->value("BalanceDue").value<Money>(), Money::fromCents(12345678901 + 6000 - 1));
}

void tst_ReceiptWindow::enterTabAndNames()
{
    BillingFixture f;
    auto *w = f.show(new ReceiptWindow(privateReceiptConfig()));
    pick(w, "P-1");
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
    order += {w->cmdPrint, w->cmdClear, w->cmdHelp, w->cmdExit, w->cmdTotals,
              w->optPaid->option(0)};
    order.first()->setFocus();
    for (int i = 0; i + 1 < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i + 1]);
    }

    const QStringList names{"Admin Fee", "Rental Fee", "Accessories",
                            "Late Fee",  "Past Due",   "Amount Paid"};
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(w->txtBox[i]->typingLimit(), 10);
        QCOMPARE(QAccessible::queryAccessibleInterface(w->txtBox[i])->text(QAccessible::Name),
                 names[i]);
    }
    QCOMPARE(w->cmdHelp->toolTip(), QStringLiteral(" Click for help with Credi Cards "));
    QCOMPARE(w->cmdPrint->text(), QStringLiteral("&Total && Print Receipt"));
}

QTEST_MAIN(tst_ReceiptWindow)
#include "tst_receiptwindow.moc"
