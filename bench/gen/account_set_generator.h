#pragma once
// Account sets of any size for the benchmarks, written from the template workbook of a chosen standard: a
// chart of about 300 accounts with openings, auxiliary items, and 10,000 to 1,000,000 balanced voucher lines
// over several years, some of them with quantities, dollars or items. The same shape gives the same
// workbook.

#include <cstdint>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/workbook.h"
#include "workbook/standard_code.h"

namespace bench {

struct AccountSetShape {
    int voucherLines = 10'000;
    std::uint64_t seed = 1;
    workbook::StandardCode standard = workbook::StandardCode::SmallEnterprise;
    int firstYear = 2023;
    int years = 3;
    // Column U holds the values the template's marker formulas give, so that a benchmark loading the file
    // does not first wait for a million formulas to evaluate; true writes the formulas themselves.
    bool markerFormulas = false;
};

inline constexpr int MaxGeneratedVoucherLines = 1'000'000;

// Builds the account set as a new workbook of app. Throws SpreadsheetError when the shape is out of range.
spreadsheet::Workbook& generateAccountSet(spreadsheet::Application& app, const AccountSetShape& shape);

}  // namespace bench
