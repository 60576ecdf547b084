#include "platform/numeric/decimal.h"

#include <cassert>
#include <ostream>

namespace numeric {
Decimal Decimal::fromInteger(long long value) {
    // Any 64-bit integer times 10^12 fits in 128 bits.
    Decimal result;
    result.units_ = static_cast<Int128>(value) * static_cast<Int128>(kUnitsPerOne);
    return result;
}

Decimal Decimal::max() {
    Decimal result;
    result.units_ = kInt128Max;
    return result;
}

Decimal Decimal::min() {
    return -max();
}

Decimal Decimal::fromMagnitude(bool negative, UInt128 magnitude) {
    if (magnitude > static_cast<UInt128>(kInt128Max))
        throw DecimalOverflow();
    Decimal result;
    result.units_ = negative ? -static_cast<Int128>(magnitude) : static_cast<Int128>(magnitude);
    return result;
}

UInt128 Decimal::magnitude() const {
    return units_ < 0 ? static_cast<UInt128>(-units_) : static_cast<UInt128>(units_);
}

Decimal Decimal::operator-() const {
    Decimal result;
    result.units_ = -units_;
    return result;
}

Decimal& Decimal::operator+=(Decimal other) {
    Int128 sum = 0;
    // The most negative Int128 is kept out of range so that negation and abs() stay exact.
    if (__builtin_add_overflow(units_, other.units_, &sum) || sum < -kInt128Max)
        throw DecimalOverflow();
    units_ = sum;
    return *this;
}

Decimal& Decimal::operator-=(Decimal other) {
    return *this += -other;
}

Decimal& Decimal::operator*=(Decimal other) {
    const bool negative = (units_ < 0) != (other.units_ < 0);
    const wide::UInt256 product = wide::multiply(magnitude(), other.magnitude());
    const wide::Division scaled = wide::divide(product, kUnitsPerOne);
    if (scaled.quotient.high != 0)
        throw DecimalOverflow();
    *this = fromMagnitude(negative, wide::roundHalfEven(scaled.quotient.low, scaled.remainder, kUnitsPerOne));
    return *this;
}

Decimal& Decimal::operator/=(Decimal other) {
    if (other.isZero())
        throw DecimalDivisionByZero();
    const bool negative = (units_ < 0) != (other.units_ < 0);
    const wide::UInt256 dividend = wide::multiply(magnitude(), kUnitsPerOne);
    const wide::Division quotient = wide::divide(dividend, other.magnitude());
    if (quotient.quotient.high != 0)
        throw DecimalOverflow();
    *this = fromMagnitude(negative,
                          wide::roundHalfEven(quotient.quotient.low, quotient.remainder, other.magnitude()));
    return *this;
}

Decimal Decimal::roundHalfEven(int places) const {
    assert(places >= 0);
    if (places >= kScale)
        return *this;
    const UInt128 step = wide::powerOfTen(kScale - (places < 0 ? 0 : places));
    const UInt128 value = magnitude();
    const UInt128 rounded = wide::roundHalfEven(value / step, value % step, step);
    // Rounding up next to the largest value can leave the range: multiply with the check.
    const wide::UInt256 units = wide::multiply(rounded, step);
    if (units.high != 0)
        throw DecimalOverflow();
    return fromMagnitude(units_ < 0, units.low);
}

std::ostream& operator<<(std::ostream& stream, const Decimal& value) {
    return stream << value.toString();
}

}  // namespace numeric
