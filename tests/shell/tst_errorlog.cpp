/*
 * Tests ErrorLog::entryStampLine with a fixed moment and a US locale. The date, the time and the
 * error text each start a 14-column print zone.
 */
#include "shell/errorlog.h"

#include <QTest>

using namespace tolvane;

class TestErrorLog : public QObject
{
    Q_OBJECT

private slots:
    void stampLine_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("error");
        QTest::newRow("positive") << 429 << "Error: 429";
        QTest::newRow("zero") << 0 << "Error: 0";
        // A negative number's minus sign takes the place of the space that comes before a positive
        // number or zero.
        QTest::newRow("negative") << -2147467259 << "Error:-2147467259";
    }
    void stampLine()
    {
        QFETCH(int, number);
        QFETCH(QString, error);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QDateTime when(QDate(2012, 12, 18), QTime(10, 15, 32));
        const QString line = ErrorLog::entryStampLine(when, number, us);
        const QString date = QStringLiteral("12/18/2012");
        // Each item starts a print zone of 14 columns.
        QVERIFY(line.startsWith(date + QString(14 - date.size(), QLatin1Char(' '))));
        QCOMPARE(line.mid(14).section(QLatin1Char(' '), 0, 0), QStringLiteral("10:15:32"));
        QVERIFY2(line.endsWith(error), qPrintable(line));
        // The error text begins on a zone boundary, so everything before it is a multiple of 14
        // columns.
        QCOMPARE((line.size() - error.size()) % 14, 0);
    }
};

QTEST_MAIN(TestErrorLog)
#include "tst_errorlog.moc"
