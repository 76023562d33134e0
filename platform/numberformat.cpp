/*
 * Turns Money amounts and doubles into text through number patterns, and reads typed text back
 * into numbers. Both formatters reduce the value to an integer of 10^-scale units (cents with
 * scale 2, or millionths with scale 6). formatUnits picks the pattern section by sign,
 * parseSection reduces that section to a prefix, a suffix, grouping and digit counts, and
 * formatScaled rounds and lays out the digits. Reading works the other way: readNumber maps the
 * locale's separators onto a C-locale string before parsing it, and readInt16 narrows the result.
 */
#include "numberformat.h"

#include <cmath>

namespace tolvane
{

namespace
{

struct Section {
    QString prefix;
    QString suffix;
    bool grouping = false;
    int minIntegerDigits = 1;
    int decimals = 0;
};

// Example: "$#,##0.00" gives prefix "$", an empty suffix, body "#,##0.00", grouping on, one
// minimum whole digit and two decimals. A pattern with no digit place at all is kept whole as the
// prefix.
Section parseSection(const QString &pattern)
{
    Section s;
    int first = -1;
    int last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') ||
            c == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0) {
        s.prefix = pattern;
        return s;
    }
    s.prefix = pattern.left(first);
    s.suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);
    const int dot = body.indexOf(QLatin1Char('.'));
    const QString integerPart = dot < 0 ? body : body.left(dot);
    const QString fractionPart = dot < 0 ? QString() : body.mid(dot + 1);
    s.grouping = integerPart.contains(QLatin1Char(','));
    s.minIntegerDigits = std::max<int>(1, int(integerPart.count(QLatin1Char('0'))));
    s.decimals = int(fractionPart.count(QLatin1Char('0')) + fractionPart.count(QLatin1Char('#')));
    return s;
}

// A separator goes before each digit that has a multiple of three digits after it: "1234567"
// becomes "1,234,567".
QString groupDigits(const QString &digits, const QLocale &locale)
{
    QString out;
    const QString sep = locale.groupSeparator();
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += sep;
        out += digits.at(i);
    }
    return out;
}

// Formats a non-negative value given as an integer of 10^-scale units.
QString formatScaled(std::int64_t units, int scale, const Section &s, const QLocale &locale)
{
    // Bring to the section's decimals, rounding half away from zero.
    int decimals = s.decimals;
    // Rounds half up on a non-negative value, one digit at a time. Example: 2.5 as 2500000
    // millionths under "0" goes 250000, 25000, 2500, 250, 25, then 3.
    while (scale > decimals) {
        units = (units + 5) / 10;
        --scale;
    }
    while (scale < decimals) {
        units *= 10;
        ++scale;
    }
    std::int64_t pow10 = 1;
    for (int i = 0; i < decimals; ++i)
        pow10 *= 10;
    const std::int64_t integer = units / pow10;
    const std::int64_t fraction = units % pow10;
    QString digits = QString::number(integer);
    while (digits.size() < s.minIntegerDigits)
        digits.prepend(QLatin1Char('0'));
    QString out = s.grouping ? groupDigits(digits, locale) : digits;
    if (decimals > 0)
        out += locale.decimalPoint() +
               QStringLiteral("%1").arg(fraction, decimals, 10, QLatin1Char('0'));
    return s.prefix + out + s.suffix;
}

QString formatUnits(std::int64_t units, int scale, const QString &pattern, const QLocale &locale)
{
    const int semicolon = pattern.indexOf(QLatin1Char(';'));
    const Section positive = parseSection(semicolon < 0 ? pattern : pattern.left(semicolon));
    if (units >= 0)
        return formatScaled(units, scale, positive, locale);
    if (semicolon >= 0)
        return formatScaled(-units, scale, parseSection(pattern.mid(semicolon + 1)), locale);
    // Without a negative section the sign is added to the formatted magnitude. Example: -0.004
    // under "0.00" formats as "0.00", which equals zero's text, so it stays unsigned.
    const QString text = formatScaled(-units, scale, positive, locale);
    // A value that rounds to zero prints without a sign.
    if (formatScaled(0, scale, positive, locale) == text)
        return text;
    return QLatin1Char('-') + text;
}

} // namespace

QString formatAmount(Money amount, const QString &pattern, const QLocale &locale)
{
    return formatUnits(amount.cents(), 2, pattern, locale);
}

QString formatNumber(double value, const QString &pattern, const QLocale &locale)
{
    // Six decimals are plenty for rates and counts, and keep the product in range.
    const double scaled = std::round(value * 1e6);
    return formatUnits(static_cast<std::int64_t>(scaled), 6, pattern, locale);
}

// Text that is blank after trimming stays Empty. Every character must be an ASCII digit, a sign at
// the start or after an exponent mark, the first decimal point, a group separator after a digit,
// or a single exponent mark; anything else is a TypeMismatch. Example: in a German locale
// "1.234,5" becomes "1234.5".
NumberRead readNumber(const QString &input, double maxMagnitude, const QLocale &locale)
{
    NumberRead r;
    QString text = input.trimmed();
    if (text.isEmpty())
        return r;
    // Group separators are accepted only between digits of the whole part.
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    QString plain;
    bool seenDecimal = false;
    bool seenExponent = false;
    bool anyDigit = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            plain += c;
            anyDigit = true;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) &&
                   (i == 0 || text.at(i - 1) == QLatin1Char('e') ||
                    text.at(i - 1) == QLatin1Char('E'))) {
            plain += c;
        } else if (!seenDecimal && !seenExponent && text.mid(i, decimal.size()) == decimal) {
            plain += QLatin1Char('.');
            seenDecimal = true;
            i += int(decimal.size()) - 1;
        } else if (!seenDecimal && !seenExponent && anyDigit && !group.isEmpty() &&
                   text.mid(i, group.size()) == group) {
            i += int(group.size()) - 1;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && anyDigit && !seenExponent) {
            plain += QLatin1Char('e');
            seenExponent = true;
        } else {
            r.status = NumberRead::TypeMismatch;
            return r;
        }
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(plain, &ok);
    if (!ok || !anyDigit) {
        // "1e999" parses as infinity in some libraries and fails in others:
        // a well-formed number that does not fit is still an overflow.
        const bool wellFormed = anyDigit && !plain.endsWith(QLatin1Char('e')) &&
                                !plain.endsWith(QLatin1Char('-')) &&
                                !plain.endsWith(QLatin1Char('+'));
        // Example: "1e" and "1e+" are TypeMismatch because they end without exponent digits.
        r.status = wellFormed && seenExponent ? NumberRead::Overflow : NumberRead::TypeMismatch;
        return r;
    }
    // An infinity that did parse and a finite value beyond maxMagnitude both count as Overflow.
    if (!std::isfinite(v) || std::fabs(v) > maxMagnitude) {
        r.status = NumberRead::Overflow;
        return r;
    }
    r.value = v;
    r.status = NumberRead::Ok;
    return r;
}

NumberRead readInt16(const QString &text, const QLocale &locale)
{
    // Passing 1e300 leaves the range check to the 16-bit bounds below. Example: "32767.5" rounds
    // to 32768 and overflows, while "2.5" reads as 2.
    NumberRead r = readNumber(text, 1e300, locale);
    if (!r.ok())
        return r;
    const double rounded = std::nearbyint(r.value); // halves to even, as integer conversion does
    if (rounded < -32768.0 || rounded > 32767.0) {
        r.status = NumberRead::Overflow;
        return r;
    }
    r.value = rounded;
    return r;
}

} // namespace tolvane
