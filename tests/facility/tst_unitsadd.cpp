/*
 * Drives the add-units window through its text boxes and buttons, then checks the units it stores
 * and the message boxes it raises. Each test gets a fresh test installation and data store from
 * init. MsgBoxScript records every message box, so a test can read the prompts a click produced.
 * Tests that need a failing store replace gDataStore with a FaultyDataStore after the window
 * opens. Data-driven tests pair a _data method with the test of the same name, one row per case.
 */
#include "facility/frmAddUnits.h"

#include "common/modGlobal.h"
#include "platform/msgbox.h"
#include "support/unitfixtures.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

class tst_UnitsAdd : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_inst;
    // Store opened on the test installation; tests read saved units back from it with storedUnits
    // and seed it with addUnits.
    std::shared_ptr<SqlCipherDataStore> m_store;

    // The caller owns the returned window. Waiting for activation matters because tests compare
    // QApplication::focusWidget, which follows the active window. A timeout only warns, so a later
    // focus comparison is what fails.
    frmAddUnits *openWindow()
    {
        auto *window = new frmAddUnits;
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the add-units window did not become active");
        return window;
    }

    // Boxes 0, 1 and 2 hold number, size and rate. An empty QString clears a box, which is how a
    // missing rate is given.
    static void fill(frmAddUnits *w, const QString &number, const QString &size,
                     const QString &rate)
    {
        w->txtBox[0]->setText(number);
        w->txtBox[1]->setText(size);
        w->txtBox[2]->setText(rate);
    }

private slots:
    // Qt Test runs this before every test function. QVERIFY here fails the test at once if the
    // installation could not be set up.
    void init()
    {
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
        m_store = m_inst->newDataStore();
        // From here on, message boxes are recorded so tests can read them with records and
        // takeRecords.
        MsgBoxScript::install();
    }

    // Runs after every test function, also after a failed one. gDataStore is released before the
    // store and the installation it was built on.
    void cleanup()
    {
        MsgBoxScript::uninstall();
        gDataStore.reset();
        m_store.reset();
        m_inst.reset();
    }

    // Traces two saves. " a-01 " is trimmed and upper-cased to A-01 with size 10X10; an empty rate
    // stores 0 cents and the unit is in service. A rate of 12.5 becomes 1250 cents. Identifiers
    // run U1 then U2. The third click finds B-01 taken and warns with an exclamation icon.
    void savesTrimmedUpperCaseWithNextIdentifier()
    {
        QScopedPointer<frmAddUnits> w(openWindow());
        QCOMPARE(w->windowTitle(), QStringLiteral("Tolvane  5.1.1"));
        QCOMPARE(w->lblHeader->text(), QStringLiteral("Add  Unit  Numbers / Names  Sizes  Rates"));

        fill(w.data(), QStringLiteral(" a-01 "), QStringLiteral("10x10"), QString());
        w->cmdSave->click();
        fill(w.data(), QStringLiteral("b-01"), QStringLiteral("5x5"), QStringLiteral("12.5"));
        w->cmdSave->click();
        // A second press without a change stores nothing more.
        w->cmdSave->click();

        // One box per click, in click order.
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[0].prompt, QStringLiteral("Unit  A-01  saved! "));
        QCOMPARE(boxes[0].icon(), int(vbInformation));
        QCOMPARE(boxes[0].title, QStringLiteral("Tolvane"));
        QCOMPARE(boxes[1].prompt, QStringLiteral("Unit  B-01  saved! "));
        QCOMPARE(boxes[2].prompt, QStringLiteral("Unit:  B-01  is already assigned! "));
        QCOMPARE(boxes[2].icon(), int(vbExclamation));

        const QList<StoredUnit> units = storedUnits(*m_store);
        QCOMPARE(units.size(), 2);
        QCOMPARE(units[0].id, QStringLiteral("U1"));
        QCOMPARE(units[0].number, QStringLiteral("A-01"));
        QCOMPARE(units[0].size, QStringLiteral("10X10"));
        QCOMPARE(units[0].rateCents, 0);
        QCOMPARE(units[0].inService, QStringLiteral("YES"));
        QCOMPARE(units[1].id, QStringLiteral("U2"));
        QCOMPARE(units[1].rateCents, 1250);
        // The boxes keep their texts after a save.
        QCOMPARE(w->txtBox[0]->text(), QStringLiteral("b-01"));
    }

    // With nine units seeded, the new unit is the tenth and takes U10.
    void identifierFollowsTheCounter()
    {
        QVERIFY(addUnits(*m_store, 9));
        QScopedPointer<frmAddUnits> w(openWindow());
        fill(w.data(), QStringLiteral("B-01"), QStringLiteral("5x5"), QString());
        w->cmdSave->click();
        QCOMPARE(storedUnits(*m_store).last().id, QStringLiteral("U10"));
    }

    // Each row is one bad form with the single message, icon and box that must get focus. Read
    // together, the rows show the checks run in this order: number, size, rate, then the duplicate
    // look-up. The first failure ends the save.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("focusBox");

        const int critical = vbCritical;
        QTest::newRow("number and size empty: number first")
            << ""
            << ""
            << "abc"
            << "Unit Number/Name is missing! " << critical << 0;
        QTest::newRow("blank number counts missing")
            << "   "
            << "10x10"
            << ""
            << "Unit Number/Name is missing! " << critical << 0;
        QTest::newRow("size missing before the rate") << "B-01"
                                                      << " "
                                                      << "abc"
                                                      << "Unit Size is missing! " << critical << 1;
        QTest::newRow("rate of letters refused") << "B-01"
                                                 << "10x10"
                                                 << "abc"
                                                 << "Rate is not a number! " << critical << 2;
        QTest::newRow("rate too large refused") << "B-01"
                                                << "10x10"
                                                << "1e39"
                                                << "Rate is too large! " << critical << 2;
        // A-01 is seeded and would be a duplicate, but the bad rate is reported first.
        QTest::newRow("rate checked before the number is looked up")
            << "A-01"
            << "10x10"
            << "12,x"
            << "Rate is not a number! " << critical << 2;
        // a-01 matches the seeded A-01 once upper-cased, and focus returns to the number box.
        QTest::newRow("number in use in another case")
            << "a-01"
            << "5x5"
            << ""
            << "Unit:  A-01  is already assigned! " << int(vbExclamation) << 0;
    }

    // One seeded unit and one click. Exactly one box is raised, the named box gets focus, and the
    // store still holds only the seeded unit.
    void checksInOrder()
    {
        QFETCH(QString, number);
        QFETCH(QString, size);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(int, focusBox);

        QVERIFY(addUnits(*m_store, 1));
        QScopedPointer<frmAddUnits> w(openWindow());
        fill(w.data(), number, size, rate);
        w->cmdSave->click();

        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, message);
        QCOMPARE(boxes[0].icon(), icon);
        QCOMPARE(QApplication::focusWidget(), w->txtBox[focusBox]);
        QCOMPARE(storedUnits(*m_store).size(), 1);
    }

    // Names of the store operations the faulty store is made to fail, one per row.
    void failedLookUpsRefuseTheSave_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("number look-up") << "FindUnitByNumber";
        QTest::newRow("identifier counter") << "GetLastUnitID";
    }

    // A failed duplicate look-up or a failed identifier counter refuses the save. Nothing reaches
    // m_store, which starts empty here.
    void failedLookUpsRefuseTheSave()
    {
        QFETCH(QString, operation);

        QScopedPointer<frmAddUnits> w(openWindow());
        // Set after openWindow, so the save click runs against a store that fails only the named
        // operation.
        gDataStore = std::make_shared<FaultyDataStore>(*m_inst, QSet<QString>{operation});
        fill(w.data(), QStringLiteral("C-01"), QStringLiteral("10x10"), QString());
        w->cmdSave->click();

        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        // Not saved, as a failed write says it.
        QCOMPARE(boxes[0].prompt,
                 QStringLiteral("Unit  C-01  was NOT saved! \r\n\r\nError: %1  -  %2 ")
                     .arg(FaultyDataStore::FailureNumber)
                     .arg(FaultyDataStore::FailureText));
        QCOMPARE(boxes[0].icon(), int(vbCritical));
        QVERIFY(storedUnits(*m_store).isEmpty());
    }

    // A failing AddUnit gives the same not-saved message, built from the store's failure number
    // and text.
    void failedAddSaysWhy()
    {
        QScopedPointer<frmAddUnits> w(openWindow());
        gDataStore = std::make_shared<FaultyDataStore>(*m_inst, QSet<QString>{u"AddUnit"_s});
        fill(w.data(), QStringLiteral("C-01"), QStringLiteral("10x10"), QString());
        w->cmdSave->click();

        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt,
                 QStringLiteral("Unit  C-01  was NOT saved! \r\n\r\nError: %1  -  %2 ")
                     .arg(FaultyDataStore::FailureNumber)
                     .arg(FaultyDataStore::FailureText));
        QCOMPARE(boxes[0].icon(), int(vbCritical));
    }

    // Return moves focus from number to size to rate to Save without saving; Return on the focused
    // Save button saves. Clear then empties number and size, keeps the rate for the next unit, and
    // puts focus back on the number box.
    void enterMovesAlongAndClearKeepsTheRate()
    {
        QScopedPointer<frmAddUnits> w(openWindow());
        QCOMPARE(QApplication::focusWidget(), w->txtBox[0]);
        fill(w.data(), QStringLiteral("D-01"), QStringLiteral("10x10"), QStringLiteral("30"));

        QTest::keyClick(w->txtBox[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->txtBox[1]);
        QTest::keyClick(w->txtBox[1], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->txtBox[2]);
        QTest::keyClick(w->txtBox[2], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w->cmdSave);
        QVERIFY(MsgBoxScript::records().isEmpty());
        QTest::keyClick(w->cmdSave, Qt::Key_Return);
        QCOMPARE(MsgBoxScript::takeRecords().value(0).prompt,
                 QStringLiteral("Unit  D-01  saved! "));

        w->cmdClear->click();
        QVERIFY(w->txtBox[0]->text().isEmpty());
        QVERIFY(w->txtBox[1]->text().isEmpty());
        QCOMPARE(w->txtBox[2]->text(), QStringLiteral("30"));
        QCOMPARE(QApplication::focusWidget(), w->txtBox[0]);
    }

    // Exit destroys the window rather than only hiding it. QPointer turns null once the window is
    // deleted, and QTRY_VERIFY keeps the event loop running until that happens.
    void exitCloses()
    {
        QPointer<frmAddUnits> w(openWindow());
        w->cmdExit->click();
        QTRY_VERIFY(w.isNull());
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot as a test. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_UnitsAdd)
#include "tst_unitsadd.moc"
