// The 15 reports printed from a small facility: their pages compared with
// the golden dumps in tests/golden/reports, and one PDF read back as text.
//
// TOLVANE_UPDATE_GOLDEN=1 rewrites the golden files from what prints now;
// read the changes before keeping them. TOLVANE_REPORT_PDF_DIR=<folder>
// also writes each report as <folder>/<report>.pdf on letter paper.

#include "reportfixture.h"
#include "support/testinstallation.h"

#include "platform/fonts.h"
#include "reports/DataReport.h"
#include "reports/reportengine.h"
#include "reports/reportlayout.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace tolvane;
using namespace tolvane::report;
using namespace Qt::StringLiterals;

namespace
{

// Checks the reports printed from one filled test facility against stored text dumps and, for two
// of them, against text read back from a written PDF. initTestCase builds a temporary
// installation, fills its database and releases the shared DataReport before any report runs.
// print looks up a report's layout and data command, reruns that command and lays the recordset
// out on letter paper with a fixed context, so each dump depends only on the data. goldenPages
// checks the page count and then the dump line by line, or rewrites the golden file when asked;
// pdfText writes a PDF and searches the output of pdftotext.
QString goldenPath(const QString &report)
{
    // TOLVANE_SOURCE_DIR is a string literal joined at compile time, so the golden files are read
    // from the source tree; for example, rptLocked gives
    // <source>/tests/golden/reports/rptLocked.txt.
    return QStringLiteral(TOLVANE_SOURCE_DIR "/tests/golden/reports/") + report +
           QStringLiteral(".txt");
}

// Fixing the date and an en-US locale here keeps the dumps independent of the day and the machine
// the test runs on.
ReportContext fixedContext()
{
    return {QStringLiteral("Harbour Point Self Storage"), QDate(2026, 3, 7),
            QLocale(QLocale::English, QLocale::UnitedStates),
            QStringLiteral("www.tolvane.example")};
}

} // namespace

class tst_ReportPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void goldenPages_data();
    void goldenPages();
    void pdfText_data();
    void pdfText();

private:
    // Returns an empty LaidOutReport when either the layout or the data command is unknown, so
    // goldenPages then fails on the page count instead of dereferencing null.
    LaidOutReport print(const QString &report, const QString &parameter);

    // Owns the temporary installation for the whole test case; it is built once in initTestCase
    // and shared by every row.
    std::unique_ptr<testing::TestInstallation> m_installation;
};

void tst_ReportPages::initTestCase()
{
    // The pages are painted in the program's stand-in faces and still name the faces asked for.
    registerFontSubstitutes();
    m_installation = std::make_unique<testing::TestInstallation>();
    QVERIFY(m_installation->isValid());
    // The database handle is used only to fill the facility and goes out of scope at the end of
    // this function.
    auto db = Database::open(m_installation->databasePath(), m_installation->password());
    testing::fillFacility(*db);
    DataReport::release();
}

void tst_ReportPages::cleanupTestCase()
{
    // The shared report data is released before the installation that holds the database is reset.
    DataReport::release();
    m_installation.reset();
}

LaidOutReport tst_ReportPages::print(const QString &report, const QString &parameter)
{
    const ReportLayout *layout = findLayout(report);
    const DataReport::Command *command = DataReport::commandOfReport(report);
    if (!layout || !command)
        return {};
    DataReport &data = DataReport::instance();
    // Closing first makes run execute the command again with this row's parameter instead of
    // leaving a recordset from an earlier row.
    data.close(command->name);
    data.run(command->name, parameter);
    // Orientation comes from the layout, while the paper size is letter for every report here.
    return layOut(*layout, *data.recordset(command->name), PageSetup::letter(layout->orientation),
                  fixedContext());
}

void tst_ReportPages::goldenPages_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("parameter");
    // pages is the exact page count expected, and an empty parameter is passed as is to reports
    // run without one.
    QTest::addColumn<int>("pages");

    QTest::newRow("private statement") << "rptPrvInvoice"
                                       << "P-01" << 1;
    QTest::newRow("commercial statement") << "rptCoInvoice"
                                          << "C-02" << 1;
    QTest::newRow("private receipt") << "rptPrvReceipt"
                                     << "P-01" << 1;
    QTest::newRow("commercial receipt") << "rptCoReceipt"
                                        << "C-02" << 1;
    QTest::newRow("private balance due, a row broken at the page end") << "rptPrvPastDue"
                                                                       << "" << 2;
    QTest::newRow("commercial balance due") << "rptCoPastDue"
                                            << "" << 1;
    QTest::newRow("private profile") << "rptPrvProfile"
                                     << "P-4" << 1;
    QTest::newRow("commercial profile") << "rptCoProfile"
                                        << "C-2" << 1;
    QTest::newRow("private customer list") << "rptPrivateList"
                                           << "" << 2;
    QTest::newRow("commercial customer list") << "rptCommercialList"
                                              << "" << 1;
    QTest::newRow("daily check list") << "rptWalkOut"
                                      << "" << 3;
    QTest::newRow("vacant units") << "rptVacantUnits"
                                  << "" << 1;
    QTest::newRow("occupied units") << "rptOccupiedUnits"
                                    << "" << 2;
    QTest::newRow("locked units") << "rptLocked"
                                  << "" << 1;
    QTest::newRow("units out of service") << "rptOutOfService"
                                          << "" << 1;
}

void tst_ReportPages::goldenPages()
{
    QFETCH(QString, report);
    QFETCH(QString, parameter);
    QFETCH(int, pages);

    const LaidOutReport out = print(report, parameter);
    // The page count is compared first, so a layout change that adds or drops a page fails with a
    // plain number before any line differs.
    QCOMPARE(out.pages.size(), pages);
    const QString pdfFolder = qEnvironmentVariable("TOLVANE_REPORT_PDF_DIR");
    // PDFs are written only when the folder variable is set, from the recordset that print left
    // open, on portrait letter paper with no margins.
    if (!pdfFolder.isEmpty()) {
        const DataReport::Command *command = DataReport::commandOfReport(report);
        QVERIFY(writePdf(
            *findLayout(report), *DataReport::instance().recordset(command->name), fixedContext(),
            QDir(pdfFolder).filePath(report + QStringLiteral(".pdf")),
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF())));
    }
    const QString dump = out.dump();
    const QString path = goldenPath(report);
    // Update mode writes the current dump and returns without comparing, so a run with it set
    // passes whatever prints.
    if (qEnvironmentVariableIntValue("TOLVANE_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(dump.toUtf8());
        return;
    }
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // Splitting both texts on newlines lets a failure name the first differing line with the
    // golden and printed text side by side.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = dump.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
        QVERIFY2(expected.at(i) == actual.at(i),
                 qPrintable(QStringLiteral("line %1:\n  golden  %2\n  printed %3")
                                .arg(i + 1)
                                .arg(expected.at(i), actual.at(i))));
    // The loop compares only up to the shorter list, so a dump that is a prefix of the other is
    // caught here by the line counts.
    QCOMPARE(actual.size(), expected.size());
}

void tst_ReportPages::pdfText_data()
{
    QTest::addColumn<QString>("report");
    // texts are substrings that must each appear somewhere in the extracted text; their order is
    // not checked.
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("occupied units with their count") << u"rptOccupiedUnits"_s
                                                     << QStringList{u"Harbour Point Self Storage"_s,
                                                                    u"Occupied Units Report"_s,
                                                                    u"Total OccupiedUnits"_s,
                                                                    u"36"_s,
                                                                    u"Northwind Marine Supply"_s,
                                                                    u"Page"_s,
                                                                    u"of"_s};
    // The landscape list reaches 14259 twips, beyond its report width of
    // 10620: the last column prints.
    QTest::newRow("private list to its last column")
        << "rptPrivateList"
        << QStringList{u"Private Account Listing"_s, u"Billing Cycle"_s, u"Semi-Annually"_s,
                       u"$75.00"_s};
}

void tst_ReportPages::pdfText()
{
    QFETCH(QString, report);
    QFETCH(QStringList, texts);

    // The tool is looked up on the system path; without it each row is skipped, not failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    const ReportLayout *layout = findLayout(report);
    QVERIFY(layout);
    const DataReport::Command *command = DataReport::commandOfReport(report);
    DataReport &data = DataReport::instance();
    // Closing before running makes the command read the facility again instead of reusing a
    // recordset left by goldenPages.
    data.close(command->name);
    data.run(command->name);
    // The temporary folder and the PDF in it are removed when dir goes out of scope at the end of
    // the row.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(
        writePdf(*layout, *data.recordset(command->name), fixedContext(), pdf,
                 QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF())));
    QProcess process;
    // -layout keeps columns on their printed lines, and "-" sends the text to standard output,
    // which is read below.
    process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds for the tool.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // A plain substring search: "36" passes wherever it appears in the text, not only beside its
    // label.
    for (const QString &t : texts)
        QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" missing from:\n") + text));
}

QTEST_MAIN(tst_ReportPages)
#include "tst_reportpages.moc"
