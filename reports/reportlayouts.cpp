/*
 * Builds the fixed designs of the fifteen reports as in-memory ReportLayout values and serves them
 * by name. Small helpers make items: text-bearing ones through text(), with their own font, and
 * rules through hline and vline. Each builder collects items per band and hands them to setBands.
 * One builder serves each pair of reports, switched by a commercial flag, and a UnitStatusDesign
 * record covers the four unit-status reports. buildLayouts calls every builder once, and
 * reportLayouts keeps the result in a function-local static that findLayout searches.
 * ReportLayout::width then reads the line items of a layout to find how far its rules reach.
 */
#include "reportlayout.h"

#include <algorithm>

// The designs of the 15 reports as tables of items. Positions are twips from
// the top-left corner of each band.

namespace tolvane::report
{

namespace
{

using L = QLatin1String;

FontFace arial(double points, bool bold = false)
{
    return FontFace{QStringLiteral("Arial"), points, bold};
}

// Shared faces built once at static initialisation, named by size with a trailing B for bold; for
// example A1425B is 14.25 points, bold.
const FontFace A6 = arial(6);
const FontFace A825 = arial(8.25);
const FontFace A825B = arial(8.25, true);
const FontFace A9B = arial(9, true);
const FontFace A975B = arial(9.75, true);
const FontFace A1125B = arial(11.25, true);
const FontFace A12B = arial(12, true);
const FontFace A1425B = arial(14.25, true);
const FontFace A1575B = arial(15.75, true);

// Plain RGB blues for the business name, phone number and profile names; every other item keeps
// the default black.
const QColor Navy(0, 0, 128);
const QColor DarkBlue(0, 0, 192);

// Format strings passed to field items as they stand; ProductName is the centred label that every
// builder puts in its page footer.
const QString Amount = QStringLiteral("$#,##0.00");
const QString ShortDate = QStringLiteral("M/d/yyyy");
const QString ProductName = QStringLiteral("Tolvane");

// Common builder for every item that prints text. It always sets ownFont, so the item uses the
// face given here and not the report font. Only pageNumbers turns ownFont off again afterwards.
// Rules made by hline and vline skip this function, so they keep ownFont false, black and an empty
// text.
Item text(ItemKind kind, const QString &t, int l, int top, int w, int h, const FontFace &f, Align a,
          const QString &format = QString(), const QColor &c = Qt::black)
{
    Item i;
    i.kind = kind;
    i.text = t;
    i.left = l;
    i.top = top;
    i.width = w;
    i.height = h;
    i.font = f;
    i.ownFont = true;
    i.align = a;
    i.format = format;
    i.colour = c;
    return i;
}

Item label(const QString &t, int l, int top, int w, int h, const FontFace &f, Align a = Align::Left,
           const QColor &c = Qt::black)
{
    return text(ItemKind::Label, t, l, top, w, h, f, a, QString(), c);
}

Item field(const QString &column, int l, int top, int w, int h, const FontFace &f,
           Align a = Align::Left, const QString &format = QString(), const QColor &c = Qt::black)
{
    return text(ItemKind::Field, column, l, top, w, h, f, a, format, c);
}

// The item carries no text and no format; what it prints is not stored in the layout.
Item webAddress(int l, int top, int w, int h, const FontFace &f)
{
    return text(ItemKind::WebAddress, QString(), l, top, w, h, f, Align::Left);
}

// Counts get format "0" and left alignment; unitStatus is the only caller, placing the count in
// the report footer.
Item count(int l, int top, int w, int h, const FontFace &f)
{
    return text(ItemKind::Count, QString(), l, top, w, h, f, Align::Left, QStringLiteral("0"));
}

// Height stays 0, which makes the rule horizontal. For example, hline(1296, 432, 10377) gives left
// 432 and width 9945, so the rule ends at x 10377.
Item hline(int top, int x1, int x2)
{
    Item i;
    i.kind = ItemKind::Line;
    i.left = x1;
    i.top = top;
    i.width = x2 - x1;
    return i;
}

// Width stays 0 and height is y2 - y1. For example, vline(144, 1296, 1731) is a 435-twip vertical
// rule at x 144.
Item vline(int left, int y1, int y2)
{
    Item i;
    i.kind = ItemKind::Line;
    i.left = left;
    i.top = y1;
    i.height = y2 - y1;
    return i;
}

// One vertical rule per x, all over the same span; builders pass one boundary list for both header
// and detail so the column rules line up across bands.
void vlines(QList<Item> &items, std::initializer_list<int> lefts, int y1, int y2)
{
    for (int x : lefts)
        items << vline(x, y1, y2);
}

// Brace initialisation follows the field order of Band: kind, height, keepTogether, items. keep
// defaults to false, so a band only holds together when asked.
Band band(BandKind kind, int height, QList<Item> items = {}, bool keep = false)
{
    return Band{kind, height, keep, std::move(items)};
}

// Starts from the ReportLayout defaults and leaves bands empty; every builder calls setBands
// before returning.
ReportLayout report(const QString &name, const QString &command, const QString &suffix,
                    QPageLayout::Orientation orientation, int designedWidth, const FontFace &font)
{
    ReportLayout r;
    r.name = name;
    r.command = command;
    r.titleSuffix = suffix;
    r.orientation = orientation;
    r.designedWidth = designedWidth;
    r.font = font;
    return r;
}

// Always stores five bands in BandKind order, with an empty report header of height 0. The report
// footer defaults to an empty band of height 0, and only unitStatus passes a real one.
// ReportLayout::band returns the first band of a kind, so each kind appears exactly once.
void setBands(ReportLayout &r, Band pageHeader, Band detail, Band pageFooter,
              Band reportFooter = band(BandKind::ReportFooter, 0))
{
    r.bands = {band(BandKind::ReportHeader, 0), std::move(pageHeader), std::move(detail),
               std::move(pageFooter), std::move(reportFooter)};
}

// ---------------------------------------------------------------- documents

ReportLayout statement(bool commercial)
{
    // The detail reads Add1, City and the rest from both tblInvoices and tblBusiness, so the
    // customer's address columns and LateFee carry this table prefix to tell them apart.
    const QString table = QStringLiteral("tblInvoices.");
    // Both variants share orientation, designed width and report font; only name, command and
    // title suffix differ.
    ReportLayout r = commercial
                         ? report(L("rptCoInvoice"), L("cmdCoInvoice"),
                                  L(" - Commercial Statement"), QPageLayout::Portrait, 10620, A825)
                         : report(L("rptPrvInvoice"), L("cmdPrvInvoice"), L(" - Private Statement"),
                                  QPageLayout::Portrait, 10620, A825);
    QList<Item> header;
    // The two variants place and size the title label a few twips apart; the content is the same.
    if (commercial)
        header << label(L("%i"), 915, 0, 8790, 420, A1575B, Align::Centre);
    else
        header << label(L("%i"), 923, 0, 8775, 435, A1575B, Align::Centre);
    // The rule at 1296 sits exactly on the bottom edge of the 1296-tall page header.
    header << label(L("INVOICE  STATEMENT"), 3368, 576, 3885, 420, A1425B, Align::Centre)
           << hline(1296, 432, commercial ? 10302 : 10377);

    // Width of the name and address fields: 6480 for commercial, 5472 for private.
    const int nameWidth = commercial ? 6480 : 5472;
    QList<Item> d;
    d << label(L("Invoice No."), 432, 288, 1296, 288, A975B)
      << field(L("InvoiceID"), 1728, 288, 4320, 288, A975B)
      << label(L("Invoice Date:"), 7776, 288, 1296, 288, A975B)
      << field(L("InvoiceDate"), 9072, 288, 1008, 288, A975B, Align::Right, ShortDate)
      << label(L("Account No."), 432, 576, 1296, 288, A975B)
      << field(L("AcctID"), 1728, 576, 4320, 288, A975B);
    // Only commercial statements have the P.O. row at 864; private ones leave that row blank, and
    // the name block still starts at 1296.
    if (commercial)
        d << label(L("P. O. No."), 432, 864, 1296, 288, A975B)
          << field(L("PONo"), 1728, 864, 4320, 288, A975B);
    d << field(commercial ? L("Company") : L("FullName"), 432, 1296, nameWidth, 288, A975B)
      << field(table + L("Add1"), 432, 1584, nameWidth, 288, A975B)
      << field(table + L("Add2"), 432, 1872, nameWidth, 288, A975B)
      << field(table + L("City"), 432, 2160, nameWidth, 288, A975B)
      << field(table + L("State"), 432, 2448, 432, 288, A975B)
      << field(table + L("Zip"), 864, 2448, 1440, 288, A975B)
      << label(L("Unit No."), 432, 2880, 1008, 288, A975B)
      << field(L("UnitID"), 1440, 2880, 4320, 288, A975B)
      << label(L("Unit Size"), 432, 3168, 1008, 288, A975B)
      << field(L("UnitSize"), 1440, 3168, 4320, 288, A975B);
    if (commercial)
        d << label(L("Agent"), 432, 3600, 1008, 288, A975B)
          << field(L("Agent"), 1440, 3600, 4320, 288, A975B);
    // Each row becomes a caption at 7776 and a right-aligned amount at 9072 that is 1008 wide, so
    // it ends at 10080. Rows share tops with the address lines on the left (1296 to 3600), so both
    // columns read across.
    const struct {
        const char *caption;
        const char *column;
        int top;
    } charges[] = {
        {"Admin Fee", "AdminFee", 1296},
        {"Rental Fee", "RentalFee", 1584},
        {"Accessories", "Accessory", 1872},
        {"Late Fee", "tblInvoices.LateFee", 2160},
        {"Past Due Amt", "PastDue", 2448},
        {"SubTotal", "SubTotal", 2880},
        {"Tax", "TaxAmt", 3168},
        {"TOTAL DUE", "TotalDue", 3600},
    };
    for (const auto &c : charges)
        d << label(QString::fromLatin1(c.caption), 7776, c.top, 1296, 288, A975B)
          << field(QString::fromLatin1(c.column), 9072, c.top, 1008, 288, A975B, Align::Right,
                   Amount);
    // Rules at 2736 and 3456 sit 144 above SubTotal (2880) and TOTAL DUE (3600). The rule at 3888
    // closes the total's 288-tall row, and the last rule spans the page under both blocks.
    d << hline(2736, 7776, 10080) << hline(3456, 7776, 10080) << hline(3888, 7776, 10080)
      << hline(3888, 432, commercial ? 9792 : 10080);
    // Tops 4320, 4752, … 8640: (8640 - 4320) / 432 = 10 steps, so 11 ruled lines.
    for (int top = 4320; top <= 8640; top += 432)
        d << hline(top, 432, 10077);
    d << label(L("Return and make payment to:"), 2933, 9072, 4755, 285, A825B, Align::Centre);
    if (commercial)
        d << field(L("Business"), 1008, 9504, 8640, 435, A1425B, Align::Centre, {}, Navy);
    else
        d << field(L("Business"), 996, 9504, 8628, 435, A1425B, Align::Centre, {}, Navy);
    d << field(L("tblBusiness.Add1"), 2280, 9936, 6060, 285, A975B, Align::Centre)
      << field(L("tblBusiness.Add2"), commercial ? 2304 : 2280, 10224, 6060, 285, A975B,
               Align::Centre)
      << field(L("tblBusiness.City"), 2280, 10512, 6060, 300, A975B, Align::Centre)
      << field(L("tblBusiness.State"), 2280, 10800, 6060, 285, A975B, Align::Centre)
      << field(L("tblBusiness.Zip"), 2280, 11088, 6060, 285, A975B, Align::Centre)
      << field(L("Phone1"), 2280, 11520, 6060, 285, A1125B, Align::Centre, {}, Navy);

    QList<Item> footer;
    footer << hline(0, 144, 10224) << webAddress(288, 144, 3600, 285, A6);
    if (commercial)
        footer << label(ProductName, 4014, 144, 2592, 285, A6, Align::Centre);
    else
        footer << label(ProductName, 4020, 144, 2580, 285, A6, Align::Centre);
    // The commercial detail height 11805 is the Phone1 top 11520 plus its height 285, the bottom
    // of the last item. keepTogether keeps one statement from splitting across pages.
    setBands(r, band(BandKind::PageHeader, 1296, header),
             band(BandKind::Detail, commercial ? 11805 : 11811, d, true),
             band(BandKind::PageFooter, 435, footer));
    return r;
}

ReportLayout receipt(bool commercial)
{
    const QString table = QStringLiteral("tblReceipts.");
    ReportLayout r = commercial
                         ? report(L("rptCoReceipt"), L("cmdCoReceipt"), L(" - Commercial Receipt"),
                                  QPageLayout::Portrait, 10620, A825)
                         : report(L("rptPrvReceipt"), L("cmdPrvReceipt"), L(" - Private Receipt"),
                                  QPageLayout::Portrait, 10620, A825);
    QList<Item> header;
    if (commercial)
        header << label(L("%i"), 1152, 0, 8640, 420, A1575B, Align::Centre, Navy)
               << label(L("Receipt"), 3456, 576, 3750, 435, A1425B, Align::Centre)
               << hline(1296, 288, 10233);
    else
        header << label(L("%i"), 864, 0, 8850, 435, A1575B, Align::Centre, Navy)
               << label(L("Receipt"), 3456, 576, 3735, 420, A1425B, Align::Centre)
               << hline(1296, 432, 10227);

    // Left edge of the receipt and account numbers; the commercial P.O. field repeats the value
    // 1872 literally.
    const int idLeft = 1872;
    const int unitWidth = commercial ? 4320 : 4170;
    QList<Item> d;
    d << label(L("Receipt No."), 432, 288, 1296, 288, A975B)
      << field(L("ReceiptID"), idLeft, 288, 3888, 288, A975B)
      << label(L("Receipt Date"), 7632, 288, 1440, 288, A975B)
      << field(L("ReceiptDate"), 9072, 288, 1008, 288, A975B, Align::Right, ShortDate)
      << label(L("Account No."), 432, 576, 1296, 288, A975B)
      << field(L("AcctID"), idLeft, 576, 3888, 288, A975B);
    if (commercial)
        d << label(L("P.O. No."), 432, 864, 1296, 288, A975B)
          << field(L("PONo"), 1872, 864, 3888, 288, A975B);
    d << field(commercial ? L("Company") : L("FullName"), 432, 1296, 5328, 288, A975B)
      << field(table + L("Add1"), 432, 1584, 5328, 288, A975B)
      << field(table + L("Add2"), 432, 1872, 5328, 288, A975B)
      << field(table + L("City"), 432, 2160, 5328, 288, A975B)
      << field(table + L("State"), 432, 2448, 576, 288, A975B)
      << field(table + L("Zip"), 1008, 2448, 1440, 288, A975B);
    if (commercial)
        d << label(L("Agent"), 432, 2880, 1008, 288, A975B)
          << field(L("Agent"), 1440, 2880, 4320, 288, A975B);
    d << label(L("Unit No."), 432, 3312, 1008, 288, A975B)
      << field(L("UnitID"), 1440, 3312, unitWidth, 285, A975B)
      << label(L("Unit Size"), 432, 3600, 1008, 288, A975B)
      << field(L("UnitSize"), 1440, 3600, unitWidth, 285, A975B)
      << label(L("Paid By"), 432, 4032, 1008, 288, A975B)
      << field(L("PaidBy"), 1440, 4032, 4320, 285, A975B);
    // Ten caption/amount rows built like the statement charges, with captions at 7632 1440 wide,
    // so each caption ends at 9072 where its amount starts.
    const struct {
        const char *caption;
        const char *column;
        int top;
    } amounts[] = {
        {"Admin Fee", "AdminFee", 1296},
        {"Rental Fee", "RentalFee", 1584},
        {"Accessories:", "Accessory", 1872},
        {"Past Due", "PastDue", 2160},
        {"Late Fee", "tblReceipts.LateFee", 2448},
        {"Sub Total", "SubTotal", 2880},
        {"Tax", "TaxAmt", 3168},
        {"TOTAL DUE", "TotalDue", 3600},
        {"Amount Paid", "PaidAmt", 4032},
        {"BALANCE DUE", "BalanceDue", 4464},
    };
    for (const auto &a : amounts)
        d << label(QString::fromLatin1(a.caption), 7632, a.top, 1440, 288, A975B)
          << field(QString::fromLatin1(a.column), 9072, a.top, 1008, 288, A975B, Align::Right,
                   Amount);
    // The rule at 4320 closes the Amount Paid row (4032 + 288), and the full-width rule at 4752
    // closes BALANCE DUE (4464 + 288).
    d << hline(2736, 7632, 10080) << hline(3456, 7632, 10080) << hline(3888, 7632, 10080)
      << hline(4320, 7632, 10080) << hline(4752, 432, 10080);
    // Remark lines start one 432 step below the rule at 4752 on commercial receipts (5184);
    // private receipts start at 5040. The loop runs to firstRemark + 10 * 432, so it draws 11
    // lines, for example 5184 to 9504.
    const int firstRemark = commercial ? 5184 : 5040;
    for (int top = firstRemark; top <= firstRemark + 10 * 432; top += 432)
        d << hline(top, 432, 10077);
    // Left edge of the business address block; its fields are 6060 wide, so 2370 gives 2370 to
    // 8430.
    const int lineLeft = commercial ? 2370 : 2280;
    if (commercial)
        d << field(L("Business"), 1008, 10080, 8730, 435, A1425B, Align::Centre, {}, Navy);
    else
        d << field(L("Business"), 852, 10080, 8916, 435, A1425B, Align::Centre, {}, Navy);
    d << field(L("tblBusiness.Add1"), lineLeft, 10512, 6060, 285, A975B, Align::Centre)
      << field(L("tblBusiness.Add2"), lineLeft, 10800, 6060, 285, A975B, Align::Centre)
      << field(L("tblBusiness.City"), lineLeft, 11088, 6060, 300, A975B, Align::Centre)
      << field(L("tblBusiness.State"), lineLeft, 11376, 6060, 285, A975B, Align::Centre)
      << field(L("tblBusiness.Zip"), lineLeft, 11664, 6060, 285, A975B, Align::Centre)
      << field(L("Phone1"), lineLeft, 12096, 6060, 285, A1125B, Align::Centre, {}, Navy);

    QList<Item> footer;
    if (commercial)
        footer << hline(0, 288, 10233) << webAddress(432, 144, 3456, 288, A6)
               << label(ProductName, 4032, 144, 2736, 285, A6, Align::Centre);
    else
        footer << hline(0, 144, 10224) << webAddress(288, 144, 3744, 285, A6)
               << label(ProductName, 4230, 144, 2160, 285, A6, Align::Centre);
    // Detail height 12381 is the Phone1 top 12096 plus 285, the bottom of the last item, for both
    // variants.
    setBands(r, band(BandKind::PageHeader, 1296, header), band(BandKind::Detail, 12381, d, true),
             band(BandKind::PageFooter, commercial ? 435 : 432, footer));
    return r;
}

// ---------------------------------------------------------------- accounts

/** The page-number line "Page %p of %P" at the left of a page header. */
void pageNumbers(QList<Item> &items, int left, int top, const FontFace &font, bool ownFont = true)
{
    // Offsets 0, 432, 720 and 1008 from left; with left 144 the pieces start at 144, 576, 864 and
    // 1152. "Page" is left-aligned and the other three are centred.
    const int lefts[] = {left, left + 432, left + 720, left + 1008};
    const QString texts[] = {L("Page"), L("%p"), L("of"), L("%P")};
    const int widths[] = {435, 285, 285, 285};
    for (int i = 0; i < 4; ++i) {
        Item it = label(texts[i], lefts[i], top, widths[i], 285, font,
                        i == 0 ? Align::Left : Align::Centre);
        // With false the pieces use the report font and ignore the face passed in, which is how
        // unitStatus makes them follow its boldPageLine choice.
        it.ownFont = ownFont;
        items << it;
    }
}

ReportLayout customerList(bool commercial)
{
    // Both lists are landscape with a designed width of 14595; their rules end at 14259, and
    // width() reports that value.
    ReportLayout r =
        commercial ? report(L("rptCommercialList"), L("cmdCommercialList"),
                            L(" - Commercial Accounts List"), QPageLayout::Landscape, 14595, A825)
                   : report(L("rptPrivateList"), L("cmdPrivateList"), L(" - Private Accounts List"),
                            QPageLayout::Landscape, 14595, A825);
    QList<Item> h;
    h << label(L("%i"), 673, 0, 13248, 435, A1575B, Align::Centre);
    if (commercial)
        h << label(L("Commercial Account Listing"), 4755, 576, 5085, 420, A1425B, Align::Centre);
    else
        h << label(L("Private Account Listing"), 4830, 576, 4935, 435, A1425B, Align::Centre);
    pageNumbers(h, 144, 1008, A825);
    h << label(L("%d"), 11520, 1008, 2736, 285, A9B, Align::Right)
      << label(L("Acct Number"), 144, 1440, 1290, 285, A825B, Align::Centre)
      << label(L("Customer"), 1440, 1440, 3882, 285, A825B, Align::Centre)
      << label(L("Unit Number"), 5328, 1440, 1725, 285, A825B, Align::Centre)
      << label(L("Unit Size"), 7056, 1440, 1875, 300, A825B, Align::Centre)
      << label(L("Gate Combo"), 8928, 1440, 2160, 285, A825B, Align::Centre)
      << label(L("Rental Fee"), 11088, 1440, 1440, 300, A825B, Align::Centre)
      << label(L("Billing Cycle"), 12528, 1440, 1725, 285, A825B, Align::Centre)
      << hline(1296, 144, 14259);
    // Only the private list draws a rule under the column headings; the commercial header has its
    // rule at 1296 and the vertical rules alone.
    if (!commercial)
        h << hline(1728, 144, 14259);
    // Eight x positions bound seven columns. The same list draws the header rules (1296 to 1731)
    // and the detail rules (0 to 435).
    const auto boundaries = {144, 1440, 5328, 7056, 8928, 11088, 12528, 14256};
    vlines(h, boundaries, 1296, 1731);

    QList<Item> d;
    // Values sit at top 144, between the row's rules at 0 and 432, inside a 500-tall band.
    d << field(commercial ? L("CompanyID") : L("PrivateID"), 144, 144, 1296, 285, A825,
               Align::Centre)
      << field(commercial ? L("Company") : L("FullName"), 1440, 144, 3891, 285, A825, Align::Centre)
      << field(L("UnitID"), 5328, 144, 1725, 285, A825, Align::Centre)
      << field(L("UnitSize"), 7056, 144, 1875, 300, A825, Align::Centre)
      << field(L("GateCombo"), 8928, 144, 2160, 285, A825, Align::Centre)
      << field(L("RentalFee"), 11088, 144, 1440, 300, A825, Align::Right, Amount)
      << field(L("Cycle"), 12528, 144, 1728, 285, A825, Align::Centre) << hline(0, 144, 14259)
      << hline(432, 144, 14259);
    vlines(d, boundaries, 0, 435);

    QList<Item> f;
    // Unlike the other layouts, this footer repeats the page number ("%p of %P") at its right end.
    f << hline(0, 144, 14244) << webAddress(144, 0, 2445, 285, A825)
      << label(ProductName, 5616, 0, 3315, 285, A825, Align::Centre)
      << label(L("%p"), 13104, 0, 435, 285, A825, Align::Centre)
      << label(L("of"), 13536, 0, 285, 285, A825, Align::Centre)
      << label(L("%P"), 13824, 0, 435, 285, A825, Align::Centre);
    setBands(r, band(BandKind::PageHeader, 1740, h), band(BandKind::Detail, 500, d, true),
             band(BandKind::PageFooter, 285, f));
    return r;
}

ReportLayout balanceDue(bool commercial)
{
    ReportLayout r = commercial ? report(L("rptCoPastDue"), L("cmdCoPastDue"),
                                         L(" - Commercial Accounts With Balance Due"),
                                         QPageLayout::Portrait, 10620, A825)
                                : report(L("rptPrvPastDue"), L("cmdPrvPastDue"),
                                         L(" - Private Accounts With Balance Due"),
                                         QPageLayout::Portrait, 10620, A825);
    QList<Item> h;
    h << label(L("%i"), 990, 0, 8640, 435, A1575B, Align::Centre);
    if (commercial)
        h << label(L("Commercial Accounts With Balance Due"), 2112, 576, 6396, 435, A1425B,
                   Align::Centre);
    else
        h << label(L("Private Accounts With Balance Due"), 2640, 576, 5340, 435, A1425B,
                   Align::Centre);
    pageNumbers(h, 144, 1008, A825);
    // Each heading box starts on one of the vertical boundaries drawn below, for example Balance
    // Due at 9072 up to 10212, just short of the 10224 edge.
    h << label(L("%d"), 8640, 1008, 1590, 285, A825B, Align::Right)
      << label(L("Account No."), 144, 1440, 1290, 285, A825B, Align::Centre)
      << label(commercial ? L("Company") : L("Customer Name"), 1440, 1440, 3030, 300, A825B,
               Align::Centre)
      << label(commercial ? L("Telephone") : L("Home Telephone"), 4464, 1440, 2010, 285, A825B,
               Align::Centre)
      << label(L("Unit Number"), 6480, 1440, 1290, 285, A825B, Align::Centre)
      << label(L("Last Payment"), 7776, 1440, 1305, 285, A825B, Align::Centre)
      << label(L("Balance Due"), 9072, 1440, 1140, 300, A825B, Align::Centre)
      << hline(1296, 144, 10224) << hline(1728, 144, 10224);
    // The header draws its right edge at 10224 with the other column rules.
    vlines(h, {144, 1440, 4464, 6480, 7776, 9072, 10224}, 1296, 1731);

    QList<Item> d;
    d << field(commercial ? L("CompanyID") : L("PrivateID"), 200, 144, 1240, 285, A825)
      << field(commercial ? L("Company") : L("FullName"), 1500, 144, 2955, 285, A825)
      << field(L("Phone1"), 4550, 144, 1930, 285, A825)
      << field(L("UnitID"), 6480, 144, 1305, 285, A825, Align::Centre)
      << field(L("LastPayDate"), 7776, 144, 1290, 285, A825, Align::Centre, ShortDate)
      << field(L("BalanceDue"), 9072, 144, 1100, 300, A825, Align::Right, Amount)
      << hline(0, 144, 10224) << hline(432, 144, 10224);
    // In the detail the right edge is not in this list; it is added next as its own rule, 420
    // tall.
    vlines(d, {144, 1440, 4464, 6480, 7776, 9072}, 0, 435);
    d << vline(10224, 0, 420);

    QList<Item> f;
    f << hline(0, 144, 10224) << webAddress(144, 144, 1584, 288, A6)
      << label(ProductName, 3510, 144, 3600, 288, A6, Align::Centre)
      << label(L("%p"), 9072, 144, 435, 285, A825, Align::Centre)
      << label(L("of"), 9504, 144, 285, 285, A825, Align::Centre)
      << label(L("%P"), 9792, 144, 435, 285, A825, Align::Centre);
    // Only the commercial rows are kept on one page; a private row may break.
    setBands(r, band(BandKind::PageHeader, 1740, h), band(BandKind::Detail, 500, d, commercial),
             band(BandKind::PageFooter, commercial ? 432 : 430, f));
    return r;
}

ReportLayout profile(bool commercial)
{
    // Profiles read the whole account command (cmdCommercial or cmdPrivate), not a report-specific
    // one.
    ReportLayout r =
        commercial ? report(L("rptCoProfile"), L("cmdCommercial"),
                            L(" - Commercial Account Profile"), QPageLayout::Portrait, 10620, A825)
                   : report(L("rptPrvProfile"), L("cmdPrivate"), L(" - Private Account Profile"),
                            QPageLayout::Portrait, 10620, A825);
    QList<Item> h;
    h << label(L("%i"), 1140, 0, 8340, 420, A1575B, Align::Centre);
    if (commercial)
        h << label(L("Commercial  Account  Profile  Report"), 2592, 576, 5235, 432, A1425B,
                   Align::Centre);
    else
        h << label(L("Private  Account  Profile"), 2691, 576, 5238, 429, A1425B, Align::Centre);
    // This page header has no page numbers, only the "%d" label at the right and a rule on the
    // band's 1296 bottom edge.
    h << label(L("%d"), 8784, 1008, 1440, 285, A825, Align::Right) << hline(1296, 288, 10233);

    // Caption / value pairs: caption, column, top, caption width, value width.
    struct Pair {
        const char *caption;
        const char *column;
        int top;
        int captionWidth;
        int valueWidth;
        // valueHeight applies to the value field only; captions are always 285 tall.
        int valueHeight;
    };
    QList<Item> d;
    // Generic lambda so it can take either fixed-size Pair array by reference. Captions go at 432
    // and values at 2160, both in 12-point bold, on the row's top.
    auto addPairs = [&d](const auto &pairs) {
        for (const Pair &p : pairs)
            d << label(QString::fromLatin1(p.caption), 432, p.top, p.captionWidth, 285, A12B)
              << field(QString::fromLatin1(p.column), 2160, p.top, p.valueWidth, p.valueHeight,
                       A12B);
    };
    if (commercial) {
        // Address lines here use unqualified columns, since the profile commands read no business
        // table.
        d << label(L("Account No."), 432, 144, 1740, 285, A12B)
          << field(L("CompanyID"), 2160, 144, 6480, 285, A12B)
          << field(L("Company"), 432, 576, 9648, 444, A1425B, Align::Left, {}, Navy)
          << field(L("Add1"), 432, 1152, 8220, 285, A12B)
          << field(L("Add2"), 432, 1440, 8220, 285, A12B)
          << field(L("City"), 432, 1728, 8220, 285, A12B)
          << field(L("State"), 432, 2016, 570, 300, A12B)
          << field(L("Zip"), 1152, 2016, 3165, 285, A12B);
        const Pair pairs[] = {
            {"Office Phone", "Phone1", 2592, 1740, 3600, 285},
            {"FAX Phone", "Phone2", 2880, 1740, 3600, 285},
            {"E-Mail", "Email", 3312, 1740, 6480, 285},
            {"Agent", "Agent", 3744, 1740, 6480, 285},
            {"Gate Combo", "GateCombo", 4176, 1728, 6480, 288},
            {"Unit Number", "UnitID", 4608, 1728, 3600, 285},
            {"Unit Size", "UnitSize", 5040, 1728, 3600, 285},
        };
        addPairs(pairs);
        // Tops 5760 to 10512 in 432 steps give 12 lines; the commercial detail height of 10515
        // just covers the last one.
        for (int top = 5760; top <= 10512; top += 432)
            d << hline(top, 432, 10092);
    } else {
        d << label(L("Account No."), 432, 144, 1728, 285, A12B)
          << field(L("PrivateID"), 2160, 144, 6480, 285, A12B)
          << field(L("FullName"), 432, 720, 9648, 432, A1425B, Align::Left, {}, DarkBlue)
          << field(L("Add1"), 432, 1296, 8205, 285, A12B)
          << field(L("Add2"), 432, 1584, 8205, 285, A12B)
          << field(L("City"), 432, 1872, 8205, 285, A12B)
          << field(L("State"), 432, 2160, 1005, 300, A12B)
          << field(L("Zip"), 1584, 2160, 3165, 285, A12B);
        const Pair pairs[] = {
            {"Home Phone", "Phone1", 2736, 1725, 3600, 285},
            {"Work Phone", "Phone2", 3024, 1725, 3600, 285},
            {"E-Mail", "Email", 3456, 1725, 7920, 285},
            {"Employer", "Employer", 3888, 1725, 7920, 285},
            {"Gate Combo", "GateCombo", 4320, 1725, 5040, 285},
            {"Unit Number", "UnitID", 4752, 1725, 5040, 285},
            {"Unit Size", "UnitSize", 5184, 1725, 5040, 285},
        };
        addPairs(pairs);
        // Tops 6048 to 11232 give 13 lines; the private detail height of 11235 just covers the
        // last one.
        for (int top = 6048; top <= 11232; top += 432)
            d << hline(top, 432, 10080);
    }

    QList<Item> f;
    f << hline(0, 288, 10224) << webAddress(288, 144, 1725, 285, A6)
      << label(ProductName, 3942, 144, 2730, 285, A6, Align::Centre);
    setBands(r, band(BandKind::PageHeader, 1296, h),
             band(BandKind::Detail, commercial ? 10515 : 11235, d, true),
             band(BandKind::PageFooter, commercial ? 429 : 435, f));
    return r;
}

// ---------------------------------------------------------------- units

/** What differs between the four unit-status reports. */
struct UnitStatusDesign {
    const char *name;
    const char *command;
    const char *suffix;
    const char *subtitle;
    // Left and width of the centred subtitle; three designs use 3340 and 4320, and the longer
    // out-of-service title uses 2678 and 5644.
    int subtitleLeft;
    int subtitleWidth;
    // Picks the report font (9.75 bold or 8.25). The page-number pieces are built with ownFont
    // false, so they follow this choice.
    bool boldPageLine;
    // Also narrows the Customer column, so the customer field and heading end where the rate
    // column begins.
    bool narrowRate; // the "Rate" column starts at 9504
    // In every design, countLeft = 288 + countLabelWidth, so the count starts right after its
    // label; for vacant units 288 + 1872 = 2160.
    const char *countLabel;
    int countLabelWidth;
    int countLeft;
};

ReportLayout unitStatus(const UnitStatusDesign &u)
{
    // Designed width 11000; the rules end at 10656, which width() returns.
    ReportLayout r = report(QString::fromLatin1(u.name), QString::fromLatin1(u.command),
                            QString::fromLatin1(u.suffix), QPageLayout::Portrait, 11000,
                            u.boldPageLine ? A975B : A825);
    // Narrow: rate starts at 9504 and is 1005 wide (to 10509), and the customer field spans 5904 +
    // 3600 = 9504. Wide: rate starts at 9648 and is 870 wide (to 10518), and the customer field
    // ends at 9639.
    const int customerHeading = u.narrowRate ? 3750 : 3885;
    const int rateLeft = u.narrowRate ? 9504 : 9648;
    const int customerWidth = u.narrowRate ? 3600 : 3735;
    const int rateWidth = u.narrowRate ? 1005 : 870;

    QList<Item> h;
    h << label(L("%i"), 745, 0, 9510, 435, A1575B, Align::Centre)
      << label(QString::fromLatin1(u.subtitle), u.subtitleLeft, 576, u.subtitleWidth, 435, A1425B,
               Align::Centre);
    // The default FontFace here is never used, because ownFont is false and the report font
    // applies.
    pageNumbers(h, 288, 1008, FontFace(), false);
    h << label(L("%D"), 7488, 1008, 3165, 285, A975B, Align::Right)
      << label(L("Control"), 288, 1440, 1290, 285, A975B, Align::Centre)
      << label(L("Unit Number"), 1584, 1440, 2160, 285, A975B, Align::Centre)
      << label(L("Size"), 3744, 1440, 2010, 285, A975B, Align::Centre)
      << label(L("Customer"), 5760, 1440, customerHeading, 285, A975B, Align::Centre)
      << label(L("Rate"), rateLeft, 1440, 1020, 285, A975B, Align::Centre)
      << hline(1296, 288, 10653) << hline(1728, 288, 10653);
    // rateLeft sits among the boundaries, so the vertical rule between Customer and Rate moves
    // with the narrowRate choice.
    const auto boundaries = {288, 1584, 3744, 5760, rateLeft, 10656};
    vlines(h, boundaries, 1296, 1731);

    QList<Item> d;
    d << field(L("UnitID"), 288, 144, 1305, 285, A975B, Align::Centre)
      << field(L("UnitNo"), 1728, 144, 2010, 285, A975B)
      << field(L("UnitSize"), 3888, 144, 1875, 285, A975B)
      << field(L("Customer"), 5904, 144, customerWidth, 285, A975B)
      << field(L("Rate"), rateLeft, 144, rateWidth, 285, A975B, Align::Right, L("0.00"))
      << hline(0, 288, 10653) << hline(432, 288, 10653);
    vlines(d, boundaries, 0, 435);

    QList<Item> f;
    f << hline(0, 288, 10653) << webAddress(288, 144, 3960, 285, A825)
      << label(ProductName, 4345, 144, 2310, 285, A825, Align::Centre);

    QList<Item> rf;
    // The report footer prints once after the rows: a rule, the design's label, and the row count
    // 720 wide at countLeft.
    rf << hline(0, 288, 10653)
       << label(QString::fromLatin1(u.countLabel), 288, 144, u.countLabelWidth, 285, A975B)
       << count(u.countLeft, 144, 720, 285, A975B);
    setBands(r, band(BandKind::PageHeader, 1731, h), band(BandKind::Detail, 504, d, true),
             band(BandKind::PageFooter, 435, f), band(BandKind::ReportFooter, 435, rf));
    return r;
}

ReportLayout dailyCheckList()
{
    // Landscape with designed width 14500; its rules end at 13968.
    ReportLayout r = report(L("rptWalkOut"), L("cmdWalkOuList"), L(" - Daily Check List"),
                            QPageLayout::Landscape, 14500, A825);
    QList<Item> h;
    h << label(L("%i"), 1223, 0, 12093, 435, A1575B, Align::Centre)
      << label(L("Daily  Check  List"), 4708, 576, 5085, 420, A1425B, Align::Centre);
    pageNumbers(h, 144, 1008, A825);
    h << label(L("%D"), 9648, 1008, 4314, 285, A9B, Align::Right)
      << label(L("Unit Number"), 144, 1440, 1860, 285, A825B, Align::Centre)
      << label(L("Unit Size"), 2016, 1440, 1875, 300, A825B, Align::Centre)
      << label(L("Customer"), 3888, 1440, 3315, 285, A825B, Align::Centre)
      << label(L("Vacant"), 7200, 1440, 870, 285, A825B, Align::Centre)
      << label(L("Locked"), 8640, 1440, 855, 285, A825B, Align::Centre)
      << label(L("In Service"), 10080, 1440, 1005, 285, A825B, Align::Centre)
      << label(L("Rate"), 11664, 1440, 1020, 300, A825B, Align::Centre) << hline(1296, 144, 13959)
      << hline(1728, 144, 13959);
    // Twelve x positions. Besides the headed columns they create unheaded cells between Vacant and
    // Locked (8064 to 8640), Locked and In Service (9504 to 10080), and In Service and Rate (11088
    // to 11664), plus a wide cell after Rate (12672 to 13968).
    const auto boundaries = {144,  2016,  3888,  7200,  8064,  8640,
                             9504, 10080, 11088, 11664, 12672, 13968};
    vlines(h, boundaries, 1296, 1731);

    QList<Item> d;
    // Unit number and size start 144 past their column rule, giving a left margin; the check
    // columns are centred in their cells.
    d << field(L("UnitNo"), 288, 144, 1728, 285, A825B)
      << field(L("UnitSize"), 2160, 144, 1728, 300, A825B)
      << field(L("Customer"), 4032, 144, 3168, 285, A825B)
      << field(L("Vacant"), 7200, 144, 864, 285, A825B, Align::Centre)
      << field(L("Locked"), 8640, 144, 855, 285, A825B, Align::Centre)
      << field(L("InService"), 10080, 144, 1005, 285, A825B, Align::Centre)
      << field(L("Rate"), 11664, 144, 870, 300, A825B, Align::Right, L("0.00;(0.00)"))
      << hline(0, 144, 13968) << hline(432, 144, 13968);
    vlines(d, boundaries, 0, 435);

    QList<Item> f;
    f << hline(0, 144, 13968) << webAddress(144, 144, 1725, 285, A825)
      << label(ProductName, 5968, 144, 2565, 285, A825, Align::Centre);
    setBands(r, band(BandKind::PageHeader, 1740, h), band(BandKind::Detail, 500, d, true),
             band(BandKind::PageFooter, 430, f));
    return r;
}

// The order of this list is the order reportLayouts returns. The fifteen names are distinct, so
// findLayout finds each by its own entry.
QList<ReportLayout> buildLayouts()
{
    // Fields follow UnitStatusDesign in order: name, command, suffix, subtitle, subtitle left and
    // width, bold page line, narrow rate, count label, label width, count left.
    const UnitStatusDesign vacant{"rptVacantUnits",
                                  "cmdVacantUnits",
                                  " - Vacant Units Report",
                                  "Vacant Units Report",
                                  3340,
                                  4320,
                                  false,
                                  true,
                                  "Total Vacant Units",
                                  1872,
                                  2160};
    const UnitStatusDesign occupied{"rptOccupiedUnits",
                                    "cmdOccupiedUnits",
                                    " - Occupied Units Report",
                                    "Occupied Units Report",
                                    3340,
                                    4320,
                                    false,
                                    false,
                                    "Total OccupiedUnits",
                                    2016,
                                    2304};
    const UnitStatusDesign locked{"rptLocked",
                                  "cmdLocked",
                                  " - Locked Units Report",
                                  "Locked Out Report",
                                  3340,
                                  4320,
                                  true,
                                  false,
                                  "Total Locked Units",
                                  1872,
                                  2160};
    const UnitStatusDesign outOfService{"rptOutOfService",
                                        "cmdOutOfService",
                                        " - Units Out Of Service Report",
                                        "Units Out Of Service Report",
                                        2678,
                                        5644,
                                        false,
                                        true,
                                        "Total Out Of Service Units",
                                        2592,
                                        2880};
    return {statement(true),    statement(false),         receipt(true),      receipt(false),
            balanceDue(true),   balanceDue(false),        profile(true),      profile(false),
            customerList(true), customerList(false),      unitStatus(vacant), unitStatus(occupied),
            unitStatus(locked), unitStatus(outOfService), dailyCheckList()};
}

} // namespace

int ReportLayout::width() const
{
    // Takes the farthest x reached by any line item in any band. For a horizontal rule that is
    // left + width, and for a vertical one it is left. Other item kinds never count.
    int end = 0;
    for (const Band &b : bands)
        for (const Item &item : b.items)
            if (item.kind == ItemKind::Line)
                end = std::max({end, item.left, item.left + item.width});
    // With no rules, end stays 0 and the designed width is returned. Otherwise the result is
    // capped by the designed width, for example min(14259, 14595) = 14259 for the account lists.
    return end > 0 ? std::min(end, designedWidth) : designedWidth;
}

const QList<ReportLayout> &reportLayouts()
{
    // Built on the first call only; C++ makes this local static initialisation thread-safe. The
    // list is never changed afterwards, so references and the pointers findLayout returns stay
    // valid for the rest of the program.
    static const QList<ReportLayout> layouts = buildLayouts();
    return layouts;
}

const ReportLayout *findLayout(const QString &reportName)
{
    // Linear search with exact, case-sensitive QString comparison. It returns the first match, or
    // null when no design has that name.
    for (const ReportLayout &r : reportLayouts())
        if (r.name == reportName)
            return &r;
    return nullptr;
}

} // namespace tolvane::report
