// Printed values stay readable: every report laid out with the longest
// values the windows let through, each placed text measured against its
// box, the boxes held to the design's places, the free room beside them
// and the report's width, no text smaller than 6 pt, and a value too wide
// even so cut at its end with "…".
//
// TOLVANE_REPORT_PDF_DIR=<folder> also writes every report printed here as
// <folder>/<row>.pdf on letter paper.

#include "reportfixture.h"
#include "support/testinstallation.h"

#include "accounts/accountform.h"
#include "datastore/documenttotals.h"
#include "facility/businessprofileform.h"
#include "platform/fonts.h"
#include "platform/numberformat.h"
#include "reports/DataReport.h"
#include "reports/reportengine.h"
#include "reports/reportlayout.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageSize>
#include <QtTest>

#include <algorithm>

using namespace tolvane;
using namespace tolvane::report;
using namespace tolvane::testing;

namespace
{

/** A text of capitals at a typing limit: W is the widest capital. */
QString caps(int length)
{
    return QString(length, QLatin1Char('W'));
}

/** A number of the given length made of nines after a prefix ("P-" and digits). */
QString number(const QString &prefix, int length)
{
    return prefix + QString(length - prefix.size(), QLatin1Char('9'));
}

// The typing limits of the windows that write each column (the new-account
// and account update windows, the unit windows and the business-profile
// update window); they are also the limits the database holds.
const int UnitNoLimit = 35;   // "Unit Number or Name" of the unit update window
const int UnitSizeLimit = 20; // "Unit Size"
const int GateLimit = 25;     // "Gate Combo"
const int IdLength = 20;      // account, statement, receipt and unit numbers as stored
const int BusinessLimits[] = {75, 35, 35, 35, 25, 25, 20}; // name, two addresses, city, state,
                                                           // postal code, phone

/** The renter's texts in the order of the account windows' boxes, at their limits. */
QStringList renterTexts(bool commercial)
{
    QStringList texts;
    for (const AccountBox &box : renterBoxes(commercial))
        texts << caps(box.maxLength);
    return texts;
}

/** The highest rate of the profile windows' rate list. */
double highestTaxRate()
{
    double highest = 0;
    for (const QString &item : BusinessProfileForm::rateItems())
        highest = std::max(highest, item.trimmed().toDouble());
    return highest;
}

QString longestCycle()
{
    QString longest;
    for (const QString &cycle : billingCycles())
        if (cycle.size() > longest.size())
            longest = cycle;
    return longest;
}

const Money Top = Money::fromCents(999999999); // "9999999.99", an amount box full
const QDate LongestDay(2026, 12, 28);          // 12/28/2026

/** A date of the year whose long form is the longest in the locale ("Wednesday, September 30,
 * 2026"). */
QDate longestLongDate(const QLocale &locale)
{
    QDate best(2026, 1, 1);
    for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1))
        if (locale.toString(d, QLocale::LongFormat).size() >
            locale.toString(best, QLocale::LongFormat).size())
            best = d;
    return best;
}

/**
 * One account, one statement and one receipt of each kind, one business
 * profile and two units, every text at its limit and every amount box full.
 */
void fillLongestValues(Database &db)
{
    Database::Transaction tx(db);
    const double rate = highestTaxRate();
    QVariantList business;
    for (int limit : BusinessLimits)
        business << caps(limit);
    db.execute(QStringLiteral("INSERT INTO tblBusiness (Business, Add1, Add2, City, State, Zip, "
                              "Phone1, OwnerMgr, Phone2, Email, WebURL, TaxRate, LateFee, "
                              "LateTerms) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               business + QVariantList{caps(35), caps(20), caps(75), caps(75), rate,
                                       cents(Top.cents()), 5});

    const QString fullName = caps(35) + QLatin1Char(' ') + caps(35);
    for (int n = 0; n < 2; ++n)
        addUnit(db, number(QStringLiteral("U%1").arg(n), IdLength),
                caps(UnitNoLimit - 1) + QLatin1Char(n ? 'M' : 'W'), caps(UnitSizeLimit),
                Top.cents(), n ? QStringLiteral("YES") : QStringLiteral("NO"),
                n ? QStringLiteral("NO") : QStringLiteral("YES"),
                n ? QStringLiteral("YES") : QStringLiteral("NO"), fullName);

    const DocumentTotals totals = DocumentTotals::of({Top, Top, Top, Top, Top}, rate);
    const QVariant amount = cents(Top.cents());
    const QString unitNo = caps(UnitNoLimit);

    const QStringList p = renterTexts(false); // last, first, add1, add2, city, state, zip,
                                              // home, work, e-mail, employer
    db.execute(
        QStringLiteral("INSERT INTO tblPrivate (PrivateID, LName, FName, FullName, Add1, Add2, "
                       "City, State, Zip, Phone1, Phone2, Email, Employer, UnitID, UnitSize, "
                       "Cycle, GateCombo, Locked, StartDate, AdminFee, RentalFee, Accessory, "
                       "BalanceDue, LastPayDate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                       "?,?,?)"),
        {number(QStringLiteral("P-"), IdLength),
         p[0],
         p[1],
         p[1] + QLatin1Char(' ') + p[0],
         p[2],
         p[3],
         p[4],
         p[5],
         p[6],
         p[7],
         p[8],
         p[9],
         p[10],
         unitNo,
         caps(UnitSizeLimit),
         longestCycle(),
         caps(GateLimit),
         QStringLiteral("YES"),
         LongestDay,
         amount,
         amount,
         amount,
         cents(totals.totalDue.cents()),
         LongestDay});
    const QStringList c = renterTexts(true); // company, add1, add2, city, state, zip, phone,
                                             // fax, agent, e-mail, P. O. number
    db.execute(
        QStringLiteral("INSERT INTO tblCommercial (CompanyID, Company, Add1, Add2, City, State, "
                       "Zip, Phone1, Phone2, Agent, Email, PONo, UnitID, UnitSize, Cycle, "
                       "GateCombo, Locked, StartDate, AdminFee, RentalFee, Accessory, BalanceDue, "
                       "LastPayDate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {number(QStringLiteral("C-"), IdLength),
         c[0],
         c[1],
         c[2],
         c[3],
         c[4],
         c[5],
         c[6],
         c[7],
         c[8],
         c[9],
         c[10],
         unitNo,
         caps(UnitSizeLimit),
         longestCycle(),
         caps(GateLimit),
         QStringLiteral("YES"),
         LongestDay,
         amount,
         amount,
         amount,
         cents(totals.totalDue.cents()),
         LongestDay});

    const QVariantList renter[2] = {
        {fullName, blank(), p[2], p[3], p[4], p[5], p[6], unitNo, caps(UnitSizeLimit), blank(),
         blank()},
        {blank(), c[0], c[1], c[2], c[3], c[4], c[5], unitNo, caps(UnitSizeLimit), c[10], c[8]}};
    const QVariantList charges = {amount, amount, amount, amount, amount};
    const QVariantList documentTotals = {cents(totals.subTotal.cents()), cents(totals.tax.cents()),
                                         cents(totals.totalDue.cents())};
    for (int k = 0; k < 2; ++k) {
        const QString kind = k ? QStringLiteral("C-0") : QStringLiteral("P-0");
        const QString account = number(k ? QStringLiteral("C-") : QStringLiteral("P-"), IdLength);
        const QString yes = k ? QStringLiteral("NO") : QStringLiteral("YES");
        db.execute(QStringLiteral("INSERT INTO tblInvoices (InvoiceID, AcctID, Private, FullName, "
                                  "Company, Add1, Add2, City, State, Zip, UnitID, UnitSize, PONo, "
                                  "Agent, AdminFee, RentalFee, Accessory, LateFee, PastDue, "
                                  "SubTotal, TaxAmt, TotalDue, InvoiceDate, EntryNo) VALUES "
                                  "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   QVariantList{number(kind, IdLength), account, yes} + renter[k] + charges +
                       documentTotals + QVariantList{LongestDay, 1 + k});
        db.execute(
            QStringLiteral("INSERT INTO tblReceipts (ReceiptID, AcctID, Private, FullName, "
                           "Company, Add1, Add2, City, State, Zip, UnitID, UnitSize, PONo, Agent, "
                           "PaidBy, AdminFee, RentalFee, Accessory, LateFee, PastDue, SubTotal, "
                           "TaxAmt, TotalDue, PaidAmt, BalanceDue, ReceiptDate, EntryNo) VALUES "
                           "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            QVariantList{number(kind, IdLength), account, yes} + renter[k] +
                QVariantList{QStringLiteral("Money Order")} + charges + documentTotals +
                QVariantList{amount, cents(totals.balanceAfter(Top).cents()), LongestDay, 3 + k});
    }
    tx.commit();
}

/** The same rows with every text a single letter and every amount 1.00: the design's own places. */
Recordset shortened(const Recordset &rows)
{
    QList<QVariantList> out;
    for (QVariantList row : rows.rows()) {
        for (QVariant &v : row) {
            if (v.metaType() == QMetaType::fromType<Money>())
                v = cents(100);
            else if (v.metaType() == QMetaType::fromType<QString>() && !v.toString().isEmpty())
                v = QStringLiteral("X");
        }
        out.append(row);
    }
    return Recordset(rows.fieldNames(), out);
}

/** The design's own texts: its labels without a placeholder. */
QStringList captions(const ReportLayout &layout)
{
    QStringList texts;
    for (const Band &band : layout.bands)
        for (const Item &item : band.items)
            if (item.kind == ItemKind::Label && !item.text.contains(QLatin1Char('%')))
                texts << item.text;
    return texts;
}

/**
 * Every placed text of a value (a field, the title, a date, a page number,
 * the web address, the count) that does not fit its box, one line each.
 * Captions print as designed, whole, since nothing is clipped.
 */
QStringList misfits(const LaidOutReport &out, const QStringList &captions)
{
    QStringList found;
    for (const LaidOutPage &page : out.pages) {
        for (const PlacedItem &p : page.items) {
            if (p.kind == ItemKind::Line || p.text.isEmpty())
                continue;
            if (p.kind == ItemKind::Label && captions.contains(p.text))
                continue;
            const QFontMetricsF fm(twipFont(page.fontOf(p)));
            const qreal width = fm.horizontalAdvance(p.text);
            if (width > p.rect.width() || p.textDrop + fm.height() > p.rect.height())
                found << QStringLiteral("%1x%2 at %3,%4 holds %5x%6: \"%7\"")
                             .arg(p.rect.width())
                             .arg(p.rect.height())
                             .arg(p.rect.left())
                             .arg(p.rect.top())
                             .arg(width)
                             .arg(fm.height())
                             .arg(p.text);
        }
    }
    return found;
}

/**
 * True when a box printed as placed only grew out of its designed box the
 * way its alignment lets it: a right-aligned one to its left, a left-aligned
 * one to its right, a centred one to either side.
 */
bool grewAsAligned(const PlacedItem &design, const PlacedItem &placed)
{
    const QRect &x = design.rect;
    const QRect &y = placed.rect;
    const bool keepsLeft = y.left() == x.left();
    const bool keepsRight = y.right() == x.right();
    const bool covers = y.left() <= x.left() && y.right() >= x.right();
    switch (placed.align) {
    case Align::Left:
        return keepsLeft && covers;
    case Align::Right:
        return keepsRight && covers;
    case Align::Centre:
        return covers;
    }
    return false;
}

/**
 * True when a box printed as placed was moved along its line by the value
 * before it, at its designed size: it starts further right and still
 * reaches as far as its designed box.
 */
bool movedAlong(const PlacedItem &design, const PlacedItem &placed)
{
    return placed.kind != ItemKind::Line && placed.rect.left() > design.rect.left() &&
           placed.rect.right() >= design.rect.right();
}

/**
 * Where a text printed of long values differs from the design's place: a
 * different top, height, family, weight or alignment, a larger size, or a
 * box that moved other than by growing as its alignment lets it or by
 * being moved along its line at its designed size.
 */
QStringList movedFromDesign(const LaidOutReport &design, const LaidOutReport &out)
{
    QStringList found;
    if (design.pages.size() != out.pages.size())
        return {QStringLiteral("%1 pages instead of %2")
                    .arg(out.pages.size())
                    .arg(design.pages.size())};
    for (qsizetype n = 0; n < out.pages.size(); ++n) {
        const LaidOutPage &a = design.pages.at(n);
        const LaidOutPage &b = out.pages.at(n);
        if (a.items.size() != b.items.size())
            return {QStringLiteral("page %1 has %2 items instead of %3")
                        .arg(n + 1)
                        .arg(b.items.size())
                        .arg(a.items.size())};
        for (qsizetype i = 0; i < a.items.size(); ++i) {
            const PlacedItem &x = a.items.at(i);
            const PlacedItem &y = b.items.at(i);
            const FontFace &fx = a.fontOf(x);
            const FontFace &fy = b.fontOf(y);
            const bool placed = y.rect == x.rect || grewAsAligned(x, y) || x.fitToText ||
                                (movedAlong(x, y) && fy.points == fx.points);
            if (x.kind != y.kind || x.align != y.align || fx.family != fy.family ||
                fx.bold != fy.bold || fy.points > fx.points || !placed ||
                y.rect.top() != x.rect.top() || y.rect.height() != x.rect.height())
                found << QStringLiteral("\"%1\" at %2,%3 %4x%5 %6 was \"%7\" at %8,%9 %10x%11 %12")
                             .arg(y.text)
                             .arg(y.rect.left())
                             .arg(y.rect.top())
                             .arg(y.rect.width())
                             .arg(y.rect.height())
                             .arg(fy.points)
                             .arg(x.text)
                             .arg(x.rect.left())
                             .arg(x.rect.top())
                             .arg(x.rect.width())
                             .arg(x.rect.height())
                             .arg(fx.points);
        }
    }
    return found;
}

/**
 * Where a box that grew out of its design reaches into what stands beside
 * it: a text box it did not touch as designed (as that one prints), a
 * vertical rule, or a horizontal rule that crosses its line.
 */
QStringList grownIntoNeighbours(const LaidOutReport &design, const LaidOutReport &out)
{
    QStringList found;
    for (qsizetype n = 0; n < out.pages.size() && n < design.pages.size(); ++n) {
        const QList<PlacedItem> &was = design.pages.at(n).items;
        const QList<PlacedItem> &is = out.pages.at(n).items;
        for (qsizetype i = 0; i < is.size() && i < was.size(); ++i) {
            const QRect &grown = is.at(i).rect;
            const QRect &designed = was.at(i).rect;
            if (is.at(i).kind == ItemKind::Line || is.at(i).fitToText || grown == designed)
                continue;
            for (qsizetype j = 0; j < is.size() && j < was.size(); ++j) {
                const PlacedItem &o = is.at(j);
                const QRect &r = o.rect;
                bool reaches = false;
                if (j == i) {
                    continue;
                } else if (o.kind != ItemKind::Line) {
                    reaches = grown.intersects(r) && !designed.intersects(was.at(j).rect);
                } else if (r.width() == 0) {
                    // A rule inside the designed box bounds the side it stands nearer to.
                    const int x = r.left();
                    const bool nearerLeft = x - designed.left() < designed.right() - x;
                    const bool passed = x < designed.left() || x > designed.right() ||
                                        (nearerLeft ? grown.left() < designed.left()
                                                    : grown.right() > designed.right());
                    reaches = x > grown.left() && x < grown.right() && passed &&
                              r.top() < grown.bottom() && r.bottom() > grown.top();
                } else if (r.height() == 0 && r.top() > grown.top() && r.top() < grown.bottom()) {
                    const int x1 = std::min(r.left(), r.right());
                    const int x2 = std::max(r.left(), r.right());
                    reaches = (x1 < designed.left() && x2 > grown.left()) ||
                              (x2 > designed.right() && x1 < grown.right());
                }
                if (reaches)
                    found << QStringLiteral("\"%1\" at %2,%3 %4x%5 reaches %6 at %7,%8 %9x%10")
                                 .arg(is.at(i).text)
                                 .arg(grown.left())
                                 .arg(grown.top())
                                 .arg(grown.width())
                                 .arg(grown.height())
                                 .arg(o.kind == ItemKind::Line
                                          ? QStringLiteral("a rule")
                                          : QLatin1Char('"') + o.text + QLatin1Char('"'))
                                 .arg(r.left())
                                 .arg(r.top())
                                 .arg(r.width())
                                 .arg(r.height());
            }
        }
    }
    return found;
}

/** The report's own width: where its rules end, from the body's left. */
int ruledWidth(const ReportLayout &layout)
{
    int width = 0;
    for (const Band &band : layout.bands)
        for (const Item &item : band.items)
            if (item.kind == ItemKind::Line)
                width = std::max({width, item.left, item.left + item.width});
    return width;
}

/** Every printed text that reaches past the report's width further than its design does. */
QStringList pastWidth(const LaidOutReport &design, const LaidOutReport &out, int width)
{
    QStringList found;
    for (qsizetype n = 0; n < out.pages.size() && n < design.pages.size(); ++n) {
        const QList<PlacedItem> &was = design.pages.at(n).items;
        const QList<PlacedItem> &is = out.pages.at(n).items;
        for (qsizetype i = 0; i < is.size() && i < was.size(); ++i) {
            const PlacedItem &p = is.at(i);
            const int end = p.rect.left() + p.rect.width();
            if (p.kind != ItemKind::Line && !p.fitToText && end > width &&
                end > was.at(i).rect.left() + was.at(i).rect.width())
                found << QStringLiteral("\"%1\" reaches to %2").arg(p.text).arg(end);
        }
    }
    return found;
}

/** The same design with every text box far wider than any value, so that each prints whole. */
ReportLayout unbounded(const ReportLayout &layout)
{
    ReportLayout wide = layout;
    for (Band &band : wide.bands)
        for (Item &item : band.items)
            if (item.kind != ItemKind::Line)
                item.width = 1000000;
    return wide;
}

const double SmallestReadable = 6; // points
const QChar Ellipsis(0x2026);

/** What the texts of a report print in: the smallest size, how many are cut and what is wrong. */
struct PrintedSizes {
    double smallest = 0;
    int cut = 0;
    QStringList wrong;
};

/**
 * The sizes of every placed text, against the same report laid out with
 * boxes wide enough for every value (whole): nothing prints smaller than
 * 6 pt, and a text that does not print whole prints at 6 pt, as the start
 * of its whole text followed by "…".
 */
PrintedSizes printedSizes(const LaidOutReport &out, const LaidOutReport &whole)
{
    PrintedSizes sizes;
    sizes.smallest = 1000;
    if (out.pages.size() != whole.pages.size())
        return {0, 0, {QStringLiteral("pages differ from the whole texts' report")}};
    for (qsizetype n = 0; n < out.pages.size(); ++n) {
        const LaidOutPage &page = out.pages.at(n);
        for (qsizetype i = 0; i < page.items.size(); ++i) {
            const PlacedItem &p = page.items.at(i);
            const QString &text = whole.pages.at(n).items.at(i).text;
            if (p.kind == ItemKind::Line || p.text.isEmpty())
                continue;
            const double points = page.fontOf(p).points;
            sizes.smallest = std::min(sizes.smallest, points);
            if (points < SmallestReadable)
                sizes.wrong << QStringLiteral("\"%1\" prints at %2 pt").arg(p.text).arg(points);
            if (p.text == text)
                continue;
            ++sizes.cut;
            const QString start = p.text.chopped(1);
            if (!p.text.endsWith(Ellipsis) || !text.startsWith(start) ||
                start.size() >= text.size())
                sizes.wrong << QStringLiteral("\"%1\" is not a cut of \"%2\"").arg(p.text, text);
            else if (points != SmallestReadable)
                sizes.wrong << QStringLiteral("\"%1\" is cut at %2 pt").arg(p.text).arg(points);
        }
    }
    return sizes;
}

/**
 * A statement of the facility's first renter whose five charges are each the
 * given amount, the renter living in the given state.
 */
void addStatement(Database &db, const QString &id, Money charge, double rate, int entry,
                  const QString &state = QStringLiteral("ME"))
{
    const DocumentTotals totals =
        DocumentTotals::of({charge, charge, charge, charge, charge}, rate);
    const QVariant c = cents(charge.cents());
    db.execute(QStringLiteral("INSERT INTO tblInvoices (InvoiceID, AcctID, Private, FullName, "
                              "Company, Add1, Add2, City, State, Zip, UnitID, UnitSize, PONo, "
                              "Agent, AdminFee, RentalFee, Accessory, LateFee, PastDue, SubTotal, "
                              "TaxAmt, TotalDue, InvoiceDate, EntryNo) VALUES "
                              "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {id,
                QStringLiteral("P-1"),
                QStringLiteral("YES"),
                QStringLiteral("Ada Quill"),
                blank(),
                QStringLiteral("107 Elm Street"),
                blank(),
                QStringLiteral("Port Ellis"),
                state,
                QStringLiteral("04101"),
                QStringLiteral("A1"),
                QStringLiteral("5X5"),
                blank(),
                blank(),
                c,
                c,
                c,
                c,
                c,
                cents(totals.subTotal.cents()),
                cents(totals.tax.cents()),
                cents(totals.totalDue.cents()),
                QDate(2026, 12, 16),
                entry});
}

/** Writes the report as <row>.pdf into TOLVANE_REPORT_PDF_DIR when that is set. */
void writePdfWhenAsked(const ReportLayout &layout, const Recordset &rows,
                       const ReportContext &context)
{
    const QString folder = qEnvironmentVariable("TOLVANE_REPORT_PDF_DIR");
    if (folder.isEmpty())
        return;
    QVERIFY(
        writePdf(layout, rows, context,
                 QDir(folder).filePath(QString::fromLatin1(QTest::currentDataTag()) +
                                       QStringLiteral(".pdf")),
                 QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF())));
}

const QString LongEmployer =
    QStringLiteral("HARBOUR POINT REGIONAL MEDICAL CENTER AND NURSING HOMES");
const QString LongState = QStringLiteral("NEW HAMPSHIRE");

/** A private renter of the facility with the given employer and state. */
void addRenter(Database &db, const QString &id, const QString &employer, const QString &state)
{
    db.execute(QStringLiteral("INSERT INTO tblPrivate (PrivateID, LName, FName, FullName, Add1, "
                              "City, State, Zip, Phone1, Email, Employer, UnitID, UnitSize, "
                              "Cycle, GateCombo) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {id, QStringLiteral("Fenwick"), QStringLiteral("Lena"),
                QStringLiteral("Lena Fenwick"), QStringLiteral("12 Quay Lane"),
                QStringLiteral("Port Ellis"), state, QStringLiteral("04101"),
                QStringLiteral("(207) 555-0199"), QStringLiteral("lena.fenwick@mail.example"),
                employer, QStringLiteral("A44"), QStringLiteral("10X15"), QStringLiteral("Monthly"),
                QStringLiteral("4471")});
}

/**
 * The facility of the golden pages, with a statement of full amount boxes,
 * one of the amounts a manager reported cut, a renter with a long employer,
 * and a statement and a renter in a state with a long name.
 */
void fillLongDocuments(Database &db)
{
    fillFacility(db);
    addStatement(db, QStringLiteral("P-0100"), Top, highestTaxRate(), 100);
    addStatement(db, QStringLiteral("P-0101"), Money::fromCents(33333333), 0, 101);
    addStatement(db, QStringLiteral("P-0102"), Money::fromCents(7500), 0.055, 102, LongState);
    addRenter(db, QStringLiteral("P-100"), LongEmployer, QStringLiteral("ME"));
    addRenter(db, QStringLiteral("P-101"), QStringLiteral("Port Ellis Hospital"), LongState);
    // The facility's commercial statement, both its receipts and a company in that state too.
    db.execute(QStringLiteral("UPDATE tblInvoices SET State = ? WHERE InvoiceID = 'C-02'"),
               {LongState});
    db.execute(QStringLiteral("UPDATE tblReceipts SET State = ?"), {LongState});
    db.execute(QStringLiteral("UPDATE tblCommercial SET State = ? WHERE CompanyID = 'C-1'"),
               {LongState});
}

} // namespace

class tst_ReportFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void longestValuesFit_data();
    void longestValuesFit();
    void overflowingValuesOnly_data();
    void overflowingValuesOnly();
    void longStateName_data();
    void longStateName();

private:
    RecordsetPtr run(const QString &report, const QString &parameter);
    void layOutLongDocument(LaidOutReport &out, LaidOutReport &plain, LaidOutReport &whole);

    std::unique_ptr<TestInstallation> m_installation;
};

void tst_ReportFit::initTestCase()
{
    registerFontSubstitutes();
    m_installation = std::make_unique<TestInstallation>();
    QVERIFY(m_installation->isValid());
    auto db = Database::open(m_installation->databasePath(), m_installation->password());
    fillLongestValues(*db);
    DataReport::release();
}

void tst_ReportFit::cleanupTestCase()
{
    DataReport::release();
    m_installation.reset();
}

RecordsetPtr tst_ReportFit::run(const QString &report, const QString &parameter)
{
    const DataReport::Command *command = DataReport::commandOfReport(report);
    if (!command)
        return {};
    DataReport &data = DataReport::instance();
    data.close(command->name);
    data.run(command->name, parameter);
    return data.recordset(command->name);
}

void tst_ReportFit::longestValuesFit_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QLocale>("locale");

    const QString privateDocument = number(QStringLiteral("P-0"), IdLength);
    const QString commercialDocument = number(QStringLiteral("C-0"), IdLength);
    const struct {
        const char *report;
        QString parameter;
    } reports[] = {
        {"rptPrvInvoice", privateDocument},
        {"rptCoInvoice", commercialDocument},
        {"rptPrvReceipt", privateDocument},
        {"rptCoReceipt", commercialDocument},
        {"rptPrvPastDue", {}},
        {"rptCoPastDue", {}},
        {"rptPrvProfile", number(QStringLiteral("P-"), IdLength)},
        {"rptCoProfile", number(QStringLiteral("C-"), IdLength)},
        {"rptPrivateList", {}},
        {"rptCommercialList", {}},
        {"rptVacantUnits", {}},
        {"rptOccupiedUnits", {}},
        {"rptLocked", {}},
        {"rptOutOfService", {}},
        {"rptWalkOut", {}},
    };
    const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::German, QLocale::Germany)};
    for (const QLocale &locale : locales)
        for (const auto &r : reports)
            QTest::addRow("%s %s", r.report, qPrintable(locale.name()))
                << QString::fromLatin1(r.report) << r.parameter << locale;
}

void tst_ReportFit::longestValuesFit()
{
    QFETCH(QString, report);
    QFETCH(QString, parameter);
    QFETCH(QLocale, locale);

    const ReportLayout *layout = findLayout(report);
    QVERIFY(layout);
    const RecordsetPtr rows = run(report, parameter);
    QVERIFY(rows);
    QVERIFY(rows->recordCount() > 0);
    const PageSetup letter = PageSetup::letter(layout->orientation);
    // The title is the business name; the web address a setting of any length.
    const ReportContext longest{caps(75), longestLongDate(locale), locale, caps(75)};
    const LaidOutReport out = layOut(*layout, *rows, letter, longest);
    const QStringList wrong = misfits(out, captions(*layout));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));

    // Every box where the design puts it, in its own font or a smaller size of it.
    const ReportContext ordinary{QStringLiteral("X"), longest.today, locale, QStringLiteral("X")};
    const LaidOutReport design = layOut(*layout, shortened(*rows), letter, ordinary);
    const QStringList moved = movedFromDesign(design, out);
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QLatin1Char('\n'))));
    const QStringList reaching = grownIntoNeighbours(design, out);
    QVERIFY2(reaching.isEmpty(), qPrintable(reaching.join(QLatin1Char('\n'))));
    const QStringList past = pastWidth(design, out, ruledWidth(*layout));
    QVERIFY2(past.isEmpty(), qPrintable(past.join(QLatin1Char('\n'))));

    // Readable: no text below 6 pt; what does not fit even so is cut at its end.
    const PrintedSizes sizes =
        printedSizes(out, layOut(unbounded(*layout), *rows, letter, longest));
    qInfo("%s: smallest printed size %.2f pt, %d values cut", QTest::currentDataTag(),
          sizes.smallest, sizes.cut);
    QVERIFY2(sizes.wrong.isEmpty(), qPrintable(sizes.wrong.join(QLatin1Char('\n'))));
    writePdfWhenAsked(*layout, *rows, longest);
}

void tst_ReportFit::overflowingValuesOnly_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QStringList>("fitted");

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const auto amount = [&us](qint64 c) {
        return formatAmount(Money::fromCents(c), QStringLiteral("$#,##0.00"), us);
    };
    const DocumentTotals top = DocumentTotals::of({Top, Top, Top, Top, Top}, highestTaxRate());
    QTest::newRow("statement-9999999")
        << "rptPrvInvoice"
        << "P-0100" << QStringList{amount(Top.cents()),     amount(Top.cents()),
                                   amount(Top.cents()),     amount(Top.cents()),
                                   amount(Top.cents()),     amount(top.subTotal.cents()),
                                   amount(top.tax.cents()), amount(top.totalDue.cents())};
    // Five charges of 333,333.33 and no tax: "$333,333.33" lost half its "$",
    // "$1,666,666.65" its "$1".
    QTest::newRow("statement-333333")
        << "rptPrvInvoice"
        << "P-0101"
        << QStringList{amount(33333333), amount(33333333),  amount(33333333), amount(33333333),
                       amount(33333333), amount(166666665), amount(166666665)};
    QTest::newRow("profile-employer55") << "rptPrvProfile"
                                        << "P-100" << QStringList{LongEmployer};
}

/**
 * The row's report (its "report" and "parameter" columns) of the facility
 * with long values: as printed, with short values (the design's places) and
 * with every box wide enough for its value (the whole texts).
 */
void tst_ReportFit::layOutLongDocument(LaidOutReport &out, LaidOutReport &plain,
                                       LaidOutReport &whole)
{
    QFETCH(QString, report);
    QFETCH(QString, parameter);
    DataReport::release();
    TestInstallation installation;
    QVERIFY(installation.isValid());
    {
        auto db = Database::open(installation.databasePath(), installation.password());
        fillLongDocuments(*db);
    }
    const ReportLayout *layout = findLayout(report);
    QVERIFY(layout);
    const RecordsetPtr rows = run(report, parameter);
    QCOMPARE(rows->recordCount(), 1);
    const ReportContext context{QStringLiteral("Harbour Point Self Storage"), QDate(2026, 12, 16),
                                QLocale(QLocale::English, QLocale::UnitedStates),
                                QStringLiteral("www.tolvane.example")};
    const PageSetup letter = PageSetup::letter(layout->orientation);
    out = layOut(*layout, *rows, letter, context);
    plain = layOut(*layout, shortened(*rows), letter, context);
    whole = layOut(unbounded(*layout), *rows, letter, context);
    const QStringList wrong = misfits(out, captions(*layout));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    writePdfWhenAsked(*layout, *rows, context);
    DataReport::release();
}

void tst_ReportFit::overflowingValuesOnly()
{
    QFETCH(QStringList, fitted);

    LaidOutReport out, plain, whole;
    layOutLongDocument(out, plain, whole);
    if (QTest::currentTestFailed())
        return;

    // Only the values wider than their boxes print otherwise than designed.
    QStringList changed;
    const LaidOutPage &page = out.pages.first();
    QCOMPARE(plain.pages.first().items.size(), page.items.size());
    for (qsizetype i = 0; i < page.items.size(); ++i) {
        const PlacedItem &p = page.items.at(i);
        const PlacedItem &d = plain.pages.first().items.at(i);
        if (p.rect != d.rect || !(page.fontOf(p) == plain.pages.first().fontOf(d)))
            changed << p.text;
    }
    QCOMPARE(changed, fitted);
}

void tst_ReportFit::longStateName_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("zip");

    // The state's box is narrow and the postal code's box starts at or just
    // after its end; the postal code uses a fraction of its own box.
    QTest::newRow("private statement") << "rptPrvInvoice"
                                       << "P-0102"
                                       << "04101";
    QTest::newRow("commercial statement") << "rptCoInvoice"
                                          << "C-02"
                                          << "04102";
    QTest::newRow("private receipt") << "rptPrvReceipt"
                                     << "P-01"
                                     << "04101";
    QTest::newRow("commercial receipt") << "rptCoReceipt"
                                        << "C-02"
                                        << "04102";
    QTest::newRow("private profile") << "rptPrvProfile"
                                     << "P-101"
                                     << "04101";
    QTest::newRow("commercial profile") << "rptCoProfile"
                                        << "C-1"
                                        << "04102";
}

void tst_ReportFit::longStateName()
{
    QFETCH(QString, report);
    QFETCH(QString, zip);

    LaidOutReport out, plain, whole;
    layOutLongDocument(out, plain, whole);
    if (QTest::currentTestFailed())
        return;
    const QList<PlacedItem> &items = whole.pages.first().items;
    const auto indexOf = [&items](const QString &text) {
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&text](const PlacedItem &p) { return p.text == text; });
        return found == items.end() ? qsizetype(-1) : qsizetype(found - items.begin());
    };
    const qsizetype stateAt = indexOf(LongState);
    const qsizetype zipAt = indexOf(zip);
    QVERIFY(stateAt >= 0 && zipAt >= 0);
    const LaidOutPage &page = out.pages.first();
    const PlacedItem &state = page.items.at(stateAt);
    const PlacedItem &code = page.items.at(zipAt);
    qInfo("%s: \"%s\" prints as \"%s\" at %.2f pt in %dx%d at %d,%d; \"%s\" at %d",
          QTest::currentDataTag(), qPrintable(LongState), qPrintable(state.text),
          page.fontOf(state).points, state.rect.width(), state.rect.height(), state.rect.left(),
          state.rect.top(), qPrintable(code.text), code.rect.left());

    // Whole and readable, with the postal code whole beside it at its designed size.
    QCOMPARE(state.text, LongState);
    QVERIFY(page.fontOf(state).points >= 6);
    const PlacedItem &plainCode = plain.pages.first().items.at(zipAt);
    QCOMPARE(code.text, zip);
    QCOMPARE(page.fontOf(code), plain.pages.first().fontOf(plainCode));
    QCOMPARE(code.rect.top(), plainCode.rect.top());
    QVERIFY(code.rect.left() >= plainCode.rect.left());
    QVERIFY(state.rect.right() < code.rect.left());

    // The state grew to its right alone, into nothing; nothing passes the report's width.
    QVERIFY(grewAsAligned(plain.pages.first().items.at(stateAt), state));
    const QStringList reaching = grownIntoNeighbours(plain, out);
    QVERIFY2(reaching.isEmpty(), qPrintable(reaching.join(QLatin1Char('\n'))));
    const QStringList moved = movedFromDesign(plain, out);
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QLatin1Char('\n'))));
    const QStringList past = pastWidth(plain, out, ruledWidth(*findLayout(report)));
    QVERIFY2(past.isEmpty(), qPrintable(past.join(QLatin1Char('\n'))));
    const PrintedSizes sizes = printedSizes(out, whole);
    QVERIFY2(sizes.wrong.isEmpty(), qPrintable(sizes.wrong.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_ReportFit)
#include "tst_reportfit.moc"
