/*
 * Tests the stored counters that number accounts, units, statements and receipts, on a new test
 * installation and data store for each test function. init builds the installation and store, and
 * cleanup drops them. The helpers save, remove and last map a sequence name onto the matching
 * store calls, so each test is written once and runs for every sequence in its data table. save
 * first creates whatever an item depends on: each account gets a new unit, and statements and
 * receipts get the accounts P-1 and C-1. last reads a counter's value, or -1 when its getter does
 * not return exactly one record.
 */
#include "datastore/records.h"
#include "support/testinstallation.h"

#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

/**
 * The stored counters behind account, unit, statement and receipt numbers:
 * what the getters report, that the windows' next number is always free and
 * that no number is ever issued twice.
 */
class tst_Counters : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startAtZero_data();
    void startAtZero();
    void saveRaisesCounter_data();
    void saveRaisesCounter();
    void afterNineComesTen_data();
    void afterNineComesTen();
    void kindsShareOneSequence_data();
    void kindsShareOneSequence();
    void deletedTopNumberIsNotIssuedAgain_data();
    void deletedTopNumberIsNotIssuedAgain();
    void unreadableCounterRefusesTheSave();

private:
    // Saves one item of a sequence under the given identifier.
    bool save(const QString &sequence, const QString &id);
    // Deletes an item by sequence name. Statements are routed by the P- prefix of the identifier,
    // and any name other than the two account names and "statement" goes to DeleteReceipt.
    bool remove(const QString &sequence, const QString &id);
    // Returns the counter value the store's getter reports for the sequence. This is the last
    // number issued, so it is 0 before anything has been saved.
    qlonglong last(const QString &sequence);

    // Recreated in init for every test function; the store below is opened from it.
    std::unique_ptr<TestInstallation> m_inst;
    std::shared_ptr<SqlCipherDataStore> m_store;
    // Number of units made for accounts, which gives those units the distinct numbers B1, B2 and
    // so on. It is reset in init so each test starts again at B1.
    int m_units = 0;
};

void tst_Counters::init()
{
    // init runs before every test function, so no test sees numbers issued by another.
    m_inst = std::make_unique<TestInstallation>();
    // If the installation could not be created, QVERIFY ends init and the test function fails.
    QVERIFY(m_inst->isValid());
    m_store = m_inst->newDataStore();
    m_units = 0;
}

void tst_Counters::cleanup()
{
    // The store is released first, while the installation it was opened from still exists.
    m_store.reset();
    m_inst.reset();
}

bool tst_Counters::save(const QString &sequence, const QString &id)
{
    // A unit uses its identifier both as unit number and as unit ID.
    if (sequence == QLatin1String("unit"))
        return m_store->AddUnit(unitRecord(id, id), cents(100));
    if (sequence == QLatin1String("private") || sequence == QLatin1String("commercial")) {
        // Each account needs a unit of its own.
        const QString unitNo = QStringLiteral("B%1").arg(++m_units);
        // The unit ID is one past the unit counter. With the counter at 0 the ID is U1, so the new
        // unit never reuses an issued number.
        const QString unitId = QStringLiteral("U%1").arg(last(QStringLiteral("unit")) + 1);
        // If the unit cannot be stored, no account is attempted and save reports false.
        if (!m_store->AddUnit(unitRecord(unitNo, unitId), cents(100)))
            return false;
        return sequence == QLatin1String("private")
                   ? m_store->SaveNewPrivateAccount(privateAccount(id, unitNo),
                                                    QDate::currentDate(), openingAmounts())
                   : m_store->SaveNewCommercialAccount(commercialAccount(id, unitNo),
                                                       QDate::currentDate(), openingAmounts());
    }
    // Statements and receipts belong to the accounts P-1 and C-1.
    if (last(u"private"_s) == 0 && !save(u"private"_s, u"P-1"_s))
        return false;
    // The two accounts are made only while their counters are 0, that is, on the first statement
    // or receipt of a test. Later calls reuse them. Each recursive save takes the account branch
    // above.
    if (last(u"commercial"_s) == 0 && !save(u"commercial"_s, u"C-1"_s))
        return false;
    // The prefix of the identifier, not the row, chooses private or commercial. A statement saved
    // as "C-09" is therefore a commercial statement.
    const bool isPrivate = id.startsWith(QLatin1String("P-"));
    if (sequence == QLatin1String("statement"))
        return isPrivate
                   ? m_store->SaveNewPrivateInvoice(statement(id, "P-1", "Jane Doe"),
                                                    statementAmounts(100), QDate::currentDate())
                   : m_store->SaveNewCommercialInvoice(statement(id, "C-1", "Harbor"),
                                                       statementAmounts(100), QDate::currentDate());
    // Any sequence name not handled above is saved as a receipt.
    return isPrivate
               ? m_store->SaveNewPrivateReceipt(receipt(id, "P-1", "Jane Doe"),
                                                receiptAmounts(100, 100), QDate::currentDate())
               : m_store->SaveNewCommercialReceipt(receipt(id, "C-1", "Harbor"),
                                                   receiptAmounts(100, 100), QDate::currentDate());
}

bool tst_Counters::remove(const QString &sequence, const QString &id)
{
    if (sequence == QLatin1String("private"))
        return m_store->DeletePrivateAccount(id, QString());
    if (sequence == QLatin1String("commercial"))
        return m_store->DeleteCommercialAccount(id, QString());
    if (sequence == QLatin1String("statement"))
        return id.startsWith(QLatin1String("P-")) ? m_store->DeletePrivateInvoice(id)
                                                  : m_store->DeleteCommercialInvoice(id);
    return m_store->DeleteReceipt(id);
}

qlonglong tst_Counters::last(const QString &sequence)
{
    RecordsetPtr rs;
    QString field;
    // The comma operator sets both the recordset and the name of the field to read from it.
    if (sequence == QLatin1String("private"))
        rs = m_store->GetLastPrivateID(), field = QStringLiteral("NewPrivateID");
    else if (sequence == QLatin1String("commercial"))
        rs = m_store->GetLastCompanyID(), field = QStringLiteral("NewCompanyID");
    else if (sequence == QLatin1String("unit"))
        rs = m_store->GetLastUnitID(), field = QStringLiteral("NewUnitID");
    else if (sequence == QLatin1String("statement"))
        rs = m_store->GetLastInvoiceID(), field = QStringLiteral("NewInvoiceID");
    else
        rs = m_store->GetLastReceiptID(), field = QStringLiteral("NewReceiptID");
    // -1 distinguishes "not exactly one counter record" from a real counter value of 0.
    if (rs->recordCount() != 1)
        return -1;
    return rs->value(field).toLongLong();
}

void tst_Counters::startAtZero_data()
{
    QTest::addColumn<QString>("sequence");
    for (const char *s : {"private", "commercial", "unit", "statement", "receipt"})
        QTest::newRow(s) << QString::fromLatin1(s);
}

void tst_Counters::startAtZero()
{
    QFETCH(QString, sequence);
    // On a fresh database every counter reads 0 before anything is saved.
    QCOMPARE(last(sequence), 0);
}

void tst_Counters::saveRaisesCounter_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("first");
    QTest::newRow("first private account is P-1") << "private"
                                                  << "P-1";
    QTest::newRow("first commercial account is C-1") << "commercial"
                                                     << "C-1";
    QTest::newRow("first unit is U1") << "unit"
                                      << "U1";
    QTest::newRow("first statement is P-01") << "statement"
                                             << "P-01";
    QTest::newRow("first receipt is C-01") << "receipt"
                                           << "C-01";
}

void tst_Counters::saveRaisesCounter()
{
    QFETCH(QString, sequence);
    QFETCH(QString, first);
    // The first save must succeed and raise the counter from 0 to 1.
    QVERIFY(save(sequence, first));
    QCOMPARE(last(sequence), 1);
    // Saving the same identifier again must fail, because one number is never issued twice.
    QVERIFY2(!save(sequence, first), "the same number twice");
}

void tst_Counters::afterNineComesTen_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("ninth");
    QTest::addColumn<QString>("tenth");
    QTest::newRow("private statement") << "statement"
                                       << "C-09"
                                       << "P-010";
    QTest::newRow("commercial statement") << "statement"
                                          << "P-09"
                                          << "C-010";
    QTest::newRow("private receipt") << "receipt"
                                     << "P-09"
                                     << "P-010";
    QTest::newRow("commercial receipt") << "receipt"
                                        << "C-09"
                                        << "C-010";
}

void tst_Counters::afterNineComesTen()
{
    QFETCH(QString, sequence);
    QFETCH(QString, ninth);
    QFETCH(QString, tenth);
    // P-01 through P-08 are saved first, so ninth and tenth are the 9th and 10th items whatever
    // their prefix.
    for (int n = 1; n <= 8; ++n)
        QVERIFY(save(sequence, QStringLiteral("P-0%1").arg(n)));
    QVERIFY(save(sequence, ninth));
    QCOMPARE(last(sequence), 9);
    // At 10 the identifier carries the digits 010 after its prefix, as in P-010. The counter must
    // then read 10.
    QVERIFY(save(sequence, tenth));
    QCOMPARE(last(sequence), 10);
    // The tenth row is looked up directly in its table, with the identifier bound as a parameter,
    // to show it was stored under exactly that text.
    const QString table =
        sequence == QLatin1String("statement") ? u"tblInvoices"_s : u"tblReceipts"_s;
    const QString id = sequence == QLatin1String("statement") ? u"InvoiceID"_s : u"ReceiptID"_s;
    const RecordsetPtr rs = m_store->database().query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(id, table), QStringList{tenth});
    QCOMPARE(rs->recordCount(), 1);
}

void tst_Counters::kindsShareOneSequence_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::newRow("statements") << "statement";
    QTest::newRow("receipts") << "receipt";
}

void tst_Counters::kindsShareOneSequence()
{
    QFETCH(QString, sequence);
    QVERIFY(save(sequence, QStringLiteral("P-01")));
    QVERIFY(save(sequence, QStringLiteral("P-02")));
    QVERIFY(save(sequence, QStringLiteral("P-03")));
    QCOMPARE(last(sequence), 3);
    // After P-03 the shared counter is 3. C-03 is therefore refused even though no commercial item
    // holds 3, and C-04 takes the next number, so the counter reads 4.
    QVERIFY2(!save(sequence, QStringLiteral("C-03")), "commercial reuses a private number");
    QVERIFY(save(sequence, QStringLiteral("C-04")));
    QCOMPARE(last(sequence), 4);
}

void tst_Counters::deletedTopNumberIsNotIssuedAgain_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("private accounts") << "private"
                                      << "P-1"
                                      << "P-2";
    QTest::newRow("commercial accounts") << "commercial"
                                         << "C-1"
                                         << "C-2";
    QTest::newRow("statements") << "statement"
                                << "P-01"
                                << "C-02";
    QTest::newRow("receipts") << "receipt"
                              << "C-01"
                              << "P-02";
}

void tst_Counters::deletedTopNumberIsNotIssuedAgain()
{
    QFETCH(QString, sequence);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QVERIFY(save(sequence, first));
    QVERIFY(save(sequence, second));
    // Removing the highest item leaves the counter at 2, so the second identifier cannot be saved
    // again.
    QVERIFY(remove(sequence, second));
    QCOMPARE(last(sequence), 2);
    QVERIFY(!save(sequence, second));
}

void tst_Counters::unreadableCounterRefusesTheSave()
{
    // The accounts are created first, so the statement save below can only fail on its counter.
    QVERIFY(save(QStringLiteral("private"), QStringLiteral("P-1")));
    QVERIFY(save(QStringLiteral("commercial"), QStringLiteral("C-1")));
    // Deleting the counter row makes GetLastInvoiceID return a null NewInvoiceID.
    m_store->database().execute(QStringLiteral("DELETE FROM tblCounter WHERE Name = 'Invoice'"));
    QVERIFY(m_store->GetLastInvoiceID()->isNull(QStringLiteral("NewInvoiceID")));
    // The snapshot is taken after the accounts exist. Comparing it afterwards shows that the
    // refused save left no statement row and no counter change behind.
    const QString before = snapshot(m_store->database());
    QVERIFY(!save(QStringLiteral("statement"), QStringLiteral("P-01")));
    QCOMPARE(snapshot(m_store->database()), before);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(tst_Counters)
#include "tst_counters.moc"
