#include "platform/numeric/wide_integer.h"

#include <cassert>

namespace numeric::wide {
namespace {

constexpr UInt128 kLow64 = ~std::uint64_t{0};

// Divides by a divisor that fits in 64 bits one 64-bit limb at a time; each step's partial dividend,
// remainder times 2^64 plus the next limb, fits in 128 bits because the remainder is below the divisor.
Division divideBySmall(UInt256 dividend, std::uint64_t divisor) {
    const std::uint64_t limbs[4] = {
        static_cast<std::uint64_t>(dividend.high >> 64), static_cast<std::uint64_t>(dividend.high),
        static_cast<std::uint64_t>(dividend.low >> 64), static_cast<std::uint64_t>(dividend.low)};
    std::uint64_t quotient[4] = {};
    UInt128 remainder = 0;
    for (int i = 0; i < 4; ++i) {
        const UInt128 partial = (remainder << 64) | limbs[i];
        quotient[i] = static_cast<std::uint64_t>(partial / divisor);
        remainder = partial % divisor;
    }
    Division result;
    result.quotient.high = (static_cast<UInt128>(quotient[0]) << 64) | quotient[1];
    result.quotient.low = (static_cast<UInt128>(quotient[2]) << 64) | quotient[3];
    result.remainder = remainder;
    return result;
}

}  // namespace

UInt256 multiply(UInt128 a, UInt128 b) {
    const UInt128 a0 = a & kLow64, a1 = a >> 64;
    const UInt128 b0 = b & kLow64, b1 = b >> 64;
    const UInt128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    // At most three 64-bit values: no carry is lost.
    const UInt128 middle = (p00 >> 64) + (p01 & kLow64) + (p10 & kLow64);
    UInt256 product;
    product.low = (middle << 64) | (p00 & kLow64);
    product.high = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
    return product;
}

Division divide(UInt256 dividend, UInt128 divisor) {
    assert(divisor != 0 && (divisor >> 127) == 0);
    if (dividend.high == 0) {
        Division result;
        result.quotient.low = dividend.low / divisor;
        result.remainder = dividend.low % divisor;
        return result;
    }
    if ((divisor >> 64) == 0)
        return divideBySmall(dividend, static_cast<std::uint64_t>(divisor));

    // Long division bit by bit; the remainder stays below the divisor, so shifting it left by one never
    // loses a bit.
    Division result;
    for (int bit = 255; bit >= 0; --bit) {
        const UInt128 word = bit >= 128 ? dividend.high : dividend.low;
        const UInt128 next = (word >> (bit % 128)) & 1;
        result.remainder = (result.remainder << 1) | next;
        if (result.remainder >= divisor) {
            result.remainder -= divisor;
            UInt128& target = bit >= 128 ? result.quotient.high : result.quotient.low;
            target |= static_cast<UInt128>(1) << (bit % 128);
        }
    }
    return result;
}

UInt128 roundHalfEven(UInt128 quotient, UInt128 remainder, UInt128 divisor) {
    assert(remainder < divisor && (divisor >> 127) == 0);
    const UInt128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient & 1) != 0))
        return quotient + 1;
    return quotient;
}

}  // namespace numeric::wide
