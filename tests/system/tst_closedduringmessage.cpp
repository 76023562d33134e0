// Every button of every window the menu opens, pressed as the window
// opened, with entries and picks that bring its messages up, and so again
// with every write failing as on a full disk; and the window closed (its
// frame closed, as an assistive client closes it while the box blocks only
// mouse and keyboard) while the first, then the second, third ... of its
// boxes is up, every box answered Yes or OK. The program lives on, the menu
// opens the window again, no hourglass is left behind, nothing more is said
// for the window that went, and the database holds what it held when the
// box came up: a write already made stays, none is made once it is gone.

#include "support/fakedatastore.h"
#include "support/menuwindows.h"
#include "support/storedfacility.h"

#include "accounts/accountfixtures.h"
#include "accounts/frmNewClients.h"
#include "accounts/newaccountframe.h"
#include "billing/billingwindow.h"
#include "datastore/records.h"
#include "facility/frmAddUnits.h"
#include "forms/reportlist.h"
#include "forms/textbox.h"
#include "platform/comfactory.h"
#include "platform/pointer.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

/** A table's rows with their row ids, to put the facility back as it was stored. */
struct KeptTable {
    QString name;
    QStringList fields;
    QList<QVariantList> rows;
};

const char *const Tables[] = {"tblBusiness", "tblUnit",     "tblPrivate", "tblCommercial",
                              "tblInvoices", "tblReceipts", "tblCounter"};

QList<KeptTable> keep(Database &db)
{
    QList<KeptTable> kept;
    for (const char *table : Tables) {
        const QString name = QLatin1String(table);
        const RecordsetPtr rs = db.query(u"SELECT rowid AS keptRowid, * FROM %1"_s.arg(name));
        QStringList fields = rs->fieldNames();
        fields[0] = u"rowid"_s;
        kept.append({name, fields, rs->rows()});
    }
    return kept;
}

void putBack(Database &db, const QList<KeptTable> &kept)
{
    db.execute(u"BEGIN IMMEDIATE"_s);
    for (const KeptTable &table : kept) {
        db.execute(u"DELETE FROM "_s + table.name);
        const QString insert = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
            table.name, table.fields.join(u", "_s),
            QStringList(table.fields.size(), u"?"_s).join(u", "_s));
        for (const QVariantList &row : table.rows)
            db.execute(insert, row);
    }
    db.execute(u"COMMIT"_s);
}

/** Picks the first row of every list of the window, as a click does. */
void pickFirstRows(QWidget *window)
{
    for (ReportList *list : window->findChildren<ReportList *>()) {
        if (list->rowCount() > 0) {
            list->selectRow(0);
            list->pickSelected();
        }
    }
}

void fillNewAccount(NewAccountFrame *frame, int unit)
{
    for (int i = 0; i <= 10; ++i)
        frame->txtBox[i]->setText(u"x%1"_s.arg(i));
    chooseUnit(frame->cboUnit, frame->cboUnit->itemText(unit));
    frame->txtBox[NewAccountFrame::RentalFee]->setText(u"45"_s);
}

/** Enters and picks what lets each button of the window go as far as it goes. */
void prepare(QWidget *window)
{
    if (auto *units = qobject_cast<frmAddUnits *>(window)) {
        units->txtBox[0]->setText(u"C-01"_s);
        units->txtBox[1]->setText(u"10X10"_s);
        units->txtBox[2]->setText(u"30.00"_s);
        return;
    }
    if (auto *accounts = qobject_cast<frmNewClients *>(window)) {
        fillNewAccount(accounts->fraPrivate, 0);
        fillNewAccount(accounts->fraCommercial, 1);
        return;
    }
    pickFirstRows(window);
    if (window->objectName().endsWith(u"Receipt"_s))
        qobject_cast<BillingWindow *>(window)->txtBox[5]->setText(u"25"_s);
}

/**
 * A button named by the objects it sits in below the window and its own
 * name, or its caption where it has none: "fraPrivate/cmdSave", "Save".
 */
QString buttonName(QWidget *window, QPushButton *button)
{
    QStringList names{button->objectName().isEmpty() ? button->text().remove(u'&')
                                                     : button->objectName()};
    for (QWidget *w = button->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            names.prepend(w->objectName());
    }
    return names.join(u'/');
}

QList<QPushButton *> shownButtons(QWidget *window)
{
    QList<QPushButton *> shown;
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->isVisibleTo(window))
            shown.append(button);
    }
    return shown;
}

QPushButton *findButton(QWidget *window, const QString &name)
{
    for (QPushButton *button : shownButtons(window)) {
        if (buttonName(window, button) == name)
            return button;
    }
    return nullptr;
}

int yesOrOk(const MsgBoxRecord &box)
{
    switch (box.buttons()) {
    case vbYesNo:
    case vbYesNoCancel:
        return vbYes;
    case vbRetryCancel:
        return vbRetry;
    default:
        return vbOK;
    }
}

void letDeferredDeletesRun()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/** How the window stands when its button is pressed. */
enum State {
    AsOpened,
    Entered,
    Refused, // entered, and every write of the component fails as on a full disk
};

const QStringList Writes{
    u"AddBusinessProfile"_s,
    u"UpdateBusinessProfile"_s,
    u"AddUnit"_s,
    u"UpdateUnit"_s,
    u"ReopenUnit"_s,
    u"SaveNewPrivateAccount"_s,
    u"SaveNewCommercialAccount"_s,
    u"UpdatePrivateAccount"_s,
    u"UpdateCommercialAccount"_s,
    u"DeletePrivateAccount"_s,
    u"DeleteCommercialAccount"_s,
    u"SaveNewPrivateInvoice"_s,
    u"SaveNewCommercialInvoice"_s,
    u"SaveNewPrivateReceipt"_s,
    u"SaveNewCommercialReceipt"_s,
    u"DeletePrivateInvoice"_s,
    u"DeleteCommercialInvoice"_s,
    u"DeleteReceipt"_s,
};

/** What one press showed and left. */
struct Press {
    QStringList boxes;       // every box's prompt, in turn
    QStringList heldAtBox;   // the database as each box came up
    QString heldAfter;       // the database once the press returned
    bool windowWent = false; // the window was destroyed when its frame closed
    Pointer pointer = Pointer::Default;
    bool reopened = false; // the menu opened the window again, or said why not
    QString failure;       // what went wrong before the press
};

} // namespace

class tst_ClosedDuringMessage : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoredFacility> m_facility;
    QList<KeptTable> m_stored;
    /** What the windows call: the facility, or a full disk for every write. */
    std::shared_ptr<FakeDataStore> m_front = std::make_shared<FakeDataStore>();

    /** Presses the button of the menu window; closes the window at that box (1 first, 0 never). */
    Press press(const QString &menuName, const QString &button, int state, int closeAt);

    /** Stores the facility once; the rows are found on it too, so it may come before the test. */
    bool stored()
    {
        if (m_facility)
            return true;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        useQuickClock();
        m_facility = std::make_unique<StoredFacility>();
        if (!m_facility->fill(plainFacilityTexts()))
            return false;
        m_stored = keep(m_facility->store->database());
        m_front->behind = m_facility->store;
        m_front->error =
            RuntimeError(ErrorNumber::DatabaseError, u"database or disk is full"_s, u"tolvex"_s);
        Com::setFactoryOverride(
            [front = m_front](const QString &) -> std::shared_ptr<clsDataStore> { return front; });
        return true;
    }

private slots:
    void initTestCase() { QVERIFY(stored()); }
    void cleanupTestCase()
    {
        setPauseClock({});
        m_front.reset();
        m_facility.reset();
    }

    void closedWhileItsBoxIsUp_data();
    void closedWhileItsBoxIsUp();
};

Press tst_ClosedDuringMessage::press(const QString &menuName, const QString &button, int state,
                                     int closeAt)
{
    Press result;
    Database &db = m_facility->store->database();
    putBack(db, m_stored);
    MsgBoxScript::install();
    m_front->clearCalls();
    m_front->throwing.clear();
    if (state == Refused) {
        for (const QString &write : Writes)
            m_front->throwing.insert(write);
    }
    const auto restore = qScopeGuard([] {
        gDataStore.reset();
        MsgBoxScript::uninstall();
        DataReport::release();
        gRecordset.reset();
        setPointer(Pointer::Default);
    });
    frmMain main;
    if (!showMain(main)) {
        result.failure = u"the main window did not show"_s;
        return result;
    }
    const MenuTarget *item = menuTarget(menuName);
    QPointer<QWidget> window = openFromMenu(main, *item);
    if (!window) {
        result.failure = u"the menu opened no window"_s;
        return result;
    }
    if (state != AsOpened)
        prepare(window);
    QPushButton *pressed = findButton(window, button);
    if (!pressed) {
        result.failure = u"no button "_s + button;
        return result;
    }
    MsgBoxScript::takeRecords();
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow *>(window->parentWidget());

    MsgBoxScript::whileShown([&](const MsgBoxRecord &box) {
        result.boxes.append(box.prompt);
        result.heldAtBox.append(snapshot(db));
        MsgBoxScript::queue({yesOrOk(box)});
        if (result.boxes.size() == closeAt && frame) {
            frame->close();
            letDeferredDeletesRun();
            result.windowWent = window.isNull();
        }
    });
    pressed->click();
    MsgBoxScript::whileShown({});
    letDeferredDeletesRun();
    result.heldAfter = snapshot(db);
    result.pointer = currentPointer();

    if (closeAt > 0) {
        MsgBoxScript::takeRecords();
        const bool opened = openFromMenu(main, *item) != nullptr;
        // The last record may have gone: then the menu says there is none.
        const QList<MsgBoxRecord> said = MsgBoxScript::takeRecords();
        result.reopened = opened || (said.size() == 1 && said.first().prompt == item->emptyMessage);
    }
    return result;
}

void tst_ClosedDuringMessage::closedWhileItsBoxIsUp_data()
{
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("state");
    QVERIFY(stored());
    for (const MenuTarget &item : menuTargets()) {
        if (!item.window)
            continue;
        MsgBoxScript::install();
        frmMain main;
        QVERIFY(showMain(main));
        QWidget *window = openFromMenu(main, item);
        QVERIFY2(window, qPrintable(item.menuName));
        for (QPushButton *button : shownButtons(window)) {
            const QString name = buttonName(window, button);
            const QString row = item.target + u' ' + name;
            QTest::newRow(qPrintable(row + u", as opened"_s))
                << item.menuName << name << int(AsOpened);
            QTest::newRow(qPrintable(row + u", entered"_s))
                << item.menuName << name << int(Entered);
            QTest::newRow(qPrintable(row + u", write fails"_s))
                << item.menuName << name << int(Refused);
        }
        MsgBoxScript::uninstall();
        DataReport::release();
        gRecordset.reset();
    }
}

void tst_ClosedDuringMessage::closedWhileItsBoxIsUp()
{
    QFETCH(QString, menuName);
    QFETCH(QString, button);
    QFETCH(int, state);

    const Press whole = press(menuName, button, state, 0);
    QVERIFY2(whole.failure.isEmpty(), qPrintable(whole.failure));
    QCOMPARE(whole.pointer, Pointer::Default);

    for (int box = 1; box <= whole.boxes.size(); ++box) {
        const QString at = u"closed at box %1 of %2: %3"_s.arg(box)
                               .arg(whole.boxes.size())
                               .arg(whole.boxes.at(box - 1).simplified());
        qInfo("%s", qPrintable(at));
        const Press closed = press(menuName, button, state, box);
        QVERIFY2(closed.failure.isEmpty(), qPrintable(closed.failure));
        QCOMPARE(closed.boxes.mid(0, box), whole.boxes.mid(0, box));
        QVERIFY2(closed.windowWent, qPrintable(at));
        // Nothing more is said for a window that is gone ...
        QCOMPARE(closed.boxes.size(), box);
        // ... and nothing more is written for it; what was written stays.
        QCOMPARE(closed.heldAfter, closed.heldAtBox.at(box - 1));
        QCOMPARE(closed.pointer, Pointer::Default);
        QVERIFY2(closed.reopened, qPrintable(at));
    }
}

QTEST_MAIN(tst_ClosedDuringMessage)
#include "tst_closedduringmessage.moc"
