#pragma once
// The date of a voucher line as column A of "凭证表" holds it: a date value, a plain serial number, or a
// text that reads as a date ("2024-03-15", "2024/3/15", "2024年3月15日", optionally with a time).

#include <QDate>
#include <optional>

#include "platform/spreadsheet/cell_value.h"

namespace lanhe {

// The calendar year and month of a voucher date; std::nullopt when the cell holds no date.
struct VoucherMonth {
    int year = 0;
    int month = 0;
    friend bool operator==(const VoucherMonth&, const VoucherMonth&) = default;
};

std::optional<VoucherMonth> voucherMonth(const spreadsheet::CellValue& cell);

// The calendar day of a voucher date, read as voucherMonth reads it.
struct VoucherDay {
    int year = 0;
    int month = 0;
    int day = 0;
};

std::optional<VoucherDay> voucherDay(const spreadsheet::CellValue& cell);

// A text the spreadsheet would take for a date, year first as Chinese users write it.
std::optional<QDate> dateFromText(const QString& text);

}  // namespace lanhe
