// One working day of a new facility, driven through the main window as its
// manager works: the first-use profile, three units, a private and a
// commercial account, a move and a correction, a statement and a receipt for
// each, the balance-due lists, a deleted receipt, a close-out and a deletion,
// with the unit reports checked at the end.

#include "common/modGlobal.h"
#include "datastore/money.h"
#include "forms/reportlist.h"
#include "platform/msgbox.h"
#include "reports/DataReport.h"
#include "reports/printreport.h"
#include "reports/reportwindow.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "support/testinstallation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

/** The caption a person reads beside a control: its accessible name or its label's text. */
QString nameOf(QWidget *w)
{
    // The name is looked for in three places, in order: the accessible name, then the text of a
    // label whose buddy is the control (with "&" marks dropped, so "&City" reads "City"), then the
    // accessibility interface's name.
    if (!w->accessibleName().isEmpty())
        return w->accessibleName().trimmed();
    for (QLabel *label : w->window()->findChildren<QLabel *>())
        if (label->buddy() == w)
            return label->text().remove(u'&').trimmed();
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

/** The nth input control inside the parent that carries the name. */
template <class Control> Control *control(QWidget *parent, const QString &name, int nth = 0)
{
    // Controls are taken in findChildren order. The line edit inside a combo box is skipped, so an
    // editable list is never taken for a text box. seen collects every name passed over for the
    // warning.
    QStringList seen;
    for (Control *c : parent->findChildren<Control *>()) {
        if (qobject_cast<QComboBox *>(c->parentWidget()))
            continue;
        const QString n = nameOf(c);
        // nth is counted down only on controls whose name matches, because of &&: nth 1 returns
        // the second control of that name.
        if (n == name && nth-- == 0)
            return c;
        seen.append(n);
    }
    qWarning("no control named '%s' among: %s", qPrintable(name), qPrintable(seen.join(u'|')));
    return nullptr;
}

/** Types the text into the named box over what it holds, as keys. */
bool typeInto(QWidget *parent, const QString &name, const QString &text, int nth = 0)
{
    // The box is focused, its text selected and deleted, and the new text sent key by key, so the
    // window's key handling and validators see what a person types. An empty text just clears the
    // box.
    QLineEdit *box = control<QLineEdit>(parent, name, nth);
    if (!box)
        return false;
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
    // A mask, maximum length or validator can change what is typed; then the warning shows what
    // the box holds and false is returned.
    if (box->text() != text)
        qWarning("'%s' holds '%s'", qPrintable(name), qPrintable(box->text()));
    return box->text() == text;
}

QString textOf(QWidget *parent, const QString &name, int nth = 0)
{
    QLineEdit *box = control<QLineEdit>(parent, name, nth);
    // When the box is missing, a placeholder naming it is returned, so a QCOMPARE fails with a
    // readable value instead of dereferencing null.
    return box ? box->text() : u"<no box %1>"_s.arg(name);
}

/** Chooses the item of the named list as a pick from its drop-down does. */
bool choose(QWidget *parent, const QString &name, const QString &item)
{
    // Returns false when there is no such list or the item is not in it.
    QComboBox *combo = control<QComboBox>(parent, name);
    const int index = combo ? combo->findText(item) : -1;
    if (index < 0)
        return false;
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated or textActivated, which Qt sends only on a
    // user's pick, so they are emitted here for the window's handlers to run.
    emit combo->activated(index);
    emit combo->textActivated(item);
    return true;
}

/** The button's caption as it reads on the screen. */
QString shownCaption(const QString &text)
{
    // Each "&" drops itself and keeps the character after it, so "e&Xit" reads "eXit" and "Total
    // && Print" reads "Total & Print". A trailing "&" has nothing after it and is kept.
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown.append(text[i]);
    }
    return shown.trimmed();
}

/** Clicks the button of that caption inside the parent. */
bool press(QWidget *parent, const QString &caption)
{
    for (QAbstractButton *b : parent->findChildren<QAbstractButton *>()) {
        // Only visible buttons count, so a button of the same caption that is not on screen is
        // never pressed. The first match gets a real mouse click.
        if (shownCaption(b->text()) == caption && b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return true;
        }
    }
    qWarning("no button '%s'", qPrintable(caption));
    return false;
}

/** Clicks the row of the window's list that shows the text in one of its columns. */
bool clickRow(QWidget *window, const QString &text)
{
    // Every ReportList in the window is searched, and the center of the first row holding the text
    // in any column is clicked. The match is exact, so "P-1" never picks "P-10".
    for (ReportList *list : window->findChildren<ReportList *>()) {
        for (int row = 0; row < list->rowCount(); ++row) {
            for (int column = 0; column < list->columns().size(); ++column) {
                if (list->text(row, column) != text)
                    continue;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list->rowRect(row).center());
                return true;
            }
        }
    }
    return false;
}

/** The prompts of the boxes shown since the last call; every scripted answer was used. */
QStringList prompts()
{
    // Leftover answers give only a warning, not a failure. takeRecords empties the record, so the
    // next call sees only boxes shown after this one.
    if (MsgBoxScript::pendingAnswers() != 0)
        qWarning("%d answers were not asked for", MsgBoxScript::pendingAnswers());
    QStringList texts;
    for (const MsgBoxRecord &r : MsgBoxScript::takeRecords())
        texts.append(r.prompt);
    return texts;
}

// Money uses its own plain text, and anything else is printed with two decimals, so 46.7 reads
// "46.70".
QString amount(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toPlainString()
                                                        : QString::number(v.toDouble(), 'f', 2);
}

/** The rows a report's command read, each as its fields joined by '|'. */
QStringList reportRows(const QString &reportName, const QStringList &fields)
{
    // The rows are read from the report's own recordset as the report left it. The "<not run>" and
    // "<closed>" placeholders make a QCOMPARE fail with a visible reason. BalanceDue goes through
    // amount() so it reads like "99.71".
    QStringList rows;
    const DataReport::Command *command = DataReport::commandOfReport(reportName);
    if (!command || !DataReport::exists())
        return {u"<not run>"_s};
    const RecordsetPtr rs = DataReport::instance().recordset(command->name);
    if (!rs || !DataReport::instance().isOpen(command->name))
        return {u"<closed>"_s};
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList values;
        for (const QString &field : fields)
            values.append(field == u"BalanceDue" ? amount(rs->value(field)) : rs->text(field));
        rows.append(values.join(u'|'));
    }
    return rows;
}

/** The texts the open preview of the report prints on its first page. */
QStringList printed(const QString &reportName)
{
    // Only the first page is read. When no preview is open, or it has no pages, the list is empty.
    QStringList texts;
    if (ReportWindow *preview = openReportWindow(reportName))
        for (const report::PlacedItem &item : preview->laidOut().pages.value(0).items)
            texts.append(item.text);
    return texts;
}

/** A stored account's field. */
QString accountField(clsDataStore &store, bool isPrivate, const QString &id, const QString &field)
{
    // The store is scanned row by row; private accounts are keyed by PrivateID and commercial ones
    // by CompanyID. A missing account yields a placeholder, which the end of the walkthrough uses
    // to prove a removal.
    const RecordsetPtr rs = isPrivate ? store.GetPrivateAccounts() : store.GetCommercialAccounts();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->text(isPrivate ? u"PrivateID"_s : u"CompanyID"_s) == id)
            return field == u"BalanceDue" || field == u"RentalFee" ? amount(rs->value(field))
                                                                   : rs->text(field);
    return u"<no account %1>"_s.arg(id);
}

// The confirmation asked before each save; ProfileQuestion is asked after a new account is saved.
const QString Question = u"Is everything correct? "_s;
const QString ProfileQuestion = u"Do you want to print this customer's profile record now? "_s;

} // namespace

class tst_Walkthrough : public QObject
{
    Q_OBJECT

private slots:
    // A fixed default locale, so texts the windows format through the default locale come out the
    // same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void walkthrough();
};

void tst_Walkthrough::walkthrough()
{
    TestInstallation inst;
    QVERIFY(inst.isValid());
    QVERIFY(inst.copyResources());
    // The clock is shared by pointer, so every copy of the lambda advances the same value. Each
    // pause moves it 50 ms forward from 9:00.
    auto clock =
        std::make_shared<qint64>(QDateTime(QDate(2026, 12, 15), QTime(9, 0)).toMSecsSinceEpoch());
    setPauseClock([clock] { return *clock += 50; });
    MsgBoxScript::install();
    QVERIFY(RenewDataStore());
    auto store = inst.newDataStore();

    // 1. First use: the profile window comes up, with the tax at 5 %.
    bool profileShown = false;
    // The zero-delay timer runs once events are processed, which happens inside the modal profile
    // window that LoadStartupProfile opens. A failing QVERIFY here leaves only this lambda, so
    // profileShown proves it ran.
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(w);
        profileShown = true;
        // A check that fails here must not leave the modal window waiting.
        const auto closeOnFailure = qScopeGuard([w] {
            if (w->isVisible())
                w->done(0);
        });
        // Captions include the "* " mark exactly as they read beside the boxes.
        const QStringList names{u"* Business Name"_s, u"* Owner / Manager"_s,  u"* Address"_s,
                                u"* City"_s,          u"* State / Province"_s, u"* Postal Code"_s,
                                u"* Business Phone"_s};
        const QStringList texts{u"Seacoast Self Storage"_s,
                                u"Mara Quint"_s,
                                u"4 Wharf Road"_s,
                                u"Port Ellis"_s,
                                u"ME"_s,
                                u"04101"_s,
                                u"(207) 555-0100"_s};
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(typeInto(w, names[i], texts[i]), qPrintable(names[i]));
        QComboBox *rates = w->findChild<QComboBox *>(u"cboBox"_s);
        QVERIFY(rates);
        // The rate's item text is matched exactly, leading space included.
        const int five = rates->findText(u" .05"_s);
        QVERIFY(five >= 0);
        rates->setCurrentIndex(five);
        emit rates->activated(five);
        // Yes answers Question and OK the saved notice; both prompts are checked right after
        // LoadStartupProfile returns.
        MsgBoxScript::queue({vbYes, vbOK});
        QVERIFY(press(w, u"Save"_s));
    });
    QVERIFY(LoadStartupProfile());
    QVERIFY(profileShown);
    QCOMPARE(prompts(), (QStringList{Question, u"Company Profile Informated Saved! \r\n\r\nClick "
                                               "OK to continue loading Tolvane. "_s}));
    QCOMPARE(gTaxRate, 0.05);
    QCOMPARE(gBusinessName, u"Seacoast Self Storage"_s);

    frmMain main;
    main.resize(1280, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QCOMPARE(main.windowTitle(), mainWindowTitle(u"Seacoast Self Storage"_s));
    // Triggers the menu item and returns the widget of the MDI child with the form's name, or null
    // if either is missing. The first call below expects null.
    const auto open = [&main](const char *menuName, const char *form) -> QWidget * {
        QAction *item = main.menuItem(QString::fromLatin1(menuName));
        if (!item)
            return nullptr;
        item->trigger();
        QMdiSubWindow *frame = main.child(QString::fromLatin1(form));
        return frame ? frame->widget() : nullptr;
    };

    // Before any unit exists, accounts cannot be opened.
    QVERIFY(!open("mnuFileNewClients", "frmNewClients"));
    // Only the first 29 characters are compared, which is exactly "No Units Records Were Found! ",
    // so any text after it is ignored.
    QCOMPARE(prompts().value(0).left(29), u"No Units Records Were Found! "_s);

    // 2. Three units.
    QWidget *units = open("mnuFileAddUnits", "frmAddUnits");
    QVERIFY(units);
    const QList<QStringList> unitRows{{u"A-101"_s, u"10X10"_s, u"45.00"_s},
                                      {u"A-102"_s, u"10X10"_s, u"50.00"_s},
                                      {u"B-201"_s, u"10X20"_s, u"44.50"_s}};
    // Each unit is typed over the previous unit's text in the same window, and each save answers
    // one OK.
    for (const QStringList &u : unitRows) {
        QVERIFY(typeInto(units, u"Number or Name"_s, u[0]));
        QVERIFY(typeInto(units, u"Unit Size"_s, u[1]));
        QVERIFY(typeInto(units, u"Rate"_s, u[2]));
        MsgBoxScript::queue({vbOK});
        QVERIFY(press(units, u"Save"_s));
        QCOMPARE(prompts().last(), u"Unit  %1  saved! "_s.arg(u[0]));
    }
    QVERIFY(press(units, u"eXit"_s));
    // Polls, because the window may finish closing only after press returns.
    QTRY_VERIFY(!main.child(u"frmAddUnits"_s));

    // 3. A private and a commercial account, each profile previewed.
    QWidget *accounts = open("mnuFileNewClients", "frmNewClients");
    QVERIFY(accounts);
    QCOMPARE(accounts->windowTitle(), u"Tolvane  5.1  -  Add New Accounts"_s);
    // Both frames use the same captions, so each control is looked up inside its own frame.
    QWidget *prv = accounts->findChild<QWidget *>(u"fraPrivate"_s);
    QWidget *co = accounts->findChild<QWidget *>(u"fraCommercial"_s);
    QVERIFY(prv && co);
    const QList<QPair<QString, QString>> person{
        {u"Last Name"_s, u"Smith"_s},         {u"First Name"_s, u"Ann"_s},
        {u"Address"_s, u"12 Harbour Lane"_s}, {u"City"_s, u"Port Ellis"_s},
        {u"State / Prov"_s, u"me"_s},         {u"Postal Code"_s, u"04101"_s},
        {u"Home Phone"_s, u"207-555-0101"_s}};
    for (const auto &[name, text] : person)
        QVERIFY2(typeInto(prv, name, text), qPrintable(name));
    // The postal code's caption stands between the two boxes of its row, touching neither.
    for (QWidget *frame : {prv, co}) {
        // QRect::right() is left + width - 1, so "right < left - 1" leaves at least one clear
        // pixel between each pair.
        const QRect state = control<QLineEdit>(frame, u"State / Prov"_s)->geometry();
        const QRect postal = control<QLineEdit>(frame, u"Postal Code"_s)->geometry();
        QLabel *caption = nullptr;
        // The postal box is looked up again for every label; the last label whose buddy it is
        // becomes the caption.
        for (QLabel *label : frame->findChildren<QLabel *>())
            if (label->buddy() == control<QLineEdit>(frame, u"Postal Code"_s))
                caption = label;
        QVERIFY(caption);
        QVERIFY(state.right() < caption->geometry().left() - 1);
        QVERIFY(caption->geometry().right() < postal.left() - 1);
    }
    QVERIFY(choose(prv, u"Unit Number"_s, u"A-101"_s));
    // Picking the unit fills the fee from the unit's rate: 45.00 for A-101.
    QCOMPARE(textOf(prv, u"Rental Fee"_s), u"45.00"_s);
    QVERIFY(typeInto(prv, u"Admin Fee"_s, u"10"_s));
    QVERIFY(typeInto(prv, u"Accessories"_s, u"4.50"_s));
    QVERIFY(typeInto(prv, u"Amount Paid"_s, u"20"_s));
    QVERIFY(press(prv, u"Sub Total"_s));
    // 59.50 at 5 % is 2.975: the half cent rounds up.
    QCOMPARE(textOf(prv, u"Tax"_s), u"2.98"_s);
    // 45.00 + 10 + 4.50 = 59.50, plus tax 2.98 gives 62.48; the 20 paid is not taken off the
    // total.
    QCOMPARE(textOf(prv, u"TOTAL DUE"_s), u"62.48"_s);
    // Yes to Question, OK to the saved notice, and Yes to printing the profile.
    MsgBoxScript::queue({vbYes, vbOK, vbYes});
    QVERIFY(press(prv, u"Save"_s));
    QCOMPARE(prompts(),
             (QStringList{Question, u"New Private Account Record Saved! "_s, ProfileQuestion}));
    QVERIFY(printed(u"rptPrvProfile"_s).contains(u"P-1"_s));
    QVERIFY(accounts->isVisible());
    // The preview asked for is in front, not behind the window shown again.
    QCOMPARE(main.mdiArea()->activeSubWindow()->windowTitle(),
             u"Tolvane - Private Account Profile"_s);
    // Cascaded with the other windows, the preview keeps a size a page can be read in.
    QVERIFY2(main.mdiArea()->activeSubWindow()->height() >= 600,
             qPrintable(QString::number(main.mdiArea()->activeSubWindow()->height())));
    // The total of 62.48 less the 20 paid.
    QCOMPARE(accountField(*store, true, u"P-1"_s, u"BalanceDue"_s), u"42.48"_s);
    // The let unit has left both frames' lists.
    QCOMPARE(control<QComboBox>(co, u"Unit Number"_s)->findText(u"A-101"_s), -1);

    const QList<QPair<QString, QString>> company{
        {u"Company"_s, u"Dockside Marine"_s}, {u"Address"_s, u"9 Dock Road"_s},
        {u"City"_s, u"Port Ellis"_s},         {u"State / Prov"_s, u"me"_s},
        {u"Postal Code"_s, u"04102"_s},       {u"Telephone"_s, u"207-555-0200"_s},
        {u"Agent Name"_s, u"Jo Hale"_s},      {u"P. O. Number"_s, u"po-7"_s}};
    for (const auto &[name, text] : company)
        QVERIFY2(typeInto(co, name, text), qPrintable(name));
    QVERIFY(choose(co, u"Unit Number"_s, u"B-201"_s));
    QVERIFY(typeInto(co, u"Rental Fee"_s, u"40.00"_s)); // a discount on the unit's 44.50
    QVERIFY(typeInto(co, u"Admin Fee"_s, u"4.50"_s));
    QVERIFY(press(co, u"Sub Total"_s));
    // 44.50 at 5 % is 2.225: the half cent rounds away from zero.
    QCOMPARE(textOf(co, u"Tax"_s), u"2.23"_s);
    // 40.00 + 4.50 = 44.50, plus tax 2.23 gives 46.73; nothing is paid, so the balance at the next
    // check is the same.
    QCOMPARE(textOf(co, u"TOTAL DUE"_s), u"46.73"_s);
    MsgBoxScript::queue({vbYes, vbOK, vbYes});
    QVERIFY(press(co, u"Save"_s));
    QCOMPARE(prompts(),
             (QStringList{Question, u"New Commercial Account Record Saved! "_s, ProfileQuestion}));
    QVERIFY(printed(u"rptCoProfile"_s).contains(u"C-1"_s));
    QCOMPARE(main.mdiArea()->activeSubWindow()->windowTitle(),
             u"Tolvane - Commercial Account Profile"_s);
    QCOMPARE(accountField(*store, false, u"C-1"_s, u"BalanceDue"_s), u"46.73"_s);
    QVERIFY(press(accounts, u"eXit"_s));
    QTRY_VERIFY(!main.child(u"frmNewClients"_s));

    // 4. The private renter moves to A-102: the old unit is vacant, the new one hers.
    QWidget *updatePrv = open("mnuManagePrivate", "frmUpdatePrivate");
    QVERIFY(updatePrv);
    // Clicking the row loads the account into the boxes that the checks below read.
    QVERIFY(clickRow(updatePrv, u"P-1"_s));
    QCOMPARE(textOf(updatePrv, u"Last Name"_s), u"Smith"_s);
    QCOMPARE(textOf(updatePrv, u"Rental Fee"_s), u"45.00"_s);
    QVERIFY(choose(updatePrv, u"Unit Number"_s, u"A-102"_s));
    // The new unit's rate replaces the fee: 50.00.
    QCOMPARE(textOf(updatePrv, u"Rental Fee"_s), u"50.00"_s);
    // The third box is answered No; only the second prompt, the update notice, is checked.
    MsgBoxScript::queue({vbYes, vbOK, vbNo});
    QVERIFY(press(updatePrv, u"Update"_s));
    QCOMPARE(prompts().value(1),
             u"Account Record Updated! \r\n\r\nCustomer Account Record Updated! "_s);
    QCOMPARE(accountField(*store, true, u"P-1"_s, u"UnitID"_s), u"A-102"_s);
    QCOMPARE(accountField(*store, true, u"P-1"_s, u"RentalFee"_s), u"50.00"_s);
    QVERIFY(press(updatePrv, u"eXit"_s));
    QTRY_VERIFY(!main.child(u"frmUpdatePrivate"_s));

    // 5. The company's phone number is corrected; its discounted fee stays.
    QWidget *updateCo = open("mnuManageCommercial", "frmUpdateCommercial");
    QVERIFY(updateCo);
    QVERIFY(clickRow(updateCo, u"C-1"_s));
    // The unit is unchanged, so the discounted 40.00 stays.
    QCOMPARE(textOf(updateCo, u"Rental Fee"_s), u"40.00"_s);
    QVERIFY(typeInto(updateCo, u"Telephone"_s, u"207-555-0299"_s));
    MsgBoxScript::queue({vbYes, vbOK, vbNo});
    QVERIFY(press(updateCo, u"Update"_s));
    QCOMPARE(prompts().value(1),
             u"Account Record Updated! \r\n\r\nCustomer Account Record Updated! "_s);
    QCOMPARE(accountField(*store, false, u"C-1"_s, u"Phone1"_s), u"207-555-0299"_s);
    QCOMPARE(accountField(*store, false, u"C-1"_s, u"RentalFee"_s), u"40.00"_s);
    QCOMPARE(accountField(*store, false, u"C-1"_s, u"UnitID"_s), u"B-201"_s);
    QVERIFY(press(updateCo, u"eXit"_s));
    QTRY_VERIFY(!main.child(u"frmUpdateCommercial"_s));

    // 6. A statement for each account, numbered from the one shared counter.
    QWidget *billPrv = open("mnuBillingPrivate", "frmBillPrivate");
    QVERIFY(billPrv);
    QVERIFY(clickRow(billPrv, u"P-1"_s));
    QCOMPARE(textOf(billPrv, u"Rental Fee"_s), u"50.00"_s);
    QVERIFY(typeInto(billPrv, u"Accessories"_s, u"4.50"_s));
    // The earlier balance of 42.48 is typed as past due.
    QVERIFY(typeInto(billPrv, u"Past Due"_s, u"42.48"_s));
    MsgBoxScript::queue({vbNo, vbYes});
    QVERIFY(press(billPrv, u"Save / Print"_s));
    // Two boxes are shown, one for each queued answer.
    QCOMPARE(prompts().size(), 2);
    // The past due is not taxed: 54.50 at 5 % is 2.725, rounded to 2.73.
    QStringList sheet = printed(u"rptPrvInvoice"_s);
    // The private statement is "P-01" and the commercial one further down is "C-02", because both
    // take their number from one counter.
    QVERIFY2(sheet.contains(u"P-01"_s), qPrintable(sheet.join(u'|')));
    QVERIFY2(sheet.contains(u"$2.73"_s), qPrintable(sheet.join(u'|')));
    // 54.50 + 2.73 + 42.48 past due = 99.71, which also becomes the account's balance.
    QVERIFY2(sheet.contains(u"$99.71"_s), qPrintable(sheet.join(u'|')));
    QCOMPARE(accountField(*store, true, u"P-1"_s, u"BalanceDue"_s), u"99.71"_s);

    QWidget *billCo = open("mnuBillingCommercial", "frmBillCommercial");
    QVERIFY(billCo);
    QVERIFY(clickRow(billCo, u"C-1"_s));
    QCOMPARE(textOf(billCo, u"Rental Fee"_s), u"40.00"_s);
    QVERIFY(typeInto(billCo, u"Late Fee"_s, u"4.50"_s));
    MsgBoxScript::queue({vbNo, vbYes});
    QVERIFY(press(billCo, u"Save / Print"_s));
    QCOMPARE(prompts().size(), 2);
    sheet = printed(u"rptCoInvoice"_s);
    QVERIFY2(sheet.contains(u"C-02"_s), qPrintable(sheet.join(u'|')));
    QVERIFY2(sheet.contains(u"$2.23"_s), qPrintable(sheet.join(u'|')));
    // 40.00 + 4.50 late fee = 44.50, plus 2.23 tax gives 46.73. No past due was typed, and the
    // balance is set to this total.
    QVERIFY2(sheet.contains(u"$46.73"_s), qPrintable(sheet.join(u'|')));
    QCOMPARE(accountField(*store, false, u"C-1"_s, u"BalanceDue"_s), u"46.73"_s);

    // "Add another?" answered No: the statement windows are closed.
    QTRY_VERIFY(!main.child(u"frmBillPrivate"_s) && !main.child(u"frmBillCommercial"_s));

    // 7. The balance-due lists show what each owes.
    QAction *prvDue = main.menuItem(u"mnuReportsPrvBalanceDue"_s);
    QAction *coDue = main.menuItem(u"mnuReportsCoBalanceDue"_s);
    prvDue->trigger();
    // The report is run through its menu item and then read through its recordset.
    QCOMPARE(reportRows(u"rptPrvPastDue"_s, {u"PrivateID"_s, u"BalanceDue"_s}),
             QStringList{u"P-1|99.71"_s});
    coDue->trigger();
    QCOMPARE(reportRows(u"rptCoPastDue"_s, {u"CompanyID"_s, u"BalanceDue"_s}),
             QStringList{u"C-1|46.73"_s});
    // Neither list raised a box.
    QVERIFY(prompts().isEmpty());

    // 8. A receipt for each: part of the private balance, all of the company's.
    QWidget *rcptPrv = open("mnuBillingPrivateReceipts", "frmPrvReceipt");
    QVERIFY(rcptPrv);
    QVERIFY(clickRow(rcptPrv, u"P-1"_s));
    for (const QString &fee : {u"Admin Fee"_s, u"Rental Fee"_s, u"Accessories"_s})
        QVERIFY(typeInto(rcptPrv, fee, QString()));
    QVERIFY(typeInto(rcptPrv, u"Past Due"_s, u"99.71"_s));
    QVERIFY(typeInto(rcptPrv, u"Amount Paid"_s, u"50"_s));
    MsgBoxScript::queue({vbOK});
    QVERIFY(press(rcptPrv, u"Total & Print Receipt"_s));
    QCOMPARE(prompts().size(), 1);
    QCOMPARE(main.mdiArea()->activeSubWindow()->windowTitle(), u"Tolvane - Private Receipt"_s);
    sheet = printed(u"rptPrvReceipt"_s);
    QVERIFY2(sheet.contains(u"P-01"_s), qPrintable(sheet.join(u'|')));
    // 99.71 - 50 paid = 49.71, and exactly one item on the page holds that amount.
    QVERIFY2(sheet.filter(u"49.71"_s).size() == 1, qPrintable(sheet.join(u'|')));
    QCOMPARE(accountField(*store, true, u"P-1"_s, u"BalanceDue"_s), u"49.71"_s);

    QWidget *rcptCo = open("mnuBillingCommercialReceipts", "frmCoReceipt");
    QVERIFY(rcptCo);
    QVERIFY(clickRow(rcptCo, u"C-1"_s));
    // The past due is filled from the balance, 46.73.
    QCOMPARE(textOf(rcptCo, u"Past Due"_s), u"46.73"_s);
    for (const QString &fee : {u"Admin Fee"_s, u"Rental Fee"_s, u"Accessories"_s})
        QVERIFY(typeInto(rcptCo, fee, QString()));
    QVERIFY(typeInto(rcptCo, u"Amount Paid"_s, u"46.73"_s));
    MsgBoxScript::queue({vbOK});
    QVERIFY(press(rcptCo, u"Total & Print Receipt"_s));
    QCOMPARE(prompts().size(), 1);
    sheet = printed(u"rptCoReceipt"_s);
    QVERIFY2(sheet.contains(u"C-02"_s), qPrintable(sheet.join(u'|')));
    // The full balance was paid, which leaves 0.00.
    QCOMPARE(accountField(*store, false, u"C-1"_s, u"BalanceDue"_s), u"0.00"_s);

    // A second choice of a menu item brings its window forward, never a twin.
    const qsizetype children = main.mdiArea()->subWindowList().size();
    // The same widget comes back and the child count stays the same.
    QCOMPARE(open("mnuBillingCommercialReceipts", "frmCoReceipt"), rcptCo);
    QCOMPARE(main.mdiArea()->subWindowList().size(), children);

    prvDue->trigger();
    QCOMPARE(reportRows(u"rptPrvPastDue"_s, {u"PrivateID"_s, u"BalanceDue"_s}),
             QStringList{u"P-1|49.71"_s});
    coDue->trigger();
    // The company owes nothing now, so the report shows a box instead of rows.
    QCOMPARE(prompts(), QStringList{u"No Accounts With Balance Due Were Found! "_s});

    // 9. The private receipt was a mistake: deleting it puts the balance back.
    QWidget *delRcpt = open("mnuDeletePrivateReceipts", "frmDeletePrvReceipts");
    QVERIFY(delRcpt);
    QVERIFY(clickRow(delRcpt, u"P-01"_s));
    QVERIFY(press(delRcpt, u"Delete"_s));
    // No answers are queued. The two notices are the deletion and that no private receipts remain.
    QCOMPARE(prompts(), (QStringList{u"Receipt Record Deleted! "_s,
                                     u"No Private Receipt Records Were Found! "_s}));
    // 49.71 + the 50 the deleted receipt had taken off.
    QCOMPARE(accountField(*store, true, u"P-1"_s, u"BalanceDue"_s), u"99.71"_s);
    prvDue->trigger();
    QCOMPARE(reportRows(u"rptPrvPastDue"_s, {u"PrivateID"_s, u"BalanceDue"_s}),
             QStringList{u"P-1|99.71"_s});

    // 10. The private renter leaves (close-out), the company's account is deleted.
    const auto unitReports = [&] {
        // Each unit report becomes one line. When the occupied report raises a box instead of
        // rows, that box's prompt is shown.
        QStringList shown;
        main.menuItem(u"mnuReportsVacantUnits"_s)->trigger();
        shown.append(u"vacant: "_s + reportRows(u"rptVacantUnits"_s, {u"UnitNo"_s}).join(u' '));
        main.menuItem(u"mnuReportsOccupiedUnits"_s)->trigger();
        const QStringList occupied = prompts();
        shown.append(
            u"occupied: "_s +
            (occupied.isEmpty()
                 ? reportRows(u"rptOccupiedUnits"_s, {u"UnitNo"_s, u"Customer"_s}).join(u' ')
                 : occupied.join(u' ')));
        return shown;
    };
    // A-101 is vacant because of the move in step 4.
    QCOMPARE(unitReports(), (QStringList{u"vacant: A-101"_s,
                                         u"occupied: A-102|Ann Smith B-201|Dockside Marine"_s}));

    QWidget *closeOut = open("mnuManagePrivateCloseOut", "frmCloseOutPrivate");
    QVERIFY(closeOut);
    QVERIFY(clickRow(closeOut, u"P-1"_s));
    QVERIFY(press(closeOut, u"Remove"_s));
    QCOMPARE(prompts(), (QStringList{u"Account Record Removed! "_s,
                                     u"No Private Account Records Were Found! "_s}));
    // The close-out removes the account record itself.
    QCOMPARE(accountField(*store, true, u"P-1"_s, u"UnitID"_s), u"<no account P-1>"_s);
    QCOMPARE(unitReports(),
             (QStringList{u"vacant: A-101 A-102"_s, u"occupied: B-201|Dockside Marine"_s}));

    updateCo = open("mnuManageCommercial", "frmUpdateCommercial");
    QVERIFY(updateCo);
    QVERIFY(clickRow(updateCo, u"C-1"_s));
    QVERIFY(press(updateCo, u"Delete"_s));
    QCOMPARE(prompts(), (QStringList{u"Account Record Deleted! "_s,
                                     u"No Commercial Account Records Were Found! "_s}));
    QCOMPARE(accountField(*store, false, u"C-1"_s, u"UnitID"_s), u"<no account C-1>"_s);
    // All three units are vacant, and the occupied report shows its "none" box.
    QCOMPARE(unitReports(), (QStringList{u"vacant: A-101 A-102 B-201"_s,
                                         u"occupied: No Occupied Units Were Found! "_s}));

    // Resets the globals this test set. A failing QVERIFY returns from the function early, so
    // these steps run only when every check above passed.
    MsgBoxScript::uninstall();
    setPauseClock({});
    DataReport::release();
    gDataStore.reset();
    gRecordset.reset();
}

QTEST_MAIN(tst_Walkthrough)
#include "tst_walkthrough.moc"
