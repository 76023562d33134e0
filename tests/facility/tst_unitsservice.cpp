/*
 * Drives the unit update window and the unit re-open window through their own widgets, against a
 * store seeded before each test with units U1 to U3, of which only U2 is out of service. pick
 * finds a list row by its key and clicks its centre. MsgBoxScript records each message box and
 * answers it from the queue that the test gives. Failures are injected in two ways: by putting a
 * FaultyDataStore into gDataStore after a window is open, or through failOnLoad's factory
 * override, so that a window still being built gets a failing component. Each test checks the
 * recorded boxes, the fields the window shows, and what the store holds afterwards.
 */
#include "facility/frmUpdateUnits.h"
#include "facility/frmVacantUnits.h"

#include "common/modGlobal.h"
#include "forms/reportlist.h"
#include "platform/comfactory.h"
#include "platform/msgbox.h"
#include "support/thrownerror.h"
#include "support/unitfixtures.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

// The prompts are compared whole, so the CRLF pair and the trailing space are part of the expected
// text.
const QString UpdatedQuestion =
    QStringLiteral("Unit Record Updated! \r\n\r\nDo you want to update another Unit Record? ");
const QString ReopenedQuestion = QStringLiteral(
    "Out Of Service Unit Reopened! \r\n\r\nDo you want to reopen another Out Of Service Unit? ");

// The window is shown and activated so that clicks and focus checks reach it. If it never becomes
// active, this only warns, and the test goes on.
template <class Window> Window *openWindow()
{
    auto *window = new Window;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the unit window did not become active");
    return window;
}

void pick(ReportList *list, const QString &key)
{
    // rowWithKey gives a negative row for an unknown key. QVERIFY2 then fails the test with the
    // key as its text and returns from pick without clicking.
    const int row = list->rowWithKey(key);
    QVERIFY2(row >= 0, qPrintable(key));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->rowRect(row).center());
}

// This is the error line the windows build from FaultyDataStore's number and text, with two spaces
// on each side of the dash.
QString failureText()
{
    return QStringLiteral("Error: %1  -  %2")
        .arg(FaultyDataStore::FailureNumber)
        .arg(FaultyDataStore::FailureText);
}

} // namespace

class tst_UnitsService : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestInstallation> m_inst;
    // A second handle on the installation's database, used to read what the windows stored without
    // going through them.
    std::shared_ptr<SqlCipherDataStore> m_store;

    // Windows opened from now on get a component whose named operations fail.
    void failOnLoad(const QSet<QString> &operations)
    {
        TestInstallation *inst = m_inst.get();
        // The lambda keeps a raw pointer to the installation, so each component made from here on
        // is a FaultyDataStore over the current m_inst. With an empty set, none of its named
        // operations fail.
        Com::setFactoryOverride([inst, operations](const QString &) {
            return std::make_shared<FaultyDataStore>(*inst, operations);
        });
    }

private slots:
    void init()
    {
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
        m_store = m_inst->newDataStore();
        // The seeded units read back as A-01, A-02 and A-03, all of size 10X10, with rates 45.00,
        // 46.00 and 47.00.
        QVERIFY(addUnits(*m_store, 3, {QStringLiteral("U2")}));
        MsgBoxScript::install();
    }

    void cleanup()
    {
        MsgBoxScript::uninstall();
        // The stores are released before the installation they were made from.
        gDataStore.reset();
        m_store.reset();
        m_inst.reset();
    }

    void pickShowsTheUnitAndItsServiceState_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("outOfService");
        QTest::newRow("unit in service") << "U1"
                                         << "A-01"
                                         << "45.00" << false;
        QTest::newRow("unit out of service") << "U2"
                                             << "A-02"
                                             << "46.00" << true;
    }

    void pickShowsTheUnitAndItsServiceState()
    {
        QFETCH(QString, unit);
        QFETCH(QString, number);
        QFETCH(QString, rate);
        QFETCH(bool, outOfService);

        QScopedPointer<frmUpdateUnits> w(openWindow<frmUpdateUnits>());
        // The update window lists every unit, in key order, whatever its service state.
        QCOMPARE(w->lvUnits->keys(), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s}));
        // Start from the other choice, so the pick has to set it.
        w->optBox[outOfService ? 1 : 0]->setChecked(true);
        pick(w->lvUnits, unit);
        QCOMPARE(w->lblID->text(), unit);
        QCOMPARE(w->txtBox[0]->text(), number);
        QCOMPARE(w->txtBox[1]->text(), QStringLiteral("10X10"));
        QCOMPARE(w->txtBox[2]->text(), rate);
        // optBox[0] is the out-of-service choice, so it ends up checked exactly when the picked
        // unit is out of service.
        QCOMPARE(w->optBox[0]->isChecked(), outOfService);
        QVERIFY(MsgBoxScript::records().isEmpty());
    }

    void refusedSaves_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<bool>("clearedAfter");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");

        const int ex = vbExclamation;
        const int critical = vbCritical;
        QTest::newRow("nothing picked") << false << false << ""
                                        << ""
                                        << "No Record Selected! " << ex;
        // Clear drops the pick, so a save is refused even though the number and rate fields are
        // filled in again afterwards.
        QTest::newRow("cleared after the pick") << true << true << "A-01"
                                                << "45.00"
                                                << "No Record Selected! " << ex;
        QTest::newRow("blank number") << true << false << "   "
                                      << "45.00"
                                      << "Unit Number/Name is missing! " << critical;
        // "a-02 " is trimmed and upper-cased to "A-02", which is U2's number, so U1 may not take
        // it.
        QTest::newRow("number of another unit") << true << false << "a-02 "
                                                << "45.00"
                                                << "Unit:  A-02  is already assigned! " << ex;
        // Unlike an empty rate, which counts 0, letters in the rate are refused with a critical
        // box.
        QTest::newRow("rate of letters") << true << false << "A-01"
                                         << "abc"
                                         << "Rental Rate is not a number! " << critical;
    }

    void refusedSaves()
    {
        QFETCH(bool, picked);
        QFETCH(bool, clearedAfter);
        QFETCH(QString, number);
        QFETCH(QString, rate);
        QFETCH(QString, message);
        QFETCH(int, icon);

        QScopedPointer<frmUpdateUnits> w(openWindow<frmUpdateUnits>());
        if (picked)
            pick(w->lvUnits, QStringLiteral("U1"));
        if (clearedAfter)
            w->cmdClear->click();
        w->txtBox[0]->setText(number);
        w->txtBox[2]->setText(rate);
        w->cmdSave->click();

        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, message);
        QCOMPARE(boxes[0].icon(), icon);
        // Every refusal leaves U1 as it was seeded: number A-01 and 4500 cents.
        const StoredUnit u1 = storedUnit(*m_store, QStringLiteral("U1"));
        QCOMPARE(u1.number, QStringLiteral("A-01"));
        QCOMPARE(u1.rateCents, 4500);
    }

    void savesAndGoesOnWithAnother_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("storedNumber");
        // " b-07 " is stored as "B-07". In the next row "a-01" becomes U1's own number A-01, which
        // is not a clash with another unit.
        QTest::newRow("new number trimmed and upper-cased") << " b-07 "
                                                            << "B-07";
        QTest::newRow("own number kept in another case") << "a-01"
                                                         << "A-01";
    }

    void savesAndGoesOnWithAnother()
    {
        QFETCH(QString, number);
        QFETCH(QString, storedNumber);

        QScopedPointer<frmUpdateUnits> w(openWindow<frmUpdateUnits>());
        pick(w->lvUnits, QStringLiteral("U1"));
        w->txtBox[0]->setText(number);
        w->txtBox[1]->setText(QStringLiteral(" 5x5"));
        w->txtBox[2]->setText(QString());
        w->optBox[0]->setChecked(true);
        // Yes answers "update another", which keeps the window open and cleared for the next unit.
        MsgBoxScript::queue({vbYes});
        w->cmdSave->click();

        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, UpdatedQuestion);
        // The style is the sum of the question icon, the Yes/No buttons and No as the default
        // button.
        QCOMPARE(boxes[0].style, vbQuestion + vbYesNo + vbDefaultButton2);

        const StoredUnit u1 = storedUnit(*m_store, QStringLiteral("U1"));
        QCOMPARE(u1.number, storedNumber);
        QCOMPARE(u1.size, QStringLiteral("5X5"));
        QCOMPARE(u1.rateCents, 0); // an empty rate counts 0
        // Saving with optBox[0] checked stores the unit as out of service, "NO".
        QCOMPARE(u1.inService, QStringLiteral("NO"));

        // Yes: cleared, back to "NO", the list read again.
        for (QLineEdit *box : w->txtBox)
            QVERIFY(box->text().isEmpty());
        // After Yes, the service choice goes back to in service, optBox[1].
        QVERIFY(w->optBox[1]->isChecked());
        QVERIFY(w->lblID->text().isEmpty());
        // Column 1 of U1's row shows the stored number, which shows that the list was read again
        // after the save.
        QCOMPARE(w->lvUnits->text(w->lvUnits->rowWithKey(QStringLiteral("U1")), 1), storedNumber);
        QCOMPARE(QApplication::focusWidget(), w->lvUnits);
    }

    void answeringNoCloses()
    {
        // QPointer turns null once the window is deleted; QTRY_VERIFY processes events until that
        // happens after No is answered.
        QPointer<frmUpdateUnits> w(openWindow<frmUpdateUnits>());
        pick(w->lvUnits, QStringLiteral("U3"));
        MsgBoxScript::queue({vbNo});
        w->cmdSave->click();
        QTRY_VERIFY(w.isNull());
        // U3 was saved with its picked state unchanged, so it is still in service.
        QCOMPARE(storedUnit(*m_store, QStringLiteral("U3")).inService, QStringLiteral("YES"));
    }

    void failuresShowTheErrorBox_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        // A failed update or look-up says the unit was not updated, and why.
        const QString notUpdated =
            u"Unit Record Was NOT Updated! \r\n\r\n"_s + failureText() + u' ';
        QTest::newRow("update fails") << "UpdateUnit"
                                      << "A-01" << notUpdated << int(vbCritical);
        // Z-99 is a new number, so the save first looks for a unit that already has it; a failing
        // look-up stops the save before any update.
        QTest::newRow("number look-up fails") << "FindUnitByNumber"
                                              << "Z-99" << notUpdated << int(vbCritical);
    }

    void failuresShowTheErrorBox()
    {
        QFETCH(QString, operation);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(int, style);

        QScopedPointer<frmUpdateUnits> w(openWindow<frmUpdateUnits>());
        pick(w->lvUnits, QStringLiteral("U1"));
        // The faulty store replaces the global one only after the window has loaded, so only the
        // save's calls meet it.
        gDataStore = std::make_shared<FaultyDataStore>(*m_inst, QSet<QString>{operation});
        w->txtBox[0]->setText(number);
        w->cmdSave->click();

        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, message);
        QCOMPARE(boxes[0].style, style);
        // After the failure the pick stays, so the user can try the save again.
        QCOMPARE(w->lblID->text(), QStringLiteral("U1"));
        QCOMPARE(storedUnit(*m_store, QStringLiteral("U1")).number, QStringLiteral("A-01"));
    }

    void listLoads_data()
    {
        QTest::addColumn<bool>("reopenWindow");
        QTest::addColumn<bool>("unitsStored");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");

        QTest::newRow("update window, no units")
            << false << false << ""
            << "No Unit Records Were Found! " << int(vbExclamation);
        // A read that fails fails the opening with its error; the menu shows it.
        QTest::newRow("update window, read fails")
            << false << true << "GetUnitList" << QString(FaultyDataStore::FailureText) << 0;
        QTest::newRow("re-open window, none out of service")
            << true << false << ""
            << "No Out Of Service Unit Records Were Found! " << int(vbExclamation);
        QTest::newRow("re-open window, read fails")
            << true << true << "GetOutOfServiceUnits" << QString(FaultyDataStore::FailureText) << 0;
    }

    void listLoads()
    {
        QFETCH(bool, reopenWindow);
        QFETCH(bool, unitsStored);
        QFETCH(QString, failing);
        QFETCH(QString, message);
        QFETCH(int, icon);

        // Rows without units rebuild the installation, releasing the old store before its
        // installation, so the windows open on an empty inventory.
        if (!unitsStored) {
            m_store.reset(); // an empty inventory instead
            m_inst.reset();
            m_inst = std::make_unique<TestInstallation>();
            m_store = m_inst->newDataStore();
        }
        // The override is set even when nothing should fail, so every row builds its window
        // through the factory.
        failOnLoad(failing.isEmpty() ? QSet<QString>{} : QSet<QString>{failing});
        const auto make = [reopenWindow] {
            // Both window types are built as QWidget, so one path serves both rows.
            return reopenWindow ? static_cast<QWidget *>(new frmVacantUnits) : new frmUpdateUnits;
        };
        if (!failing.isEmpty()) {
            // Building the window throws, so no window exists and no box is recorded. The error's
            // text alone is the message, which the menu then shows.
            const QString thrown = thrownError([&] { QScopedPointer<QWidget> w(make()); });
            QCOMPARE(thrown, message);
            QVERIFY(MsgBoxScript::takeRecords().isEmpty());
            return;
        }
        QScopedPointer<QWidget> w(make());
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, message);
        QCOMPARE(boxes[0].icon(), icon);
        // After the warning the window still opens, with an empty list.
        QCOMPARE(w->findChild<ReportList *>()->rowCount(), 0);
    }

    void outOfServiceRoundTrip()
    {
        // Out of service in the update window ...
        QPointer<frmUpdateUnits> update(openWindow<frmUpdateUnits>());
        // U3 is put out of service here and saved, and answering No closes the window.
        pick(update->lvUnits, QStringLiteral("U3"));
        update->optBox[0]->setChecked(true);
        MsgBoxScript::queue({vbNo});
        update->cmdSave->click();
        QTRY_VERIFY(update.isNull());
        // The records of the first window are dropped so the re-open checks count only their own
        // boxes.
        MsgBoxScript::clear();

        // ... listed in the re-open window, re-opened there ...
        QScopedPointer<frmVacantUnits> reopen(openWindow<frmVacantUnits>());
        // The re-open window lists only out-of-service units: U2 as seeded and U3 as just saved.
        QCOMPARE(reopen->lvUnits->keys(), (QStringList{u"U2"_s, u"U3"_s}));
        pick(reopen->lvUnits, QStringLiteral("U3"));
        // lblData[0] to lblData[2] show the picked unit's number, size and rate; lblData[3] holds
        // its identifier.
        QCOMPARE(reopen->lblData[0]->text(), QStringLiteral("A-03"));
        QCOMPARE(reopen->lblData[1]->text(), QStringLiteral("10X10"));
        QCOMPARE(reopen->lblData[2]->text(), QStringLiteral("47.00"));
        MsgBoxScript::queue({vbYes});
        reopen->cmdReopen->click();

        // ... and gone from its list.
        QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, ReopenedQuestion);
        QCOMPARE(boxes[0].style, vbQuestion + vbYesNo + vbDefaultButton2);
        // After Yes the list is read again, and U3 is gone from it.
        QCOMPARE(reopen->lvUnits->keys(), QStringList{u"U2"_s});
        for (QLabel *label : reopen->lblData)
            QVERIFY(label->text().isEmpty());
        QCOMPARE(storedUnit(*m_store, QStringLiteral("U3")).inService, QStringLiteral("YES"));

        // The last one re-opened leaves an empty list, and nothing picked.
        pick(reopen->lvUnits, QStringLiteral("U2"));
        // Re-opening U2, the last unit out of service, leaves the list empty. Reading it again
        // gives box 1, and the second click, with nothing picked, gives box 2.
        MsgBoxScript::queue({vbYes});
        reopen->cmdReopen->click();
        reopen->cmdReopen->click();
        boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 3);
        QCOMPARE(boxes[1].prompt, QStringLiteral("No Out Of Service Unit Records Were Found! "));
        QCOMPARE(boxes[2].prompt, QStringLiteral("No Record Selected! "));
        QCOMPARE(boxes[2].icon(), int(vbExclamation));
    }

    void reopenNamesTheUnitByItsIdentifier()
    {
        QPointer<frmVacantUnits> w(openWindow<frmVacantUnits>());
        // A unit whose number shows empty is still named by its identifier.
        w->lvUnits->clearRows();
        // The list is replaced by a single row whose number column is empty, so the window can
        // only name the unit by its identifier.
        w->lvUnits->addRow(
            QStringLiteral("U2"),
            {QStringLiteral("U2"), QString(), QStringLiteral("10X10"), QStringLiteral("46.00")});
        pick(w->lvUnits, QStringLiteral("U2"));
        MsgBoxScript::queue({vbNo});
        w->cmdReopen->click();
        // value(0) gives an empty record when no box was shown, so a missing box fails the
        // comparison instead of reading out of range.
        QCOMPARE(MsgBoxScript::takeRecords().value(0).prompt, ReopenedQuestion);
        QCOMPARE(storedUnit(*m_store, QStringLiteral("U2")).inService, QStringLiteral("YES"));
        QTRY_VERIFY(w.isNull());
    }

    void failedReopenSaysWhyAndKeepsThePick()
    {
        QScopedPointer<frmVacantUnits> w(openWindow<frmVacantUnits>());
        pick(w->lvUnits, QStringLiteral("U2"));
        // Only ReopenUnit fails, and only after the pick has been made from the real list.
        gDataStore = std::make_shared<FaultyDataStore>(*m_inst, QSet<QString>{u"ReopenUnit"_s});
        w->cmdReopen->click();
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt,
                 QStringLiteral("Unit Was NOT reopened! \r\n\r\n") + failureText() + u' ');
        QCOMPARE(boxes[0].icon(), int(vbCritical));
        // The identifier stays in lblData[3] after the failure, so the pick is kept.
        QCOMPARE(w->lblData[3]->text(), QStringLiteral("U2"));
    }
};

QTEST_MAIN(tst_UnitsService)
#include "tst_unitsservice.moc"
