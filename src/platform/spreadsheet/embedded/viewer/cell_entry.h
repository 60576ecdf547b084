#pragma once
// What a text typed into a cell becomes, as the spreadsheet reads what its user types: "=…" a formula,
// "'…" the text after the apostrophe, "2025-1-5" or "2025/1/5" a date, "1,234.50" or "１２３" a number
// (kept as text only in a text-formatted cell of a column that does not hold amounts), anything else text.

#include <QString>
#include <optional>

#include "platform/spreadsheet/cell_value.h"

namespace embedded::viewer {

struct CellEntry {
    enum class Kind { Clear, Formula, Value };
    Kind kind = Kind::Clear;
    QString formula = {};               // with its leading "="
    spreadsheet::CellValue value = {};  // a date comes as CellValue::date
};

// Where the text goes: a cell formatted as text keeps numbers as typed, unless its column holds amounts.
struct EntryTarget {
    bool textFormat = false;
    bool amountColumn = false;
};

// std::nullopt when the text has the shape of a date that does not exist ("2025-2-30").
std::optional<CellEntry> readEntry(const QString& typed, EntryTarget target = {});

// The number a typed text stands for: thousands separators, full-width digits and a leading currency sign
// allowed; std::nullopt for any other text.
std::optional<double> typedNumber(const QString& typed);

// Whether a number format shows amounts ("#,##0.00", "0.00"), as a voucher's debit and credit columns do.
bool isAmountFormat(const QString& numberFormat);

}  // namespace embedded::viewer
