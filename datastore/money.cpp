/*
 * Parses typed amounts into exact cents and multiplies amounts by rates without leaving integer
 * arithmetic. parse walks the text one character at a time, gathering whole and decimal digits in
 * 128-bit integers and rounding surplus decimals half away from zero. Text with an exponent goes
 * to parseScientific instead, which reads a double and converts it through fromDouble. times turns
 * the rate into ten-thousandths and divides back with roundHalfAwayDiv, so a rate keeps at most
 * four decimals.
 */
#include "money.h"

#include <cmath>
#include <limits>

namespace tolvane
{

namespace
{

// Rounds the magnitude half up and then restores the sign, so ties go away from zero: -12345 /
// 10000 gives a magnitude of (12345 + 5000) / 10000 = 1, and the result is -1.
std::int64_t roundHalfAwayDiv(__int128 numerator, std::int64_t denominator)
{
    const bool negative = numerator < 0;
    __int128 n = negative ? -numerator : numerator;
    // With the denominator of 10000 used by times, 1000 cents × 525 = 525000 gives (525000 + 5000)
    // / 10000 = 53 cents, so 10.00 × 0.0525 = 0.525 becomes 0.53.
    __int128 q = (n + denominator / 2) / denominator;
    return negative ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
}

// Numbers written with an exponent ("1e39", "2.5E2") are read as doubles.
Money::ParseResult parseScientific(const QString &text, const QLocale &locale)
{
    Money::ParseResult result;
    bool ok = false;
    QString plain = text;
    plain.remove(locale.groupSeparator());
    const double value = locale.toDouble(plain, &ok);
    if (!ok || !std::isfinite(value)) {
        // A conversion that succeeds but yields a non-finite value is reported as Overflow. A
        // failed conversion is reported as TypeMismatch.
        result.status = ok ? Money::ParseStatus::Overflow : Money::ParseStatus::TypeMismatch;
        return result;
    }
    // The range is checked in doubles before fromDouble, so llround never sees a value beyond the
    // cent range. "1e39" gives Overflow, and "2.5E2" gives 250.0, which is 25000 cents.
    if (std::fabs(value) * 100.0 > double(Money::MaxCents)) {
        result.status = Money::ParseStatus::Overflow;
        return result;
    }
    result.value = Money::fromDouble(value);
    result.status = Money::ParseStatus::Ok;
    return result;
}

} // namespace

Money Money::fromDouble(double amount)
{
    // llround sends halves away from zero, so 12.5 becomes 1250 cents.
    return Money(static_cast<std::int64_t>(std::llround(amount * 100.0)));
}

std::int64_t rateToTenThousandths(double rate)
{
    // For example, 0.0525 × 10000 rounds to 525.
    return static_cast<std::int64_t>(std::llround(rate * 10000.0));
}

Money Money::times(double rate) const
{
    // The product is formed in 128 bits, so cents × ten-thousandths cannot overflow before the
    // division brings it back to cents.
    return Money(
        roundHalfAwayDiv(static_cast<__int128>(m_cents) * rateToTenThousandths(rate), 10000));
}

QString Money::toPlainString() const
{
    // The magnitude is split into units and cents, and the sign is written separately. -5 cents
    // prints as "-0.05", because a % 100 is padded to two digits.
    const std::int64_t a = m_cents < 0 ? -m_cents : m_cents;
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

Money::ParseResult Money::parse(const QString &input, const QLocale &locale)
{
    ParseResult result;
    const QString text = input.trimmed();
    if (text.isEmpty()) {
        result.status = ParseStatus::Empty;
        return result;
    }

    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    int i = 0;
    bool negative = false;
    // A sign is accepted only as the first character after trimming.
    if (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }

    __int128 whole = 0;
    int wholeDigits = 0;
    bool seenDecimal = false;
    __int128 fraction = 0; // in units of 10^-fractionDigits
    int fractionDigits = 0;
    bool overflow = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only ASCII digits count; any other Unicode digit falls through to TypeMismatch.
        if (c.isDigit() && c.unicode() < 128) {
            anyDigit = true;
            const int d = c.unicode() - '0';
            if (seenDecimal) {
                // Only the first 18 decimals are kept, which keeps fraction and its scale within
                // 128 bits. Later decimal digits are still consumed.
                if (fractionDigits < 18) {
                    fraction = fraction * 10 + d;
                    ++fractionDigits;
                }
            } else {
                whole = whole * 10 + d;
                // Once the whole part passes MaxCents, it is pinned at MaxCents + 1, so further
                // digits cannot grow it without bound. Overflow is reported only after the loop,
                // so a later non-digit still gives TypeMismatch.
                if (whole > MaxCents)
                    overflow = true, whole = MaxCents + 1;
                ++wholeDigits;
            }
        } else if (!seenDecimal && text.mid(i, decimal.size()) == decimal) {
            seenDecimal = true;
            i += decimal.size() - 1;
        } else if (!seenDecimal && !group.isEmpty() && wholeDigits > 0 &&
                   text.mid(i, group.size()) == group) {
            i += group.size() - 1;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && anyDigit) {
            return parseScientific(text, locale);
        } else {
            result.status = ParseStatus::TypeMismatch;
            return result;
        }
    }
    // A lone sign or decimal point holds no digit and is a TypeMismatch.
    if (!anyDigit) {
        result.status = ParseStatus::TypeMismatch;
        return result;
    }
    if (overflow) {
        result.status = ParseStatus::Overflow;
        return result;
    }

    // "12.345" has whole 12, fraction 345 and three decimals, so scale is 10 and (345 + 5) / 10 =
    // 35, giving 1235 cents. "12.5" pads the fraction 5 to 50, giving 1250.
    __int128 cents = whole * 100;
    if (fractionDigits <= 2) {
        for (int k = fractionDigits; k < 2; ++k)
            fraction *= 10;
        cents += fraction;
    } else {
        __int128 scale = 1;
        for (int k = 2; k < fractionDigits; ++k)
            scale *= 10;
        cents += (fraction + scale / 2) / scale;
    }
    // The limit is checked on the magnitude before the sign is applied, so the range is symmetric
    // about zero.
    if (cents > MaxCents) {
        result.status = ParseStatus::Overflow;
        return result;
    }
    result.value = Money(static_cast<std::int64_t>(negative ? -cents : cents));
    result.status = ParseStatus::Ok;
    return result;
}

} // namespace tolvane
