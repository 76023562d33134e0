/*
 * Checks the fake data store that stands in for the real store in the shell tests, calling every
 * operation through a table of lambdas. Each row gives the operation, whether it is a write, a
 * letter code for which argument fields the fake should record, and the single-text arguments it
 * should keep. recordsAndFails runs one operation three times on a fresh store: once plainly, once
 * told to fail, once told to throw. The last test checks that the onCall hook runs before the fake
 * answers, so a test can change later results in the middle of a sequence.
 */
#include "support/fakedatastore.h"

#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;

namespace
{

// The arguments every operation below is called with.
const TextArray Texts{QStringLiteral("P-042"), QStringLiteral("P-7")};
const AmountArray Amounts{Money::fromCents(1000), Money::fromCents(557)};
const QDate Day(2026, 3, 14);
const Money Amount = Money::fromCents(4550);
const QString Key = QStringLiteral("P-7");
const QString Unit = QStringLiteral("A-01");

// Calls one operation; a read answers whether a record set came back.
using Operation = std::function<bool(clsDataStore &)>;

// Turns a read's record set into the bool an Operation returns: true for any non-null pointer,
// even a set with no rows. A read therefore counts as answered whenever the fake hands back
// anything at all.
bool got(const RecordsetPtr &rs)
{
    return rs != nullptr;
}

} // namespace

// Needed so QTest::addColumn and QFETCH can hold a std::function in the data table; without it
// those columns do not compile.
Q_DECLARE_METATYPE(Operation)

class tst_FakeDataStore : public QObject
{
    Q_OBJECT
private slots:
    void recordsAndFails_data();
    void recordsAndFails();
    void onCallSeesTheCallBeforeItAnswers();
};

// Every operation, with the argument parts it records: t texts, a amounts,
// d date, m amount, s single texts, r rate and number.
void tst_FakeDataStore::recordsAndFails_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<bool>("isWrite");
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QStringList>("strings");

    // A read records no texts, amounts, date, money or rate, so its parts code is "s" when it
    // takes string arguments and empty otherwise. For example, the status read gets parts "s" and
    // strings {"3"}.
    const auto read = [](const char *name, Operation op, QStringList strings = {}) {
        QTest::newRow(name) << op << false << (strings.isEmpty() ? "" : "s") << strings;
    };
    // A write names its parts explicitly. For example, UpdateUnit passes "tm": Texts and Amount
    // are recorded, and everything else stays default.
    const auto write = [](const char *name, Operation op, const char *parts,
                          QStringList strings = {}) {
        QTest::newRow(name) << op << true << QString::fromLatin1(parts) << strings;
    };

    read("GetUnitsByStatus3",
         [](clsDataStore &s) { return got(s.GetUnitsByStatus(QStringLiteral("3"))); },
         {QStringLiteral("3")});
    write(
        "UpdateUnit", [](clsDataStore &s) { return s.UpdateUnit(Texts, Amount); }, "tm");
    write("ReopenUnit", [](clsDataStore &s) { return s.ReopenUnit(Key); }, "s", {Key});
    write(
        "AddUnit", [](clsDataStore &s) { return s.AddUnit(Texts, Amount); }, "tm");
    read("FindUnitByNumber", [](clsDataStore &s) { return got(s.FindUnitByNumber(Unit)); }, {Unit});
    read("GetLastPrivateID", [](clsDataStore &s) { return got(s.GetLastPrivateID()); });
    read("GetLastUnitID", [](clsDataStore &s) { return got(s.GetLastUnitID()); });
    read("GetLastCompanyID", [](clsDataStore &s) { return got(s.GetLastCompanyID()); });
    read("GetLastInvoiceID", [](clsDataStore &s) { return got(s.GetLastInvoiceID()); });
    read("GetLastReceiptID", [](clsDataStore &s) { return got(s.GetLastReceiptID()); });
    write(
        "SaveNewPrivateAccount",
        [](clsDataStore &s) { return s.SaveNewPrivateAccount(Texts, Day, Amounts); }, "tad");
    write(
        "UpdatePrivateAccount",
        [](clsDataStore &s) { return s.UpdatePrivateAccount(Texts, Day, Amount); }, "tdm");
    write("DeletePrivateAccount", [](clsDataStore &s) { return s.DeletePrivateAccount(Key, Unit); },
          "s", {Key, Unit});
    read("GetPrivateAccounts", [](clsDataStore &s) { return got(s.GetPrivateAccounts()); });
    read("GetPrivateCloseOutList", [](clsDataStore &s) { return got(s.GetPrivateCloseOutList()); });
    read("GetUnitList", [](clsDataStore &s) { return got(s.GetUnitList()); });
    read("GetOutOfServiceUnits", [](clsDataStore &s) { return got(s.GetOutOfServiceUnits()); });
    read("GetVacantUnits", [](clsDataStore &s) { return got(s.GetVacantUnits()); });
    read("GetPrivateInvoices", [](clsDataStore &s) { return got(s.GetPrivateInvoices()); });
    read("GetPrivateReceipts", [](clsDataStore &s) { return got(s.GetPrivateReceipts()); });
    read("GetPrivateBalanceDue", [](clsDataStore &s) { return got(s.GetPrivateBalanceDue()); });
    read("GetCommercialReceipts", [](clsDataStore &s) { return got(s.GetCommercialReceipts()); });
    read("GetCommercialInvoices", [](clsDataStore &s) { return got(s.GetCommercialInvoices()); });
    write(
        "SaveNewCommercialAccount",
        [](clsDataStore &s) { return s.SaveNewCommercialAccount(Texts, Day, Amounts); }, "tad");
    write(
        "UpdateCommercialAccount",
        [](clsDataStore &s) { return s.UpdateCommercialAccount(Texts, Day, Amount); }, "tdm");
    read("GetCommercialAccounts", [](clsDataStore &s) { return got(s.GetCommercialAccounts()); });
    read("GetCommercialCloseOutList",
         [](clsDataStore &s) { return got(s.GetCommercialCloseOutList()); });
    read("GetCommercialBalanceDue",
         [](clsDataStore &s) { return got(s.GetCommercialBalanceDue()); });
    write("DeleteCommercialAccount",
          [](clsDataStore &s) { return s.DeleteCommercialAccount(Key, Unit); }, "s", {Key, Unit});
    write(
        "SaveNewCommercialInvoice",
        [](clsDataStore &s) { return s.SaveNewCommercialInvoice(Texts, Amounts, Day); }, "tad");
    write(
        "SaveNewPrivateInvoice",
        [](clsDataStore &s) { return s.SaveNewPrivateInvoice(Texts, Amounts, Day); }, "tad");
    write("DeletePrivateInvoice", [](clsDataStore &s) { return s.DeletePrivateInvoice(Key); }, "s",
          {Key});
    write("DeleteCommercialInvoice", [](clsDataStore &s) { return s.DeleteCommercialInvoice(Key); },
          "s", {Key});
    write(
        "SaveNewCommercialReceipt",
        [](clsDataStore &s) { return s.SaveNewCommercialReceipt(Texts, Amounts, Day); }, "tad");
    write(
        "SaveNewPrivateReceipt",
        [](clsDataStore &s) { return s.SaveNewPrivateReceipt(Texts, Amounts, Day); }, "tad");
    write("DeleteReceipt", [](clsDataStore &s) { return s.DeleteReceipt(Key); }, "s", {Key});
    // Rate 0.0525 and number 10 are the values the "r" letter makes the test expect in the call's
    // rate and number fields.
    write(
        "AddBusinessProfile",
        [](clsDataStore &s) { return s.AddBusinessProfile(Texts, 0.0525, Amount, 10); }, "tmr");
    write(
        "UpdateBusinessProfile",
        [](clsDataStore &s) { return s.UpdateBusinessProfile(Texts, 0.0525, Amount, 10); }, "tmr");
    read("GetBusinessProfile", [](clsDataStore &s) { return got(s.GetBusinessProfile()); });
    read("GetBusinessRecord", [](clsDataStore &s) { return got(s.GetBusinessRecord()); });
}

void tst_FakeDataStore::recordsAndFails()
{
    QFETCH(Operation, operation);
    QFETCH(bool, isWrite);
    QFETCH(QString, parts);
    QFETCH(QStringList, strings);
    // The data tag doubles as the name the fake records for the call, so a row's tag must match
    // that name exactly. Renaming a row breaks the calls comparison.
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    // A fresh store per row keeps calls holding only this row's operation.
    FakeDataStore store;
    // With nothing configured, the fake must still succeed: a write returns true and a read
    // returns a non-null record set.
    QVERIFY(operation(store));
    QCOMPARE(store.calls, QStringList{name});
    const FakeDataStore::Call *call = store.lastCall(name);
    QVERIFY(call);
    // Each field is compared with the argument when its letter is in parts, else with a
    // default-constructed value. For "tad", texts, amounts and date match, while money stays
    // Money() and rate stays 0.0.
    QCOMPARE(call->texts, parts.contains(QLatin1Char('t')) ? Texts : TextArray());
    QCOMPARE(call->amounts, parts.contains(QLatin1Char('a')) ? Amounts : AmountArray());
    QCOMPARE(call->date, parts.contains(QLatin1Char('d')) ? Day : QDate());
    QCOMPARE(call->money, parts.contains(QLatin1Char('m')) ? Amount : Money());
    QCOMPARE(call->strings, strings);
    // The single letter "r" covers both rate and number, since only the profile calls pass them,
    // and always together.
    QCOMPARE(call->rate, parts.contains(QLatin1Char('r')) ? 0.0525 : 0.0);
    QCOMPARE(call->number, parts.contains(QLatin1Char('r')) ? 10 : 0);

    // Told to fail, a read throws and a write refuses.
    store.failing.insert(name);
    // Marked as failing, the two kinds behave differently: a write reports false, and a read
    // throws RuntimeError instead of returning null.
    if (isWrite)
        QVERIFY(!operation(store));
    else
        QVERIFY_THROWS_EXCEPTION(RuntimeError, operation(store));

    // Told to throw, either throws, and the call is still recorded.
    store.failing.clear();
    // Clearing failing first means this step tests throwing on its own. Here writes throw too
    // rather than return false.
    store.throwing.insert(name);
    QVERIFY_THROWS_EXCEPTION(RuntimeError, operation(store));
    // Three entries: the plain call, the failing call and the throwing call are all recorded, even
    // though the last two did not succeed.
    QCOMPARE(store.count(name), 3);
}

void tst_FakeDataStore::onCallSeesTheCallBeforeItAnswers()
{
    // A counter that moves once a statement is stored.
    FakeDataStore store;
    // Builds a one-row record set whose single column "NewInvoiceID" holds last, shaped like the
    // answer of the invoice counter read.
    const auto counter = [](int last) {
        return FakeDataStore::rows({QStringLiteral("NewInvoiceID")}, {{last}});
    };
    store.results.insert(QStringLiteral("GetLastInvoiceID"), counter(41));
    // The hook captures the store by reference and swaps the counter's result when the save is
    // recorded. The next read then sees 42 instead of 41.
    store.onCall = [&](const FakeDataStore::Call &call) {
        if (call.name == QLatin1String("SaveNewPrivateInvoice"))
            store.results.insert(QStringLiteral("GetLastInvoiceID"), counter(42));
    };
    // 41 here and 42 after the save show that results are looked up at each call, and that onCall
    // ran while SaveNewPrivateInvoice was being handled.
    QCOMPARE(store.GetLastInvoiceID()->value(QStringLiteral("NewInvoiceID")).toInt(), 41);
    QVERIFY(store.SaveNewPrivateInvoice(Texts, Amounts, Day));
    QCOMPARE(store.GetLastInvoiceID()->value(QStringLiteral("NewInvoiceID")).toInt(), 42);
}

// No widgets are involved, so a core application is enough to run these tests.
QTEST_GUILESS_MAIN(tst_FakeDataStore)
#include "tst_fakedatastore.moc"
