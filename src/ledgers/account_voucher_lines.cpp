#include "ledgers/account_voucher_lines.h"

#include "ledgers/ledger_cells.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace ledgers {
namespace {

// The digits whose leading part names the accounts a code cell may belong to: a whole number's own
// digits, a text's code digits. The matcher has the last word on every account found this way.
std::optional<QString> codeDigits(const spreadsheet::CellValue& cell) {
    if (cell.isNumber()) {
        const double value = cell.toNumber();
        if (!(value >= 1 && value < 1e15) || value != std::floor(value))
            return std::nullopt;
        return QString::number(static_cast<long long>(value));
    }
    if (!cell.isText())
        return std::nullopt;
    const auto digits = workbook::codeDigitsFromCell(cell);
    return digits ? std::optional<QString>(*digits) : std::nullopt;
}

}  // namespace

AccountVoucherLines::AccountVoucherLines(const workbook::SheetView& vouchers,
                                         const QStringList& accountCodes) {
    QHash<QString, AccountCodeMatcher> matchers;
    std::set<qsizetype> lengths;
    for (const QString& code : accountCodes) {
        if (code.isEmpty() || matchers.contains(code))
            continue;
        matchers.insert(code, AccountCodeMatcher(code));
        rows_.insert(code, {});
        lengths.insert(code.size());
    }
    if (matchers.isEmpty())
        return;
    const int codeColumn = workbook::columnNumber(workbook::VoucherColumn::AccountCode);
    for (int row = std::max(workbook::VoucherFirstDataRow, vouchers.firstRow()); row <= vouchers.lastRow();
         ++row) {
        const spreadsheet::CellValue cell = vouchers.at(row, codeColumn);
        const std::optional<QString> digits = codeDigits(cell);
        if (!digits)
            continue;
        for (const qsizetype length : lengths) {
            if (length > digits->size())
                break;
            const QString prefix = digits->left(length);
            const auto matcher = matchers.constFind(prefix);
            if (matcher != matchers.cend() && matcher->matches(cell))
                rows_[prefix].push_back(row);
        }
    }
}

const std::vector<int>* AccountVoucherLines::rowsOf(const QString& accountCode) const {
    const auto found = rows_.constFind(accountCode);
    return found == rows_.cend() ? nullptr : &*found;
}

}  // namespace ledgers
