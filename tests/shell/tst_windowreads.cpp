// Reads of the menu's windows that fail. A window whose own read fails while
// it opens says why and does not open: an empty list or blank boxes would
// read as an empty facility, and a blank profile could be saved over the
// stored one. A read that fails in an open window (a reload) says why and
// leaves what the window shows as it was.

#include "support/fakedatastore.h"
#include "support/menuwindows.h"
#include "support/storedfacility.h"

#include "accounts/accountform.h"
#include "billing/chargestotals.h"
#include "forms/dataaccess.h"
#include "forms/reportlist.h"
#include "platform/comfactory.h"
#include "platform/msgbox.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

const QString ReadFailure =
    u"The records could not be read: "_s + FakeDataStore::FailureText + u' ';

bool isRead(const QString &call)
{
    return call.startsWith(u"Get"_s) || call.startsWith(u"Find"_s);
}

/** The stored facility, seen through a fake that can make reads fail. */
struct FacilityBehindFake {
    StoredFacility facility;
    std::shared_ptr<FakeDataStore> fake = std::make_shared<FakeDataStore>();

    bool fill()
    {
        FacilityTexts texts;
        texts.profile = TextArray(ProfileText::Count);
        texts.profile[ProfileText::BusinessName] = u"Harbor Storage"_s;
        texts.profile[ProfileText::OwnerMgr] = u"Ann Lee"_s;
        texts.unitNo = [](int i) { return u"A-%1"_s.arg(i); };
        texts.unitSize = [](int) { return u"10X10"_s; };
        texts.renter = [](const QString &id, int unit, int renter) {
            return privateAccount(id, u"A-%1"_s.arg(unit), u"Renter%1"_s.arg(renter));
        };
        texts.company = [] { return commercialAccount(u"C-1"_s, u"A-2"_s, u"Granite Supply"_s); };
        texts.document = [](TextArray blank, bool) { return blank; };
        if (!facility.fill(texts))
            return false;
        fake->behind = facility.store;
        gDataStore = fake;
        Com::setFactoryOverride([fake = fake](const QString &) { return fake; });
        MsgBoxScript::install();
        return true;
    }
};

QStringList boxTexts(const QWidget *window)
{
    QStringList texts;
    for (const QLineEdit *box : window->findChildren<QLineEdit *>())
        texts.append(box->text());
    return texts;
}

QString prompts(const QList<MsgBoxRecord> &boxes)
{
    QStringList all;
    for (const MsgBoxRecord &box : boxes)
        all.append(box.prompt);
    return all.join(u" | "_s);
}

} // namespace

class tst_WindowReads : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void loadThatFails_data();
    void loadThatFails();
    void reloadThatFails_data();
    void reloadThatFails();
};

void tst_WindowReads::loadThatFails_data()
{
    QTest::addColumn<QString>("menuName");
    for (const MenuTarget &item : menuTargets()) {
        // Add Unit Numbers and Sizes reads nothing when it opens.
        if (item.way != MenuTarget::ReportWithCheck && item.target != u"frmAddUnits"_s)
            QTest::newRow(qPrintable(item.caption)) << item.menuName;
    }
}

void tst_WindowReads::loadThatFails()
{
    QFETCH(QString, menuName);
    FacilityBehindFake f;
    QVERIFY(f.fill());
    frmMain main;
    QVERIFY(showMain(main));
    const MenuTarget &item = *menuTarget(menuName);
    // The menu's own check reads first and finds records; every read after it fails.
    int reads = 0;
    const int checks = item.way == MenuTarget::WindowWithCheck ? 1 : 0;
    f.fake->onCall = [&](const FakeDataStore::Call &call) {
        if (isRead(call.name) && reads++ >= checks)
            throw f.fake->error;
    };

    main.menuItem(menuName)->trigger();

    const QList<MsgBoxRecord> boxes = MsgBoxScript::takeRecords();
    QVERIFY2(reads > checks, "the window read nothing of its own");
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].prompt, ReadFailure);
    QCOMPARE(boxes[0].style, int(vbCritical + vbOKOnly));
    QVERIFY2(main.mdiArea()->subWindowList().isEmpty(), "a window opened");
    QVERIFY(!main.child(item.target));
    QVERIFY(!gRecordset);
}

void tst_WindowReads::reloadThatFails_data()
{
    QTest::addColumn<QString>("menuName");
    QTest::addColumn<QString>("button"); // its name or caption
    QTest::addColumn<QString>("read");   // the read of the reload
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("box"); // a box typed into before the press, and its text
    QTest::addColumn<QString>("text");

    QTest::newRow("Update Business Profile: Reload")
        << u"mnuUtilEditProfile"_s << u"&Reload"_s << u"GetBusinessProfile"_s << QList<int>{vbOK}
        << u"txtBox0"_s << u"Typed, not stored"_s;
    QTest::newRow("Update Unit Numbers and Sizes: the list after a save")
        << u"mnuUtilsUpdateUnits"_s << u"&Save"_s << u"GetUnitList"_s << QList<int>{vbYes, vbOK}
        << QString() << QString();
    QTest::newRow("ReOpen Out Of Service Units: the list after a reopen")
        << u"mnuFileReOpenUnits"_s << u"&ReOpen"_s << u"GetOutOfServiceUnits"_s
        << QList<int>{vbYes, vbOK} << QString() << QString();
    QTest::newRow("Delete Private Invoices: the list after a delete")
        << u"mnuDeletePrivateInvoices"_s << u"&Delete"_s << u"GetPrivateInvoices"_s
        << QList<int>{vbOK, vbOK} << QString() << QString();
    QTest::newRow("Close Out Private Accounts: the list after a removal")
        << u"mnuManagePrivateCloseOut"_s << u"&Remove"_s << u"GetPrivateCloseOutList"_s
        << QList<int>{vbOK, vbOK} << QString() << QString();
    QTest::newRow("Update Private Accounts: the list after a save")
        << u"mnuManagePrivate"_s << u"&Update"_s << u"GetPrivateAccounts"_s
        << QList<int>{vbYes, vbOK, vbOK, vbNo} << QString() << QString();
    QTest::newRow("Update Private Accounts: the list after a delete")
        << u"mnuManagePrivate"_s << u"&Delete"_s << u"GetPrivateAccounts"_s
        << QList<int>{vbOK, vbOK} << QString() << QString();
    QTest::newRow("Private Account Statements: the list after a save")
        << u"mnuBillingPrivate"_s << u"cmdPrint"_s << u"GetPrivateAccounts"_s
        << QList<int>{vbOK, vbYes, vbNo} << QString() << QString();
    QTest::newRow("Private Account Receipts: the list after a save")
        << u"mnuBillingPrivateReceipts"_s << u"cmdPrint"_s << u"GetPrivateAccounts"_s
        << QList<int>{vbOK, vbOK} << u"txtBox%1"_s.arg(ChargeBoxCount) << u"5.00"_s;
}

void tst_WindowReads::reloadThatFails()
{
    QFETCH(QString, menuName);
    QFETCH(QString, button);
    QFETCH(QString, read);
    QFETCH(QList<int>, answers);
    QFETCH(QString, box);
    QFETCH(QString, text);
    FacilityBehindFake f;
    QVERIFY(f.fill());
    frmMain main;
    QVERIFY(showMain(main));
    QWidget *window = openFromMenu(main, *menuTarget(menuName));
    QVERIFY(window);
    QVERIFY2(MsgBoxScript::takeRecords().isEmpty(), qPrintable(menuName));
    pickRow(window, 0);
    if (!box.isEmpty()) {
        auto *typed = window->findChild<QLineEdit *>(box);
        QVERIFY(typed);
        typed->setText(text);
    }
    MsgBoxScript::clear();
    auto *list = window->findChild<ReportList *>();
    const QStringList keys = list ? list->keys() : QStringList();
    const QStringList boxes = boxTexts(window);
    QPointer<QWidget> alive = window;

    f.fake->failing.insert(read);
    MsgBoxScript::queue(answers);
    QPushButton *pressed = nullptr;
    for (QPushButton *candidate : window->findChildren<QPushButton *>()) {
        if (candidate->objectName() == button || candidate->text() == button)
            pressed = candidate;
    }
    QVERIFY(pressed);
    pressed->click();

    const QList<MsgBoxRecord> shown = MsgBoxScript::takeRecords();
    QVERIFY2(f.fake->count(read) > 0, "the button read nothing");
    int failures = 0;
    for (const MsgBoxRecord &box : shown) {
        if (box.prompt.contains(FakeDataStore::FailureText)) {
            ++failures;
            QCOMPARE(box.prompt, ReadFailure);
            QCOMPARE(box.style, int(vbCritical + vbOKOnly));
        }
    }
    QVERIFY2(failures == 1, qPrintable(prompts(shown)));
    QVERIFY2(MsgBoxScript::pendingAnswers() == 0, qPrintable(prompts(shown)));
    QVERIFY(alive);
    if (list)
        QCOMPARE(list->keys(), keys);
    else
        QCOMPARE(boxTexts(window), boxes);
}

QTEST_MAIN(tst_WindowReads)
#include "tst_windowreads.moc"
