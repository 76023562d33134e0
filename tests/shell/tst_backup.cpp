/*
 * Tests OfferBackup with scripted message-box answers in a fixture folder. The first box must
 * always be the yes/no question. On yes with a database present, tolv/tolv.tvx is copied into
 * DataBackup under the program folder, replacing any earlier copy, and an information box reports
 * where it went. When the database file is missing, only the question is shown.
 */
#include "startupfixture.h"

#include "shell/backup.h"

#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void offerBackup_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("before"); // what DataBackup holds before the offer
        QTest::addColumn<bool>("database");
        QTest::addColumn<bool>("copied");
        // The "before" value "folder" creates an empty DataBackup folder. The value "copy" also
        // plants an older tolv.tvx inside it.
        QTest::newRow("no") << int(vbNo) << "" << true << false;
        QTest::newRow("yes, no folder") << int(vbYes) << "" << true << true;
        QTest::newRow("yes, folder without a copy") << int(vbYes) << "folder" << true << true;
        QTest::newRow("yes, earlier copy replaced") << int(vbYes) << "copy" << true << true;
        // No database file is laid out, so the copy has nothing to read. No error box may follow
        // the question.
        QTest::newRow("yes, copy fails silently") << int(vbYes) << "" << false << false;
    }
    void offerBackup()
    {
        QFETCH(int, answer);
        QFETCH(QString, before);
        QFETCH(bool, database);
        QFETCH(bool, copied);
        StartupFixture f;
        // When there is no database, the bytes stay empty and are never compared.
        const QByteArray bytes = database ? f.makeDatabase() : QByteArray();
        if (!before.isEmpty())
            QDir(f.folder.path()).mkdir(QStringLiteral("DataBackup"));
        if (before == QLatin1String("copy")) {
            QFile old(f.path(QStringLiteral("DataBackup/tolv.tvx")));
            old.open(QIODevice::WriteOnly);
            old.write("an older copy");
        }
        // The answer is for the question and vbOK is for the information box. That second answer
        // goes unused when no copy is made.
        MsgBoxScript::queue({answer, vbOK});

        OfferBackup();

        const QList<MsgBoxRecord> boxes = MsgBoxScript::records();
        QCOMPARE(boxes.first().prompt, QStringLiteral("Do you want to make a backup copy of your "
                                                      "current database before you begin?"));
        QCOMPARE(boxes.first().style, vbQuestion + vbYesNo + vbDefaultButton1);
        QCOMPARE(boxes.first().title, QStringLiteral("Tolvane"));
        const QDir backup(f.path(QStringLiteral("DataBackup")));
        // Answering no leaves the folder as it was: it exists only when the row created it.
        if (answer == vbNo)
            QCOMPARE(backup.exists(), !before.isEmpty());
        if (!copied) {
            QCOMPARE(boxes.size(), 1);
            return;
        }
        QCOMPARE(boxes.size(), 2);
        // The folder is joined with a forward slash, and the text uses CR LF pairs for its line
        // breaks.
        QCOMPARE(boxes.at(1).prompt,
                 QStringLiteral("A copy of your database has been placed in the ") +
                     f.folder.path() +
                     QStringLiteral("/DataBackup folder \r\n\r\nRefer to the help file for "
                                    "instructions on restoring this database in case your "
                                    "current database is lost or damaged. "));
        QCOMPARE(boxes.at(1).style, vbInformation);
        // Only one file remains, so an earlier copy is overwritten rather than kept beside the new
        // one.
        QCOMPARE(backup.entryList(QDir::Files), QStringList{QStringLiteral("tolv.tvx")});
        QFile copy(backup.filePath(QStringLiteral("tolv.tvx")));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), bytes);
    }
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
