// Stored text in every window the menu opens, on a facility whose names,
// addresses, unit numbers and sizes hold markup: it is shown as it stands
// (never rendered, never loading the file an <img> names), and a value label
// is heard with its caption and what it shows.

#include "datastore/records.h"
#include "support/testinstallation.h"

#include "common/modGlobal.h"
#include "forms/reportlist.h"
#include "platform/msgbox.h"
#include "platform/pictures.h"
#include "reports/DataReport.h"
#include "reports/printreport.h"
#include "reports/reportwindow.h"
#include "shell/frmMain.h"
#include "shell/menudispatch.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextDocument>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

const QString ImageTag = u"<img src=/etc/hostname>"_s;

/** The text in bold tags, as markup would have it. */
QString bold(const QString &text)
{
    return u"<b>"_s + text + u"</b>"_s;
}

/** The text in bold tags and a picture of a local file after it; 30 characters more. */
QString marked(const QString &text)
{
    return bold(text) + ImageTag;
}

/** Whether the text holds markup that a label would render under Qt's default format. */
bool holdsMarkup(const QString &text)
{
    return Qt::mightBeRichText(text);
}

/** Whether the label would read its text as markup. */
bool rendersMarkup(const QLabel *label)
{
    switch (label->textFormat()) {
    case Qt::PlainText:
        return false;
    case Qt::AutoText:
        return Qt::mightBeRichText(label->text());
    default:
        return true;
    }
}

/** A label named to assistive technology by something else than what it shows. */
bool namedByCaption(QLabel *label)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(label);
    const QString name = a ? a->text(QAccessible::Name) : QString();
    return !name.isEmpty() && name != label->text();
}

bool sameIcon(const QIcon &shown, const QIcon &expected)
{
    return !shown.isNull() && shown.pixmap(32).toImage() == expected.pixmap(32).toImage();
}

/**
 * A facility whose every stored text holds markup, a picture of a local file
 * wherever the field's length leaves room for one: the profile, six units
 * (two let, two vacant, one out of service, one held by a locked-out renter),
 * two private and one commercial account, two private statements and one
 * commercial, and a receipt of each kind.
 */
struct MarkupFacility {
    TestInstallation inst;
    std::shared_ptr<SqlCipherDataStore> store;

    static QString unitNo(int i) { return marked(u"A-%1"_s.arg(i)); }
    static QString unitSize(int i) { return i % 2 ? u"<B>10X10</B>"_s : u"<B>10X20</B>"_s; }

    static TextArray renter(const QString &id, int unit, const QString &last)
    {
        TextArray t(18);
        t[0] = id;
        t[1] = marked(last);
        t[2] = marked(u"Ann"_s);
        t[3] = marked(u"1 Elm"_s);
        t[4] = bold(u"Apt 4"_s);
        t[5] = marked(u"Rye"_s);
        t[6] = bold(u"NH"_s);
        t[7] = bold(u"03820"_s);
        t[8] = bold(u"555-0101"_s);
        t[9] = bold(u"555-0102"_s);
        t[10] = marked(u"a@b.ex"_s);
        t[11] = marked(u"Acme Mills"_s);
        t[12] = unitNo(unit);
        t[13] = unitSize(unit);
        t[14] = u"Monthly"_s;
        t[15] = t[2] + u' ' + t[1];
        t[16] = bold(u"1234"_s);
        return t;
    }

    static TextArray company()
    {
        TextArray t(17);
        t[0] = u"C-1"_s;
        t[1] = marked(u"Harbor Freight"_s);
        t[2] = marked(u"Dock"_s);
        t[4] = marked(u"Rye"_s);
        t[5] = bold(u"NH"_s);
        t[6] = bold(u"03801"_s);
        t[7] = bold(u"555-0200"_s);
        t[8] = bold(u"555-0299"_s);
        t[9] = marked(u"Sam"_s);
        t[10] = marked(u"o@h.ex"_s);
        t[11] = marked(u"po-77"_s);
        t[12] = unitNo(2);
        t[13] = unitSize(2);
        t[14] = u"Quarterly"_s;
        t[15] = bold(u"gate9"_s);
        return t;
    }

    /** A statement or receipt of the account, its texts as the account's. */
    static TextArray document(TextArray t, bool isPrivate)
    {
        t[2] = isPrivate ? marked(u"Ann Lee"_s) : marked(u"Harbor Freight"_s);
        t[3] = marked(isPrivate ? u"1 Elm"_s : u"Dock"_s);
        t[5] = marked(u"Rye"_s);
        t[6] = bold(u"NH"_s);
        t[7] = bold(u"03820"_s);
        t[8] = unitNo(isPrivate ? 1 : 2);
        t[9] = unitSize(isPrivate ? 1 : 2);
        if (!isPrivate) {
            t[10] = marked(u"po-77"_s);
            t[11] = marked(u"Sam"_s);
        }
        return t;
    }

    /** Stores the facility; false, with a warning naming the part, when the store refused one. */
    bool fill()
    {
        if (!stored(inst.isValid() && inst.copyResources(), "the installation"))
            return false;
        store = inst.newDataStore();
        TextArray business = profile(marked(u"Seacoast Storage"_s));
        business[1] = marked(u"Pat"_s);
        business[2] = marked(u"Rt 1"_s);
        business[4] = marked(u"Rye"_s);
        business[9] = marked(u"desk@seacoast.example"_s);
        if (!stored(store->AddBusinessProfile(business, 0.05, cents(1500), 5), "the profile"))
            return false;
        gBusinessName = business[0];
        gTaxRate = 0.05;

        for (int i = 1; i <= 6; ++i) {
            if (!stored(store->AddUnit(unitRecord(unitNo(i), u"U%1"_s.arg(i), unitSize(i)),
                                       cents(4500)),
                        "a unit"))
                return false;
        }
        if (!stored(store->UpdateUnit(unitUpdate(u"U5"_s, unitNo(5), u"NO"_s, unitSize(5)),
                                      cents(4500)),
                    "the unit out of service"))
            return false;

        const QDate opened(2026, 11, 1);
        const TextArray roe = renter(u"P-2"_s, 6, u"Roe"_s);
        if (!stored(store->SaveNewPrivateAccount(renter(u"P-1"_s, 1, u"Lee"_s), opened,
                                                 openingAmounts(10000)) &&
                        store->SaveNewPrivateAccount(roe, opened, openingAmounts(10000)) &&
                        store->SaveNewCommercialAccount(company(), opened, openingAmounts(10000)),
                    "an account"))
            return false;
        // The second renter is locked out, so that the locked-out report has a row.
        if (!stored(store->UpdatePrivateAccount(privateUpdate(roe, unitNo(6), u"YES"_s, unitNo(6)),
                                                opened, cents(4500)),
                    "the lock-out"))
            return false;

        const QDate day(2026, 12, 1);
        return stored(store->SaveNewPrivateInvoice(
                          document(statement(u"P-01"_s, u"P-1"_s, QString()), true),
                          statementAmounts(2000), day) &&
                          store->SaveNewCommercialInvoice(
                              document(statement(u"C-02"_s, u"C-1"_s, QString()), false),
                              statementAmounts(2000), day) &&
                          store->SaveNewPrivateInvoice(
                              document(statement(u"P-03"_s, u"P-2"_s, QString()), true),
                              statementAmounts(3000), day),
                      "a statement") &&
               stored(store->SaveNewPrivateReceipt(
                          document(receipt(u"P-01"_s, u"P-1"_s, QString()), true),
                          receiptAmounts(2000, 500), day) &&
                          store->SaveNewCommercialReceipt(
                              document(receipt(u"C-02"_s, u"C-1"_s, QString()), false),
                              receiptAmounts(2000, 500), day),
                      "a receipt");
    }

    ~MarkupFacility()
    {
        MsgBoxScript::uninstall();
        DataReport::release();
        gDataStore.reset();
        gRecordset.reset();
        gBusinessName.clear();
        gTaxRate = 0;
    }
};

/** Opens the menu item's window or report; the window, or null when none opened. */
QWidget *openFromMenu(frmMain &main, const MenuTarget &item)
{
    QAction *action = main.menuItem(item.menuName);
    if (!action)
        return nullptr;
    action->trigger();
    if (item.way == MenuTarget::ReportWithCheck)
        return openReportWindow(item.target);
    QMdiSubWindow *frame = main.child(item.target);
    return frame ? frame->widget() : nullptr;
}

/**
 * Picks the row of every list of the window, as a click does, then the unit
 * of that place in every list of units.
 */
void pick(QWidget *window, int row)
{
    for (ReportList *list : window->findChildren<ReportList *>()) {
        if (list->rowCount() > row)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->rowRect(row).center());
    }
    for (QComboBox *units : window->findChildren<QComboBox *>()) {
        if (!units->objectName().startsWith(u"cbo"_s) || units->count() <= row)
            continue;
        units->setCurrentIndex(row);
        emit units->activated(row);
    }
}

QString where(const QWidget *window, const QWidget *w)
{
    return window->windowTitle() + u": "_s + QString::fromLatin1(w->metaObject()->className()) +
           u' ' + w->objectName() + u" '"_s + w->property("text").toString() + u'\'';
}

} // namespace

class tst_StoredText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void everyMenuWindowShowsItAsItStands();
    void valueLabelsAreHeardAsTheyChange_data();
    void valueLabelsAreHeardAsTheyChange();
};

void tst_StoredText::everyMenuWindowShowsItAsItStands()
{
    MarkupFacility f;
    QVERIFY(f.fill());
    MsgBoxScript::install();
    frmMain main;
    main.resize(1280, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QIcon programsIcon = programIcon();

    QStringList shownIn; // the windows whose labels showed a stored text
    for (const MenuTarget &item : menuTargets()) {
        QWidget *window = openFromMenu(main, item);
        QVERIFY2(window, qPrintable(item.menuName));
        QVERIFY2(MsgBoxScript::takeRecords().isEmpty(), qPrintable(item.menuName));
        pick(window, 0);
        MsgBoxScript::clear();

        QVERIFY2(sameIcon(window->windowIcon(), programsIcon), qPrintable(item.menuName));
        if (auto *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()))
            QVERIFY2(sameIcon(frame->windowIcon(), programsIcon), qPrintable(item.menuName));

        bool shown = false;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (!holdsMarkup(label->text()))
                continue;
            QVERIFY2(!rendersMarkup(label), qPrintable(where(window, label)));
            shown = true;
            // What it shows is a value: a caption names it, and the value is heard too.
            QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(label);
            QVERIFY2(namedByCaption(label), qPrintable(where(window, label)));
            QVERIFY2(!heard->text(QAccessible::Name).contains(u'<'),
                     qPrintable(where(window, label)));
            QCOMPARE(heard->text(QAccessible::Description), label->text());
        }
        if (shown)
            shownIn.append(item.target);
        for (QWidget *w : window->findChildren<QWidget *>())
            QVERIFY2(!w->toolTip().contains(u'<'), qPrintable(where(window, w)));
        for (ReportList *list : window->findChildren<ReportList *>()) {
            for (int column = 0; list->rowCount() > 0 && column < list->columns().size();
                 ++column) {
                const QModelIndex cell = list->model()->index(0, column);
                QVERIFY2(!cell.data(Qt::ToolTipRole).toString().contains(u'<'),
                         qPrintable(where(window, list)));
            }
        }
    }
    QCOMPARE(shownIn,
             (QStringList{u"frmNewClients"_s, u"frmVacantUnits"_s, u"frmDeletePrvInvoice"_s,
                          u"frmDeleteCommercialInvoice"_s, u"frmDeletePrvReceipts"_s,
                          u"frmDeleteCommercialReceipts"_s, u"frmUpdatePrivate"_s,
                          u"frmUpdateCommercial"_s, u"frmBillPrivate"_s, u"frmBillCommercial"_s,
                          u"frmPrvReceipt"_s, u"frmCoReceipt"_s, u"frmCloseOutPrivate"_s,
                          u"frmCloseOutCommercial"_s}));
    // The business name in the main window's title stays a text too.
    QVERIFY(main.windowTitle().endsWith(gBusinessName));
}

void tst_StoredText::valueLabelsAreHeardAsTheyChange_data()
{
    QTest::addColumn<QString>("menuName");
    QTest::newRow("close-out") << "mnuManagePrivateCloseOut";
    QTest::newRow("deletion") << "mnuDeletePrivateInvoices";
    QTest::newRow("unit size of an update") << "mnuManagePrivate";
    QTest::newRow("unit size of a new account") << "mnuFileNewClients";
}

void tst_StoredText::valueLabelsAreHeardAsTheyChange()
{
    QFETCH(QString, menuName);
    MarkupFacility f;
    QVERIFY(f.fill());
    MsgBoxScript::install();
    frmMain main;
    main.resize(1280, 800);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget *window = openFromMenu(main, *menuTarget(menuName));
    QVERIFY(window);

    // Each step: the texts the captioned labels show, and what is heard of them.
    const auto heard = [window] {
        QStringList shown, described;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            if (!namedByCaption(label))
                continue;
            shown.append(label->text());
            described.append(
                QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description));
        }
        return std::pair{shown, described};
    };
    QStringList seen;
    for (int row : {0, 1}) {
        pick(window, row);
        const auto [shown, described] = heard();
        QVERIFY(holdsMarkup(shown.join(QString())));
        QCOMPARE(described, shown);
        seen.append(shown.join(u'|'));
    }
    QVERIFY(seen.at(0) != seen.at(1));

    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->text().remove(u'&').trimmed() == u"Clear"_s)
            button->click();
    }
    MsgBoxScript::clear();
    const auto [shown, described] = heard();
    QVERIFY(!holdsMarkup(shown.join(QString())));
    QCOMPARE(described, shown);
}

QTEST_MAIN(tst_StoredText)
#include "tst_storedtext.moc"
