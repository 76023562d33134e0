/*
 * Builds the text of the start-up error log and appends it to a file, laying each entry's date,
 * time and error number out in fixed 14-column print zones and keeping seconds in the time.
 */
#include "errorlog.h"

#include "platform/dateformat.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace tolvane::ErrorLog
{

namespace
{

const QString Eol = QStringLiteral("\r\n");
// Both border lines are 53 characters: a percent sign at each end around 51 dashes or spaces.
const QString Rule = QLatin1Char('%') + QString(51, QLatin1Char('-')) + QLatin1Char('%');
const QString Blank = QLatin1Char('%') + QString(51, QLatin1Char(' ')) + QLatin1Char('%');
constexpr int PrintZone = 14;

// Each item starts at the next column that is one more than a multiple of
// the zone width, as items separated by commas print.
void appendInZone(QString &line, const QString &item)
{
    if (!line.isEmpty()) {
        const qsizetype column = line.size();
        // Worked example: a 10-character date gives next = (10 / 14 + 1) * 14 = 14, so 4 spaces
        // are added; a line already 14 long pads to 28, so items are always separated by at least
        // one space.
        const qsizetype next = (column / PrintZone + 1) * PrintZone;
        line += QString(next - column, QLatin1Char(' '));
    }
    line += item;
}

QString timeText(const QTime &time, const QLocale &locale)
{
    // The short form of most locales leaves out the seconds, which the log keeps.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        const qsizetype minutes = format.indexOf(QLatin1String("mm"));
        // A format such as h:mm AP becomes h:mm:ss AP; a format with no mm is kept as it is.
        if (minutes >= 0)
            format.insert(minutes + 2, QLatin1String(":ss"));
    }
    return locale.toString(time, format);
}

} // namespace

QString headerText()
{
    return Rule + Eol + QStringLiteral("           Tolvane - Error Log") + Eol + Rule + Eol;
}

QString entryStampLine(const QDateTime &when, long number, const QLocale &locale)
{
    QString line;
    appendInZone(line, shortDate(when.date(), locale));
    appendInZone(line, timeText(when.time(), locale));
    // Non-negative numbers get a space where the minus sign would go, so Error: 5 and Error:-5
    // line up.
    const QString sign = number < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    appendInZone(line, QStringLiteral("Error:") + sign + QString::number(std::abs(number)));
    return line;
}

QString entryText(const QDateTime &when, long number, const QString &description,
                  const QLocale &locale)
{
    return Blank + Eol + entryStampLine(when, number, locale) + Eol +
           QStringLiteral("SubMain Load Procedure") + Eol + QStringLiteral("---") + Eol +
           description + Eol + Rule + Eol;
}

bool append(const QString &path, long number, const QString &description, const QDateTime &when)
{
    // Checked before opening, since opening in append mode creates the file.
    const bool isNew = !QFileInfo::exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QString text;
    if (isNew)
        text += headerText();
    text += entryText(when, number, description);
    const QByteArray bytes = text.toLocal8Bit();
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace tolvane::ErrorLog
