#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace tolvane
{

/**
 * The start-up error log, error.log in the program folder: a three-line
 * header when the file is new, then one six-line entry per logged error,
 * every line ended by carriage return and line feed.
 */
namespace ErrorLog
{

/** The line of one error's date, time and number, the items in print zones of 14 columns. */
QString entryStampLine(const QDateTime &when, long number, const QLocale &locale = QLocale());

/** The six lines of one entry, each with its line end. */
QString entryText(const QDateTime &when, long number, const QString &description,
                  const QLocale &locale = QLocale());
QString headerText();

/**
 * Appends an entry to the log at path, writing the header first when the
 * file does not exist. Returns false when the file cannot be written.
 */
bool append(const QString &path, long number, const QString &description,
            const QDateTime &when = QDateTime::currentDateTime());

} // namespace ErrorLog
} // namespace tolvane
