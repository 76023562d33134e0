/*
 * Exercises RecordListWindow over a fake store that the COM factory returns for any name. One
 * config of three columns is used throughout, and its action removes the account using the first
 * and third picked values. The tests keep selection apart from the pick: clicking a row picks it
 * and fills the value labels, Enter picks only when pickOnEnter is set, and the action, the clear
 * button and reloads work on the pick. They also check which message box each outcome shows, when
 * the list is read again and where focus goes. A failed first read must stop the window from
 * opening, while a failed reload must keep the rows.
 */
#include "forms/recordlistwindow.h"

#include "common/modGlobal.h"
#include "platform/comfactory.h"
#include "platform/msgbox.h"
#include "support/fakedatastore.h"
#include "support/thrownerror.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

const QString Read = u"GetPrivateCloseOutList"_s;
const QString Remove = u"DeletePrivateAccount"_s;

RecordsetPtr accounts()
{
    return FakeDataStore::rows({u"PrivateID"_s, u"FullName"_s, u"UnitID"_s},
                               {{u"P-1"_s, u"Kim Ode"_s, u"B-07"_s},
                                {u"P-2"_s, u"ann Lee"_s, u"A-01"_s},
                                {u"P-3"_s, u"Bo Marsh"_s, u"C-12"_s}});
}

// A window of three columns whose action hands the first and the third value on.
RecordListConfig config(bool pickOnEnter, bool sorting)
{
    RecordListConfig c;
    c.formName = u"frmTestList"_s;
    c.title = u"Test"_s;
    c.header = u"Accounts"_s;
    c.columns = {{u"Control"_s, u"PrivateID"_s, 1200},
                 {u"Customer"_s, u"FullName"_s, 3000},
                 {u"Unit"_s, u"UnitID"_s, 1500}};
    c.keyField = u"PrivateID"_s;
    c.headerSorting = sorting;
    c.pickOnEnter = pickOnEnter;
    // values maps each value label to a column index. The action reads the values by position, so
    // at(0) is the control number and at(2) the unit.
    c.values = {{u"Control"_s, 0}, {u"Customer"_s, 1}, {u"Unit"_s, 2}};
    c.read = [](clsDataStore &ds) { return ds.GetPrivateCloseOutList(); };
    c.emptyMessage = u"No Records Were Found! "_s;
    c.actionCaption = u"&Remove"_s;
    c.action = [](clsDataStore &ds, const QStringList &values) {
        return ds.DeletePrivateAccount(values.at(0), values.at(2));
    };
    c.noSelectionMessage = u"No record selected! "_s;
    c.doneMessage = u"Removed! "_s;
    c.failedMessage = u"NOT Removed! "_s;
    c.failedIcon = vbCritical;
    // The tests below expect focus back on the list after a clear or a completed action with this
    // set.
    c.clearFocusesList = true;
    return c;
}

QStringList shown(const RecordListWindow &w)
{
    QStringList texts;
    // Stops at the first index for which valueLabel returns null, so the count follows the
    // config's values.
    for (int i = 0; w.valueLabel(i); ++i)
        texts.append(w.valueLabel(i)->text());
    return texts;
}

void clickRow(ReportList *list, int row)
{
    // Clicks the centre of the row's rectangle in the viewport, since mouse events for rows go to
    // the viewport, not to the view itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->rowRect(row).center());
}

} // namespace

class tst_RecordListWindow : public QObject
{
    Q_OBJECT

    std::shared_ptr<FakeDataStore> m_store;

    std::unique_ptr<RecordListWindow> open(bool pickOnEnter = true, bool sorting = false)
    {
        auto w = std::make_unique<RecordListWindow>(config(pickOnEnter, sorting));
        // The unique_ptr owns the window, so closing it must not delete it as well, or the pointer
        // would dangle.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        w->activateWindow();
        // A window that does not become active only warns, so the key-driven tests fail on their
        // own checks instead of here.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the window did not become active");
        return w;
    }

private slots:
    void initTestCase() { MsgBoxScript::install(); }
    void cleanupTestCase()
    {
        // Drops the override and the global store, so nothing keeps this fake alive after the last
        // test.
        Com::setFactoryOverride({});
        gDataStore.reset();
        MsgBoxScript::uninstall();
    }

    void init()
    {
        m_store = std::make_shared<FakeDataStore>();
        m_store->results.insert(Read, accounts());
        // Any COM name yields this test's fake store, which starts each test with the three
        // accounts as the list's read result.
        Com::setFactoryOverride([this](const QString &) { return m_store; });
        MsgBoxScript::clear();
    }

    void picks_data()
    {
        QTest::addColumn<bool>("pickOnEnter");
        QTest::newRow("click or Enter") << true;
        QTest::newRow("click only") << false;
    }

    void picks()
    {
        QFETCH(bool, pickOnEnter);
        const auto w = open(pickOnEnter);
        QCOMPARE(w->objectName(), u"frmTestList"_s);
        QCOMPARE(w->list()->keys(), (QStringList{u"P-1"_s, u"P-2"_s, u"P-3"_s}));
        // Opening lists the rows but picks none, so every value label starts empty.
        QVERIFY(shown(*w).join(QString()).isEmpty());

        clickRow(w->list(), 1);
        QCOMPARE(shown(*w), (QStringList{u"P-2"_s, u"ann Lee"_s, u"A-01"_s}));

        // Arrows move the selection only; Enter picks where the window says so.
        QTest::keyClick(w->list(), Qt::Key_Down);
        // Down has moved the selection to P-3, but the labels still show the P-2 pick.
        QCOMPARE(shown(*w).value(0), u"P-2"_s);
        QTest::keyClick(w->list(), Qt::Key_Return);
        QCOMPARE(shown(*w).value(0), pickOnEnter ? u"P-3"_s : u"P-2"_s);
        QVERIFY(MsgBoxScript::takeRecords().isEmpty());
    }

    void clearLeavesNothingPicked()
    {
        const auto w = open();
        clickRow(w->list(), 0);
        w->actionButton()->setFocus();
        // The action button holds focus first, so the check below proves that the clear moves
        // focus to the list.
        w->clearButton()->click();
        QVERIFY(shown(*w).join(QString()).isEmpty());
        QCOMPARE(QApplication::focusWidget(), w->list());
        QCOMPARE(w->list()->rowCount(), 3); // the rows and the selection stay
        QCOMPARE(w->list()->selectedRow(), 0);

        // A row still selected is no pick.
        w->actionButton()->click();
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, u"No record selected! "_s);
        QCOMPARE(boxes[0].icon(), int(vbExclamation));
        // With no pick, the store's remove is never called.
        QCOMPARE(m_store->count(Remove), 0);
    }

    void actionOutcomes_data()
    {
        QTest::addColumn<QString>("failure"); // "", "failing" (false) or "throwing"
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("done") << QString() << u"Removed! "_s << int(vbInformation);
        QTest::newRow("refused") << u"failing"_s << u"NOT Removed! "_s << int(vbCritical);
        // An error thrown by the store appends its number and text after the failure message, two
        // line breaks and "Error: ".
        QTest::newRow("an error says why")
            << u"throwing"_s
            << u"NOT Removed! \r\n\r\nError: %1  -  %2 "_s.arg(FakeDataStore::FailureNumber)
                   .arg(FakeDataStore::FailureText)
            << int(vbCritical);
    }

    void actionOutcomes()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        QFETCH(int, icon);

        const auto w = open();
        clickRow(w->list(), 2);
        if (failure == u"failing"_s)
            m_store->failing.insert(Remove);
        if (failure == u"throwing"_s)
            m_store->throwing.insert(Remove);
        // Calls are cleared after opening, so the Read count below counts only reads caused by the
        // action: one after a completed removal, none after a refusal.
        m_store->clearCalls();
        w->actionButton()->click();

        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, message);
        QCOMPARE(boxes[0].icon(), icon);
        const FakeDataStore::Call *call = m_store->lastCall(Remove);
        QVERIFY(call);
        // Row 2 is P-3 in unit C-12, so the action passes the first and third values.
        QCOMPARE(call->strings, (QStringList{u"P-3"_s, u"C-12"_s}));
        if (failure.isEmpty()) {
            // Done: nothing picked, the list read again.
            QVERIFY(shown(*w).join(QString()).isEmpty());
            QCOMPARE(m_store->count(Read), 1);
            QCOMPARE(QApplication::focusWidget(), w->list());
        } else {
            // Refused: the pick stays, so the action can be retried as it is.
            QCOMPARE(shown(*w), (QStringList{u"P-3"_s, u"Bo Marsh"_s, u"C-12"_s}));
            QCOMPARE(m_store->count(Read), 0);
        }
    }

    void actsOnThePickAfterASort()
    {
        const auto w = open(true, true);
        clickRow(w->list(), 0); // P-1, unit B-07
        QHeaderView *header = w->list()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(1) + 4, header->height() / 2));
        // After the sort the expected order is Kim Ode, Bo Marsh, ann Lee.
        QCOMPARE(w->list()->keys(), (QStringList{u"P-1"_s, u"P-3"_s, u"P-2"_s}));
        // Moving the selection without a click is no pick, so the action must still remove P-1
        // with unit B-07, even though row 2 now shows P-2.
        w->list()->selectRow(2);
        w->actionButton()->click();
        QCOMPARE(m_store->lastCall(Remove)->strings, (QStringList{u"P-1"_s, u"B-07"_s}));
    }

    void loads_data()
    {
        QTest::addColumn<bool>("reload"); // the read fails at a reload, else while opening
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("nothing to list: the window opens with its empty list")
            << false << false << 0 << u"No Records Were Found! "_s << int(vbExclamation);
        // The window does not open; the menu shows the failure.
        QTest::newRow("a read that fails fails the opening")
            << false << true << 0 << QString() << 0;
        QTest::newRow("a reload that fails is shown and keeps the rows")
            << true << true << 3
            << u"The records could not be read: "_s + FakeDataStore::FailureText + u' '
            << int(vbCritical);
    }

    void loads()
    {
        QFETCH(bool, reload);
        QFETCH(bool, fails);
        QFETCH(int, rows);
        QFETCH(QString, message);
        QFETCH(int, icon);

        // Except for a reload, the read returns only the column and no rows, so opening finds
        // nothing.
        if (!reload)
            m_store->results.insert(Read, FakeDataStore::rows({u"PrivateID"_s}, {}));
        if (fails && !reload) {
            m_store->failing.insert(Read);
            // thrownError runs open and returns the text of the error it throws. The failure must
            // come out as the store's text, with no message box.
            const QString thrown = thrownError([&] { open(); });
            QCOMPARE(thrown, FakeDataStore::FailureText);
            QVERIFY(MsgBoxScript::takeRecords().isEmpty());
            return;
        }
        const auto w = open();
        QStringList picked;
        if (reload) {
            clickRow(w->list(), 1);
            picked = shown(*w);
            m_store->failing.insert(Read);
            // reload reports Failed, shows one critical box, and leaves the three rows and the
            // pick as they were.
            QCOMPARE(int(w->reload()), int(ListLoad::Failed));
        }
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].prompt, message);
        QCOMPARE(boxes[0].icon(), icon);
        QCOMPARE(w->list()->rowCount(), rows);
        if (reload)
            QCOMPARE(shown(*w), picked);
        // Neither outcome leaves a global recordset behind, and the window stays shown.
        QVERIFY(!gRecordset);
        QVERIFY(w->isVisible());
    }

    void reloadAfterTheLastRowIsGone()
    {
        const auto w = open();
        clickRow(w->list(), 0);
        // The read after the removal finds no rows, so the completion box is followed by the
        // empty-list box.
        m_store->results.insert(Read, FakeDataStore::rows({u"PrivateID"_s}, {}));
        w->actionButton()->click();
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].prompt, u"Removed! "_s);
        QCOMPARE(boxes[1].prompt, u"No Records Were Found! "_s);
        QCOMPARE(w->list()->rowCount(), 0);
        // The emptied list leaves no pick, so a second action only warns that no record is
        // selected.
        w->actionButton()->click();
        QCOMPARE(MsgBoxScript::takeRecords().value(0).prompt, u"No record selected! "_s);
    }
};

QTEST_MAIN(tst_RecordListWindow)
#include "tst_recordlistwindow.moc"
