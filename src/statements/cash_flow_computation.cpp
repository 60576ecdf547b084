/*
 * Adds up the voucher lines of cash accounts by cash-flow item, once for the report period and
 * once for the year up to its end month. The walk checks date, account, item and amounts of a line
 * in turn and stops at the first fault, which comes back with its row and column. One table of
 * line roles decides which items may be given, which lines exist in the result and which count in
 * the net flow, so these three stay in step.
 */
#include "statements/cash_flow_computation.h"
#include "workbook/cell_readers.h"
#include "workbook/data_error.h"

#include "balances/cell_readers.h"
#include "statements/income_voucher_walk.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace statements {
namespace {

using balances::cellAt;
using numeric::Decimal;
using workbook::columnNumber;
using workbook::VoucherColumn;

// Items found in neither list of their standard cannot be given on a voucher; for the
// small-enterprise statement these are 7 and 13 within 1 to 18. A number must not stand in both
// lists of a standard, because the inflow list is searched first and would win.
constexpr std::array kSmallEnterpriseInflows = {1, 2, 8, 9, 10, 14, 15};
constexpr std::array kSmallEnterpriseOutflows = {3, 4, 5, 6, 11, 12, 16, 17, 18};
constexpr std::array kNonProfitInflows = {1, 2, 3, 4, 5, 8, 25, 26, 27, 30, 45, 48};
constexpr std::array kNonProfitOutflows = {14, 15, 16, 19, 35, 36, 39, 51, 52, 55};

template <std::size_t N>
bool holds(const std::array<int, N>& items, int item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Has to equal the highest number in the standard's two lists. An item above it would be refused
// as out of range and would get no line in the sums.
int lastItem(CashFlowStandard standard) {
    return standard == CashFlowStandard::NonProfit ? 55 : 18;
}

workbook::DataError itemError(int row, QString message) {
    return workbook::DataError{workbook::VoucherSheet.toString(),
                               row,
                               columnNumber(VoucherColumn::CashFlow),
                               {},
                               std::move(message),
                               false};
}

// The item of a cash line: a whole number that names a line of the statement (or 30 where it counts).
std::optional<workbook::DataError> checkItem(int row, const spreadsheet::CellValue& cell,
                                             CashFlowStandard standard, int& item) {
    // Blank is told apart from wrong content, so the user learns whether the item is missing or
    // mistyped.
    if (isBlankCell(cell))
        return itemError(row, missingItemMessage(row));
    double value = 0;
    if (cell.isNumber()) {
        value = cell.toNumber();
    } else if (cell.isText()) {
        bool ok = false;
        // Numbers typed as text are accepted: " 12 " is trimmed and read as 12.
        value = cell.toText().trimmed().toDouble(&ok);
        if (!ok)
            return itemError(row, nonNumericItemMessage(row));
    } else {
        return itemError(row, nonNumericItemMessage(row));
    }
    // Item 30 lies above the small-enterprise limit of 18 and has no role there, so it needs this
    // exception to both tests below. In the non-profit statement 30 is an ordinary inflow.
    const bool noEffect = standard == CashFlowStandard::SmallEnterprise && value == NoCashEffectItem;
    // Must come before the casts to int, since casting an infinite or NaN value is undefined and
    // text such as "inf" can be read as a number. 18.5 is out of range for small enterprises, and
    // so is 0.5.
    if (!std::isfinite(value) || value < 1 || (value > lastItem(standard) && !noEffect))
        return itemError(row, itemOutOfRangeMessage(row, standard));
    // A subtotal line or a fraction would take the amount off the statement without a trace.
    if (value != std::floor(value) ||
        (!noEffect && cashFlowLineRole(standard, static_cast<int>(value)) == CashFlowLineRole::None))
        return itemError(row, itemIsNoLineMessage(row, static_cast<int>(std::floor(value))));
    // Set only when every test has passed; on an error the caller's item keeps its value.
    item = static_cast<int>(value);
    return std::nullopt;
}

}  // namespace

CashFlowLineRole cashFlowLineRole(CashFlowStandard standard, int item) {
    if (standard == CashFlowStandard::NonProfit) {
        if (holds(kNonProfitInflows, item))
            return CashFlowLineRole::Inflow;
        return holds(kNonProfitOutflows, item) ? CashFlowLineRole::Outflow : CashFlowLineRole::None;
    }
    if (holds(kSmallEnterpriseInflows, item))
        return CashFlowLineRole::Inflow;
    return holds(kSmallEnterpriseOutflows, item) ? CashFlowLineRole::Outflow : CashFlowLineRole::None;
}

workbook::DataResult<CashFlowSums> sumCashFlowItems(const spreadsheet::CellBlockView& vouchers,
                                                    const lanhe::ReportPeriod& period,
                                                    CashFlowStandard standard,
                                                    const balances::ChartAccounts& chart) {
    CashFlowSums sums;
    // Indexing creates the entry, so a line that no voucher reaches is still present in the
    // result.
    for (int item = 1; item <= lastItem(standard); ++item) {
        if (cashFlowLineRole(standard, item) != CashFlowLineRole::None)
            sums.lines[item];
    }
    const int dateColumn = columnNumber(VoucherColumn::Date);
    int previousRow = 0;
    lanhe::VoucherMonth previous;
    try {
        for (int row = workbook::VoucherFirstDataRow; row <= vouchers.rows(); ++row) {
            const spreadsheet::CellValue& dateCell = cellAt(vouchers, row, dateColumn);
            // The first date cell that marks the end of the data stops the walk; rows below it are
            // not looked at.
            if (balances::endsData(dateCell))
                break;
            const std::optional<lanhe::VoucherMonth> month = lanhe::voucherMonth(dateCell);
            if (!month)
                return balances::voucherDateError(row, dateCell);
            // Every line down to the end of the data is checked for its date, so a line out of order is
            // reported rather than hiding the lines below it.
            if (previousRow > 0 && (month->year < previous.year ||
                                    (month->year == previous.year && month->month < previous.month)))
                return balances::voucherOrderError(row, *month, previousRow, previous);
            // Recorded before the period filter, so the order check also covers lines of other
            // years and later months, and an overflow can name the row being added.
            previousRow = row;
            previous = *month;
            // Earlier months of the report year must pass because they count for the year. With a
            // period of April to June, a February line goes on, while a July line or one of
            // another year is skipped.
            if (month->year != period.reportYear || month->month > period.reportEndMonth)
                continue;

            const spreadsheet::CellValue& codeCell =
                cellAt(vouchers, row, columnNumber(VoucherColumn::AccountCode));
            // Tested for every line within the year's range, cash or not: without a code nobody
            // can tell whether the line moves cash.
            if (isBlankCell(codeCell))
                return workbook::DataError{workbook::VoucherSheet.toString(),        row,
                                           columnNumber(VoucherColumn::AccountCode), {},
                                           missingVoucherCodeMessage(row),           false};
            const workbook::ParseResult<QString, workbook::AccountCodeError> code =
                workbook::codeDigitsFromCell(codeCell);
            if (!code)
                return balances::voucherCodeError(row, codeCell, code.error());
            // Digits beyond any code read as 0, which no chart holds.
            if (const std::optional<balances::VoucherAccountFault> fault =
                    chart.voucherAccountFault(code->toULongLong()))
                return balances::voucherAccountError(row, codeCell, *fault);
            // Lines of other accounts end here, after their code was checked against the chart.
            // Their item and amount cells are not read.
            if (!isCashAccountCode(*code))
                continue;

            int item = 0;
            if (std::optional<workbook::DataError> error = checkItem(
                    row, cellAt(vouchers, row, columnNumber(VoucherColumn::CashFlow)), standard, item))
                return *error;
            // Debit less credit whatever the item's role: 100 received gives +100, 80 paid out
            // gives -80. Outflow lines therefore normally hold negative sums.
            Decimal net;
            for (const VoucherColumn column : {VoucherColumn::Debit, VoucherColumn::Credit}) {
                const spreadsheet::CellValue& cell = cellAt(vouchers, row, columnNumber(column));
                const std::optional<Decimal> amount = workbook::exactAmountFromCell(cell);
                if (!amount)
                    return balances::voucherAmountError(row, columnNumber(column), cell);
                // Amounts that cannot be held exactly in cents are refused, so that no rounding
                // slips into the totals.
                if (!workbook::holdsExactCents(*amount))
                    return balances::voucherAmountRangeError(row, columnNumber(column), cell);
                net += column == VoucherColumn::Debit ? *amount : -*amount;
            }
            // Only the start month needs testing, as later months than the end month were skipped
            // above.
            const bool inPeriod = month->month >= period.reportStartMonth;
            if (item == NoCashEffectItem && standard == CashFlowStandard::SmallEnterprise) {
                if (inPeriod)
                    sums.noEffectPeriod += net;
                continue;
            }
            LineAmounts& line = sums.lines[item];
            line.year += net;
            if (inPeriod)
                line.period += net;
        }
    } catch (const numeric::DecimalOverflow&) {
        // previousRow already holds the current row when amounts are added, so the message points
        // to the line whose amount broke the sum.
        return balances::sumOverflowError(previousRow);
    }
    return sums;
}

// The amounts carry their sign, so inflows and outflows are simply added: 500 and -200 give 300.
Decimal netCashFlow(const StatementLines& lines, CashFlowStandard standard, bool year) {
    Decimal net;
    for (const auto& [item, amounts] : lines) {
        // Entries without a role are left out; a subtotal stored among the lines would otherwise
        // be counted a second time.
        if (cashFlowLineRole(standard, item) == CashFlowLineRole::None)
            continue;
        net += year ? amounts.year : amounts.period;
    }
    return net;
}

QString missingItemMessage(int row) {
    return QStringLiteral("错误提示： 凭证表第 ") + QString::number(row) +
           QStringLiteral(
               " 行，科目为现金流量科目，但 Q "
               "列应指定现金流量项目未指定，请输入正确的现金流量项目后重新运行本过程。");
}

QString nonNumericItemMessage(int row) {
    return QStringLiteral("错误提示： 凭证表第 ") + QString::number(row) +
           QStringLiteral(
               " 行，  Q 列现金流量项目指定有误（非数字），请输入正确的现金流量流量后重新运行本过程。");
}

// The upper limit in the text comes from lastItem, as in the check itself, so the user reads 1-18
// or 1-55 to match the standard.
QString itemOutOfRangeMessage(int row, CashFlowStandard standard) {
    return QStringLiteral("错误提示： 凭证表第 ") + QString::number(row) +
           QStringLiteral(
               " 行，  Q 列现金流量项目指定有误（指定所属现金流量表项目行次取值在1-%1之间，不可超限。），"
               "请输入正确的现金流量项目后重新运行本过程。")
               .arg(lastItem(standard));
}

// Takes the item as a whole number; for a fraction the caller passes it rounded down.
QString itemIsNoLineMessage(int row, int item) {
    return QStringLiteral("错误提示： 凭证表第 ") + QString::number(row) +
           QStringLiteral(
               " 行，  Q 列现金流量项目指定有误（第 %1 行不是可以指定的现金流量表项目，"
               "小计行和净额行由报表自动计算。），请输入正确的现金流量项目后重新运行本过程。")
               .arg(item);
}

// Concerns the total kept in noEffectPeriod: a debit of 50 and a credit of 50 cancel to 0, while
// anything else means one side has another item or is missing.
QString noCashEffectMessage() {
    return QStringLiteral(
        "你好，发现本期现金流量选项中，对现金流量无影响的选项的累计数不为0，需要检查复核。"
        "（对现金流量无影响的现金流量借贷抵消后应为0.）");
}

}  // namespace statements
