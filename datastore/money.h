#pragma once

#include <QLocale>
#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>

namespace tolvane
{

/**
 * An amount of money held exactly, in whole cents.
 *
 * Every amount of the program (fees, rates, tax, totals, balances) is a
 * Money value; totals are sums of rounded parts, so what a statement prints
 * always adds up.
 */
class Money
{
public:
    /** The largest amount any field accepts: 999,999,999.99. */
    static constexpr std::int64_t MaxCents = 99'999'999'999LL;

    enum class ParseStatus {
        Ok,
        Empty,        // the text holds nothing but blanks
        TypeMismatch, // the text is not a number
        Overflow,     // a number, but beyond MaxCents
    };

    struct ParseResult;

    constexpr Money() = default;
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents); }
    /** Rounds half away from zero to the cent. */
    static Money fromDouble(double amount);

    constexpr std::int64_t cents() const { return m_cents; }
    double toDouble() const { return double(m_cents) / 100.0; }
    bool isZero() const { return m_cents == 0; }

    /**
     * Reads an amount typed under the given locale: an optional sign, digits
     * with the locale's group separators, and the locale's decimal point.
     * More than two decimals are rounded half away from zero.
     */
    static ParseResult parse(const QString &text, const QLocale &locale = QLocale());

    /**
     * Returns rate × this amount rounded half away from zero to the cent.
     * The rate is a fraction with up to four decimals (0.0525 for 5.25 %).
     */
    Money times(double rate) const;

    /** Plain "1234.50" form with a '.' decimal point, for logs and tests. */
    QString toPlainString() const;

    constexpr Money operator+(Money o) const { return Money(m_cents + o.m_cents); }
    constexpr Money operator-(Money o) const { return Money(m_cents - o.m_cents); }
    constexpr Money operator-() const { return Money(-m_cents); }
    Money &operator+=(Money o)
    {
        m_cents += o.m_cents;
        return *this;
    }
    Money &operator-=(Money o)
    {
        m_cents -= o.m_cents;
        return *this;
    }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t cents) : m_cents(cents) {}
    std::int64_t m_cents = 0;
};

/** The outcome of Money::parse(). */
struct Money::ParseResult {
    Money value;
    ParseStatus status = ParseStatus::Empty;
    bool ok() const { return status == ParseStatus::Ok; }
};

/** Returns the rate in ten-thousandths, rounded half away from zero (0.0525 → 525). */
std::int64_t rateToTenThousandths(double rate);

} // namespace tolvane

Q_DECLARE_METATYPE(tolvane::Money)
