#pragma once
// Writing computed lines into a fresh copy of a statement template: the amount of every line goes beside
// the line number the template carries, wherever that row stands. A value cell of a numbered row that
// gets no amount is cleared unless it holds the template's formula, so nothing the template (or an older
// copy) left there can pass for a computed figure; totals stay formulas and compute themselves.

#include "platform/numeric/decimal.h"
#include "statements/income_computation.h"
#include "statements/statement_header.h"

#include <functional>
#include <utility>
#include <vector>

namespace spreadsheet {
class Worksheet;
}

namespace statements {

// One half of a statement: the column of its line numbers and the value cells it owns on a numbered row.
struct StatementSide {
    int lineNumberColumn = 2;
    std::vector<int> valueColumns;
    // The amounts of a line by column; zero amounts are not written.
    std::function<std::vector<std::pair<int, numeric::Decimal>>(const LineAmounts&)> amounts;
};

// Fills rows firstRow to lastRow. A row whose line-number cell holds a whole number n takes the amounts
// of line n; a row without one is left as the template has it.
void fillStatementLines(spreadsheet::Worksheet& sheet, int firstRow, int lastRow,
                        const std::vector<StatementSide>& sides, const StatementLines& lines);

// The label (column A) of the line that shows net assets released from restriction.
inline constexpr QStringView NetAssetTransferLabel = u"限定性净资产转为非限定性净资产";

// Writes the transfer into the given columns of every numbered row whose label names it, zero included.
void writeTransferLine(spreadsheet::Worksheet& sheet, int firstRow, int lastRow,
                       const std::vector<std::pair<int, numeric::Decimal>>& amounts);

void writeHeader(spreadsheet::Worksheet& sheet, const HeaderPlan& plan);

}  // namespace statements
