#pragma once
// The voucher search of the vouchers tab: from the selected cell of "凭证表" on, the next cell of columns
// A to K whose text holds the search pattern, going on from the first data row when the end is reached.

#include <QLocale>
#include <QString>
#include <optional>

#include "app/panel/voucher_search_pattern.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"

namespace lanhe {

inline constexpr int VoucherSearchColumns = 11;  // A to K
inline const QString NoSearchResultMessage = QStringLiteral("无查找结果");

struct SheetCell {
    int row = 0;
    int column = 0;
    friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

// The text a cell is searched in: numbers in their plain form, dates in the locale's short date form
// (with the time when there is one), never the text the cell's format displays. Empty cells and error
// values have none and never match.
std::optional<QString> voucherSearchText(const spreadsheet::CellValue& value, const QLocale& locale);

// The next match after `selected` in the block of columns A to K, rows 1 to n as on the sheet. The
// selected row is searched right of the selected column (the whole row when the selection lies right of
// column J); a selection below the block starts at row 3. When nothing follows, rows 3 to the selected
// row are searched again, unless the search began in row 3.
std::optional<SheetCell> nextVoucherMatch(const spreadsheet::CellBlock& cells, SheetCell selected,
                                          const VoucherSearchPattern& pattern, const QLocale& locale);

}  // namespace lanhe
