// The private and commercial statement windows: what a save stores, the
// shared statement numbers, the questions and the print, and the refusals.

#include "billingfixture.h"

#include "billing/statementwindow.h"
#include "forms/textbox.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

StatementConfig configOf(const QString &kind)
{
    return kind == QLatin1String("private") ? privateStatementConfig()
                                            : commercialStatementConfig();
}

RecordsetPtr statementRow(clsDataStore &store, const QString &id)
{
    return storedDocument(store, false, id);
}

int statementCount(clsDataStore &store)
{
    return documentCount(store, false);
}

const QStringList StatementAmounts{u"AdminFee"_s, u"RentalFee"_s, u"Accessory"_s, u"LateFee"_s,
                                   u"PastDue"_s,  u"SubTotal"_s,  u"TaxAmt"_s,    u"TotalDue"_s};

} // namespace

class tst_StatementWindow : public QObject
{
    Q_OBJECT
private slots:
    void opens_data();
    void opens();
    void savesWhatIsShown_data();
    void savesWhatIsShown();
    void changedChargeIsStoredWithFreshTotals();
    void afterTheSave_data();
    void afterTheSave();
    void refusals_data();
    void refusals();
    void failedSaveKeepsTheStatement();
    void secondPressDuringTheWait_data();
    void secondPressDuringTheWait();
    void windowClosedDuringTheWait();
    void agentAndOrderNumberOfThePickedAccount();
    void numbersAreSharedAndNeverReused();
    void feeFromTheListIsKeptWhole();
    void enterTabAndNames();
};

void tst_StatementWindow::opens_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("caption"); // of lblData(1)
    QTest::addColumn<QString>("rental");  // the rental fee cell of the first row
    QTest::newRow("private") << u"private"_s << u"Tolvane  5.1  -  Private Invoice Module"_s
                             << u"frmBillPrivate"_s << u"lvPrivate"_s << 19 << u"Jane Doe"_s
                             << u"45.00"_s;
    QTest::newRow("commercial") << u"commercial"_s
                                << u"Tolvane  5.1  -  Commercial Statement Module"_s
                                << u"frmBillCommercial"_s << u"lvCommercial"_s << 19
                                << u"Harbor Freight Co"_s << u"45.00"_s;
}

void tst_StatementWindow::opens()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, formName);
    QFETCH(QString, listName);
    QFETCH(int, columns);
    QFETCH(QString, caption);
    QFETCH(QString, rental);

    BillingFixture f;
    auto *w = f.show(new StatementWindow(configOf(kind)));
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->objectName(), formName);
    QCOMPARE(w->list->objectName(), listName);
    QCOMPARE(w->list->columns().size(), columns);
    QCOMPARE(w->list->rowCount(), 2);
    QVERIFY(w->list->headerSorting());
    QVERIFY(MsgBoxScript::records().isEmpty());
    for (QLabel *label : w->lblData)
        QVERIFY(label->text().isEmpty());

    pick(w, kind == QLatin1String("private") ? u"P-1"_s : u"C-1"_s);
    QCOMPARE(w->lblData[1]->text(), caption);
    QCOMPARE(w->txtBox[1]->text(), rental);
    for (int i : {0, 2, 3, 4})
        QVERIFY(w->txtBox[i]->text().isEmpty());
    w->txtBox[0]->setText(u"10.00"_s);
    w->cmdTotals->click();
    QCOMPARE(totalsShown(w), (QStringList{u"55.00"_s, u"2.75"_s, u"57.75"_s}));
    saveScreenshot(w, kind == QLatin1String("private") ? u"bill-private.png"_s
                                                       : u"bill-commercial.png"_s);
}

void tst_StatementWindow::savesWhatIsShown_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("account");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QStringList>("typed"); // empty: Save / Print right after the pick
    QTest::addColumn<bool>("pressTotals");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("stored"); // the five charges, sub total, tax, total due
    QTest::addColumn<QStringList>("texts");  // number, account, name, P.O., agent

    QTest::newRow("private: the past due is not taxed")
        << u"private"_s << u"P-1"_s << 0.05 << QStringList{u""_s, u"50"_s, u""_s, u"5"_s, u"20"_s}
        << true << QStringList{u"75.00"_s, u"2.75"_s, u"77.75"_s}
        << QStringList{u"0.00"_s,  u"50.00"_s, u"0.00"_s, u"5.00"_s,
                       u"20.00"_s, u"75.00"_s, u"2.75"_s, u"77.75"_s}
        << QStringList{u"P-01"_s, u"P-1"_s, u"Jane Doe"_s, u""_s, u""_s};
    QTest::newRow("private: the tax is stored as shown, to the cent")
        << u"private"_s << u"P-1"_s << 0.0825
        << QStringList{u"10"_s, u"45"_s, u"12.50"_s, u""_s, u"30"_s} << true
        << QStringList{u"97.50"_s, u"5.57"_s, u"103.07"_s}
        << QStringList{u"10.00"_s, u"45.00"_s, u"12.50"_s, u"0.00"_s,
                       u"30.00"_s, u"97.50"_s, u"5.57"_s,  u"103.07"_s}
        << QStringList{u"P-01"_s, u"P-1"_s, u"Jane Doe"_s, u""_s, u""_s};
    QTest::newRow("private: no first name keeps its blank")
        << u"private"_s << u"P-2"_s << 0.05 << QStringList{} << false
        << QStringList{u"45.00"_s, u"2.25"_s, u"47.25"_s}
        << QStringList{u"0.00"_s, u"45.00"_s, u"0.00"_s, u"0.00"_s,
                       u"0.00"_s, u"45.00"_s, u"2.25"_s, u"47.25"_s}
        << QStringList{u"P-01"_s, u"P-2"_s, u" Roe"_s, u""_s, u""_s};
    QTest::newRow("commercial: worked example")
        << u"commercial"_s << u"C-1"_s << 0.05
        << QStringList{u"10"_s, u"100"_s, u"5"_s, u"10"_s, u"50"_s} << true
        << QStringList{u"175.00"_s, u"6.25"_s, u"181.25"_s}
        << QStringList{u"10.00"_s, u"100.00"_s, u"5.00"_s, u"10.00"_s,
                       u"50.00"_s, u"175.00"_s, u"6.25"_s, u"181.25"_s}
        << QStringList{u"C-01"_s, u"C-1"_s, u"Harbor Freight Co"_s, u"po-77"_s, u"Sam Agent"_s};
    QTest::newRow("commercial: save right after the pick, no tax")
        << u"commercial"_s << u"C-2"_s << 0.0 << QStringList{} << false
        << QStringList{u"45.00"_s, u"0.00"_s, u"45.00"_s}
        << QStringList{u"0.00"_s, u"45.00"_s, u"0.00"_s, u"0.00"_s,
                       u"0.00"_s, u"45.00"_s, u"0.00"_s, u"45.00"_s}
        << QStringList{u"C-01"_s, u"C-2"_s, u"Bay Tools"_s, u"po-88"_s, u"Lee Other"_s};
}

void tst_StatementWindow::savesWhatIsShown()
{
    QFETCH(QString, kind);
    QFETCH(QString, account);
    QFETCH(double, rate);
    QFETCH(QStringList, typed);
    QFETCH(bool, pressTotals);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, texts);

    BillingFixture f;
    gTaxRate = rate;
    auto *w = f.show(new StatementWindow(configOf(kind)));
    pick(w, account);
    if (!typed.isEmpty())
        type(w, typed);
    if (pressTotals)
        w->cmdTotals->click();
    MsgBoxScript::queue({vbYes, vbYes});
    w->cmdPrint->click();

    QCOMPARE(totalsShown(w), shown);
    if (typed.isEmpty()) {
        for (int i : {0, 2, 3, 4})
            QCOMPARE(w->txtBox[i]->text(), QStringLiteral("0.00"));
    }
    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 2);
    const QString noun = kind == QLatin1String("private") ? u"Private"_s : u"Commercial"_s;
    QCOMPARE(boxes[0].prompt, QStringLiteral("New %1 Statement Record Saved! \r\n\r\n"
                                             "Do you want to add another Statement record? ")
                                  .arg(noun));
    QCOMPARE(boxes[0].title, QStringLiteral("Record Saved Successfully"));
    QCOMPARE(boxes[0].style, int(vbYesNo + vbQuestion + vbDefaultButton2));
    QCOMPARE(boxes[1].prompt, QStringLiteral("Do you want to print this invoice now? "));
    QCOMPARE(boxes[1].defaultButton(), int(vbDefaultButton1));
    QCOMPARE(f.previews(), QStringList{QStringLiteral("Tolvane - %1 Statement").arg(noun)});

    // The preview prints the statement just saved, with its number and cents.
    const QStringList printed =
        f.printed(kind == QLatin1String("private") ? u"rptPrvInvoice"_s : u"rptCoInvoice"_s);
    QVERIFY(printed.contains(texts[0]));
    QVERIFY(printed.contains(u"$"_s + shown[1]));
    QVERIFY(printed.contains(u"$"_s + shown[2]));
    const RecordsetPtr row = statementRow(*f.store, texts[0]);
    QVERIFY(row);
    QCOMPARE(storedAmounts(row, StatementAmounts), stored);
    QCOMPARE(row->text(u"AcctID"_s), texts[1]);
    QCOMPARE(row->text(kind == QLatin1String("private") ? u"FullName"_s : u"Company"_s), texts[2]);
    QCOMPARE(row->text(u"PONo"_s), texts[3]);
    QCOMPARE(row->text(u"Agent"_s), texts[4]);
    QCOMPARE(row->value(u"InvoiceDate"_s).toDate(), QDate::currentDate());
    // The account now owes the statement's total due.
    QCOMPARE(accountRow(*f.store, account)->value(u"BalanceDue"_s).value<Money>().toPlainString(),
             stored[7]);
}

void tst_StatementWindow::changedChargeIsStoredWithFreshTotals()
{
    BillingFixture f;
    auto *w = f.show(new StatementWindow(privateStatementConfig()));
    pick(w, u"P-1"_s);
    type(w, {u"10"_s, u"45"_s, u""_s, u""_s, u""_s});
    w->cmdTotals->click();
    QCOMPARE(totalsShown(w), (QStringList{u"55.00"_s, u"2.75"_s, u"57.75"_s}));
    w->txtBox[3]->setText(u"5"_s);
    gTaxRate = 0.06;
    MsgBoxScript::queue({vbYes, vbNo});
    w->cmdPrint->click();

    QCOMPARE(totalsShown(w), (QStringList{u"60.00"_s, u"3.60"_s, u"63.60"_s}));
    QCOMPARE(storedAmounts(statementRow(*f.store, u"P-01"_s), StatementAmounts),
             (QStringList{u"10.00"_s, u"45.00"_s, u"0.00"_s, u"5.00"_s, u"0.00"_s, u"60.00"_s,
                          u"3.60"_s, u"63.60"_s}));
}

void tst_StatementWindow::afterTheSave_data()
{
    QTest::addColumn<int>("another");
    QTest::addColumn<int>("print");
    QTest::addColumn<bool>("staysOpen");
    QTest::addColumn<bool>("preview");
    QTest::newRow("another, printed") << int(vbYes) << int(vbYes) << true << true;
    QTest::newRow("another, not printed") << int(vbYes) << int(vbNo) << true << false;
    QTest::newRow("no other, printed") << int(vbNo) << int(vbYes) << false << true;
    QTest::newRow("no other, not printed") << int(vbNo) << int(vbNo) << false << false;
}

void tst_StatementWindow::afterTheSave()
{
    QFETCH(int, another);
    QFETCH(int, print);
    QFETCH(bool, staysOpen);
    QFETCH(bool, preview);

    BillingFixture f;
    f.showOtherWindow();
    QPointer<StatementWindow> w = f.show(new StatementWindow(privateStatementConfig()));
    pick(w, u"P-1"_s);
    MsgBoxScript::queue({another, print});
    w->cmdPrint->click();
    QCOMPARE(MsgBoxScript::takeRecords().size(), 2);
    QCOMPARE(f.previews().size(), preview ? 1 : 0);
    QTRY_COMPARE(!w.isNull() && w->isVisible(), staysOpen);
    if (staysOpen) {
        // The saved statement stays on screen over the reloaded list.
        QCOMPARE(w->lblData[0]->text(), QStringLiteral("P-1"));
        QCOMPARE(totalsShown(w), (QStringList{u"45.00"_s, u"2.25"_s, u"47.25"_s}));
        QCOMPARE(w->list->rowCount(), 2);
        // The preview asked for stays in front until it is closed; then, or
        // at once after No, the window is the active one with the list focused.
        if (preview) {
            QCOMPARE(f.area->activeSubWindow()->windowTitle(), f.previews().value(0));
            QVERIFY(closePreview(u"rptPrvInvoice"_s));
        }
        QTRY_COMPARE(f.area->activeSubWindow(), w->parentWidget());
        QCOMPARE(QApplication::focusWidget(), w->list);
    }
}

void tst_StatementWindow::refusals_data()
{
    QTest::addColumn<QString>(
        "fault"); // u"letters at Totals"_s, u"letters at save"_s, u"counter"_s
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");

    QTest::newRow("letters refused at Totals")
        << u"totals"_s << u"Late Fee is not a number! "_s << int(vbCritical);
    QTest::newRow("letters refused at the save")
        << u"save"_s << u"Late Fee is not a number! "_s << int(vbCritical);
    QTest::newRow("a counter that cannot be read")
        << u"counter"_s << u"disk I/O error"_s << int(vbCritical);
}

void tst_StatementWindow::refusals()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(int, icon);

    FakeFixture f;
    StatementWindow w(privateStatementConfig());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    pick(&w, u"P-1"_s);
    type(&w,
         {u""_s, u"45.00"_s, u""_s, fault == QLatin1String("counter") ? u"5"_s : u"5x"_s, u""_s});
    if (fault == QLatin1String("counter"))
        f.store->throwing.insert(QStringLiteral("GetLastInvoiceID"));
    (fault == QLatin1String("totals") ? w.cmdTotals : w.cmdPrint)->click();

    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().prompt.contains(message), qPrintable(boxes.first().prompt));
    QCOMPARE(boxes.first().icon(), icon);
    QVERIFY(!f.store->calls.contains(QStringLiteral("SaveNewPrivateInvoice")));
    if (fault != QLatin1String("counter")) {
        QCOMPARE(QApplication::focusWidget(), w.txtBox[3]);
        QCOMPARE(w.txtBox[3]->selectedText(), QStringLiteral("5x"));
        QCOMPARE(totalsShown(&w), (QStringList{u""_s, u""_s, u""_s}));
    }
}

void tst_StatementWindow::failedSaveKeepsTheStatement()
{
    FakeFixture f;
    f.store->failing.insert(QStringLiteral("SaveNewPrivateInvoice"));
    StatementWindow w(privateStatementConfig());
    pick(&w, u"P-1"_s);
    const int loads = int(f.store->calls.count(QStringLiteral("GetPrivateAccounts")));
    w.cmdPrint->click();

    const auto boxes = MsgBoxScript::takeRecords();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().prompt, QStringLiteral("Statement Record was NOT Saved! "));
    QCOMPARE(boxes.first().title, QStringLiteral(" ERROR"));
    QCOMPARE(boxes.first().icon(), int(vbCritical));
    QCOMPARE(f.store->lastCall(u"SaveNewPrivateInvoice"_s)->texts.value(0),
             QStringLiteral("P-042"));
    QCOMPARE(f.store->calls.count(QStringLiteral("GetPrivateAccounts")), loads);
    QCOMPARE(w.lblData[0]->text(), QStringLiteral("P-1"));
    QCOMPARE(totalsShown(&w), (QStringList{u"45.00"_s, u"2.25"_s, u"47.25"_s}));
}

void tst_StatementWindow::secondPressDuringTheWait_data()
{
    QTest::addColumn<QString>("press");
    QTest::newRow("Save / Print") << u"cmdPrint"_s;
    QTest::newRow("Clear") << u"cmdClear"_s;
    QTest::newRow("a pick") << u"pick:C-2"_s;
    QTest::newRow("Exit") << u"cmdExit"_s;
}

void tst_StatementWindow::secondPressDuringTheWait()
{
    QFETCH(QString, press);

    BillingFixture f;
    QPointer<StatementWindow> w = f.show(new StatementWindow(commercialStatementConfig()));
    pick(w, u"C-1"_s);
    pressWhileWaiting(w, press);
    MsgBoxScript::queue({vbYes, vbYes, vbYes, vbYes});
    w->cmdPrint->click();

    QCOMPARE(statementCount(*f.store), 1);
    QCOMPARE(MsgBoxScript::takeRecords().size(), 2);
    QVERIFY(!w.isNull() && w->isVisible());
    QCOMPARE(w->lblData[0]->text(), QStringLiteral("C-1"));
    QCOMPARE(totalsShown(w), (QStringList{u"45.00"_s, u"2.25"_s, u"47.25"_s}));
}

void tst_StatementWindow::windowClosedDuringTheWait()
{
    BillingFixture f;
    QPointer<StatementWindow> w = f.show(new StatementWindow(privateStatementConfig()));
    pick(w, u"P-1"_s);
    QTimer::singleShot(0, w, [&] { delete w->parentWidget(); });
    MsgBoxScript::queue({vbNo, vbYes});
    w->cmdPrint->click();

    QVERIFY(w.isNull());
    QCOMPARE(statementCount(*f.store), 1);
    QVERIFY(statementRow(*f.store, u"P-01"_s));
}

void tst_StatementWindow::agentAndOrderNumberOfThePickedAccount()
{
    BillingFixture f;
    auto *w = f.show(new StatementWindow(commercialStatementConfig()));
    QCOMPARE(w->list->keys(), (QStringList{u"C-1"_s, u"C-2"_s}));
    pick(w, u"C-1"_s);
    MsgBoxScript::queue({vbYes, vbNo, vbYes, vbNo});
    w->cmdPrint->click();
    // The list was read again, its last row C-2; the statement on screen is still C-1's.
    w->cmdPrint->click();

    for (const QString &id : {u"C-01"_s, u"C-02"_s}) {
        const RecordsetPtr row = statementRow(*f.store, id);
        QVERIFY(row);
        QCOMPARE(row->text(u"AcctID"_s), QStringLiteral("C-1"));
        QCOMPARE(row->text(u"Agent"_s), QStringLiteral("Sam Agent"));
        QCOMPARE(row->text(u"PONo"_s), QStringLiteral("po-77"));
    }
    w->cmdClear->click();
    QVERIFY(w->pickedAgent().isEmpty());
}

void tst_StatementWindow::numbersAreSharedAndNeverReused()
{
    BillingFixture f;
    auto *prv = f.show(new StatementWindow(privateStatementConfig()));
    auto *co = f.show(new StatementWindow(commercialStatementConfig()));
    MsgBoxScript::queue({vbYes, vbNo, vbYes, vbNo, vbYes, vbNo});
    pick(prv, u"P-1"_s);
    prv->cmdPrint->click();
    pick(co, u"C-1"_s);
    co->cmdPrint->click();
    QVERIFY(f.store->DeleteCommercialInvoice(u"C-02"_s));
    prv->cmdPrint->click();

    QVERIFY(statementRow(*f.store, u"P-01"_s));
    QVERIFY(!statementRow(*f.store, u"C-02"_s));
    QVERIFY(statementRow(*f.store, u"P-03"_s));
    QCOMPARE(statementCount(*f.store), 2);
}

void tst_StatementWindow::feeFromTheListIsKeptWhole()
{
    BillingFixture f;
    TextArray big = commercialAccount(u"C-3"_s, u"A2"_s, u"Long Haul Ltd"_s);
    QVERIFY(f.store->DeletePrivateAccount(u"P-2"_s, u"A2"_s));
    AmountArray amounts = openingAmounts();
    amounts[1] = Money::fromCents(12345678901); // fourteen characters as the list shows it
    QVERIFY(f.store->SaveNewCommercialAccount(big, QDate(2026, 11, 1), amounts));
    auto *w = f.show(new StatementWindow(commercialStatementConfig()));
    pick(w, u"C-3"_s);
    QCOMPARE(w->txtBox[1]->text(), QStringLiteral("123,456,789.01"));
    gTaxRate = 0;
    MsgBoxScript::queue({vbYes, vbNo});
    w->cmdPrint->click();
    QCOMPARE(storedAmounts(statementRow(*f.store, u"C-01"_s), StatementAmounts).value(1),
             QStringLiteral("123456789.01"));
}

void tst_StatementWindow::enterTabAndNames()
{
    BillingFixture f;
    auto *w = f.show(new StatementWindow(privateStatementConfig()));
    QVERIFY(QTest::qWaitForWindowActive(&f.main));
    pick(w, u"P-1"_s);
    for (int i = 0; i < ChargeBoxCount; ++i) {
        w->txtBox[i]->setFocus();
        QTest::keyClick(w->txtBox[i], Qt::Key_Return);
        QWidget *next = i + 1 < ChargeBoxCount ? static_cast<QWidget *>(w->txtBox[i + 1])
                                               : static_cast<QWidget *>(w->cmdTotals);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QVERIFY(totalsShown(w).first().isEmpty()); // Enter moved to Totals without pressing it

    QList<QWidget *> order{w->list};
    for (TextBox *box : w->txtBox)
        order.append(box);
    order += {w->cmdTotals, w->cmdPrint, w->cmdClear, w->cmdExit};
    order.first()->setFocus();
    for (int i = 0; i + 1 < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i + 1]);
    }

    const QStringList names{u"Admin Fee"_s, u"Rental Fee"_s, u"Accessories"_s, u"Late Fee"_s,
                            u"Past Due"_s};
    for (int i = 0; i < ChargeBoxCount; ++i) {
        QCOMPARE(w->txtBox[i]->typingLimit(), 10);
        QCOMPARE(w->txtBox[i]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(QAccessible::queryAccessibleInterface(w->txtBox[i])->text(QAccessible::Name),
                 names[i]);
    }
}

QTEST_MAIN(tst_StatementWindow)
#include "tst_statementwindow.moc"
