#pragma once
// Reading the cells of another program's exported books: texts as that program wrote them (full-width
// digits and brackets, thousands commas, blanks around), amounts in those forms, account codes with dots
// and directions in their usual spellings.

#include <QString>
#include <optional>

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_value.h"

namespace migration {

// The cell's text with full-width characters folded to their plain forms and blanks around removed.
QString plainText(const spreadsheet::CellValue& cell);

// An amount cell: a number, or a text such as "1,234.56", "(1,234.56)" (a negative amount), "-1234.56",
// "１２３４．５６"; an empty cell, blanks, "-" or "--" mean no amount.
struct ImportedAmount {
    bool valid = true;                      // false: the cell holds a text that is no amount
    std::optional<numeric::Decimal> value;  // nothing for no amount
};
ImportedAmount importedAmount(const spreadsheet::CellValue& cell);

// The code of an exported account as a digit string: "1002.01" and 100201 both give "100201".
// A code followed by a blank and the account's name ("1001 库存现金") gives its code. Nothing when the cell
// holds no code (a title, a total, an empty cell).
std::optional<QString> importedCodeDigits(const spreadsheet::CellValue& cell);

enum class ImportedDirection { Debit, Credit, Even, Unknown, Empty };
// "借", "借方", " 借 " are debit; "贷", "贷方" credit; "平" a zero balance.
ImportedDirection importedDirection(const spreadsheet::CellValue& cell);

}  // namespace migration
