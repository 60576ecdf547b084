#pragma once
// The exact decimal number for amounts, quantities, unit prices and exchange rates: a fixed-point value with
// twelve fractional digits in a 128-bit integer (about ±1.7e26). Values read from cells keep the decimal text
// the user typed, sums of them are exact, and rounding happens only where an operation calls roundHalfEven.
// Arithmetic never wraps: a result beyond the range throws DecimalOverflow.

#include "platform/numeric/wide_integer.h"

#include <compare>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace numeric {

class DecimalOverflow : public std::overflow_error {
  public:
    DecimalOverflow() : std::overflow_error("decimal value out of range") {}
};

class DecimalDivisionByZero : public std::domain_error {
  public:
    DecimalDivisionByZero() : std::domain_error("decimal division by zero") {}
};

class Decimal {
  public:
    // Fractional digits kept. Results of multiplication and division are rounded half to even at this scale.
    static constexpr int kScale = 12;

    constexpr Decimal() = default;

    static Decimal fromInteger(long long value);
    // Through the double's shortest round-trip text, so the number 2.675 in a cell gives exactly 2.675.
    // Digits beyond the scale round half to even. Empty for NaN, infinities and values beyond the range.
    static std::optional<Decimal> fromDouble(double value);
    // Text a user types: optional blanks around, a leading "+" or "-", digits with or without "," grouping
    // in threes ("1,234.50"), an optional fraction (".5", "5.") and an optional exponent ("1.5e3").
    // Empty for anything else (junk, a lone sign, misplaced commas) and for values beyond the range.
    static std::optional<Decimal> fromString(std::string_view text);
    // The largest and smallest values, for tests of the range.
    static Decimal max();
    static Decimal min();

    // The nearest double, as written back to cells.
    double toDouble() const;
    // Plain text without grouping and without trailing zeros: "1234.5", "-0.125", "0".
    std::string toString() const;
    // Exactly `places` fractional digits, rounded half to even first: toString(2) of 2.675 is "2.68".
    std::string toString(int places) const;

    // The one rounding rule of the books: to `places` fractional digits (0..kScale), halves to the even
    // neighbour: 0.125 -> 0.12, 0.375 -> 0.38, -0.125 -> -0.12.
    Decimal roundHalfEven(int places) const;

    bool isZero() const { return units_ == 0; }
    int sign() const { return units_ > 0 ? 1 : (units_ < 0 ? -1 : 0); }
    Decimal abs() const { return units_ < 0 ? -*this : *this; }

    Decimal operator-() const;
    Decimal& operator+=(Decimal other);
    Decimal& operator-=(Decimal other);
    Decimal& operator*=(Decimal other);
    // Throws DecimalDivisionByZero for a zero divisor.
    Decimal& operator/=(Decimal other);

    friend Decimal operator+(Decimal a, Decimal b) { return a += b; }
    friend Decimal operator-(Decimal a, Decimal b) { return a -= b; }
    friend Decimal operator*(Decimal a, Decimal b) { return a *= b; }
    friend Decimal operator/(Decimal a, Decimal b) { return a /= b; }

    friend bool operator==(const Decimal&, const Decimal&) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return a.units_ < b.units_
                   ? std::strong_ordering::less
                   : (a.units_ > b.units_ ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

  private:
    static constexpr UInt128 kUnitsPerOne = wide::powerOfTen(kScale);

    // From a magnitude in units of 10^-kScale; throws DecimalOverflow when it does not fit.
    static Decimal fromMagnitude(bool negative, UInt128 magnitude);
    UInt128 magnitude() const;

    Int128 units_ = 0;  // the value times 10^kScale; never the most negative Int128, so negation is safe
};

// The rounding of money (2 places) and of quantities, unit prices and exchange rates (4 places).
inline Decimal roundAmount(Decimal value) {
    return value.roundHalfEven(2);
}
inline Decimal roundQuantity(Decimal value) {
    return value.roundHalfEven(4);
}

// Writes toString(), so test failures and logs show the exact value.
std::ostream& operator<<(std::ostream& stream, const Decimal& value);

}  // namespace numeric
