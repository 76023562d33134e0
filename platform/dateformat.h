#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace tolvane
{

/**
 * The locale's short date format with the whole year: a two-digit year
 * ("M/d/yy", "dd.MM.yy") becomes a four-digit one ("M/d/yyyy",
 * "dd.MM.yyyy"); everything else of the locale's form stays, quoted text
 * included. Every short date the program shows, prints or logs uses it.
 */
QString shortDateFormat(const QLocale &locale = QLocale());

/** A date in the locale's short form with a four-digit year (12/16/2026, 16.12.2026). */
QString shortDate(const QDate &date, const QLocale &locale = QLocale());

/**
 * The locale the program shows dates and amounts in, given the system's: a
 * session without a language setting (the C locale, whose dates read
 * "15 Dec 2026") gets American English, any other keeps its own.
 */
QLocale programLocale(const QLocale &system = QLocale::system());

} // namespace tolvane
