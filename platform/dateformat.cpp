/*
 * Builds a locale's short date format with a four-digit year, formats dates with it, and picks the
 * program's locale, American English in place of the C locale.
 */
#include "dateformat.h"

namespace tolvane
{

QString shortDateFormat(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QString out;
    out.reserve(format.size() + 2);
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            // A quote opens or closes literal text; two in a row stand for one.
            quoted = !quoted;
            out += c;
            ++i;
            continue;
        }
        if (quoted || c != QLatin1Char('y')) {
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 0;
        while (i + run < format.size() && format.at(i + run) == QLatin1Char('y'))
            ++run;
        // A run of one to three y's becomes "yyyy" and a longer run stays: "dd.MM.yy" gives
        // "dd.MM.yyyy".
        out += run >= 4 ? format.mid(i, run) : QStringLiteral("yyyy");
        i += run;
    }
    return out;
}

QString shortDate(const QDate &date, const QLocale &locale)
{
    return locale.toString(date, shortDateFormat(locale));
}

QLocale programLocale(const QLocale &system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

} // namespace tolvane
