/*
 * Tests the global helpers in common/modGlobal: closing the shared record set, trimming the text
 * of a form's widgets, the Pause wait, shutting the program down and reading a string from the
 * registry. Each test installs its own hooks (a fake clock, a shut-down hook, a registry store
 * file) and fills gRecordset. cleanup removes all of them after every test, so no test sees
 * another's state. The Pause and registry cases are data-driven, and each row runs as its own
 * test.
 */
#include "common/modGlobal.h"

#include "platform/programfolder.h"
#include "platform/registry.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

using namespace tolvane;

class TestModGlobal : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and after every data row. Clearing the clock and
    // shut-down hooks matters because those lambdas capture locals by reference, and they would
    // outlive the test that set them.
    void cleanup()
    {
        setPauseClock({});
        setShutDownHook({});
        Registry::setStoreFile(QString());
        gRecordset.reset();
    }

    // The state is -1 for no record set, 0 for one that is already closed and 1 for an open one.
    // In every case CloseRecordset must leave gRecordset null.
    void closeRecordset_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("no record set") << -1;
        QTest::newRow("closed") << 0;
        QTest::newRow("open") << 1;
    }
    void closeRecordset()
    {
        QFETCH(int, state);
        // Builds a one-column record set with one row, so that there is something to close.
        if (state >= 0) {
            gRecordset = std::make_shared<Recordset>(QStringList{QStringLiteral("A")},
                                                     QList<QVariantList>{{1}});
            if (state == 0)
                gRecordset->close();
        }
        CloseRecordset();
        QVERIFY(!gRecordset);
    }

    // Only some widgets are trimmed: line edits lose their spaces but keep the leading tab, the
    // editable combo box text stays as it is, and rich text is trimmed without losing its
    // character formats.
    void trimFormText()
    {
        QWidget window;
        auto *street = new QLineEdit(QStringLiteral("  Main Street  "), &window);
        auto *tabbed = new QLineEdit(QStringLiteral("\tCity "), &window);
        auto *combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("  0.0525 "));
        auto *rich = new QTextEdit(&window);
        rich->setPlainText(QStringLiteral("  Note\n"));
        QTextCursor cursor(rich->document());
        // Selects positions 2 to 6, the word "Note" after the two leading spaces, and makes it
        // bold.
        cursor.setPosition(2);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(bold);

        TrimFormText(&window);

        QCOMPARE(street->text(), QStringLiteral("Main Street"));
        QCOMPARE(tabbed->text(), QStringLiteral("\tCity"));
        QCOMPARE(combo->currentText(), QStringLiteral("  0.0525 "));
        QCOMPARE(rich->toPlainText(), QStringLiteral("Note\n"));
        // With the two spaces gone, the character before position 1 is the N of "Note", so it must
        // still be bold.
        QTextCursor first(rich->document());
        first.setPosition(1);
        QCOMPARE(first.charFormat().fontWeight(), int(QFont::Bold));
    }

    // The expected end is the whole second after start plus seconds. For example, 10:15:32.100
    // with 1 second ends at 10:15:34, and a start exactly on 10:15:32 with 0 still waits until
    // 10:15:33.
    void pause_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QDateTime>("end");
        const QDate day(2026, 12, 15);
        QTest::newRow("0 late in a second")
            << QDateTime(day, QTime(10, 15, 32, 900)) << 0 << QDateTime(day, QTime(10, 15, 33));
        QTest::newRow("0 on a change")
            << QDateTime(day, QTime(10, 15, 32)) << 0 << QDateTime(day, QTime(10, 15, 33));
        QTest::newRow("1 early in a second")
            << QDateTime(day, QTime(10, 15, 32, 100)) << 1 << QDateTime(day, QTime(10, 15, 34));
        QTest::newRow("across midnight") << QDateTime(day, QTime(23, 59, 59, 500)) << 0
                                         << QDateTime(day.addDays(1), QTime(0, 0));
    }
    void pause()
    {
        QFETCH(QDateTime, start);
        QFETCH(int, seconds);
        QFETCH(QDateTime, end);
        qint64 now = start.toMSecsSinceEpoch();
        qint64 last = 0;
        bool first = true;
        // The first reading is the start time, and each later reading moves 10 ms on. Every
        // expected end is a multiple of 10 ms away, so last shows the exact reading at which Pause
        // stopped.
        setPauseClock([&] {
            if (!first)
                now += 10;
            first = false;
            last = now;
            return now;
        });
        int handled = 0;
        // The zero-delay timer is queued before Pause, so handled reaching 1 proves that Pause
        // processes events while it waits.
        QTimer::singleShot(0, this, [&] { ++handled; });
        QVERIFY(Pause(std::int16_t(seconds)));
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(last), end);
        QCOMPARE(handled, 1); // window events ran during the wait
    }

    void shutDownReleases()
    {
        QTemporaryDir folder;
        setProgramFolder(folder.path());
        gRecordset = std::make_shared<Recordset>();
        int released = 0;
        addShutDownRelease([&] { ++released; });
        bool ended = false;
        setShutDownHook([&] { ended = true; });
        // Moving to the temp folder first means the final path check can only pass if
        // ShutDownProgram changed the current folder to the program folder.
        QDir::setCurrent(QDir::tempPath());

        ShutDownProgram();

        QVERIFY(ended);
        QCOMPARE(released, 1);
        QVERIFY(!gRecordset);
        QVERIFY(!gDataStore);
        // The folder is compared in canonical form because the current path comes back with links
        // resolved.
        QCOMPARE(QDir::currentPath(), QDir(folder.path()).canonicalPath());
        // Resets the program folder so that later tests don't point at the temporary folder, which
        // is deleted when this test returns.
        setProgramFolder(QString());
    }

    void readRegistryString_data()
    {
        // Bits 0 to 6 feed the seven flag arguments in order. For example, 0b101 sets bits 0 and
        // 2, and 0b1010000 sets bits 4 and 6.
        QTest::addColumn<int>("flags"); // bit 0 HKEY_CLASSES_ROOT ... bit 6 HKEY_USERS
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("addBackslash");
        QTest::addColumn<QString>("expected");
        const QString v254(254, QLatin1Char('x'));
        QTest::newRow("classes root before current user") << 0b101 << "value" << false << "classes";
        QTest::newRow("current user alone") << 0b100 << "value" << false << "user";
        QTest::newRow("local machine before users") << 0b1010000 << "value" << false << "machine";
        QTest::newRow("no flag") << 0 << "value" << false << "";
        QTest::newRow("254 characters") << 0b1 << v254 << false << v254;
        // The 254-character value is returned, but a 255-character one comes back empty.
        QTest::newRow("255 characters") << 0b1 << QString(255, QLatin1Char('x')) << false << "";
        QTest::newRow("blanks trimmed, backslash added")
            << 0b1 << " C:\\Program Files\\Web " << true << "C:\\Program Files\\Web\\";
        // With addBackslash set, the value is trimmed and a backslash is added only when it
        // doesn't already end with one. An empty value still becomes a single backslash.
        QTest::newRow("no second backslash") << 0b1 << "C:\\Web\\" << true << "C:\\Web\\";
        QTest::newRow("empty value with backslash") << 0b1 << "" << true << "\\";
        QTest::newRow("missing value") << 0b1 << "<none>" << false << "";
    }
    void readRegistryString()
    {
        QFETCH(int, flags);
        QFETCH(QString, stored);
        QFETCH(bool, addBackslash);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        // Each row writes to its own file in a fresh temporary folder, so rows never see each
        // other's values.
        Registry::setStoreFile(folder.filePath(QStringLiteral("registry.json")));
        const QString key = QStringLiteral("Software\\Corvel\\Tolvane");
        if (stored == QLatin1String("value")) {
            Registry::setValue(Registry::HKEY_CLASSES_ROOT, key, QStringLiteral("Path"),
                               QStringLiteral("classes"));
            Registry::setValue(Registry::HKEY_CURRENT_USER, key, QStringLiteral("Path"),
                               QStringLiteral("user"));
            Registry::setValue(Registry::HKEY_LOCAL_MACHINE, key, QStringLiteral("Path"),
                               QStringLiteral("machine"));
            Registry::setValue(Registry::HKEY_USERS, key, QStringLiteral("Path"),
                               QStringLiteral("users"));
        } else if (stored == QLatin1String("<none>")) {
            Registry::setValue(Registry::HKEY_CLASSES_ROOT, key, QStringLiteral("Other"),
                               QStringLiteral("x"));
        } else {
            Registry::setValue(Registry::HKEY_CLASSES_ROOT, key, QStringLiteral("Path"), stored);
        }
        // Turns each bit into -1 when it is set and 0 when it is clear, passed as std::int16_t.
        const auto flag = [flags](int bit) { return std::int16_t((flags >> bit) & 1 ? -1 : 0); };
        QCOMPARE(ReadRegistryString(key, QStringLiteral("Path"), flag(0), flag(1), flag(2), flag(3),
                                    flag(4), flag(5), flag(6), addBackslash ? 1 : 0),
                 expected);
    }
};

QTEST_MAIN(TestModGlobal)
#include "tst_modglobal.moc"
