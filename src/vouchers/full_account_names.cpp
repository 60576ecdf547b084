/*
 * Loads two code-to-name tables in the constructor and answers lookups from them afterwards. A
 * name from the filter sheet is returned as it stands; for a code found just in the chart, the
 * name is assembled from its levels. The blocks are not needed once construction ends.
 */
#include "vouchers/full_account_names.h"

#include "balances/cell_readers.h"
#include "workbook/account_code.h"
#include "workbook/code_cell.h"

namespace vouchers {

FullAccountNames::FullAccountNames(const spreadsheet::CellBlock& filterSheet,
                                   const spreadsheet::CellBlock& chart) {
    for (int row = 2; row <= filterSheet.rows(); ++row) {
        const spreadsheet::CellValue& code = balances::cellAt(filterSheet, row, 1);
        // Reading ends at the first cell that ends the data, while the chart loop passes over rows
        // without a code and goes on.
        if (balances::endsData(code))
            break;
        filterNames_.insert(code.asText().trimmed(), balances::cellAt(filterSheet, row, 3).asText());
    }
    for (int row = 3; row <= chart.rows(); ++row) {
        const auto digits = workbook::codeDigitsFromCell(balances::cellAt(chart, row, 1));
        if (!digits)
            continue;
        chartNames_.insert(*digits, balances::cellAt(chart, row, 3).asText().trimmed());
    }
}

QString FullAccountNames::of(const QString& codeDigits) const {
    const auto filtered = filterNames_.constFind(codeDigits);
    if (filtered != filterNames_.cend())
        return *filtered;
    const auto code = workbook::AccountCode::fromDigits(codeDigits);
    if (!code || !chartNames_.contains(codeDigits))
        return {};
    QStringList names;
    // Prepending puts the outermost level in front, as the walk starts at the code itself.
    for (const workbook::AccountCode& level : code->selfAndAncestors())
        names.prepend(chartNames_.value(level.digits()));
    return names.join(u'-');
}

}  // namespace vouchers
