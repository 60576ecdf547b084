#include "workbook/info_values.h"

#include "platform/numeric/decimal.h"
#include "workbook/cell_readers.h"

#include <limits>

namespace workbook {
namespace {

using numeric::Decimal;

// A number cell, or a text that holds a number; nothing for an empty cell, as a setting left empty.
std::optional<Decimal> settingNumber(const spreadsheet::CellValue& cell) {
    const ParseResult<std::optional<Decimal>, CellNumberError> number = numberFromCell(cell);
    return number ? *number : std::nullopt;
}

// Only for values already known to lie within int.
int toInt(const Decimal& whole) {
    return static_cast<int>(whole.toDouble());
}

std::optional<int> wholeNumberWithin(const spreadsheet::CellValue& cell, int lowest, int highest) {
    const std::optional<Decimal> value = settingNumber(cell);
    if (!value || value->roundHalfEven(0) != *value)
        return std::nullopt;
    if (*value < Decimal::fromInteger(lowest) || *value > Decimal::fromInteger(highest))
        return std::nullopt;
    return toInt(*value);
}

}  // namespace

std::optional<int> infoWholeNumberFromCell(const spreadsheet::CellValue& cell) {
    const std::optional<Decimal> value = settingNumber(cell);
    if (!value)
        return std::nullopt;
    const Decimal whole = value->roundHalfEven(0);
    if (whole < Decimal::fromInteger(std::numeric_limits<int>::min()) ||
        whole > Decimal::fromInteger(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return toInt(whole);
}

LedgerFormat ledgerFormatFromCell(const spreadsheet::CellValue& cell) {
    const std::optional<int> value = wholeNumberWithin(cell, 1, 4);
    return value ? static_cast<LedgerFormat>(*value) : LedgerFormat::ThreeColumn;
}

bool infoFlagFromCell(const spreadsheet::CellValue& cell) {
    const std::optional<Decimal> value = settingNumber(cell);
    return value && *value == Decimal::fromInteger(1);
}

std::optional<int> ledgerYearFromCell(const spreadsheet::CellValue& cell) {
    return wholeNumberWithin(cell, 1900, 9999);
}

std::optional<int> gridWidthFromCell(const spreadsheet::CellValue& cell) {
    const std::optional<Decimal> value = settingNumber(cell);
    if (!value || *value <= Decimal::fromInteger(200) || *value >= Decimal::fromInteger(10000))
        return std::nullopt;
    return toInt(value->roundHalfEven(0));
}

std::optional<int> voucherPaperStyleFromCell(const spreadsheet::CellValue& cell) {
    return wholeNumberWithin(cell, 1, 7);
}

}  // namespace workbook
