// Every write button of the menu's windows pressed while another program
// holds the database locked past the wait: the window says its save was not
// done and that the database is in use, and nothing is written, not even a
// counter. Once the other program lets go, the same press is done once, and
// a new number is the counter's next: none skipped, none given twice.

#include "accounts/accountupdatewindow.h"
#include "facility/businessprofileform.h"
#include "facility/frmAddUnits.h"
#include "facility/frmUpdateUnits.h"
#include "facility/frmVacantUnits.h"
#include "forms/textbox.h"

#include "support/lockedbyprocess.h"
#include "support/storedfacility.h"
#include "support/writewindows.h"

#include "datastore/database.h"
#include "platform/comfactory.h"

#include <QAbstractButton>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

// The suffix every window's "not done" message carries when the database refuses the write. The
// test compares the last box's prompt with message + InUse exactly, so every space, line break and
// the trailing blank must match.
const QString InUse = u"\r\n\r\nError: -2147467259  -  The database is in use by another program: "
                      u"database is locked "_s;

// One row of the data-driven test: which form to open, how to reach its write button, what the
// refusal box must say, and what the press must change once unlocked. numbered, prefix and counter
// stay empty for writes that add no numbered row, and the numbering check is then skipped.
struct LockedWrite {
    QString name;       // the window and its button
    QString form;       // the menu's form name
    QString message;    // the window's own "not done" message
    int icon;           // and its icon
    // Queued to MsgBoxScript before each of the two presses, one answer per question box in order;
    // empty when the window asks nothing before it writes.
    QList<int> answers; // for the questions before the write
    // Called twice on the same window, before the lock and after it, so it must pick its row and
    // fill its boxes again each time. It returns null when it cannot find what it picks, and the
    // test then fails.
    Prepare prepare;
    /** What the press changes once the lock is gone, as changes() tells it. */
    QString changes;
    /** The table a numbered save adds its row to, and the number's prefix and counter. */
    QString numbered{};
    // The new row's first field must be prefix followed by the counter's value before the press
    // plus one; for example, prefix "P-" with counter Private at 1 before gives "P-2".
    QString prefix{};
    QString counter{};
};

// Pads to two digits: unitNo(3) is "A-03" and unitNo(12) is "A-12".
QString unitNo(int i)
{
    return u"A-%1"_s.arg(i, 2, 10, QLatin1Char('0'));
}

/** Picks the unit and enters its new number and size. */
Prepare unitUpdate(const QString &number, const QString &size)
{
    // number and size are captured by value because the returned lambda runs long after this call
    // returns.
    return [number, size](QWidget *w) -> QAbstractButton * {
        auto *window = qobject_cast<frmUpdateUnits *>(w);
        if (!pickRow(w, unitNo(3)))
            return nullptr;
        // Box 0 takes the unit's number and box 1 its size; the "number kept" row passes unitNo(3)
        // again, so only the size differs.
        window->txtBox[0]->setText(number);
        window->txtBox[1]->setText(size);
        return window->cmdSave;
    };
}

/** Picks the account and, where given, moves it to the unit; a new gate combination otherwise. */
Prepare accountUpdate(const QString &account, const QString &unit = QString())
{
    return [account, unit](QWidget *w) -> QAbstractButton * {
        auto *window = qobject_cast<AccountUpdateWindow *>(w);
        if (!pickRow(w, account))
            return nullptr;
        // With no unit given there is no move, so the gate box gets a fixed value and Save still
        // has a field to change.
        if (unit.isEmpty())
            window->txtBox[AccountUpdateWindow::Gate]->setText(u"4321"_s);
        else
            chooseUnit(window->cboUnit, unit);
        return window->cmdSave;
    };
}

// One entry per write button; frmUpdateUnits appears twice, once keeping the unit's number and
// once changing it. Each changes string is what changes() must report after the unlocked press.
// Only entries that add a numbered row give the last three strings, which fill numbered, prefix
// and counter.
QList<LockedWrite> lockedWrites()
{
    // none and yes are the answer lists. In the entries below, saves and the reopen expect the
    // critical icon, while deletes and removes expect the exclamation icon.
    const QList<int> none;
    const QList<int> yes{vbYes};
    const int critical = vbCritical;
    const int exclamation = vbExclamation;
    return {
        {u"business profile: Save"_s, u"frmUpdateBusiness"_s,
         u"Business Information was NOT Saved!  "_s, critical, yes,
         [](QWidget *w) -> QAbstractButton * {
             // The profile's boxes sit in a child form found by type, and its Save button is
             // looked up by object name.
             auto *form = w->findChild<BusinessProfileForm *>();
             form->txtBox[ProfileBox::BusinessName]->setText(u"Harbor Storage Two"_s);
             return button(w, "cmdSave");
         },
         u"tblBusiness ~1"_s},
        {u"add units: Save"_s, u"frmAddUnits"_s, u"Unit  C-01  was NOT saved! "_s, critical, none,
         newUnit(), u"tblUnit +1, Unit+1"_s, u"tblUnit"_s, u"U"_s, u"Unit"_s},
        {u"update units: Save, number kept"_s, u"frmUpdateUnits"_s,
         u"Unit Record Was NOT Updated! "_s, critical, none, unitUpdate(unitNo(3), u"20X20"_s),
         u"tblUnit ~1"_s},
        {u"update units: Save, number changed"_s, u"frmUpdateUnits"_s,
         u"Unit Record Was NOT Updated! "_s, critical, none, unitUpdate(u"B-03"_s, u"10X10"_s),
         u"tblUnit ~1"_s},
        {u"reopen unit: Reopen"_s, u"frmVacantUnits"_s, u"Unit Was NOT reopened! "_s, critical,
         none,
         [](QWidget *w) -> QAbstractButton * {
             // The vacant unit picked is unitNo(5); a null return makes the test fail when that
             // row is absent.
             return pickRow(w, unitNo(5)) ? qobject_cast<frmVacantUnits *>(w)->cmdReopen : nullptr;
         },
         u"tblUnit ~1"_s},
        {u"new accounts: private Save"_s, u"frmNewClients"_s, u"Account Record was NOT Saved! "_s,
         critical, yes, newAccount(true), u"tblUnit ~1, tblPrivate +1, Private+1"_s,
         u"tblPrivate"_s, u"P-"_s, u"Private"_s},
        {u"new accounts: commercial Save"_s, u"frmNewClients"_s,
         u"Account Record was NOT Saved! "_s, critical, yes, newAccount(false),
         u"tblUnit ~1, tblCommercial +1, Company+1"_s, u"tblCommercial"_s, u"C-"_s, u"Company"_s},
        {u"update private: Save"_s, u"frmUpdatePrivate"_s, u"Account Record was NOT Updated! "_s,
         critical, yes, accountUpdate(u"P-1"_s), u"tblPrivate ~1"_s},
        {u"update private: Delete"_s, u"frmUpdatePrivate"_s, u"Account Record was NOT Deleted! "_s,
         exclamation, none, pickThen(u"P-1"_s, "cmdDelete"), u"tblUnit ~1, tblPrivate -1"_s},
        {u"update commercial: Save, another unit"_s, u"frmUpdateCommercial"_s,
         u"Account Record was NOT Updated! "_s, critical, yes, accountUpdate(u"C-1"_s, unitNo(4)),
         u"tblUnit ~2, tblCommercial ~1"_s},
        {u"update commercial: Delete"_s, u"frmUpdateCommercial"_s,
         u"Account Record was NOT Deleted! "_s, exclamation, none, pickThen(u"C-1"_s, "cmdDelete"),
         u"tblUnit ~1, tblCommercial -1"_s},
        {u"close out private: Remove"_s, u"frmCloseOutPrivate"_s,
         u"Account Record Was NOT Removed! "_s, exclamation, none, pickThen(u"P-1"_s, "cmdRemove"),
         u"tblUnit ~1, tblPrivate -1"_s},
        {u"close out commercial: Remove"_s, u"frmCloseOutCommercial"_s,
         u"Account Record Was NOT Removed! "_s, exclamation, none, pickThen(u"C-1"_s, "cmdRemove"),
         u"tblUnit ~1, tblCommercial -1"_s},
        {u"private statement: Save / Print"_s, u"frmBillPrivate"_s,
         u"Statement Record was NOT Saved! "_s, critical, none, pickThen(u"P-1"_s, "cmdPrint"),
         u"tblPrivate ~1, tblInvoices +1, Entry+1, Invoice+1"_s, u"tblInvoices"_s, u"P-0"_s,
         u"Invoice"_s},
        {u"commercial statement: Save / Print"_s, u"frmBillCommercial"_s,
         u"Statement Record was NOT Saved! "_s, critical, none, pickThen(u"C-1"_s, "cmdPrint"),
         u"tblCommercial ~1, tblInvoices +1, Entry+1, Invoice+1"_s, u"tblInvoices"_s, u"C-0"_s,
         u"Invoice"_s},
        {u"private receipt: Total & Print"_s, u"frmPrvReceipt"_s,
         u"Receipt Record was NOT Saved! "_s, critical, none, receiptFor(u"P-1"_s),
         u"tblPrivate ~1, tblReceipts +1, Entry+1, Receipt+1"_s, u"tblReceipts"_s, u"P-0"_s,
         u"Receipt"_s},
        {u"commercial receipt: Total & Print"_s, u"frmCoReceipt"_s,
         u"Receipt Record was NOT Saved! "_s, critical, none, receiptFor(u"C-1"_s),
         u"tblCommercial ~1, tblReceipts +1, Entry+1, Receipt+1"_s, u"tblReceipts"_s, u"C-0"_s,
         u"Receipt"_s},
        {u"delete private statement: Delete"_s, u"frmDeletePrvInvoice"_s,
         u"Statement Record was NOT Deleted! "_s, exclamation, none,
         pickThen(u"P-01"_s, "cmdDelete"), u"tblInvoices -1"_s},
        {u"delete commercial statement: Delete"_s, u"frmDeleteCommercialInvoice"_s,
         u"Statement Record was NOT Deleted! "_s, exclamation, none,
         pickThen(u"C-02"_s, "cmdDelete"), u"tblInvoices -1"_s},
        {u"delete private receipt: Delete"_s, u"frmDeletePrvReceipts"_s,
         u"Receipt Record was NOT Deleted! "_s, exclamation, none, pickThen(u"P-01"_s, "cmdDelete"),
         u"tblPrivate ~1, tblReceipts -1"_s},
        {u"delete commercial receipt: Delete"_s, u"frmDeleteCommercialReceipts"_s,
         u"Receipt Record was NOT Deleted! "_s, exclamation, none, pickThen(u"C-02"_s, "cmdDelete"),
         u"tblCommercial ~1, tblReceipts -1"_s},
    };
}

// Every table compared before and after each press. tblCounter is never reported as a row change,
// only as counter movements.
const char *const Tables[] = {"tblBusiness", "tblUnit",     "tblPrivate", "tblCommercial",
                              "tblInvoices", "tblReceipts", "tblCounter"};

// Turns a field into text so rows compare as strings: Money as whole cents (12.50 becomes "1250"),
// dates in ISO form, null as "NULL", and anything else by QVariant's own conversion.
QString fieldText(const QVariant &value)
{
    if (value.isNull())
        return u"NULL"_s;
    if (value.metaType() == QMetaType::fromType<Money>())
        return QString::number(value.value<Money>().cents());
    if (value.metaType() == QMetaType::fromType<QDate>())
        return value.toDate().toString(Qt::ISODate);
    return value.toString();
}

/** Every row of every table, its fields joined by '|', by table. */
using Contents = QMap<QString, QStringList>;

// Opens its own shared connection on every call and reads each table whole. Row order does not
// matter, because added() counts rows as a multiset.
Contents contents(const TestInstallation &inst)
{
    const std::shared_ptr<Database> db = Database::openShared(inst.databasePath(), inst.password());
    Contents all;
    for (const char *table : Tables) {
        const RecordsetPtr rs = db->query(u"SELECT * FROM %1"_s.arg(QLatin1String(table)));
        // Indexing with operator[] creates the key even for an empty table, so every table in
        // Tables is present in the result.
        QStringList &rows = all[QLatin1String(table)];
        for (const QVariantList &row : rs->rows()) {
            QStringList fields;
            for (const QVariant &value : row)
                fields.append(fieldText(value));
            rows.append(fields.join(u'|'));
        }
    }
    return all;
}

/** The rows of after that before does not hold, as many times as they are new. */
QStringList added(QStringList before, const QStringList &after)
{
    QStringList rows;
    for (const QString &row : after) {
        if (!before.removeOne(row))
            rows.append(row);
    }
    return rows;
}

/**
 * What changed from before to after: each table's rows added (+n), gone
 * (-n) or changed (~n), then each counter that moved and by how much:
 * "tblUnit ~1, tblPrivate +1, Private+1".
 */
QString changes(const Contents &before, const Contents &after)
{
    QStringList told;
    for (const char *name : Tables) {
        const QString table = QLatin1String(name);
        if (table == QLatin1String("tblCounter"))
            continue;
        // An edited row shows as one new text and one vanished text. Equal nonzero counts are
        // therefore reported as changed rows: one edit gives in 1 and out 1, read as "~1".
        const qsizetype in = added(before[table], after[table]).size();
        const qsizetype out = added(after[table], before[table]).size();
        if (in == out && in > 0)
            told.append(u"%1 ~%2"_s.arg(table).arg(in));
        else if (in > 0 || out > 0)
            told.append(table + (in ? u" +%1"_s.arg(in) : QString()) +
                        (out ? u" -%1"_s.arg(out) : QString()));
    }
    // Each counter row is read as name|value. moved holds after minus before, and a counter
    // missing on one side counts as zero there.
    QMap<QString, qint64> moved;
    for (const QString &row : before[u"tblCounter"_s])
        moved[row.section(u'|', 0, 0)] -= row.section(u'|', 1).toLongLong();
    for (const QString &row : after[u"tblCounter"_s])
        moved[row.section(u'|', 0, 0)] += row.section(u'|', 1).toLongLong();
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        if (it.value() != 0)
            told.append(
                u"%1%2%3"_s.arg(it.key(), it.value() > 0 ? u"+"_s : QString()).arg(it.value()));
    }
    return told.join(u", "_s);
}

// Returns -1 when the counter has no row, so the expected next number becomes 0.
qint64 counterValue(const Contents &contents, const QString &name)
{
    for (const QString &row : contents[u"tblCounter"_s]) {
        if (row.section(u'|', 0, 0) == name)
            return row.section(u'|', 1).toLongLong();
    }
    return -1;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a LockedWrite through the test's data table.
Q_DECLARE_METATYPE(LockedWrite)

class tst_LockedWrites : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        useQuickClock();
        // The windows' component is opened after this, so that it gives up on the lock soon.
        Database::setBusyTimeout(200);
    }
    void cleanupTestCase()
    {
        // Puts back the default busy timeout and clears the pause clock for whatever runs after
        // this test.
        Database::setBusyTimeout(Database::DefaultBusyTimeout);
        setPauseClock({});
    }

    void notDoneUnderTheLockThenDoneOnce_data()
    {
        QTest::addColumn<LockedWrite>("write");
        // One data row per write, named after its window and button.
        for (const LockedWrite &w : lockedWrites())
            QTest::newRow(qPrintable(w.name)) << w;
    }

    void notDoneUnderTheLockThenDoneOnce()
    {
        QFETCH(LockedWrite, write);

        // Each row gets a freshly filled facility. gDataStore and the COM factory override both
        // hand every window this same store.
        StoredFacility facility;
        QVERIFY(facility.fill(plainFacilityTexts()));
        const std::shared_ptr<clsDataStore> store = facility.store;
        gDataStore = store;
        Com::setFactoryOverride([store](const QString &) { return store; });
        // From here on, message boxes are recorded and answered from the queue instead of waiting
        // for a person.
        MsgBoxScript::install();
        // The guard clears the factory override when the row ends, even when a check fails first.
        const auto restore = qScopeGuard([] { Com::setFactoryOverride({}); });

        // A QPointer becomes null if the window deletes itself, so the check after the lock can
        // see whether the refused press closed it. Deleting a null pointer in the close guard does
        // nothing.
        QPointer<QWidget> window = makeWindow(write.form);
        QVERIFY(window);
        const auto close = qScopeGuard([&window] {
            delete window.data();
            closePreviews();
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QAbstractButton *save = write.prepare(window);
        QVERIFY(save);
        // The snapshot is taken after prepare, which only edits widgets, so any difference later
        // comes from the presses.
        const Contents before = contents(facility.inst);

        {
            // The lock lasts to the end of this block. With the 200 ms busy timeout set in
            // initTestCase, the window gives up on the write quickly.
            LockedByProcess lock(facility.inst.databasePath(), facility.inst.password());
            QVERIFY(lock.locked());
            // Drops any boxes that prepare raised, so the records below come from this press
            // alone.
            MsgBoxScript::takeRecords();
            MsgBoxScript::queue(write.answers);
            save->click();
            const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
            QVERIFY(!boxes.isEmpty());
            // The refusal is the last box; any earlier boxes are the questions answered from the
            // queue.
            QCOMPARE(boxes.last().prompt, write.message + InUse);
            QCOMPARE(boxes.last().icon(), write.icon);
        }
        // The lock is released here. Nothing may have changed, tblCounter included, so the refused
        // press took no number.
        QCOMPARE(changes(before, contents(facility.inst)), QString());

        // The lock is gone: the same press does it, once.
        QVERIFY(window);
        // prepare runs again so the same row is picked and the same text entered before the second
        // press.
        save = write.prepare(window);
        QVERIFY(save);
        MsgBoxScript::queue(write.answers);
        save->click();
        // Any critical box after the unlocked press fails the row, and its prompt is printed.
        for (const MsgBoxRecord &box : MsgBoxScript::takeRecords())
            QVERIFY2(box.icon() != vbCritical, qPrintable(box.prompt));
        const Contents after = contents(facility.inst);
        // Compared with the snapshot taken before the lock, so the two presses together must equal
        // exactly one write.
        QCOMPARE(changes(before, after), write.changes);
        if (!write.numbered.isEmpty()) {
            const QStringList rows = added(before[write.numbered], after[write.numbered]);
            QCOMPARE(rows.size(), 1);
            // For example, prefix "P-0" with the Invoice counter at 1 before requires the single
            // new row to start with "P-02".
            const qint64 next = counterValue(before, write.counter) + 1;
            QCOMPARE(rows.first().section(u'|', 0, 0), write.prefix + QString::number(next));
        }
    }
};

QTEST_MAIN(tst_LockedWrites)
#include "tst_lockedwrites.moc"
