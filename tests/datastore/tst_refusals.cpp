/*
 * Checks three kinds of outcome for writes of the data store. Refused writes must return false and
 * leave the database unchanged. Values at the edges of each limit must be accepted. Other failures
 * must throw RuntimeError. initTestCase lays the facility out once in m_facility, and each row
 * then works on its own copy of that database file, made by facilityCopy in a temporary folder. A
 * refusal row runs its Write lambda between two snapshots of the copy, and then compares a
 * snapshot taken through a separate connection.
 */
#include "datastore/records.h"
#include "support/testinstallation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <limits>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

/**
 * Writes the component refuses: each returns false and leaves every table,
 * the counters included, exactly as it was.
 *
 * The facility: units A1 (let to P-1), A2 (let to C-1) and A3 (vacant);
 * statement P-01 and receipt C-01; the business profile. It is laid out once;
 * every case works on a copy of its database file.
 */
class tst_Refusals : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before any row. The data store it lays out with lives only for that statement.
    void initTestCase();
    void refusedWriteChangesNothing_data();
    void refusedWriteChangesNothing();
    void limitsThatPass_data();
    void limitsThatPass();
    void otherFailuresAreErrors();

private:
    /** A component on a fresh copy of the facility's database, in the folder given. */
    std::shared_ptr<SqlCipherDataStore> facilityCopy(const QTemporaryDir &folder) const;

    // Holds the facility for every row. Its database path and password are reused by facilityCopy
    // and by the second connection in refusedWriteChangesNothing.
    std::unique_ptr<TestInstallation> m_facility;
};

using Write = std::function<bool(SqlCipherDataStore &)>;
// Lets Write be a QTest column type.
Q_DECLARE_METATYPE(Write)

namespace
{

// A one-character string holding U+0000, used to place a NUL at the start of a text or inside it.
const QString Nul(QChar(u'\0'));
// Halves of a surrogate pair standing alone, which no UTF-8 text can hold.
const QString HighSurrogate(QChar(char16_t(0xD83D)));
const QString LowSurrogate(QChar(char16_t(0xDE00)));
// The largest magnitude Money accepts; the rows use ±Max to pass and one beyond to be refused.
constexpr qint64 Max = Money::MaxCents;

// The array is taken by value, so the caller's record is left as it was and a changed copy comes
// back.
TextArray withText(TextArray texts, int element, const QString &text)
{
    texts[element] = text;
    return texts;
}

// The same as withText for amounts: one element of a copy is replaced by cents(value).
AmountArray withAmount(AmountArray amounts, int element, qint64 value)
{
    amounts[element] = cents(value);
    return amounts;
}

/** Lays out the facility of the refusal cases (see the class comment). */
void makeFacility(SqlCipherDataStore &store)
{
    // A fixed date keeps the laid-out rows the same on every run.
    const QDate day(2026, 1, 5);
    // Units A1, A2 and A3 receive identifiers U1 to U3 in order, so U4 is the next unit identifier
    // in the rows below.
    for (int i = 1; i <= 3; ++i)
        QVERIFY(store.AddUnit(
            unitRecord(QStringLiteral("A%1").arg(i), QStringLiteral("U%1").arg(i)), cents(4500)));
    // Accounts are saved after the units they occupy, and the statement and receipt after their
    // accounts.
    QVERIFY(store.SaveNewPrivateAccount(privateAccount("P-1", "A1"), day, openingAmounts(100, 0)));
    QVERIFY(store.SaveNewCommercialAccount(commercialAccount("C-1", "A2"), day, openingAmounts()));
    QVERIFY(store.SaveNewPrivateInvoice(statement("P-01", "P-1", "Jane Doe"), statementAmounts(100),
                                        day));
    QVERIFY(store.SaveNewCommercialReceipt(receipt("C-01", "C-1", "Harbor"),
                                           receiptAmounts(100, 100), day));
    // With a profile already present, a second AddBusinessProfile is refused, and
    // UpdateBusinessProfile rows have one to change.
    QVERIFY(store.AddBusinessProfile(profile(), 0.05, cents(0), 0));
}

} // namespace

void tst_Refusals::initTestCase()
{
    m_facility = std::make_unique<TestInstallation>();
    QVERIFY(m_facility->isValid());
    makeFacility(*m_facility->newDataStore());
}

std::shared_ptr<SqlCipherDataStore> tst_Refusals::facilityCopy(const QTemporaryDir &folder) const
{
    // The component that laid it out is closed: the file is a whole database.
    const QString copy = folder.filePath(u"tolv.tvx"_s);
    // The folder is fresh for each row, so the copy has no earlier file in its way. A failed copy
    // gives nullptr, which the callers check with QVERIFY.
    if (!QFile::copy(m_facility->databasePath(), copy))
        return nullptr;
    return SqlCipherDataStore::open(copy, m_facility->password());
}

void tst_Refusals::refusedWriteChangesNothing_data()
{
    QTest::addColumn<Write>("write");
    const QDate day(2026, 3, 1);
    // One character past the 55 allowed for the employer.
    const QString tooLong56(56, QLatin1Char('x'));

    QTest::newRow("employer longer than 55") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-2", "A3", "Doe", "Jo", tooLong56), day,
                                       openingAmounts(100, 0));
    });
    QTest::newRow("business name longer than 75") << Write([=](SqlCipherDataStore &s) {
        return s.UpdateBusinessProfile(profile(QString(76, QLatin1Char('b'))), 0.05, cents(0), 0);
    });
    // The address is made too long after the statement's number was taken. Since the snapshot
    // includes the counters, the refusal must also leave the statement counter where it was.
    QTest::newRow("statement text too long after its number was drawn")
        << Write([=](SqlCipherDataStore &s) {
               TextArray t = statement("P-02", "P-1", "Jane Doe");
               t[3] = QString(36, QLatin1Char('a'));
               return s.SaveNewPrivateInvoice(t, statementAmounts(100), day);
           });
    // A1 already exists, so adding it again under U4 is refused.
    QTest::newRow("unit number in use") << Write(
        [](SqlCipherDataStore &s) { return s.AddUnit(unitRecord("A1", "U4"), cents(100)); });
    QTest::newRow("unit renamed to a number in use") << Write(
        [](SqlCipherDataStore &s) { return s.UpdateUnit(unitUpdate("U3", "A1"), cents(100)); });
    QTest::newRow("unit that does not exist") << Write(
        [](SqlCipherDataStore &s) { return s.UpdateUnit(unitUpdate("U9", "Z9"), cents(100)); });
    QTest::newRow("re-open of a unit that does not exist")
        << Write([](SqlCipherDataStore &s) { return s.ReopenUnit(u"U9"_s); });
    QTest::newRow("in-service flag other than YES or NO") << Write([](SqlCipherDataStore &s) {
        return s.UpdateUnit(unitUpdate("U3", "A3", "MAYBE"), cents(100));
    });
    QTest::newRow("new account on a let unit") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewCommercialAccount(commercialAccount("C-2", "A1"), day, openingAmounts());
    });
    QTest::newRow("new account on no unit") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-2", "NOSUCH"), day, openingAmounts());
    });
    // A unit number clash ignores letter case, but opening an account needs the unit number as
    // stored: "a3" finds no unit.
    QTest::newRow("new account on a unit number in other letter case")
        << Write([=](SqlCipherDataStore &s) {
               return s.SaveNewPrivateAccount(privateAccount("P-2", "a3"), day, openingAmounts());
           });
    // P-1 belongs to the facility's private account.
    QTest::newRow("account number issued before") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-1", "A3"), day, openingAmounts());
    });
    // P-x has no number after its prefix, so it cannot be the next one of the counter.
    QTest::newRow("account number without a number") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-x", "A3"), day, openingAmounts());
    });
    QTest::newRow("move to a unit let to another account") << Write([=](SqlCipherDataStore &s) {
        return s.UpdatePrivateAccount(privateUpdate(privateAccount("P-1", "A1"), "A2", "NO", "A1"),
                                      day, cents(100));
    });
    QTest::newRow("move to no unit") << Write([=](SqlCipherDataStore &s) {
        return s.UpdateCommercialAccount(
            commercialUpdate(commercialAccount("C-1", "A2"), "ZZ", "NO", "A2"), day, cents(100));
    });
    QTest::newRow("update of an unknown account") << Write([=](SqlCipherDataStore &s) {
        return s.UpdatePrivateAccount(privateUpdate(privateAccount("P-7", "A3"), "A3", "NO", "A3"),
                                      day, cents(100));
    });
    // Only the exact texts YES and NO are flags; lower case "yes" is refused.
    QTest::newRow("lock-out flag other than YES or NO") << Write([=](SqlCipherDataStore &s) {
        return s.UpdatePrivateAccount(privateUpdate(privateAccount("P-1", "A1"), "A1", "yes", "A1"),
                                      day, cents(100));
    });
    QTest::newRow("delete of an unknown account") << Write(
        [](SqlCipherDataStore &s) { return s.DeleteCommercialAccount(u"C-9"_s, u"A3"_s); });
    QTest::newRow("second business profile") << Write([](SqlCipherDataStore &s) {
        return s.AddBusinessProfile(profile("Other"), 0.05, cents(0), 0);
    });
    // C-01 already names the facility's commercial receipt, so a commercial statement cannot take
    // it.
    QTest::newRow("statement number issued to the other kind") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewCommercialInvoice(statement("C-01", "C-1", "Harbor"), statementAmounts(100),
                                          day);
    });
    // P-01 already names the private statement, so a private receipt cannot take it.
    QTest::newRow("receipt number issued before") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateReceipt(receipt("P-01", "P-1", "Jane"), receiptAmounts(1, 1), day);
    });
    // Texts: SQLite's length() stops at a NUL, so every limit has to count
    // the whole text.
    QTest::newRow("leading NUL before 10,000 characters of a last name")
        << Write([=](SqlCipherDataStore &s) {
               // The NUL comes first, so a length taken by SQLite's length() would be 0; the
               // refusal shows the limit counts all 10,001 characters.
               return s.SaveNewPrivateAccount(
                   privateAccount("P-2", "A3", Nul + QString(10000, QLatin1Char('x'))), day,
                   openingAmounts());
           });
    QTest::newRow("NUL inside a unit number") << Write([](SqlCipherDataStore &s) {
        return s.AddUnit(unitRecord(QStringLiteral("A") + Nul + QStringLiteral("4"), "U4"),
                         cents(100));
    });
    QTest::newRow("NUL in a statement address") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateInvoice(
            withText(statement("P-02", "P-1", "Jane Doe"), 3, Nul + QStringLiteral("x")),
            statementAmounts(100), day);
    });
    QTest::newRow("NUL in the business name") << Write([](SqlCipherDataStore &s) {
        return s.UpdateBusinessProfile(profile(Nul + QString(100, QLatin1Char('b'))), 0.05,
                                       cents(0), 0);
    });
    // Texts that are not valid UTF-16 would be stored as "?" in their place.
    QTest::newRow("lone high surrogate in a last name") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(
            privateAccount("P-2", "A3", QStringLiteral("Doe") + HighSurrogate), day,
            openingAmounts());
    });
    QTest::newRow("lone low surrogate as a unit number") << Write([](SqlCipherDataStore &s) {
        return s.AddUnit(unitRecord(LowSurrogate, "U4"), cents(100));
    });
    QTest::newRow("unit renamed to a lone surrogate") << Write([](SqlCipherDataStore &s) {
        return s.UpdateUnit(unitUpdate("U3", QStringLiteral("A") + HighSurrogate), cents(100));
    });
    // Both halves are present, but low before high is still not valid UTF-16.
    QTest::newRow("surrogate pair in reverse order in a statement address")
        << Write([=](SqlCipherDataStore &s) {
               return s.SaveNewPrivateInvoice(
                   withText(statement("P-02", "P-1", "Jane Doe"), 3, LowSurrogate + HighSurrogate),
                   statementAmounts(100), day);
           });
    QTest::newRow("lone surrogate in a receipt's payment method")
        << Write([=](SqlCipherDataStore &s) {
               return s.SaveNewCommercialReceipt(
                   withText(receipt("C-02", "C-1", "Harbor"), 13, HighSurrogate),
                   receiptAmounts(100, 100), day);
           });
    QTest::newRow("lone surrogate in an account update's employer")
        << Write([=](SqlCipherDataStore &s) {
               return s.UpdatePrivateAccount(
                   withText(privateUpdate(privateAccount("P-1", "A1"), "A1", "NO", "A1"), 11,
                            QStringLiteral("Acme") + LowSurrogate),
                   day, cents(100));
           });
    QTest::newRow("lone surrogate at the end of the business name")
        << Write([](SqlCipherDataStore &s) {
               return s.UpdateBusinessProfile(profile(QStringLiteral("Seacoast") + HighSurrogate),
                                              0.05, cents(0), 0);
           });
    // One past the 32,767 characters accepted in limitsThatPass.
    QTest::newRow("business second address longer than its box")
        << Write([](SqlCipherDataStore &s) {
               return s.UpdateBusinessProfile(
                   withText(profile(), 3, QString(32768, QLatin1Char('a'))), 0.05, cents(0), 0);
           });

    // Amounts beyond what Money holds, either sign.
    QTest::newRow("unit rate beyond the largest amount") << Write(
        [](SqlCipherDataStore &s) { return s.AddUnit(unitRecord("A4", "U4"), cents(Max + 1)); });
    QTest::newRow("unit rate below the most negative amount") << Write([](SqlCipherDataStore &s) {
        return s.UpdateUnit(unitUpdate("U3", "A3"), cents(-Max - 1));
    });
    QTest::newRow("opening fee beyond the largest amount") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-2", "A3"), day,
                                       withAmount(openingAmounts(), 0, Max + 1));
    });
    QTest::newRow("rental fee of an update below the most negative amount")
        << Write([=](SqlCipherDataStore &s) {
               // The most negative qint64 lies far below -Max.
               return s.UpdateCommercialAccount(
                   commercialUpdate(commercialAccount("C-1", "A2"), "A2", "NO", "A2"), day,
                   cents(std::numeric_limits<qint64>::min()));
           });
    QTest::newRow("statement total beyond the largest amount") << Write([=](SqlCipherDataStore &s) {
        // Element 8 of the statement amounts is set to the largest qint64.
        return s.SaveNewPrivateInvoice(
            statement("P-02", "P-1", "Jane Doe"),
            withAmount(statementAmounts(100), 8, std::numeric_limits<qint64>::max()), day);
    });
    QTest::newRow("receipt payment below the most negative amount") << Write(
        [=](SqlCipherDataStore &s) {
            return s.SaveNewCommercialReceipt(receipt("C-02", "C-1", "Harbor"),
                                              withAmount(receiptAmounts(100, 0), 9, -Max - 1), day);
        });
    QTest::newRow("late fee beyond the largest amount") << Write([](SqlCipherDataStore &s) {
        return s.UpdateBusinessProfile(profile(), 0.05, cents(Max + 1), 0);
    });

    // Tax rates: a finite fraction from 0 to 1.
    const QList<std::pair<const char *, double>> rates{
        {"tax rate NaN", std::numeric_limits<double>::quiet_NaN()},
        {"tax rate infinite", std::numeric_limits<double>::infinity()},
        {"tax rate minus infinity", -std::numeric_limits<double>::infinity()},
        {"tax rate 1e300", 1e300},
        {"tax rate -0.05", -0.05},
        {"tax rate just above 1", 1.0001}};
    for (const auto &[name, rate] : rates)
        QTest::newRow(name) << Write([rate = rate](SqlCipherDataStore &s) {
            return s.UpdateBusinessProfile(profile(), rate, cents(0), 0);
        });

    // Statements and receipts need an existing account of their own kind.
    QTest::newRow("statement for an account that does not exist")
        << Write([=](SqlCipherDataStore &s) {
               return s.SaveNewPrivateInvoice(statement("P-02", "P-7", "Nobody"),
                                              statementAmounts(100), day);
           });
    // An empty account number matches no account.
    QTest::newRow("statement for no account") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewCommercialInvoice(statement("C-02", "", "Harbor"), statementAmounts(100),
                                          day);
    });
    QTest::newRow("private statement for a commercial account")
        << Write([=](SqlCipherDataStore &s) {
               return s.SaveNewPrivateInvoice(statement("P-02", "C-1", "Harbor"),
                                              statementAmounts(100), day);
           });
    QTest::newRow("commercial receipt for a private account") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewCommercialReceipt(receipt("C-02", "P-1", "Jane Doe"),
                                          receiptAmounts(100, 100), day);
    });

    // Identifiers other than the next one of their counter.
    QTest::newRow("account number far above the counter") << Write([=](SqlCipherDataStore &s) {
        // The counter has issued only P-1, so the next private account is P-2.
        return s.SaveNewPrivateAccount(privateAccount("P-999999999999999", "A3"), day,
                                       openingAmounts());
    });
    QTest::newRow("account number one past the next") << Write([=](SqlCipherDataStore &s) {
        // The commercial counter has issued C-1, so C-2 is next and C-3 is one beyond it.
        return s.SaveNewCommercialAccount(commercialAccount("C-3", "A3"), day, openingAmounts());
    });
    QTest::newRow("account number with a leading zero") << Write([=](SqlCipherDataStore &s) {
        // P-02 stands for the right number, but the leading zero makes it a different text from
        // the expected P-2.
        return s.SaveNewPrivateAccount(privateAccount("P-02", "A3"), day, openingAmounts());
    });
    // U4 is the next unit identifier; U9 skips ahead.
    QTest::newRow("unit identifier above the next") << Write(
        [](SqlCipherDataStore &s) { return s.AddUnit(unitRecord("A4", "U9"), cents(100)); });
    QTest::newRow("statement number above the next") << Write([=](SqlCipherDataStore &s) {
        // The facility holds P-01, so P-02 is the next private statement number and P-03 is one
        // past it.
        return s.SaveNewPrivateInvoice(statement("P-03", "P-1", "Jane Doe"), statementAmounts(100),
                                       day);
    });
    // C-02 would be the next number under the commercial prefix, but a private receipt must use
    // its own prefix.
    QTest::newRow("private receipt under the commercial prefix")
        << Write([=](SqlCipherDataStore &s) {
               return s.SaveNewPrivateReceipt(receipt("C-02", "P-1", "Jane Doe"),
                                              receiptAmounts(100, 100), day);
           });

    // Dates that are not dates, or that a yyyy-mm-dd text cannot hold.
    QTest::newRow("invalid start date") << Write([](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-2", "A3"), QDate(), openingAmounts());
    });
    QTest::newRow("start date in a negative year") << Write([](SqlCipherDataStore &s) {
        return s.SaveNewCommercialAccount(commercialAccount("C-2", "A3"), QDate(-5, 1, 1),
                                          openingAmounts());
    });
    // Year 10000 needs five digits, which a yyyy-mm-dd text cannot hold.
    QTest::newRow("update to a start date past the year 9999") << Write([](SqlCipherDataStore &s) {
        return s.UpdatePrivateAccount(privateUpdate(privateAccount("P-1", "A1"), "A1", "NO", "A1"),
                                      QDate(10000, 1, 1), cents(100));
    });
    QTest::newRow("invalid statement date") << Write([](SqlCipherDataStore &s) {
        // February 30 gives an invalid QDate.
        return s.SaveNewCommercialInvoice(statement("C-02", "C-1", "Harbor"), statementAmounts(100),
                                          QDate(2026, 2, 30));
    });
    QTest::newRow("receipt dated in a negative year") << Write([](SqlCipherDataStore &s) {
        return s.SaveNewPrivateReceipt(receipt("P-02", "P-1", "Jane Doe"), receiptAmounts(100, 100),
                                       QDate(-1, 12, 31));
    });

    // Unit numbers are one apart from letter case and surrounding blanks.
    QTest::newRow("unit number in use in other letter case") << Write(
        [](SqlCipherDataStore &s) { return s.AddUnit(unitRecord("a1", "U4"), cents(100)); });
    // The blanks are a space and a tab around A2.
    QTest::newRow("unit number in use with surrounding blanks") << Write(
        [](SqlCipherDataStore &s) { return s.AddUnit(unitRecord(" A2\t", "U4"), cents(100)); });
    // The leading blank and lower case still match A1, not U3's own A3.
    QTest::newRow("unit renamed to another's number in other case") << Write(
        [](SqlCipherDataStore &s) { return s.UpdateUnit(unitUpdate("U3", " a1"), cents(100)); });

    // P-01 is a private statement, so deleting it as commercial is refused.
    QTest::newRow("private statement deleted as commercial")
        << Write([](SqlCipherDataStore &s) { return s.DeleteCommercialInvoice(u"P-01"_s); });
    // No receipt was issued under C-099.
    QTest::newRow("unknown receipt")
        << Write([](SqlCipherDataStore &s) { return s.DeleteReceipt(u"C-099"_s); });
}

void tst_Refusals::refusedWriteChangesNothing()
{
    QFETCH(Write, write);
    QTemporaryDir folder;
    auto store = facilityCopy(folder);
    QVERIFY(store);

    // A snapshot is taken before the write and compared after it, so any changed table, counters
    // included, fails the row.
    const QString before = snapshot(store->database());
    QVERIFY(!write(*store));
    QCOMPARE(snapshot(store->database()), before);
    // The other connection, as the reports hold one, sees the same.
    QCOMPARE(snapshot(*Database::open(store->database().path(), m_facility->password())), before);
}

// The accepted counterparts of refusal rows: ±Max against one beyond, 32,767 characters against
// 32,768, rates 0 and 1 against -0.05 and 1.0001, and years 1 and 9999 against a negative year and
// 10000.
void tst_Refusals::limitsThatPass_data()
{
    QTest::addColumn<Write>("write");
    const QDate day(2026, 3, 1);
    QTest::newRow("largest amount as a unit rate") << Write(
        [](SqlCipherDataStore &s) { return s.AddUnit(unitRecord("A4", "U4"), cents(Max)); });
    QTest::newRow("most negative amount as a fee") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateAccount(privateAccount("P-2", "A3"), day,
                                       withAmount(openingAmounts(), 0, -Max));
    });
    QTest::newRow("credit balance on a receipt") << Write([=](SqlCipherDataStore &s) {
        return s.SaveNewPrivateReceipt(receipt("P-02", "P-1", "Jane Doe"), receiptAmounts(100, 500),
                                       day);
    });
    QTest::newRow("negative late fee") << Write([](SqlCipherDataStore &s) {
        return s.UpdateBusinessProfile(profile(), 0.05, cents(-500), 0);
    });
    QTest::newRow("tax rate 0") << Write(
        [](SqlCipherDataStore &s) { return s.UpdateBusinessProfile(profile(), 0.0, cents(0), 0); });
    QTest::newRow("tax rate 1") << Write(
        [](SqlCipherDataStore &s) { return s.UpdateBusinessProfile(profile(), 1.0, cents(0), 0); });
    QTest::newRow("second address as long as its box") << Write([](SqlCipherDataStore &s) {
        return s.UpdateBusinessProfile(withText(profile(), 3, QString(32767, QLatin1Char('a'))),
                                       0.05, cents(0), 0);
    });
    QTest::newRow("dates in the years 1 and 9999") << Write([](SqlCipherDataStore &s) {
        // The statement is tried only if the account saved. C-02 is the next commercial statement
        // number, because the receipt already holds C-01.
        return s.SaveNewCommercialAccount(commercialAccount("C-2", "A3"), QDate(1, 1, 1),
                                          openingAmounts()) &&
               s.SaveNewCommercialInvoice(statement("C-02", "C-2", "Harbor"), statementAmounts(100),
                                          QDate(9999, 12, 31));
    });
    // "a3 " clashes with no other unit's number, only with U3's own A3, so the rename passes.
    QTest::newRow("unit renamed to its own number in other case") << Write(
        [](SqlCipherDataStore &s) { return s.UpdateUnit(unitUpdate("U3", "a3 "), cents(100)); });
    QTest::newRow("unit keeps a number an older database holds twice")
        << Write([](SqlCipherDataStore &s) {
               // The direct insert skips the component's check and leaves ' A3' held twice. U3
               // still keeps A3 while its rate changes.
               s.database().execute(
                   QStringLiteral("INSERT INTO tblUnit (UnitID, UnitNo) VALUES ('U9', ' A3')"));
               return s.UpdateUnit(unitUpdate("U3", "A3"), cents(5000));
           });
}

void tst_Refusals::limitsThatPass()
{
    QFETCH(Write, write);
    QTemporaryDir folder;
    auto store = facilityCopy(folder);
    QVERIFY(store);
    // Only the return value is checked here; what these writes store is not.
    QVERIFY(write(*store));
}

void tst_Refusals::otherFailuresAreErrors()
{
    TestInstallation inst;
    auto store = inst.newDataStore();
    // An unrecognised status code makes the read throw rather than return an empty recordset.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, store->GetUnitsByStatus(u"5"_s));
    // A write that fails for another reason than a refusal is an error, not a "no".
    store->database().executeScript(QStringLiteral("DROP TABLE tblUnit"));
    // With tblUnit gone, AddUnit throws instead of returning false, and so does the unit list
    // read.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, store->AddUnit(unitRecord("A1", "U1"), cents(1)));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, store->GetUnitList());
    // Unlike the two calls above, GetLastUnitID still answers after the table is dropped,
    // reporting 0 for NewUnitID.
    QCOMPARE(store->GetLastUnitID()->value(u"NewUnitID"_s).toLongLong(), 0);
}

QTEST_GUILESS_MAIN(tst_Refusals)
#include "tst_refusals.moc"
