#pragma once
// The accounting standard of an account set, kept as a number in info cells C53 and C54. It chooses the
// chart template, the closing account and every statement layout.

#include "platform/spreadsheet/cell_value.h"
#include "workbook/parse_result.h"

#include <QStringView>
#include <array>

namespace workbook {

enum class StandardCode : int {
    SmallEnterprise = 0,  // also an empty cell and any code not listed here
    NonProfit = 10,
    Government2019 = 20,
    VillageCollective = 30,
};

inline constexpr std::array<StandardCode, 4> AllStandardCodes = {
    StandardCode::SmallEnterprise, StandardCode::NonProfit, StandardCode::Government2019,
    StandardCode::VillageCollective};

constexpr int codeNumber(StandardCode standard) {
    return static_cast<int>(standard);
}

// 10, 20 and 30 name their standards; every other code counts as the small-enterprise standard.
StandardCode standardFromCode(int code);

// The standard's name as the account-set windows offer it: "小企业会计准则", "民间非盈利组织会计制度", ...
QStringView standardName(StandardCode standard);
// The hidden sheet that holds the standard's chart: "科目设置表模板01", "科目设置表模板10", ...
QStringView chartTemplateSheet(StandardCode standard);
// The first-level account that takes the year's result: "本年利润", "非限定性净资产", "本期盈余", "本年收益".
QStringView closingAccountName(StandardCode standard);

enum class StandardCellError {
    NotANumber,  // text that is no number, a truth value, an error value
    OutOfRange,  // a number beyond the 16-bit range the code is kept in
};

// The code in C53 (or C54) as binding reads it: 0 for an empty cell, else the cell's number rounded to a
// whole number (halves to even); a text holding a number counts as that number. The raw code is returned,
// so that callers that only ask "is it 10?" see what the cell holds; standardFromCode() maps it.
ParseResult<int, StandardCellError> standardCodeFromCell(const spreadsheet::CellValue& cell);

}  // namespace workbook
