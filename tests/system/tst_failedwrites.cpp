// Every window that writes, with a component that refuses the write and one
// whose write fails with an error (a full disk, a read-only file): the
// window's own message, followed by the error's report when there is one,
// and every entry and pick the user made still in the window.

#include "accounts/accountupdatewindow.h"
#include "accounts/frmNewClients.h"
#include "accounts/newaccountframe.h"
#include "billing/receiptwindow.h"
#include "billing/statementwindow.h"
#include "facility/businessprofileform.h"
#include "facility/frmAddBusiness.h"
#include "facility/frmAddUnits.h"
#include "facility/frmUpdateBusiness.h"
#include "facility/frmUpdateUnits.h"
#include "facility/frmVacantUnits.h"
#include "forms/recordlistwindow.h"
#include "forms/reportlist.h"
#include "forms/textbox.h"

#include "accounts/accountfixtures.h"
#include "support/fakedatastore.h"
#include "support/testinstallation.h"
#include "support/unitfixtures.h"
#include "support/writewindows.h"

#include "common/modGlobal.h"
#include "datastore/records.h"
#include "platform/comfactory.h"
#include "platform/msgbox.h"
#include "reports/DataReport.h"
#include "shell/menudispatch.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

// One row of the test: the window to open by its form name, the component operation made to fail,
// the prompt the window must end on, the answers queued for any question it asks before writing,
// and the callback that fills the window and returns the button that starts the write.
struct WriteCase {
    QString form;       // the menu's form name, or frmAddBusiness
    QString write;      // the component's operation
    QString message;    // the window's own message
    QList<int> answers; // for the questions before the write
    Prepare prepare;
};

// Refused puts the operation in the fake's failing set; DiskFull and ReadOnly put it in its
// throwing set with a RuntimeError, so only those two add the error's report to the expected
// prompt.
enum Fault { Refused, DiskFull, ReadOnly };

/** Picks the account in an account update window, then gives its Save. */
QAbstractButton *pickAndSave(QWidget *w, const QString &account)
{
    // A null return makes the test's QVERIFY(save) fail instead of clicking a button with no
    // account picked.
    if (!pickRow(w, account))
        return nullptr;
    return qobject_cast<AccountUpdateWindow *>(w)->cmdSave;
}

// Fills txtBox[0] to txtBox[7] in order, leaving txtBox[3] empty, and types the combo's value as
// edit text rather than picking a list item.
void fillProfile(BusinessProfileForm *form)
{
    const QStringList texts{u"Harbor Storage"_s, u"Ann Lee"_s, u"12 Main St"_s, QString(),
                            u"Springfield"_s,    u"IL"_s,      u"62701"_s,      u"555-0100"_s};
    for (int i = 0; i < texts.size(); ++i)
        form->txtBox[i]->setText(texts[i]);
    form->cboBox->setEditText(u".0525"_s);
}

// Every row names records that addFacilityRecords stores: units A-03 and A-06, accounts P-1 and
// C-1, statements and receipts P-01 and C-02.
QList<WriteCase> writeCases()
{
    // Rows given yes answer one question with Yes before the write; rows given {} queue nothing.
    const QList<int> yes{vbYes};
    return {
        {u"frmAddBusiness"_s, u"AddBusinessProfile"_s,
         u"Company Profile information was NOT Saved!  "_s, yes,
         [](QWidget *w) -> QAbstractButton * {
             // frmAddBusiness opens empty and needs a profile typed in, while the update row saves
             // with no entries at all.
             fillProfile(qobject_cast<frmAddBusiness *>(w)->form());
             return button(w, "cmdSave");
         }},
        {u"frmUpdateBusiness"_s, u"UpdateBusinessProfile"_s,
         u"Business Information was NOT Saved!  "_s, yes,
         [](QWidget *w) { return button(w, "cmdSave"); }},
        {u"frmAddUnits"_s, u"AddUnit"_s, u"Unit  C-01  was NOT saved! "_s, {}, newUnit()},
        {u"frmUpdateUnits"_s,
         u"UpdateUnit"_s,
         u"Unit Record Was NOT Updated! "_s,
         {},
         [](QWidget *w) -> QAbstractButton * {
             // A-03 is the third unit addUnits stores; after the pick, its size field is changed
             // to 20X20 before Save.
             auto *window = qobject_cast<frmUpdateUnits *>(w);
             if (!pickRow(w, u"A-03"_s))
                 return nullptr;
             window->txtBox[1]->setText(u"20X20"_s);
             return window->cmdSave;
         }},
        {u"frmVacantUnits"_s,
         u"ReopenUnit"_s,
         u"Unit Was NOT reopened! "_s,
         {},
         [](QWidget *w) -> QAbstractButton * {
             // A-06 is the number addUnits gives unit U6 (i = 6, padded to two digits), the one it
             // stores with InService NO.
             if (!pickRow(w, u"A-06"_s))
                 return nullptr;
             return qobject_cast<frmVacantUnits *>(w)->cmdReopen;
         }},
        {u"frmNewClients"_s, u"SaveNewPrivateAccount"_s, u"Account Record was NOT Saved! "_s, yes,
         newAccount(true)},
        {u"frmNewClients"_s, u"SaveNewCommercialAccount"_s, u"Account Record was NOT Saved! "_s,
         yes, newAccount(false)},
        {u"frmUpdatePrivate"_s, u"UpdatePrivateAccount"_s, u"Account Record was NOT Updated! "_s,
         yes, [](QWidget *w) { return pickAndSave(w, u"P-1"_s); }},
        {u"frmUpdatePrivate"_s,
         u"DeletePrivateAccount"_s,
         u"Account Record was NOT Deleted! "_s,
         {},
         pickThen(u"P-1"_s, "cmdDelete")},
        {u"frmUpdateCommercial"_s, u"UpdateCommercialAccount"_s,
         u"Account Record was NOT Updated! "_s, yes,
         [](QWidget *w) { return pickAndSave(w, u"C-1"_s); }},
        {u"frmUpdateCommercial"_s,
         u"DeleteCommercialAccount"_s,
         u"Account Record was NOT Deleted! "_s,
         {},
         pickThen(u"C-1"_s, "cmdDelete")},
        {u"frmCloseOutPrivate"_s,
         u"DeletePrivateAccount"_s,
         u"Account Record Was NOT Removed! "_s,
         {},
         pickThen(u"P-1"_s, "cmdRemove")},
        {u"frmCloseOutCommercial"_s,
         u"DeleteCommercialAccount"_s,
         u"Account Record Was NOT Removed! "_s,
         {},
         pickThen(u"C-1"_s, "cmdRemove")},
        {u"frmBillPrivate"_s,
         u"SaveNewPrivateInvoice"_s,
         u"Statement Record was NOT Saved! "_s,
         {},
         pickThen(u"P-1"_s, "cmdPrint")},
        {u"frmBillCommercial"_s,
         u"SaveNewCommercialInvoice"_s,
         u"Statement Record was NOT Saved! "_s,
         {},
         pickThen(u"C-1"_s, "cmdPrint")},
        {u"frmPrvReceipt"_s,
         u"SaveNewPrivateReceipt"_s,
         u"Receipt Record was NOT Saved! "_s,
         {},
         receiptFor(u"P-1"_s)},
        {u"frmCoReceipt"_s,
         u"SaveNewCommercialReceipt"_s,
         u"Receipt Record was NOT Saved! "_s,
         {},
         receiptFor(u"C-1"_s)},
        {u"frmDeletePrvInvoice"_s,
         u"DeletePrivateInvoice"_s,
         u"Statement Record was NOT Deleted! "_s,
         {},
         pickThen(u"P-01"_s, "cmdDelete")},
        {u"frmDeleteCommercialInvoice"_s,
         u"DeleteCommercialInvoice"_s,
         u"Statement Record was NOT Deleted! "_s,
         {},
         pickThen(u"C-02"_s, "cmdDelete")},
        {u"frmDeletePrvReceipts"_s,
         u"DeleteReceipt"_s,
         u"Receipt Record was NOT Deleted! "_s,
         {},
         pickThen(u"P-01"_s, "cmdDelete")},
        {u"frmDeleteCommercialReceipts"_s,
         u"DeleteReceipt"_s,
         u"Receipt Record was NOT Deleted! "_s,
         {},
         pickThen(u"C-02"_s, "cmdDelete")},
    };
}

/** What the user typed and picked: every box's text and every label's, in window order. */
QStringList entries(QWidget *window)
{
    // Line edits come first and labels after, each in findChildren order; lost compares by
    // position, so the same window must give the same order before and after the click.
    QStringList texts;
    for (QLineEdit *box : window->findChildren<QLineEdit *>())
        texts.append(box->text());
    for (QLabel *label : window->findChildren<QLabel *>())
        texts.append(label->text());
    return texts;
}

/** The entries of before that are not empty and no longer shown, by position. */
QStringList lost(const QStringList &before, const QStringList &after)
{
    // Example: before {"C-01", "", "10X10"} and after {"C-01", "", ""} give {"10X10"}; entries
    // empty before are ignored, and after.value(i) is empty past the end of after, so a box that
    // vanished counts as lost.
    QStringList gone;
    for (int i = 0; i < before.size(); ++i) {
        if (!before[i].isEmpty() && after.value(i).isEmpty())
            gone.append(before[i]);
    }
    return gone;
}

/**
 * Stores a facility with a profile, units, two accounts and a statement and
 * receipt of each; gives what the store refused, or nothing.
 */
QString addFacilityRecords(clsDataStore &store)
{
    // Fixed dates keep the stored records the same whatever day the test runs.
    const QDate opened(2026, 1, 5);
    const QDate day(2026, 2, 1);
    // The steps run in order because later records refer to earlier ones: the accounts sit on
    // units A-01 and A-02, the statements on the accounts, the receipts on the statements.
    const QList<std::pair<const char *, std::function<bool()>>> steps{
        {"profile", [&] { return store.AddBusinessProfile(profile(), 0.05, cents(1500), 5); }},
        {"units", [&] { return addUnits(store, 6, {u"U6"_s}); }},
        {"P-1",
         [&] {
             return store.SaveNewPrivateAccount(privateAccount(u"P-1", u"A-01", u"Doe", u"Jane"),
                                                opened, openingAmounts(10000, 0));
         }},
        {"C-1",
         [&] {
             return store.SaveNewCommercialAccount(
                 commercialAccount(u"C-1", u"A-02", u"Harbor Freight Co"), opened,
                 openingAmounts(10000, 0));
         }},
        {"P-01",
         [&] {
             return store.SaveNewPrivateInvoice(statement(u"P-01", u"P-1", u"Jane Doe"),
                                                statementAmounts(15000), day);
         }},
        {"C-02",
         [&] {
             return store.SaveNewCommercialInvoice(statement(u"C-02", u"C-1", u"Harbor Freight Co"),
                                                   statementAmounts(15000), day);
         }},
        {"P-01 receipt",
         [&] {
             return store.SaveNewPrivateReceipt(receipt(u"P-01", u"P-1", u"Jane Doe"),
                                                receiptAmounts(10000, 6000), day);
         }},
        {"C-02 receipt",
         [&] {
             return store.SaveNewCommercialReceipt(receipt(u"C-02", u"C-1", u"Harbor Freight Co"),
                                                   receiptAmounts(10000, 6000), day);
         }},
    };
    // The first refused step stops the loop and its name comes back (for example "C-1"); no later
    // step runs.
    for (const auto &[name, step] : steps) {
        if (!step())
            return QString::fromLatin1(name);
    }
    return QString();
}

} // namespace

// Lets QTest::addColumn<WriteCase> and QFETCH carry the struct through the data table.
Q_DECLARE_METATYPE(WriteCase)

class tst_FailedWrites : public QObject
{
    Q_OBJECT

    // The faults stop every write before the database, so one facility serves every row.
    std::unique_ptr<TestInstallation> m_inst;
    // Holds the records from addFacilityRecords; each row's fake forwards to it every call it does
    // not make fail.
    std::shared_ptr<SqlCipherDataStore> m_facility;

private slots:
    // copyResources comes before any window opens, since some windows load pictures or rich texts
    // from the folder.
    void initTestCase()
    {
        useQuickClock();
        m_inst = std::make_unique<TestInstallation>();
        QVERIFY(m_inst->isValid());
        QVERIFY(m_inst->copyResources());
        m_facility = m_inst->newDataStore();
        QCOMPARE(addFacilityRecords(*m_facility), QString());
    }
    // The store is released before the installation, so the database is closed before its
    // temporary folder is removed.
    void cleanupTestCase()
    {
        setPauseClock({});
        m_facility.reset();
        m_inst.reset();
    }

    void theWindowSaysWhyAndKeepsTheEntries_data()
    {
        QTest::addColumn<WriteCase>("write");
        QTest::addColumn<int>("fault");
        // Three rows per case; 21 cases give 63 rows, named like "frmAddUnits AddUnit: disk full".
        // Every form and write pair in the list is distinct, so no two rows share a name.
        for (const WriteCase &c : writeCases()) {
            const QString name = c.form + u" "_s + c.write;
            QTest::newRow(qPrintable(name + u": refused"_s)) << c << int(Refused);
            QTest::newRow(qPrintable(name + u": disk full"_s)) << c << int(DiskFull);
            QTest::newRow(qPrintable(name + u": read-only file"_s)) << c << int(ReadOnly);
        }
    }

    void theWindowSaysWhyAndKeepsTheEntries()
    {
        QFETCH(WriteCase, write);
        QFETCH(int, fault);

        // A new fake per row, so its failing and throwing sets and its call counts start empty.
        auto fake = std::make_shared<FakeDataStore>();
        fake->behind = m_facility;
        gDataStore = fake;
        gTaxRate = 0.05;
        gBusinessName = u"Seacoast Storage"_s;
        // Windows that make their own component through Com::CreateObject get the same fake as
        // those that use gDataStore.
        Com::setFactoryOverride(
            [fake](const QString &) -> std::shared_ptr<clsDataStore> { return fake; });
        MsgBoxScript::install();
        // Runs on every exit, including the early return of a failed QVERIFY, putting the globals
        // back to zero and empty for the next row.
        const auto restore = qScopeGuard([] {
            MsgBoxScript::uninstall();
            Com::setFactoryOverride({});
            DataReport::release();
            gRecordset.reset();
            gDataStore.reset();
            gTaxRate = 0;
            gBusinessName.clear();
        });

        // The QPointer turns null if the window's own code deletes it, and deleting null in the
        // close guard then does nothing. That guard is declared later, so it runs before restore.
        QPointer<QWidget> window = makeWindow(write.form);
        QVERIFY(window);
        const auto close = qScopeGuard([&window] { delete window.data(); });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QAbstractButton *save = write.prepare(window);
        QVERIFY(save);
        // Drops the boxes raised while opening and filling the window, so the records taken later
        // come only from the click.
        MsgBoxScript::takeRecords();

        QString expected = write.message;
        // For DiskFull on frmAddUnits the expected prompt is "Unit  C-01  was NOT saved! "
        // followed by two CR-LF pairs, "Error: ", the DatabaseError number, "  -  database or disk
        // is full" and a trailing space.
        if (fault == Refused) {
            fake->failing.insert(write.write);
        } else {
            const QString why = fault == DiskFull ? u"database or disk is full"_s
                                                  : u"attempt to write a readonly database"_s;
            fake->error = RuntimeError(ErrorNumber::DatabaseError, why, u"tolvex"_s);
            fake->throwing.insert(write.write);
            const QString report = u"Error: %1  -  %2"_s.arg(ErrorNumber::DatabaseError).arg(why);
            expected += u"\r\n\r\n"_s + report + u' ';
        }
        // Taken after prepare, so it holds what the user typed and picked.
        const QStringList before = entries(window);
        // The answers must be queued before the click, since the boxes come up during it.
        MsgBoxScript::queue(write.answers);
        save->click();

        // Exactly one call shows the window reached the write once and did not retry it.
        QCOMPARE(fake->count(write.write), 1);
        const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
        QVERIFY(!boxes.isEmpty());
        // Only the last box is compared; any earlier ones are the questions answered from the
        // queue.
        QCOMPARE(boxes.last().prompt, expected);
        QVERIFY(!window.isNull());
        QVERIFY(window->isVisible());
        // An empty list means no entry that had text before the click was cleared by it.
        QCOMPARE(lost(before, entries(window)), QStringList());
    }
};

QTEST_MAIN(tst_FailedWrites)
#include "tst_failedwrites.moc"
