#include "balances/cents.h"

#include <cassert>
#include <charconv>
#include <string>

namespace balances {

std::optional<Cents> Cents::fromRoundedDecimal(numeric::Decimal rounded) {
    assert(rounded == numeric::roundAmount(rounded));
    numeric::Decimal scaled;
    try {
        scaled = rounded * numeric::Decimal::fromInteger(100);
    } catch (const numeric::DecimalOverflow&) {
        return std::nullopt;
    }
    const std::string digits = scaled.toString();
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return Cents(count);
}

numeric::Decimal Cents::toDecimal() const {
    // Multiplying by an exact hundredth is exact at the decimal's scale and much cheaper than dividing.
    static const numeric::Decimal oneCent = *numeric::Decimal::fromString("0.01");
    return numeric::Decimal::fromInteger(count_) * oneCent;
}

}  // namespace balances
