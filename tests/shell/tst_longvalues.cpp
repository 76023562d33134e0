// The longest values the windows let through, in every window the menu
// opens: texts at their typing limits, in the widest capital, shown after a
// pick. No control comes over a list, nothing moves or grows, the window
// keeps its size, and a value label still hands its whole text to
// assistive technology.
//
// TOLVANE_SCREENSHOTS=<folder> also saves the commercial statement window,
// after its pick, as <folder>/statement-long-values.png.

#include "support/menuwindows.h"
#include "support/storedfacility.h"

#include "accounts/accountform.h"
#include "forms/reportlist.h"
#include "forms/valuelabel.h"
#include "platform/msgbox.h"

#include <QAccessible>
#include <QDir>
#include <QMdiSubWindow>
#include <QTest>

using namespace tolvane;
using namespace tolvane::testing;
using namespace Qt::StringLiterals;

namespace
{

/** A text of capitals at a typing limit: W is the widest capital. */
QString caps(int length)
{
    return QString(length, u'W');
}

const int UnitNoLimit = 35; // "Unit Number or Name"
const int UnitSizeLimit = 20;
const int GateLimit = 25;
const int PaidByLimit = 15;
const QString WordyCompany = u"C-2"_s;

/** The unit's number at its limit; the units differ in their last letter. */
QString unitNo(int i)
{
    return caps(UnitNoLimit - 1) + QChar(u'A' + i);
}

/** A new account, every text at the typing limit of its box. */
TextArray account(bool commercial, const QString &id, int unit)
{
    const auto boxes = renterBoxes(commercial);
    TextArray t(commercial ? int(NewCommercialAccountText::Count)
                           : int(NewPrivateAccountText::Count));
    t[AccountText::Account] = id;
    for (int i = 0; i < int(boxes.size()); ++i)
        t[1 + i] = caps(boxes[i].maxLength);
    t[AccountText::UnitNo] = unitNo(unit);
    t[AccountText::UnitSize] = caps(UnitSizeLimit);
    t[AccountText::Cycle] = u"Semi-Annually"_s;
    if (commercial) {
        t[NewCommercialAccountText::GateCombo] = caps(GateLimit);
    } else {
        t[NewPrivateAccountText::FullName] =
            t[PrivateAccountText::FirstName] + u' ' + t[PrivateAccountText::LastName];
        t[NewPrivateAccountText::GateCombo] = caps(GateLimit);
    }
    return t;
}

/** A statement or receipt, every text at its limit. */
TextArray document(TextArray t, bool isPrivate)
{
    t[DocumentText::Name] = isPrivate ? caps(35) + u' ' + caps(35) : caps(50);
    t[DocumentText::Address1] = caps(35);
    t[DocumentText::Address2] = caps(35);
    t[DocumentText::City] = caps(35);
    t[DocumentText::State] = caps(25);
    t[DocumentText::PostalCode] = caps(25);
    t[DocumentText::UnitNo] = unitNo(isPrivate ? 1 : 2);
    t[DocumentText::UnitSize] = caps(UnitSizeLimit);
    if (!isPrivate) {
        t[DocumentText::PONumber] = caps(35);
        t[DocumentText::Agent] = caps(35);
    }
    if (t.size() == ReceiptText::Count)
        t[ReceiptText::PaidBy] = caps(PaidByLimit);
    return t;
}

/** A company whose name and address are words at their limits, for the picture. */
TextArray wordyCompany()
{
    namespace T = NewCommercialAccountText;
    TextArray t = commercialAccount(WordyCompany, unitNo(3),
                                    u"GRANITE STATE MARINE AND INDUSTRIAL SUPPLY COMPANY"_s);
    t[T::Address1] = u"12500 LAFAYETTE ROAD, BUILDING 14-B"_s;
    t[T::Address2] = u"SUITE 200, PEASE INTERNATIONAL PARK"_s;
    t[T::City] = u"PORTSMOUTH"_s;
    t[T::State] = u"NEW HAMPSHIRE"_s;
    t[T::UnitSize] = u"10X30"_s;
    return t;
}

/**
 * A facility whose every stored text is at its limit, and a second company
 * on one of its vacant units.
 */
struct LongFacility : StoredFacility {
    bool fill()
    {
        FacilityTexts texts;
        const int profileLimits[] = {75, 35, 35, 35, 35, 25, 25, 20, 20, 75, 75};
        texts.profile = TextArray(ProfileText::Count);
        for (int i = 0; i < ProfileText::Count - 1; ++i)
            texts.profile[i] = caps(profileLimits[i]);
        texts.unitNo = unitNo;
        texts.unitSize = [](int) { return caps(UnitSizeLimit); };
        texts.renter = [](const QString &id, int unit, int) { return account(false, id, unit); };
        texts.company = [] { return account(true, u"C-1"_s, 2); };
        texts.document = document;
        return StoredFacility::fill(texts) &&
               store->SaveNewCommercialAccount(wordyCompany(), QDate(2026, 11, 1),
                                               openingAmounts(10000));
    }
};

QString where(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + u" '"_s +
           w->property("text").toString().left(20) + u'\'';
}

QString placeText(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

/** Whether the widget is the list, inside it, or holds it. */
bool partOf(const QWidget *w, const QWidget *list)
{
    return w == list || list->isAncestorOf(w) || w->isAncestorOf(list);
}

/** The controls the window shows, each with its place in the window. */
QList<std::pair<QWidget *, QRect>> shownControls(QWidget *window)
{
    QList<std::pair<QWidget *, QRect>> shown;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(window))
            continue;
        shown.append({w, QRect(w->mapTo(window, QPoint(0, 0)), w->size())});
    }
    return shown;
}

/** Lets the layouts settle as they would before the next paint. */
void settle()
{
    // A window laid out as a window of its own is laid out again in its
    // frame, one posted event after another.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

class tst_LongValues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_facility.reset(); }
    void menuWindowKeepsItsPlaces_data();
    void menuWindowKeepsItsPlaces();

private:
    std::unique_ptr<LongFacility> m_facility;
};

void tst_LongValues::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_facility = std::make_unique<LongFacility>();
    QVERIFY(m_facility->fill());
}

void tst_LongValues::menuWindowKeepsItsPlaces_data()
{
    QTest::addColumn<QString>("menuName");
    for (const MenuTarget &item : menuTargets())
        QTest::newRow(qPrintable(item.caption)) << item.menuName;
}

void tst_LongValues::menuWindowKeepsItsPlaces()
{
    QFETCH(QString, menuName);
    MsgBoxScript::install();
    frmMain main;
    QVERIFY(showMain(main));
    QWidget *window = openFromMenu(main, *menuTarget(menuName));
    QVERIFY(window);
    QVERIFY2(MsgBoxScript::takeRecords().isEmpty(), qPrintable(menuName));
    settle();

    QWidget *frame = window->parentWidget();
    const QSize windowSize = window->size();
    const QSize frameSize = frame ? frame->size() : QSize();
    const QList<std::pair<QWidget *, QRect>> before = shownControls(window);
    pickRow(window, 0);
    MsgBoxScript::clear();
    settle();

    QCOMPARE(window->size(), windowSize);
    if (frame)
        QCOMPARE(frame->size(), frameSize);

    const QList<std::pair<QWidget *, QRect>> after = shownControls(window);
    const QList<ReportList *> lists = window->findChildren<ReportList *>();
    for (ReportList *list : lists) {
        if (!list->isVisibleTo(window))
            continue;
        const QRect listPlace(list->mapTo(window, QPoint(0, 0)), list->size());
        for (const auto &[w, place] : after) {
            if (!partOf(w, list))
                QVERIFY2(!place.intersects(listPlace),
                         qPrintable(where(w) + u" at "_s + placeText(place) + u" over "_s +
                                    placeText(listPlace)));
        }
    }

    // Every control stays where the window put it: a longer text moves nothing.
    for (const auto &[w, place] : after) {
        for (const auto &[was, wasPlace] : before) {
            if (was == w)
                QVERIFY2(place == wasPlace, qPrintable(where(w) + u" at "_s + placeText(wasPlace) +
                                                       u", now "_s + placeText(place)));
        }
    }
    // Every label's text fits inside its frame: whole, or cut at its end with "…".
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->wordWrap() || label->text().isEmpty())
            continue;
        const auto *value = qobject_cast<ValueLabel *>(label);
        QString shown = value ? value->shownText() : label->text();
        if (label->buddy())
            shown.remove(u'&');
        QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width(),
                 qPrintable(where(label)));
        if (value && shown != label->text()) {
            QVERIFY2(shown.endsWith(u'…'), qPrintable(where(label)));
            QVERIFY2(label->text().startsWith(shown.chopped(1)), qPrintable(where(label)));
        }
    }

    // What a value label cannot show at its width is still heard whole.
    int shownLabels = 0, longValues = 0;
    for (ValueLabel *label : window->findChildren<ValueLabel *>()) {
        if (!label->isVisibleTo(window))
            continue;
        ++shownLabels;
        if (label->text().size() < UnitSizeLimit)
            continue;
        ++longValues;
        QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(label);
        QCOMPARE(heard->text(QAccessible::Description), label->text());
        QCOMPARE(heard->text(QAccessible::Value), label->text());
    }
    // A window that shows what a pick found shows the long values.
    if (shownLabels > 0 && !lists.isEmpty())
        QVERIFY2(longValues > 0, qPrintable(menuName));

    const QString screenshots = qEnvironmentVariable("TOLVANE_SCREENSHOTS");
    if (!screenshots.isEmpty() && menuName == u"mnuBillingCommercial"_s && frame) {
        ReportList *accounts = lists.first();
        QTest::mouseClick(accounts->viewport(), Qt::LeftButton, Qt::NoModifier,
                          accounts->rowRect(accounts->rowWithKey(WordyCompany)).center());
        settle();
        QDir().mkpath(screenshots);
        QVERIFY(frame->grab().save(QDir(screenshots).filePath(u"statement-long-values.png"_s)));
    }
}

QTEST_MAIN(tst_LongValues)
#include "tst_longvalues.moc"
