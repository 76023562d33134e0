// Every short date the program shows, prints or logs, in the locale's short
// form with the whole year: the lists' date columns, the start-date picker,
// the report headers and date fields, and the error log's entry line.

#include "accounts/accountform.h"
#include "forms/reportlist.h"
#include "platform/dateformat.h"
#include "reports/reportengine.h"
#include "reports/reportlayout.h"
#include "shell/errorlog.h"

#include <QDateEdit>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::report;

namespace
{

// With a day above 12, day and month cannot be mistaken for each other in the expected strings,
// and the whole year shows as four digits.
const QDate Day(2026, 12, 16);

/** The same rows for every place a short date shows. */
void localeRows()
{
    // Every _data slot calls this, so each place that shows a date is checked against the same
    // locales and the same expected text.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");

    // The C locale passed through programLocale must give the same text as en_US.
    QTest::newRow("no language setting") << programLocale(QLocale::c()) << "12/16/2026";
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "12/16/2026";
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << "16.12.2026";
    // The locale's order and separators are kept as they are, and the year stays whole.
    QTest::newRow("en_GB, four digits already")
        << QLocale(QLocale::English, QLocale::UnitedKingdom) << "16/12/2026";
    // The year comes first, and the spaces and the final dot of the locale's form are kept.
    QTest::newRow("ko_KR, year first")
        << QLocale(QLocale::Korean, QLocale::SouthKorea) << "2026. 12. 16.";
    // The text after the date is kept as it stands in the locale's format.
    QTest::newRow("bg_BG, quoted text kept")
        << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << QString::fromUtf8("16.12.2026 г.");
}

} // namespace

class tst_ShortDates : public QObject
{
    Q_OBJECT

private slots:
    // Several slots change the default locale; restoring it after each row keeps the next test
    // from inheriting the last row's locale.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void formatted_data() { localeRows(); }
    void formatted()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        // The first call is given the locale explicitly. The second has none, so setDefault must
        // come before it.
        QCOMPARE(shortDate(Day, locale), shown);
        QLocale::setDefault(locale);
        QCOMPARE(shortDate(Day), shown);
    }

    void listColumn_data() { localeRows(); }
    void listColumn()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        // The list takes its locale from the default, so the default is set before the list is
        // built.
        QLocale::setDefault(locale);
        ReportList list;
        // The second column is bound to field D with width 1500, left alignment and the ShortDate
        // format. text(0, 1) below reads that column in the only row.
        list.setColumns({{QStringLiteral("Key"), QStringLiteral("K")},
                         {QStringLiteral("Start Date"), QStringLiteral("D"), 1500, Qt::AlignLeft,
                          ColumnFormat::ShortDate}});
        list.fill(Recordset({QStringLiteral("K"), QStringLiteral("D")},
                            {{QStringLiteral("P-1"), QVariant(Day)}}));
        QCOMPARE(list.text(0, 1), shown);
    }

    void startDatePicker_data() { localeRows(); }
    void startDatePicker()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        QLocale::setDefault(locale);
        QWidget parent;
        // The picker is a child of the stack-held parent, so it goes away with the parent at the
        // end of the slot.
        QDateEdit *date = makeStartDate(&parent);
        date->setDate(Day);
        QCOMPARE(date->text(), shown);
    }

    void reportHeaderAndField_data() { localeRows(); }
    void reportHeaderAndField()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        // The header item's "%d" is expected to expand to the report date, which is Day in the
        // setup below. The detail item prints the LastPayDate field.
        Item today;
        today.text = QStringLiteral("%d");
        today.width = 2000;
        today.height = 285;
        Item paid;
        paid.kind = ItemKind::Field;
        paid.text = QStringLiteral("LastPayDate");
        paid.width = 2000;
        paid.height = 285;
        ReportLayout layout;
        layout.bands = {Band{BandKind::PageHeader, 400, false, {today}},
                        Band{BandKind::Detail, 400, false, {paid}}};
        // The locale goes to layOut directly, so this slot leaves the default locale alone.
        const LaidOutReport out =
            layOut(layout, Recordset({QStringLiteral("LastPayDate")}, {{QVariant(Day)}}),
                   PageSetup::letter(QPageLayout::Portrait),
                   {QStringLiteral("Harbour Self Storage"), Day, locale, QString()});
        // One page with two placed items, the header item before the detail item.
        QCOMPARE(out.pages.size(), 1);
        const QList<PlacedItem> &items = out.pages.first().items;
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).text, shown);
        QCOMPARE(items.at(1).text, shown);
    }

    void errorLogLine_data() { localeRows(); }
    void errorLogLine()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, shown);
        const QDateTime when(Day, QTime(10, 15, 32));
        // Example: "12/16/2026" has 10 characters, so 4 spaces follow it; "2026. 12. 16." has 13,
        // so 1 space follows.
        const QString line = ErrorLog::entryStampLine(when, 429, locale);
        // The date, then the time and the number, each at the start of a print zone of 14.
        QVERIFY2(line.startsWith(shown + QString(14 - shown.size(), QLatin1Char(' '))),
                 qPrintable(line));
        QVERIFY2(line.endsWith(QStringLiteral("Error: 429")), qPrintable(line));
        // entryText has no locale argument, so it uses the default. The stamp line must appear
        // there as a whole line between CRLFs.
        QLocale::setDefault(locale);
        QVERIFY(ErrorLog::entryText(when, 429, QStringLiteral("Disk full"))
                    .contains(QStringLiteral("\r\n") + line + QStringLiteral("\r\n")));
    }
};

QTEST_MAIN(tst_ShortDates)
#include "tst_shortdates.moc"
