// The keyboard in every window with a record list, opened from its menu as
// the manager opens it: the list takes the focus by Tab, Home or End selects
// the first or the last row even when it is the row already current, and
// Enter then picks that row.

#include "datastore/records.h"
#include "support/testinstallation.h"
#include "support/unitfixtures.h"

#include "common/modGlobal.h"
#include "forms/reportlist.h"
#include "platform/msgbox.h"
#include "shell/frmMain.h"
#include "shell/menudispatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

/**
 * A facility with `count` records in every account and document list:
 * units to let for the private and the commercial accounts, as many out of
 * service, one statement and one receipt of each account. Every record
 * shows other values than the next.
 */
struct Facility {
    TestInstallation inst;
    std::shared_ptr<SqlCipherDataStore> store;

    /**
     * Stores the facility; false, with a warning naming the part, when the
     * store refused one. With unitsOnly, the facility is `count` units, all
     * out of service, and nothing else.
     */
    bool fill(int count, bool unitsOnly)
    {
        if (!stored(inst.isValid() && inst.copyResources(), "the installation"))
            return false;
        store = inst.newDataStore();
        if (unitsOnly) {
            QStringList all;
            for (int i = 1; i <= count; ++i)
                all.append(u"U%1"_s.arg(i));
            return stored(addUnits(*store, count, all), "a unit");
        }
        QStringList outOfService;
        for (int i = 1; i <= count; ++i)
            outOfService.append(u"U%1"_s.arg(2 * count + i));
        if (!stored(store->AddBusinessProfile(profile(), 0.05, cents(1500), 5), "the profile") ||
            !stored(addUnits(*store, 3 * count, outOfService), "a unit"))
            return false;
        gBusinessName = profile().at(0);
        gTaxRate = 0.05;

        static const char *const lastNames[] = {"Abbott", "Baker", "Crane"};
        static const char *const companies[] = {"Acme Mills", "Bay Freight", "Cove Marine"};
        const QDate opened(2026, 11, 1);
        const QDate day(2026, 12, 1);
        for (int i = 0; i < count; ++i) {
            const QString last = QString::fromLatin1(lastNames[i % 3]);
            const QString company = QString::fromLatin1(companies[i % 3]);
            const QString p = u"P-%1"_s.arg(i + 1);
            const QString c = u"C-%1"_s.arg(i + 1);
            const QString privateUnit = u"A-%1"_s.arg(i + 1, 2, 10, QLatin1Char('0'));
            const QString commercialUnit = u"A-%1"_s.arg(count + i + 1, 2, 10, QLatin1Char('0'));
            // The documents of both kinds draw their numbers from one counter.
            const QString privateNumber = u"P-0%1"_s.arg(2 * i + 1);
            const QString commercialNumber = u"C-0%1"_s.arg(2 * i + 2);
            if (!stored(store->SaveNewPrivateAccount(privateAccount(p, privateUnit, last), opened,
                                                     openingAmounts(10000 + 100 * i)),
                        "a private account") ||
                !stored(
                    store->SaveNewCommercialAccount(commercialAccount(c, commercialUnit, company),
                                                    opened, openingAmounts(20000 + 100 * i)),
                    "a commercial account") ||
                !stored(store->SaveNewPrivateInvoice(statement(privateNumber, p, last),
                                                     statementAmounts(2000 + 100 * i), day) &&
                            store->SaveNewCommercialInvoice(statement(commercialNumber, c, company),
                                                            statementAmounts(3000 + 100 * i), day),
                        "a statement") ||
                !stored(store->SaveNewPrivateReceipt(receipt(privateNumber, p, last),
                                                     receiptAmounts(2000 + 100 * i, 500), day) &&
                            store->SaveNewCommercialReceipt(receipt(commercialNumber, c, company),
                                                            receiptAmounts(3000 + 100 * i, 500),
                                                            day),
                        "a receipt"))
                return false;
        }
        return true;
    }

    ~Facility()
    {
        gDataStore.reset();
        gRecordset.reset();
        gBusinessName.clear();
        gTaxRate = 0;
    }
};

/** Everything the window shows outside its list: texts, choices and checked options. */
QStringList shown(QWidget *window)
{
    QStringList out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(w))
            out.append(w->objectName() + u'=' + label->text());
        else if (auto *box = qobject_cast<QLineEdit *>(w))
            out.append(w->objectName() + u'=' + box->text());
        else if (auto *list = qobject_cast<QComboBox *>(w))
            out.append(w->objectName() + u'=' + list->currentText());
        else if (auto *option = qobject_cast<QAbstractButton *>(w); option && option->isCheckable())
            out.append(w->objectName() + u'=' + (option->isChecked() ? u"on"_s : u"off"_s));
    }
    return out;
}

/**
 * Gives the list the focus as Tab does: from the control after it, Tab
 * round the window's controls until the list has it.
 */
bool tabInto(ReportList *list)
{
    QWidget *from = list->nextInFocusChain();
    while (from != list && !(from->focusPolicy() & Qt::TabFocus && from->isVisible()))
        from = from->nextInFocusChain();
    from->setFocus(Qt::OtherFocusReason);
    for (int press = 0; press < 60 && QApplication::focusWidget() != list; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == list;
}

} // namespace

class tst_ListKeys : public QObject
{
    Q_OBJECT

    // The rows share a facility as long as they ask for the same one; no row writes.
    std::unique_ptr<Facility> m_facility;
    std::pair<int, bool> m_kind{};

    bool useFacility(int records, bool unitsOnly)
    {
        if (m_facility && m_kind == std::pair{records, unitsOnly})
            return true;
        m_facility.reset();
        m_facility = std::make_unique<Facility>();
        m_kind = {records, unitsOnly};
        if (m_facility->fill(records, unitsOnly))
            return true;
        m_facility.reset();
        return false;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init() { MsgBoxScript::install(); }
    void cleanup() { MsgBoxScript::uninstall(); }
    void cleanupTestCase() { m_facility.reset(); }
    void keysPickTheRowTheyLandOn_data();
    void keysPickTheRowTheyLandOn();
};

void tst_ListKeys::keysPickTheRowTheyLandOn_data()
{
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<int>("records");
    QTest::addColumn<QList<int>>("keys"); // pressed after the list took the focus by Tab
    QTest::addColumn<int>("row");         // where they land

    const char *const windows[] = {
        // The unit windows, on a facility of units alone.
        "mnuFileReOpenUnits",        "mnuUtilsUpdateUnits",
        "mnuManagePrivate",          "mnuManageCommercial",
        "mnuManagePrivateCloseOut",  "mnuManageCommercialCloseOut",
        "mnuBillingPrivate",         "mnuBillingCommercial",
        "mnuBillingPrivateReceipts", "mnuBillingCommercialReceipts",
        "mnuDeletePrivateInvoices",  "mnuDeleteCommercialInvoices",
        "mnuDeletePrivateReceipts",  "mnuDeleteCommercialReceipts",
    };
    for (int records : {1, 3}) {
        const int last = records - 1;
        const struct {
            const char *name;
            QList<int> keys;
            int row;
        } moves[] = {
            {"Home", {Qt::Key_Home}, 0},
            {"End", {Qt::Key_End}, last},
            {"Down", {Qt::Key_Down}, std::min(1, last)},
            {"End, Up", {Qt::Key_End, Qt::Key_Up}, std::max(0, last - 1)},
        };
        for (const char *window : windows) {
            for (const auto &move : moves) {
                QTest::addRow("%s, %d record%s, %s", window, records, records == 1 ? "" : "s",
                              move.name)
                    << QString::fromLatin1(window) << records << move.keys << move.row;
            }
        }
    }
}

void tst_ListKeys::keysPickTheRowTheyLandOn()
{
    QFETCH(QString, menuName);
    QFETCH(int, records);
    QFETCH(QList<int>, keys);
    QFETCH(int, row);

    QVERIFY(useFacility(records, menuName.endsWith(u"Units"_s)));
    frmMain main;
    main.resize(1280, 900);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const MenuTarget *item = menuTarget(menuName);
    QVERIFY(item);
    QAction *action = main.menuItem(menuName);
    QVERIFY(action);
    action->trigger();
    QMdiSubWindow *frame = main.child(item->target);
    QVERIFY(frame);
    QWidget *window = frame->widget();
    QCOMPARE(MsgBoxScript::takeRecords().size(), 0);
    const QList<ReportList *> lists = window->findChildren<ReportList *>();
    QCOMPARE(lists.size(), 1);
    ReportList *list = lists.first();
    QCOMPARE(list->rowCount(), records);

    // Opening the window and giving the list the focus pick nothing.
    const QStringList before = shown(window);
    QVERIFY(tabInto(list));
    QCOMPARE(list->selectedRow(), -1);
    QCOMPARE(shown(window), before);

    for (int key : keys)
        QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(list->selectedRow(), row);
    QCOMPARE(shown(window), before); // a move picks nothing
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(list->selectedRow(), row);
    const QStringList byKeys = shown(window);

    // What a click on the row shows is what the keys picked.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->rowRect(row).center());
    const QStringList byClick = shown(window);
    QVERIFY(byClick != before);
    QCOMPARE(byKeys, byClick);
    QCOMPARE(MsgBoxScript::takeRecords().size(), 0);
}

QTEST_MAIN(tst_ListKeys)
#include "tst_listkeys.moc"
