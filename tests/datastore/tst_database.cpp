/*
 * Tests the encrypted database layer: the file on disk, opening and creating it, and reading
 * results. Each test builds its own TestInstallation and then works either through a data store or
 * through a Database opened directly with the installation's password. Results are read through
 * RecordsetPtr with value, text, isNull, hasField, eof and moveNext, and rows. The tests cover
 * command-line clients, create's refusals, field types and table-qualified names, bound
 * parameters, the factory function and class layer, a second connection, and how texts taken from
 * results behave once the recordset is gone.
 */
#include "support/testinstallation.h"

#include "datastore/database.h"
#include "datastore/installation.h"
#include "datastore/money.h"
#include "platform/comfactory.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <sqlite3.h>

using namespace tolvane;
using namespace Qt::StringLiterals;
using tolvane::testing::TestInstallation;

/** The keyed database file: encryption, opening, creation and the reading of results. */
class tst_Database : public QObject
{
    Q_OBJECT
private slots:
    void fileIsEncrypted();
    void opensOnlyWithItsKey_data();
    void opensOnlyWithItsKey();
    void commandLineClientNeedsTheKey();
    void createRefusesAnExistingFile();
    void createRefusesAnEmptyPassword();
    void fieldsTakeTheirDeclaredTypes();
    void sharedNamesOfTwoTablesAreQualified();
    void textsAreBoundNeverSpliced_data();
    void textsAreBoundNeverSpliced();
    void factoryReportsFailures_data();
    void factoryReportsFailures();
    void secondConnectionSeesEveryWrite();
    void repeatedTextsReadBackExactly_data();
    void repeatedTextsReadBackExactly();
    void textsOutliveTheirRecordset_data();
    void textsOutliveTheirRecordset();
    void readFailingHalfwayThrows();
};

void tst_Database::fileIsEncrypted()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    QFile f(inst.databasePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with the header text "SQLite format 3". An encrypted one must
    // not.
    QVERIFY(!f.read(16).startsWith("SQLite format 3"));

    auto store = inst.newDataStore();
    // A non-empty cipher version shows the store's connection runs on SQLCipher.
    QVERIFY(!store->database().cipherVersion().isEmpty());
}

void tst_Database::opensOnlyWithItsKey_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("opens");
    // A null password stands for the installation's own key, filled in by the test.
    QTest::newRow("its own key") << QString() << true;
    QTest::newRow("wrong key") << QStringLiteral("not-the-key") << false;
    QTest::newRow("key with a quote") << QStringLiteral("x'; PRAGMA key='") << false;
}

void tst_Database::opensOnlyWithItsKey()
{
    QFETCH(QString, password);
    QFETCH(bool, opens);
    TestInstallation inst;
    const QString key = password.isNull() ? inst.password() : password;
    try {
        auto db = Database::open(inst.databasePath(), key);
        QVERIFY(opens);
        // Counting the units reads a table of the newly created database, which holds none yet.
        QCOMPARE(db->query(QStringLiteral("SELECT count(*) AS n FROM tblUnit"))->text(u"n"_s),
                 QStringLiteral("0"));
    } catch (const RuntimeError &e) {
        QVERIFY2(!opens, qPrintable(e.description()));
        QVERIFY(!e.description().isEmpty());
        // Whatever the failure, its message must be non-empty and must not contain the
        // installation's real password.
        QVERIFY(!e.description().contains(inst.password()));
    }
}

void tst_Database::commandLineClientNeedsTheKey()
{
    TestInstallation inst;
    // The plain sqlite3 client is tried only if it is installed. It must exit with an error or
    // print one, since it has no key.
    const QString plain = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (!plain.isEmpty()) {
        QProcess p;
        p.start(plain, {inst.databasePath(), QStringLiteral("SELECT count(*) FROM tblUnit;")});
        QVERIFY(p.waitForFinished());
        QVERIFY(p.exitCode() != 0 || !p.readAllStandardError().isEmpty());
    }
    const QString cipher = QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
    // Without the sqlcipher client the rest of the test is skipped, not failed.
    if (cipher.isEmpty())
        QSKIP("the sqlcipher client is not installed");
    QProcess p;
    p.start(cipher, {inst.databasePath()});
    QVERIFY(p.waitForStarted());
    // The key is sent on standard input before the query, as the client expects.
    p.write(QStringLiteral("PRAGMA key = '%1';\nSELECT count(*) FROM tblCounter;\n")
                .arg(inst.password())
                .toUtf8());
    // Closing standard input ends the client's session, so waitForFinished can return.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished());
    // Only the last output line is compared. It is the count of tblCounter rows, which is 6 in a
    // new installation.
    QCOMPARE(p.readAllStandardOutput().trimmed().split('\n').last(), QByteArray("6"));
}

void tst_Database::createRefusesAnExistingFile()
{
    TestInstallation inst;
    auto store = inst.newDataStore();
    QVERIFY(store->AddUnit({QStringLiteral("A1"), QStringLiteral("5X5"), QStringLiteral("U1")},
                           Money::fromCents(100)));
    // create must throw for a path that already holds a database. The unit saved before must still
    // be there afterwards.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Database::create(inst.databasePath(), inst.password()));
    QCOMPARE(inst.newDataStore()->GetUnitList()->recordCount(), 1);
}

void tst_Database::createRefusesAnEmptyPassword()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tolv/tolv.tvx"));
    // The empty password is refused with an exception, and no file is left at the path.
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Database::create(path, QString()));
    QVERIFY(!QFile::exists(path));
}

void tst_Database::fieldsTakeTheirDeclaredTypes()
{
    TestInstallation inst;
    auto db = Database::open(inst.databasePath(), inst.password());
    // One value is stored as an integer and one as text. Reading them back, the declared column
    // types decide the result: RentalFee becomes Money of 4550 cents and StartDate becomes a
    // QDate.
    db->execute(QStringLiteral("INSERT INTO tblPrivate (PrivateID, StartDate, RentalFee) "
                               "VALUES ('P-1', '2026-03-04', 4550)"));
    const RecordsetPtr rs = db->query(QStringLiteral(
        "SELECT RentalFee, StartDate, LastPayDate, LName, 7 AS Seven FROM tblPrivate"));
    QCOMPARE(rs->value(u"RentalFee"_s).value<Money>(), Money::fromCents(4550));
    QCOMPARE(rs->value(u"StartDate"_s).toDate(), QDate(2026, 3, 4));
    // LastPayDate was not inserted and reads as null. LName, also not given, must read as a
    // non-null QString.
    QVERIFY(rs->isNull(u"LastPayDate"_s));
    QCOMPARE(rs->value(u"LName"_s).typeId(), QMetaType::QString);
    QVERIFY(!rs->isNull(u"LName"_s));
    // A computed column with no declared type reads as a 64-bit integer.
    QCOMPARE(rs->value(u"Seven"_s).typeId(), QMetaType::LongLong);
    const RecordsetPtr rate = db->query(QStringLiteral("SELECT TaxRate FROM tblBusiness"));
    // A query over an empty table gives an empty recordset rather than an error.
    QVERIFY(rate->isEmpty());
}

void tst_Database::sharedNamesOfTwoTablesAreQualified()
{
    TestInstallation inst;
    auto db = Database::open(inst.databasePath(), inst.password());
    db->execute(QStringLiteral("INSERT INTO tblBusiness (Business, Add1) VALUES ('Biz', 'B St')"));
    db->execute(QStringLiteral("INSERT INTO tblInvoices (InvoiceID, Private, Add1, EntryNo) "
                               "VALUES ('P-01', 'YES', 'I St', 1)"));
    const RecordsetPtr rs = db->query(
        QStringLiteral("SELECT * FROM tblInvoices, tblBusiness WHERE tblInvoices.Private = 'YES' "
                       "AND tblInvoices.InvoiceID = ?"),
        QStringList{QStringLiteral("P-01")});
    // Both tables have Add1, so each is reached only as table.column and the bare name is absent.
    // Names found in one table only, such as Business and InvoiceID, stay bare.
    QCOMPARE(rs->text(u"tblInvoices.Add1"_s), QStringLiteral("I St"));
    QCOMPARE(rs->text(u"tblBusiness.Add1"_s), QStringLiteral("B St"));
    QVERIFY(!rs->hasField(u"Add1"_s));
    QCOMPARE(rs->text(u"Business"_s), QStringLiteral("Biz"));
    QCOMPARE(rs->text(u"InvoiceID"_s), QStringLiteral("P-01"));
    // Every other column name both tables share must also appear in qualified form for each table.
    for (const char *shared : {"Add2", "City", "State", "Zip", "LateFee"}) {
        QVERIFY2(rs->hasField(QStringLiteral("tblInvoices.") + QLatin1String(shared)), shared);
        QVERIFY2(rs->hasField(QStringLiteral("tblBusiness.") + QLatin1String(shared)), shared);
    }
}

void tst_Database::textsAreBoundNeverSpliced_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << QStringLiteral("O'Brien \"Jr\"");
    QTest::newRow("statement") << QStringLiteral("x'); DROP TABLE tblUnit; --");
    QTest::newRow("keywords") << QStringLiteral("SELECT * FROM x WHERE 1=1 OR ''=''");
    QTest::newRow("non-latin") << QStringLiteral("Zoë Ørsted – Łódź");
}

void tst_Database::textsAreBoundNeverSpliced()
{
    QFETCH(QString, text);
    TestInstallation inst;
    auto db = Database::open(inst.databasePath(), inst.password());
    // The text is passed as a bound parameter. Had it been spliced into the SQL, the "statement"
    // row would drop tblUnit.
    db->execute(QStringLiteral("INSERT INTO tblUnit (UnitID, UnitNo) VALUES ('U1', ?)"), {text});
    QCOMPARE(
        db->query(QStringLiteral("SELECT UnitNo FROM tblUnit WHERE UnitNo = ?"), QStringList{text})
            ->text(u"UnitNo"_s),
        text);
    // tblUnit must still be listed in sqlite_master after the insert.
    QCOMPARE(db->query(QStringLiteral("SELECT count(*) AS n FROM sqlite_master WHERE "
                                      "name = 'tblUnit'"))
                 ->text(u"n"_s),
             QStringLiteral("1"));
}

void tst_Database::factoryReportsFailures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("no damage") << QString();
    QTest::newRow("database missing") << QStringLiteral("remove");
    QTest::newRow("wrong password") << QStringLiteral("password");
}

void tst_Database::factoryReportsFailures()
{
    QFETCH(QString, damage);
    TestInstallation inst;
    if (damage == QLatin1String("remove"))
        QVERIFY(QFile::remove(inst.databasePath()));
    if (damage == QLatin1String("password")) {
        InstallationSettings s = InstallationSettings::load(inst.path());
        s.databasePassword = QStringLiteral("other");
        QVERIFY(s.save(inst.path()));
    }
    // number and text are output parameters for the error code and message. The buffer's size is
    // passed so the message fits it.
    long number = 0;
    char text[256] = {};
    const QByteArray folder = QFile::encodeName(inst.path());
    clsDataStore *store =
        tolvex_CreateDataStore(folder.constData(), &number, text, int(sizeof text));
    if (damage.isEmpty()) {
        QVERIFY(store);
        QVERIFY(store->GetUnitList()->isEmpty());
        // A store returned by the factory is owned by the caller and deleted here.
        delete store;
    } else {
        QVERIFY(!store);
        QVERIFY(number != 0);
        QVERIFY(qstrlen(text) > 0);
        // The failure message must not reveal the password written into the settings.
        QVERIFY(!QByteArray(text).contains("other"));
    }
    // Creation through the program's class layer fails the same way.
    if (!damage.isEmpty())
        QVERIFY_THROWS_EXCEPTION(RuntimeError,
                                 Com::CreateObject(QString::fromLatin1(TOLVEX_CLASS_NAME)));
}

void tst_Database::secondConnectionSeesEveryWrite()
{
    // In the program the reports' connection is another one than the
    // component's (each library copy shares its own), open for the whole
    // run; neither holds the file, and each write shows in the next read.
    TestInstallation inst;
    auto store = inst.newDataStore();
    // The reports connection is opened independently of the store's connection to the same file.
    auto reports = Database::open(inst.databasePath(), inst.password());
    const QString vacant =
        QStringLiteral("SELECT * FROM tblUnit WHERE Vacant =  'YES' ORDER BY UnitNo");
    QVERIFY(reports->query(vacant)->isEmpty());
    QVERIFY(store->AddUnit({QStringLiteral("A1"), QStringLiteral("5X5"), QStringLiteral("U1")},
                           Money::fromCents(100)));
    // Each unit the store adds must show in the reports connection's very next query.
    QCOMPARE(reports->query(vacant)->recordCount(), 1);
    QVERIFY(store->AddUnit({QStringLiteral("A2"), QStringLiteral("5X5"), QStringLiteral("U2")},
                           Money::fromCents(100)));
    QCOMPARE(reports->query(vacant)->recordCount(), 2);
    // The database runs in the delete journal mode.
    QCOMPARE(reports->query(QStringLiteral("PRAGMA journal_mode"))->text(u"journal_mode"_s),
             QStringLiteral("delete"));
}

void tst_Database::repeatedTextsReadBackExactly_data()
{
    // Texts that repeat down a column are shared between rows; whatever the
    // mix, every row must read back its own value.
    QTest::addColumn<int>("distinct");
    // The rows below vary only in how many distinct State texts the 300 inserted rows hold.
    QTest::newRow("one value") << 1;
    QTest::newRow("as many values as are kept") << 8;
    QTest::newRow("one value more") << 9;
    QTest::newRow("every value new") << 300;
}

void tst_Database::repeatedTextsReadBackExactly()
{
    QFETCH(int, distinct);
    TestInstallation inst;
    auto db = Database::open(inst.databasePath(), inst.password());
    QStringList written;
    {
        // All 300 inserts run in one transaction, committed at the end.
        Database::Transaction t(*db);
        for (int i = 0; i < 300; ++i) {
            // Because 7 shares no factor with 300, with 8 or 9, k runs through every value below
            // distinct. For example, with distinct 9 it runs 0, 7, 5, 3, 1, 8… With 300, every
            // row's k is new.
            const int k = (i * 7) % distinct;
            // Multiples of 3 are written as bare digits and the rest as S<k>x, for example k 3
            // gives "3" and k 7 gives "S7x". This mixes number-like and other texts in one column.
            const QString state = k % 3 == 0 ? QString::number(k) : QStringLiteral("S%1x").arg(k);
            written.append(state);
            db->execute(QStringLiteral("INSERT INTO tblPrivate (PrivateID, State, Add2) "
                                       "VALUES (?, ?, '')"),
                        {QStringLiteral("P-%1").arg(i + 1), state});
        }
        t.commit();
    }
    const RecordsetPtr rs =
        db->query(QStringLiteral("SELECT State, Add2 FROM tblPrivate ORDER BY rowid"));
    QCOMPARE(rs->recordCount(), 300);
    for (int i = 0; i < 300; ++i, rs->moveNext()) {
        QCOMPARE(rs->text(u"State"_s), written.at(i));
        // Add2 was written as '' and must read as an empty string, not as null.
        QVERIFY(!rs->isNull(u"Add2"_s));
        QVERIFY(rs->text(u"Add2"_s).isEmpty());
    }
}

void tst_Database::textsOutliveTheirRecordset_data()
{
    // The texts of a result are built in bulk; each must still be a string
    // of its own: kept after the rows are gone, changed without touching
    // its neighbours.
    QTest::addColumn<QString>("pattern"); // %1: the row number
    QTest::newRow("plain") << QStringLiteral("14 Quay Street %1");
    QTest::newRow("accented") << QStringLiteral("Ærøskøbing Brücke %1 – ☃");
    // Each Body is 9000 characters followed by the row number.
    QTest::newRow("longer than a block") << QString(9000, QLatin1Char('x')) + QStringLiteral("%1");
    QTest::newRow("repeated") << QStringLiteral("Monthly");
    // With the empty pattern, every Body is an empty string.
    QTest::newRow("empty") << QString(QLatin1String(""));
}

void tst_Database::textsOutliveTheirRecordset()
{
    QFETCH(QString, pattern);
    TestInstallation inst;
    auto db = Database::open(inst.databasePath(), inst.password());
    db->executeScript(QStringLiteral("CREATE TEMP TABLE tmpTexts (Id TEXT, Body TEXT, Tag TEXT)"));
    QStringList written;
    for (int i = 0; i < 40; ++i) {
        // Patterns without %1 are stored unchanged, so "Monthly" repeats in all 40 rows.
        const QString text = pattern.contains(QLatin1String("%1")) ? pattern.arg(i) : pattern;
        written.append(text);
        db->execute(QStringLiteral("INSERT INTO tmpTexts VALUES (?, ?, ?)"),
                    {QStringLiteral("P-%1").arg(i + 1), text, QStringLiteral("Name %1").arg(i)});
    }
    QVariantList cells;
    {
        const RecordsetPtr rs =
            db->query(QStringLiteral("SELECT Id, Body, Tag FROM tmpTexts ORDER BY rowid"));
        QCOMPARE(rs->recordCount(), 40);
        for (; !rs->eof(); rs->moveNext())
            cells.append(rs->value(u"Body"_s));
        // A copy of row 3's Body is changed. Rows 3 and 4 and row 3's Tag must keep their values.
        QString changed = rs->rows().at(3).at(1).toString();
        changed.append(QStringLiteral(" and more"));
        if (!changed.isEmpty())
            changed[0] = QLatin1Char('#');
        QCOMPARE(rs->rows().at(3).at(1).toString(), written.at(3));
        QCOMPARE(rs->rows().at(4).at(1).toString(), written.at(4));
        QCOMPARE(rs->rows().at(3).at(2).toString(), QStringLiteral("Name 3"));
    }
    // The rows are gone; what was taken from them stays.
    for (int i = 0; i < cells.size(); ++i) {
        // The recordset is now destroyed. Every collected cell must still hold its own QString
        // equal to what was written.
        QCOMPARE(cells.at(i).typeId(), int(QMetaType::QString));
        const QString text = cells.at(i).toString();
        QCOMPARE(text, written.at(i));
        QVERIFY(!text.isNull());
        // The text's buffer must hold a terminating zero right after its last character.
        QCOMPARE(text.utf16()[text.size()], u'\0');
    }
}

void tst_Database::readFailingHalfwayThrows()
{
    // A statement that fails after some rows throws; the rows read so far
    // are given up whole.
    TestInstallation inst;
    auto db = Database::open(inst.databasePath(), inst.password());
    {
        Database::Transaction t(*db);
        // Fifty rows are inserted in one transaction, so the read below has many rows before the
        // failing one.
        for (int i = 0; i < 50; ++i)
            db->execute(QStringLiteral("INSERT INTO tblPrivate (PrivateID, LName, State) "
                                       "VALUES (?, ?, 'NH')"),
                        {QStringLiteral("P-%1").arg(i + 1), QStringLiteral("Name %1").arg(i)});
        t.commit();
    }
    // abs of the smallest 64-bit integer raises an integer overflow in SQLite. Only rows after
    // rowid 30 reach it, so the query fails partway, and it must throw rather than return the
    // first rows.
    QVERIFY_THROWS_EXCEPTION(
        RuntimeError,
        db->query(QStringLiteral("SELECT LName, State, CASE WHEN rowid > 30 THEN "
                                 "abs(-9223372036854775807 - 1) END AS Boom FROM tblPrivate")));
    // The failed read left all 50 rows in place.
    QCOMPARE(db->query(QStringLiteral("SELECT LName FROM tblPrivate"))->recordCount(), 50);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
