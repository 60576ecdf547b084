/*
 * Finds vouchers whose debits and credits differ and words the findings. checkVoucherBalance walks
 * the sheet once from the foot up, summing whole cents until it reaches the first row of a
 * voucher, and records only row numbers. balanceFindings and balanceFindingList both start from
 * that result: one gives the short messages for the user, the other an entry for each voucher.
 */
#include "checks/voucher_balance_check.h"

#include "balances/cell_readers.h"
#include "checks/check_cells.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

namespace checks {
namespace {

using spreadsheet::CellValue;
using workbook::columnNumber;
using workbook::VoucherColumn;

constexpr int ColA = columnNumber(VoucherColumn::Date);
constexpr int ColB = columnNumber(VoucherColumn::VoucherNumber);
constexpr int ColC = columnNumber(VoucherColumn::Summary);
constexpr int ColF = columnNumber(VoucherColumn::Debit);
constexpr int ColG = columnNumber(VoucherColumn::Credit);

// Year and month of a date cell; an empty cell counts as December of no year.
std::optional<lanhe::VoucherMonth> monthOf(const CellValue& cell) {
    // Year 0 matches no real voucher month, so a dated row below an empty date starts a voucher.
    if (isEmptyCell(cell))
        return lanhe::VoucherMonth{0, 12};
    return lanhe::voucherMonth(cell);
}

// The amount as the sheet shows it with two decimals, so 10.115 counts as 10.12.
std::int64_t centsOf(const CellValue& cell) {
    const std::optional<numeric::Decimal> amount = workbook::exactAmountFromCell(cell);
    // A cell that gives no amount counts as zero, as does an amount that does not fit into cents.
    if (!amount)
        return 0;
    // Rounding comes before summing, and the sums are whole numbers, so no binary fraction can
    // make equal sides differ.
    const std::optional<balances::Cents> cents = balances::Cents::fromRoundedDecimal(amountAsShown(*amount));
    return cents ? cents->count() : 0;
}

QString unbalancedText(int row) {
    return QStringLiteral("     错误提示： 发现 凭证表 第 ") + QString::number(row) +
           QStringLiteral(" 行 所在的凭证组可能借贷不平，请检查确认。");
}

CheckFinding finding(int row, int column, QString message, ShowStyle show) {
    CheckFinding result;
    result.kind = FindingKind::Notice;
    result.sheet = workbook::VoucherSheet.toString();
    result.row = row;
    result.column = column;
    result.message = std::move(message);
    // The debit cell is flagged whichever column the finding itself names.
    result.flagged = {{row, ColF}};
    result.show = show;
    return result;
}

}  // namespace

BalanceCheckResult checkVoucherBalance(const spreadsheet::CellBlockView& vouchers) {
    BalanceCheckResult result;
    std::int64_t debit = 0;
    std::int64_t credit = 0;
    // Suppose rows 3 and 4 are one voucher and rows 5 and 6 another. Rows 6 and 5 are summed, row
    // 5 differs from row 4 and closes its voucher, the sums restart, and row 3 closes the other.
    for (int row = vouchers.rows(); row >= 3; --row) {
        const CellValue& date = cellAt(vouchers, row, ColA);
        // Rows with an empty or error date are passed over completely: their amounts do not count.
        if (isEmptyCell(date) || date.isError())
            continue;
        debit += centsOf(cellAt(vouchers, row, ColF));
        credit += centsOf(cellAt(vouchers, row, ColG));
        // Row 3 has only the header above it, so it closes its voucher without a comparison.
        if (row == 3) {
            result.firstVoucherUnbalanced = debit != credit;
            break;
        }
        const auto month = monthOf(date);
        const auto monthAbove = monthOf(cellAt(vouchers, row - 1, ColA));
        // The same number in another month is another voucher. A month that cannot be read, here
        // or above, also ends the group.
        const bool firstRow = !month || !monthAbove || *month != *monthAbove ||
                              !(cellAt(vouchers, row, ColB) == cellAt(vouchers, row - 1, ColB));
        if (!firstRow)
            continue;
        if (debit != credit)
            result.unbalancedFirstRows.push_back(row);
        // Both sums must restart here, or one voucher's difference would carry into the next one
        // above.
        debit = 0;
        credit = 0;
    }
    return result;
}

std::vector<CheckFinding> balanceFindings(const BalanceCheckResult& result) {
    std::vector<CheckFinding> findings;
    if (result.firstVoucherUnbalanced)
        findings.push_back(finding(
            3, ColF, QStringLiteral("错误提示： 发现 凭证表 第三行 所在的凭证组可能借贷不平，请检查确认。"),
            ShowStyle::CellOnly));
    const std::size_t count = result.unbalancedFirstRows.size();
    if (count == 0)
        return findings;
    // Rows were collected from the foot, so the last entry is nearest the top. For rows 20, 11 and
    // 5 the message names row 5 and speaks of 2 others.
    const int row = result.unbalancedFirstRows.back();
    QString message = unbalancedText(row);
    if (count > 1)
        message += QStringLiteral("    \r\n \r\n     另外还有其他 ") + QString::number(count - 1) +
                   QStringLiteral(" 处有借贷不平问题，请先检查处理以上位置后再重新运行本过程。\r\n\r\n  ");
    findings.push_back(finding(row, ColC, message, ShowStyle::Scroll));
    return findings;
}

std::vector<CheckFinding> balanceFindingList(const BalanceCheckResult& result) {
    std::vector<CheckFinding> findings;
    if (result.firstVoucherUnbalanced)
        findings.push_back(finding(3, ColF, unbalancedText(3).trimmed(), ShowStyle::CellOnly));
    // Going backwards through the rows lists the vouchers from the top of the sheet down, after
    // the one containing row 3.
    for (auto row = result.unbalancedFirstRows.rbegin(); row != result.unbalancedFirstRows.rend(); ++row)
        findings.push_back(finding(*row, ColF, unbalancedText(*row).trimmed(), ShowStyle::Scroll));
    return findings;
}

}  // namespace checks
