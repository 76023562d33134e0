/*
 * Tests how the data store keeps an account's BalanceDue and LastPayDate. Each
 * followsLatestDocument row builds a fresh installation with unit A1 and opens one private or
 * commercial account. It then turns each script line into a save, delete or update call, and
 * finally reads both columns straight from the account table and checks them against the
 * balance-due getters. Before each save, the next document number is taken from the matching
 * counter and remembered under its script tag, so a later delete line reaches the same document.
 * otherAccountsAreUntouched checks that documents of one kind leave the other kind's account
 * alone.
 */
#include "datastore/records.h"
#include "support/testinstallation.h"

#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

/**
 * BalanceDue and LastPayDate of an account follow its latest statement or
 * receipt, and fall back to the opening when the documents are deleted; the
 * balance-due getters list only accounts that owe more than 0.00.
 *
 * Each case opens one account (total due 100.00 less what was paid on
 * 2026-01-05) and runs a script of documents: "S<n> <total>" saves a
 * statement and "R<n> <total> <paid>" a receipt on day n of February, each
 * under the next number of its counter; "-S<n>" and "-R<n>" delete them;
 * "U<n>" updates the account, moving its start date to day n of January.
 */
class tst_Balance : public QObject
{
    Q_OBJECT
private slots:
    void followsLatestDocument_data();
    void followsLatestDocument();
    void otherAccountsAreUntouched();
};

// Each row gives the kind, the opening payment, the script, the expected balance in cents and
// LastPayDate. A null date means no pay date is set.
void tst_Balance::followsLatestDocument_data()
{
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<qint64>("openingPaid");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<QDate>("lastPay");

    const QDate opened(2026, 1, 5);
    for (bool isPrivate : {true, false}) {
        const QByteArray kind = isPrivate ? "private: " : "commercial: ";
        // Every row is added twice, once for each kind. Prefixing the kind keeps the row names
        // apart.
        auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow((kind + name).constData());
        };
        // 100.00 due less 40.00 paid leaves 60.00, and the opening date becomes the pay date.
        row("opening less paid") << isPrivate << qint64(4000) << QStringList{} << qint64(6000)
                                 << opened;
        // With nothing paid, the opening gives no pay date.
        row("opening unpaid") << isPrivate << qint64(0) << QStringList{} << qint64(10000)
                              << QDate();
        row("statement sets its total")
            << isPrivate << qint64(0) << QStringList{u"S1 15000"_s} << qint64(15000) << QDate();
        // S1 sets 150.00, then R2's 150.00 due less 100.00 paid leaves 50.00, dated 2 February.
        row("receipt sets balance and pay date")
            << isPrivate << qint64(0) << QStringList{u"S1 15000"_s, u"R2 15000 10000"_s}
            << qint64(5000) << QDate(2026, 2, 2);
        // The later statement sets the balance to 45.00, but the pay date stays with the receipt
        // on 1 February.
        row("statement after receipt keeps pay date")
            << isPrivate << qint64(0) << QStringList{u"R1 10000 10000"_s, u"S2 4500"_s}
            << qint64(4500) << QDate(2026, 2, 1);
        row("deleting latest statement restores the receipt")
            << isPrivate << qint64(0) << QStringList{u"R1 10000 9000"_s, u"S2 4500"_s, u"-S2"_s}
            << qint64(1000) << QDate(2026, 2, 1);
        // With R2 gone, S1's 80.00 applies again, and nothing supplies a pay date because the
        // opening was unpaid.
        row("deleting latest receipt restores the statement")
            << isPrivate << qint64(0) << QStringList{u"S1 8000"_s, u"R2 8000 8000"_s, u"-R2"_s}
            << qint64(8000) << QDate();
        // Back to the opening: 100.00 less 25.00 leaves 75.00, dated 5 January.
        row("deleting every document restores the opening")
            << isPrivate << qint64(2500)
            << QStringList{u"S1 8000"_s, u"R2 8000 8000"_s, u"-R2"_s, u"-S1"_s} << qint64(7500)
            << opened;
        // The balance stays with S2 at 30.00. With R1 gone, no receipt or opening payment is left
        // to give a pay date.
        row("deleting an older document changes nothing")
            << isPrivate << qint64(0) << QStringList{u"R1 10000 10000"_s, u"S2 3000"_s, u"-R1"_s}
            << qint64(3000) << QDate();
        // 100.00 due with 105.00 paid gives -5.00, dated 3 February, and the account is not listed
        // by the balance-due getter.
        row("overpayment leaves a negative balance")
            << isPrivate << qint64(0) << QStringList{u"R3 10000 10500"_s} << qint64(-500)
            << QDate(2026, 2, 3);
        // U20 moves the start date to 20 January, and the opening payment's date moves with it.
        row("moved start date is the opening payment's date")
            << isPrivate << qint64(4000) << QStringList{u"U20"_s} << qint64(6000)
            << QDate(2026, 1, 20);
        row("moved start date of an unpaid opening")
            << isPrivate << qint64(0) << QStringList{u"U20"_s} << qint64(10000) << QDate();
        row("moved start date after a receipt keeps the receipt")
            << isPrivate << qint64(4000) << QStringList{u"R1 6000 5000"_s, u"U20"_s} << qint64(1000)
            << QDate(2026, 2, 1);
        // The statement keeps its 80.00, while the 40.00 opening payment supplies the moved pay
        // date.
        row("moved start date after a statement keeps the statement")
            << isPrivate << qint64(4000) << QStringList{u"S1 8000"_s, u"U20"_s} << qint64(8000)
            << QDate(2026, 1, 20);
        row("deleting every document after a moved start date")
            << isPrivate << qint64(2500) << QStringList{u"S1 8000"_s, u"U20"_s, u"-S1"_s}
            << qint64(7500) << QDate(2026, 1, 20);
    }
}

void tst_Balance::followsLatestDocument()
{
    QFETCH(bool, isPrivate);
    QFETCH(qint64, openingPaid);
    QFETCH(QStringList, script);
    QFETCH(qint64, balance);
    QFETCH(QDate, lastPay);

    // A fresh installation for each row, so the counters and tables start the same every time.
    TestInstallation inst;
    auto store = inst.newDataStore();
    // The account's unit has to exist before the account can be saved on it.
    QVERIFY(store->AddUnit(unitRecord("A1", "U1"), cents(4500)));
    const QString account = isPrivate ? u"P-1"_s : u"C-1"_s;
    const QString prefix = isPrivate ? u"P-0"_s : u"C-0"_s;
    QVERIFY(isPrivate
                ? store->SaveNewPrivateAccount(privateAccount(account, "A1"), QDate(2026, 1, 5),
                                               openingAmounts(10000, openingPaid))
                : store->SaveNewCommercialAccount(commercialAccount(account, "A1"),
                                                  QDate(2026, 1, 5),
                                                  openingAmounts(10000, openingPaid)));

    QHash<QString, QString> ids; // script tag -> document number
    for (const QString &line : script) {
        const QStringList w = line.split(QLatin1Char(' '));
        const bool del = w[0].startsWith(QLatin1Char('-'));
        const QString tag = del ? w[0].mid(1) : w[0];
        // A new statement or receipt takes its counter's last number plus one, read just before
        // the save. For example, a last number of 3 gives "P-04". Update lines need no number.
        if (!del && !tag.startsWith(QLatin1Char('U'))) {
            const RecordsetPtr counter = tag.startsWith(QLatin1Char('S'))
                                             ? store->GetLastInvoiceID()
                                             : store->GetLastReceiptID();
            ids[tag] = prefix + QString::number(counter->value(0).toLongLong() + 1);
        }
        const QString id = ids.value(tag);
        // The digits after the letter give the day, so "R2" is 2 February. For "U" lines the
        // January date below is used instead.
        const QDate day(2026, 2, tag.mid(1).toInt());
        bool ok = false;
        if (tag.startsWith(QLatin1Char('U'))) {
            const QDate start(2026, 1, tag.mid(1).toInt());
            // The update keeps unit A1 as both the new and the held unit and is not locked, so
            // only the start date changes.
            ok = isPrivate
                     ? store->UpdatePrivateAccount(
                           privateUpdate(privateAccount(account, "A1"), "A1", "NO", "A1"), start,
                           cents(4500))
                     : store->UpdateCommercialAccount(
                           commercialUpdate(commercialAccount(account, "A1"), "A1", "NO", "A1"),
                           start, cents(4500));
        } else if (tag.startsWith(QLatin1Char('S'))) {
            if (del)
                ok = isPrivate ? store->DeletePrivateInvoice(id)
                               : store->DeleteCommercialInvoice(id);
            else
                ok =
                    isPrivate
                        ? store->SaveNewPrivateInvoice(statement(id, account, "N"),
                                                       statementAmounts(w[1].toLongLong()), day)
                        : store->SaveNewCommercialInvoice(statement(id, account, "N"),
                                                          statementAmounts(w[1].toLongLong()), day);
        } else {
            // A delete needs no amounts.
            const AmountArray a =
                del ? AmountArray() : receiptAmounts(w[1].toLongLong(), w[2].toLongLong());
            ok = del         ? store->DeleteReceipt(id)
                 : isPrivate ? store->SaveNewPrivateReceipt(receipt(id, account, "N"), a, day)
                             : store->SaveNewCommercialReceipt(receipt(id, account, "N"), a, day);
        }
        // The failing script line is shown in the message.
        QVERIFY2(ok, qPrintable(line));
    }

    // No WHERE clause is needed, because each installation holds exactly one account of this kind.
    const RecordsetPtr rs =
        store->database().query(QStringLiteral("SELECT BalanceDue, LastPayDate FROM %1")
                                    .arg(isPrivate ? u"tblPrivate"_s : u"tblCommercial"_s));
    QCOMPARE(rs->value(u"BalanceDue"_s).value<Money>(), cents(balance));
    QCOMPARE(rs->value(u"LastPayDate"_s).toDate(), lastPay);
    const RecordsetPtr due =
        isPrivate ? store->GetPrivateBalanceDue() : store->GetCommercialBalanceDue();
    // The getter lists the account only while it owes more than 0.00, so zero and negative
    // balances give no row.
    QCOMPARE(due->recordCount(), balance > 0 ? 1 : 0);
    // The commercial account list carries BalanceDue too, and it must match the table.
    if (!isPrivate)
        QCOMPARE(store->GetCommercialAccounts()->value(u"BalanceDue"_s).value<Money>(),
                 cents(balance));
}

void tst_Balance::otherAccountsAreUntouched()
{
    // A private and a commercial account with the same number part, and
    // documents of one kind only: the other kind's balance stays its opening.
    TestInstallation inst;
    auto store = inst.newDataStore();
    QVERIFY(store->AddUnit(unitRecord("A1", "U1"), cents(4500)));
    QVERIFY(store->AddUnit(unitRecord("A2", "U2"), cents(4500)));
    QVERIFY(store->SaveNewPrivateAccount(privateAccount("P-1", "A1"), QDate(2026, 1, 5),
                                         openingAmounts(10000, 0)));
    QVERIFY(store->SaveNewCommercialAccount(commercialAccount("C-1", "A2"), QDate(2026, 1, 5),
                                            openingAmounts(20000, 0)));
    // A 0.00 statement brings the private balance to zero, so it drops off the list, while the
    // commercial account keeps its 200.00 opening.
    QVERIFY(store->SaveNewPrivateInvoice(statement("P-01", "P-1", "Jane Doe"), statementAmounts(0),
                                         QDate(2026, 2, 1)));
    QCOMPARE(store->GetPrivateBalanceDue()->recordCount(), 0);
    QCOMPARE(store->GetCommercialBalanceDue()->value(u"BalanceDue"_s).value<Money>(), cents(20000));
}

QTEST_GUILESS_MAIN(tst_Balance)
#include "tst_balance.moc"
