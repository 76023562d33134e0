#pragma once

#include "datastore/money.h"

#include <QLocale>
#include <QString>

namespace tolvane
{

/**
 * Formats an amount with a number pattern such as "###0.#0", "##,##0.#0",
 * "$#,##0.00", "0.00" or "0.00;(0.00)": '0' and '#' are digit places (a
 * whole amount still prints two decimals), ',' asks for group separators,
 * '.' stands for the locale's decimal point, other characters print as they
 * stand, and a second section after ';' formats negative amounts without
 * their sign. Without a second section a negative amount gets a leading '-'.
 */
QString formatAmount(Money amount, const QString &pattern, const QLocale &locale = QLocale());

/** The same for a plain number (rates, counts), rounded to the pattern's decimals. */
QString formatNumber(double value, const QString &pattern, const QLocale &locale = QLocale());

/** The result of reading a number typed into a box. */
struct NumberRead {
    enum Status { Ok, Empty, TypeMismatch, Overflow };
    Status status = Empty;
    double value = 0.0;
    bool ok() const { return status == Ok; }
};

/**
 * Reads a number typed under the locale (sign, group separators, decimal
 * point, an optional exponent). A number whose magnitude exceeds
 * maxMagnitude is an overflow, apart from text that is no number at all.
 */
NumberRead readNumber(const QString &text, double maxMagnitude, const QLocale &locale = QLocale());

/** Reads a whole number that must fit a 16-bit field (-32768..32767). */
NumberRead readInt16(const QString &text, const QLocale &locale = QLocale());

} // namespace tolvane
