#include "support/testinstallation.h"

#include "datastore/database.h"
#include "datastore/derivedkeys.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

using namespace tolvane;
using namespace Qt::StringLiterals;
using tolvane::testing::TestInstallation;

/**
 * The key a password gives a database file is derived once per run: fresh
 * components, the reports' connection and a byte copy of the file open
 * without deriving it again, and every password the file does not take is
 * refused exactly as when no key is held.
 */
class tst_DerivedKeys : public QObject
{
    Q_OBJECT
private slots:
    void derivedOncePerFileAndPassword();
    void refusalsAsWithoutAHeldKey_data();
    void refusalsAsWithoutAHeldKey();
    void newFileAtThePathTakesOnlyItsPassword();
    void rekeyedFileRefusesItsOldPassword();
    void rawKeyDerivesNothing_data();
    void rawKeyDerivesNothing();
};

namespace
{

struct Refusal {
    long number = 0;
    QString description;
};

/** The refusal of an opening with the password; a number of 0 when it opened. */
Refusal refusalOf(const QString &path, const QString &password)
{
    try {
        Database::open(path, password);
    } catch (const RuntimeError &e) {
        return {e.number(), e.description()};
    }
    return {};
}

int unitCount(Database &db)
{
    return db.query(QStringLiteral("SELECT count(*) AS n FROM tblUnit"))->text(u"n"_s).toInt();
}

} // namespace

void tst_DerivedKeys::derivedOncePerFileAndPassword()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    const int before = Database::keyDerivations();

    // As the windows make them: each a component with a connection of its own.
    const QByteArray folder = QFile::encodeName(inst.path());
    for (int i = 0; i < 3; ++i) {
        long number = 0;
        char text[256] = {};
        std::unique_ptr<clsDataStore> store(
            tolvex_CreateDataStore(folder.constData(), &number, text, int(sizeof text)));
        QVERIFY2(store, text);
        QVERIFY(store->AddUnit({u"A%1"_s.arg(i), u"5X5"_s, u"U%1"_s.arg(i + 1), QString()},
                               Money::fromCents(100)));
    }
    auto component = SqlCipherDataStore::openInstallation(inst.path());
    // The reports' connection, open beside the component.
    auto reports = Database::open(inst.databasePath(), inst.password());
    QCOMPARE(unitCount(*reports), 3);
    // A byte copy (the backup) has the file's salt and so its key.
    const QString copy = inst.path() + u"/copy.tvx"_s;
    component.reset();
    reports.reset();
    QVERIFY(QFile::copy(inst.databasePath(), copy));
    QCOMPARE(unitCount(*Database::open(copy, inst.password())), 3);
    QCOMPARE(Database::keyDerivations(), before + 1);

    Database::forgetDerivedKeys();
    QCOMPARE(unitCount(*Database::open(inst.databasePath(), inst.password())), 3);
    QCOMPARE(Database::keyDerivations(), before + 2);
}

void tst_DerivedKeys::refusalsAsWithoutAHeldKey_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << u"not-the-key"_s;
    QTest::newRow("its password and a blank") << u"<own> "_s;
    QTest::newRow("its password in other letter case") << u"<own upper>"_s;
    QTest::newRow("another database's password") << u"<other>"_s;
    QTest::newRow("empty password") << QString();
    QTest::newRow("raw key text") << u"x'00'"_s;
    QTest::newRow("another key in raw form") << u"x'%1'"_s.arg(QString(64, u'0'));
}

void tst_DerivedKeys::refusalsAsWithoutAHeldKey()
{
    QFETCH(QString, password);
    TestInstallation inst;
    TestInstallation other;
    QVERIFY(inst.isValid() && other.isValid());
    password.replace(u"<own upper>"_s, inst.password().toUpper());
    password.replace(u"<own>"_s, inst.password());
    password.replace(u"<other>"_s, other.password());
    QVERIFY(password != inst.password());

    Database::forgetDerivedKeys();
    const Refusal unheld = refusalOf(inst.databasePath(), password);
    QVERIFY(unheld.number != 0);

    // Both files' keys held now.
    QCOMPARE(unitCount(*Database::open(inst.databasePath(), inst.password())), 0);
    QCOMPARE(unitCount(*Database::open(other.databasePath(), other.password())), 0);
    const Refusal held = refusalOf(inst.databasePath(), password);
    QCOMPARE(held.number, unheld.number);
    QCOMPARE(held.description, unheld.description);
    QVERIFY(!held.description.contains(inst.password()));
    QVERIFY(password.isEmpty() || !held.description.contains(password));
    QVERIFY(!held.description.contains(u"x'"_s, Qt::CaseInsensitive));

    QCOMPARE(unitCount(*Database::open(inst.databasePath(), inst.password())), 0);
}

void tst_DerivedKeys::newFileAtThePathTakesOnlyItsPassword()
{
    TestInstallation inst;
    const QString path = inst.databasePath();
    QCOMPARE(unitCount(*Database::open(path, inst.password())), 0);

    // Made again under another password: a new salt, so the held key is not its.
    QVERIFY(QFile::remove(path));
    const QString second = inst.password() + u"-2"_s;
    Database::create(path, second);
    QVERIFY(refusalOf(path, inst.password()).number != 0);
    QCOMPARE(unitCount(*Database::open(path, second)), 0);

    // Made again under the first password: it opens with it, and not with the second.
    QVERIFY(QFile::remove(path));
    Database::create(path, inst.password());
    const int before = Database::keyDerivations();
    QCOMPARE(unitCount(*Database::open(path, inst.password())), 0);
    QCOMPARE(Database::keyDerivations(), before + 1);
    QVERIFY(refusalOf(path, second).number != 0);
}

void tst_DerivedKeys::rekeyedFileRefusesItsOldPassword()
{
    // A new key keeps the file's salt: the key held for the old password no
    // longer opens it.
    TestInstallation inst;
    const QString path = inst.databasePath();
    const QString renewed = inst.password() + u"-new"_s;
    {
        auto db = Database::open(path, inst.password());
        const QByteArray key = renewed.toUtf8();
        QCOMPARE(sqlite3_rekey(db->handle(), key.constData(), int(key.size())), SQLITE_OK);
    }
    QVERIFY(refusalOf(path, inst.password()).number != 0);
    QCOMPARE(unitCount(*Database::open(path, renewed)), 0);
    QVERIFY(refusalOf(path, inst.password()).number != 0);
}

void tst_DerivedKeys::rawKeyDerivesNothing_data()
{
    QTest::addColumn<bool>("withSalt");
    QTest::addColumn<bool>("lowerCase");
    QTest::newRow("key") << false << false;
    QTest::newRow("key and salt") << true << false;
    QTest::newRow("key in small letters") << false << true;
}

void tst_DerivedKeys::rawKeyDerivesNothing()
{
    // SQLCipher takes a key in its raw form as it stands: deriving a key
    // from it as from a password is work that can never open the file.
    QFETCH(bool, withSalt);
    QFETCH(bool, lowerCase);
    TestInstallation inst;
    const QString path = inst.databasePath();
    const DerivedKeys::KeySpec derived =
        DerivedKeys::derive(DerivedKeys::fileSalt(path), inst.password());
    QVERIFY(!derived.isEmpty());
    QString raw = QString::fromLatin1(derived.data(), derived.size()); // x'<key><salt>'
    if (!withSalt)
        raw = raw.left(2 + 64) + u"'"_s;
    if (lowerCase)
        raw = raw.toLower();

    Database::forgetDerivedKeys();
    const int before = Database::keyDerivations();
    QCOMPARE(unitCount(*Database::open(path, raw)), 0);
    QCOMPARE(unitCount(*Database::open(path, raw)), 0);
    QCOMPARE(Database::keyDerivations(), before);
}

QTEST_GUILESS_MAIN(tst_DerivedKeys)
#include "tst_derivedkeys.moc"
