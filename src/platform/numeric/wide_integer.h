#pragma once
// 128- and 256-bit unsigned arithmetic for Decimal: a product of two 128-bit magnitudes, or a dividend
// scaled up before division, needs twice the width before it is brought back to scale.

#include <cstdint>

namespace numeric {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

inline constexpr Int128 kInt128Max = static_cast<Int128>(~static_cast<UInt128>(0) >> 1);

namespace wide {

struct UInt256 {
    UInt128 high = 0;
    UInt128 low = 0;
};

struct Division {
    UInt256 quotient;
    UInt128 remainder = 0;
};

// The full product, without loss.
UInt256 multiply(UInt128 a, UInt128 b);

// Quotient and remainder by a divisor that is not 0 and below 2^127 (every Decimal magnitude is).
Division divide(UInt256 dividend, UInt128 divisor);

// quotient + 1 when remainder / divisor is above one half, or exactly one half and quotient is odd.
// The remainder must be below the divisor and the divisor below 2^127.
UInt128 roundHalfEven(UInt128 quotient, UInt128 remainder, UInt128 divisor);

// 10^exponent for exponent 0..38.
constexpr UInt128 powerOfTen(int exponent) {
    UInt128 value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

}  // namespace wide
}  // namespace numeric
