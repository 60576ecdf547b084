#include "balances/cell_readers.h"

#include <cmath>

namespace balances {
namespace {

// Below this magnitude a double's spacing is finer than a cent, so a number that lands exactly on a cent
// after scaling is that cent and no other.
constexpr double kFastCentsLimit = 1e13;

}  // namespace

std::optional<Cents> roundedCentsFromNumber(double value) {
    if (std::fabs(value) < kFastCentsLimit) {
        const double cents = std::nearbyint(value * 100.0);
        // The double nearest to cents/100 is the value itself: its decimal text has at most two
        // fractional digits and rounding leaves it as it is.
        if (cents / 100.0 == value)
            return Cents::fromCount(static_cast<std::int64_t>(cents));
    }
    const std::optional<numeric::Decimal> exact = numeric::Decimal::fromDouble(value);
    if (!exact)
        return std::nullopt;
    return Cents::fromRoundedDecimal(numeric::roundAmount(*exact));
}

std::optional<Cents> roundedCentsFromCell(const spreadsheet::CellValue& cell) {
    if (cell.isNumber())
        return roundedCentsFromNumber(cell.toNumber());
    const std::optional<numeric::Decimal> rounded = workbook::roundedAmountFromCell(cell);
    if (!rounded)
        return std::nullopt;
    return Cents::fromRoundedDecimal(*rounded);
}

}  // namespace balances
