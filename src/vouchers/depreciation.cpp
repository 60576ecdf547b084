/*
 * Computes a month's depreciation voucher from two sheet blocks without writing anything.
 * planDepreciation checks the report date, finds 累计折旧 in the chart, then walks the asset rows and
 * adds each amount to its debit account and, when 累计折旧 has sub-accounts, to its credit account.
 * Only after the walk are the sums rounded and turned into lines, debits first. The first problem
 * met ends the run with a message in place of a plan.
 */
#include "vouchers/depreciation.h"
#include "workbook/data_error.h"

#include "balances/balance_data_error.h"
#include "balances/cell_readers.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/dates.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"

#include <QHash>

namespace vouchers {
namespace {

using numeric::Decimal;
using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using Result = workbook::ParseResult<DepreciationPlan, QString>;

constexpr int kChartFirstRow = 3;
constexpr int kChartLastRow = 5000;
constexpr int kRowsCheckedBelowTotal = 20;

const CellValue& cellOf(const CellBlock& block, int row, int column) {
    return balances::cellAt(block, row, column);
}

struct AccumulatedDepreciation {
    QString code;
    bool hasSubAccounts = false;
};

// The chart is read down to the first code cell that ends the data. Sub-accounts are recognised
// from the next row alone, by a code longer than five characters: 1602 followed by 160201 has
// them, 1602 followed by 1603 does not. They must therefore stand directly below their parent.
std::optional<AccumulatedDepreciation> findAccumulatedDepreciation(const CellBlock& chart) {
    for (int row = kChartFirstRow; row <= kChartLastRow; ++row) {
        const CellValue& code = cellOf(chart, row, 1);
        if (balances::endsData(code))
            return std::nullopt;
        if (cellOf(chart, row, 3).asText() != QStringLiteral("累计折旧"))
            continue;
        return AccumulatedDepreciation{code.asText().trimmed(),
                                       cellOf(chart, row + 1, 1).asText().size() > 5};
    }
    return std::nullopt;
}

// Sums per account in the order each account first occurs.
class AccountSums {
  public:
    // The hash maps a code to its position in sums_, which keeps first-occurrence order; the
    // voucher's line order depends on that.
    void add(const QString& code, Decimal amount) {
        const auto found = index_.constFind(code);
        if (found == index_.cend()) {
            index_.insert(code, static_cast<int>(sums_.size()));
            sums_.push_back({code, amount});
        } else {
            sums_[static_cast<std::size_t>(*found)].second += amount;
        }
    }
    const std::vector<std::pair<QString, Decimal>>& sums() const { return sums_; }

  private:
    QHash<QString, int> index_;
    std::vector<std::pair<QString, Decimal>> sums_;
};

QString location(int row, int column) {
    return workbook::cellPlace(workbook::FixedAssetSheet, row, column);
}

std::optional<QString> accountCodeOf(const CellValue& cell) {
    const auto digits = workbook::codeDigitsFromCell(cell);
    if (!digits)
        return std::nullopt;
    return *digits;
}

}  // namespace

QString depreciationSummary(int month) {
    return QStringLiteral("计提折旧  %1月份").arg(month);
}

// Both blocks must start at A1, because rows and columns are used as sheet positions here and in
// the messages.
Result planDepreciation(const CellBlock& chart, const CellBlock& assets) {
    const CellValue& dateCell = cellOf(assets, FixedAssetReportDateRow, FixedAssetReportDateColumn);
    if (!dateCell.isNumber())
        return QStringLiteral("提示：%1的报表日期不是日期，请修改后重新执行本过程。")
            .arg(location(FixedAssetReportDateRow, FixedAssetReportDateColumn));
    const QDate reportDate = spreadsheet::dateFromSerial(dateCell.toNumber());
    if (!reportDate.isValid())
        return QStringLiteral("提示：%1的报表日期不是日期，请修改后重新执行本过程。")
            .arg(location(FixedAssetReportDateRow, FixedAssetReportDateColumn));

    const std::optional<AccumulatedDepreciation> accumulated = findAccumulatedDepreciation(chart);
    if (!accumulated)
        return QStringLiteral(
            "提示： 在科目设置表中未找到 累计折旧 科目, 请先在科目设置表中增加相应科目后再执行本过程。");

    AccountSums debits;
    AccountSums credits;
    for (int row = FixedAssetFirstRow; row <= FixedAssetLastScannedRow; ++row) {
        const QString kind = cellOf(assets, row, FixedAssetKindColumn).asText();
        if (kind == QStringLiteral("小计"))
            return QStringLiteral(
                       "警告提示：不可以在表格中间增加小计行，否则会造成数据计算错误。请先删除第 %1 "
                       "行小计行，再重新进行折旧计提操作。")
                .arg(row);
        if (kind == QStringLiteral("合计")) {
            // A total row counts as the end of the table only if column B is empty in the 20 rows
            // below it: for a total in row 40, rows 41 to 60. Otherwise assets listed under it
            // would be left out unnoticed.
            for (int below = row + 1; below <= row + kRowsCheckedBelowTotal; ++below)
                if (!cellOf(assets, below, FixedAssetKindColumn).asText().isEmpty())
                    return QStringLiteral(
                               "警告提示：不可以在表格中间增加合计行，否则会造成数据计算错误。请先删除第 %1 "
                               "行合计行，再重新进行折旧计提操作。")
                        .arg(row);
            // Leaves the row loop before the total row's own amount is read, which would otherwise
            // be added on top of the assets it sums.
            break;
        }
        const CellValue& amountCell = cellOf(assets, row, FixedAssetPeriodColumn);
        Decimal amount;
        // A cell that ends data elsewhere only leaves the amount at zero here, so a gap in the
        // column does not stop the walk.
        if (!balances::endsData(amountCell)) {
            const std::optional<Decimal> read =
                amountCell.isNumber() ? Decimal::fromDouble(amountCell.toNumber()) : std::nullopt;
            if (!read)
                return QStringLiteral("提示：%1的本期折旧额“%2”不是数字，请检查修改后重新运行本程序。")
                    .arg(location(row, FixedAssetPeriodColumn), amountCell.asText());
            amount = *read;
        }
        // Skipped before the account checks, so an asset without depreciation this month needs no
        // account in K or U.
        if (amount.isZero())
            continue;
        const std::optional<QString> debit = accountCodeOf(cellOf(assets, row, FixedAssetDebitAccountColumn));
        if (!debit)
            return QStringLiteral(
                       "提示： 发现固定资产表中第 %1 行（K列）， 未指定折旧归属 "
                       "借方科目，请指定后重新运行本程序。")
                .arg(row);
        debits.add(*debit, amount);
        if (accumulated->hasSubAccounts) {
            const std::optional<QString> credit =
                accountCodeOf(cellOf(assets, row, FixedAssetCreditAccountColumn));
            if (!credit)
                return QStringLiteral(
                           "提示： 发现固定资产表中第 %1 行（U列），未指定折旧归属 "
                           "贷方科目，请指定后重新运行本程序。")
                    .arg(row);
            credits.add(*credit, amount);
        }
    }

    // Each line is rounded to the cent; the credit side is derived from the rounded debits, so the
    // voucher balances to the cent whatever fractions the formulas leave.
    DepreciationPlan plan;
    plan.reportDate = reportDate;
    plan.accumulatedDepreciationCode = accumulated->code;
    const QString summary = depreciationSummary(reportDate.month());
    Decimal total;
    for (const auto& [code, sum] : debits.sums()) {
        const Decimal rounded = numeric::roundAmount(sum);
        if (rounded.isZero())
            continue;
        plan.lines.push_back({summary, code, rounded, std::nullopt});
        total += rounded;
    }
    // Also reached when debits of different accounts cancel out, such as 100 and -100.
    if (total.isZero())
        return QStringLiteral("提示：发现本期不需要计提折旧（应计提数为0）。");
    if (!accumulated->hasSubAccounts) {
        plan.lines.push_back({summary, accumulated->code, std::nullopt, total});
        return plan;
    }
    Decimal credited;
    std::size_t lastCredit = 0;
    for (const auto& [code, sum] : credits.sums()) {
        const Decimal rounded = numeric::roundAmount(sum);
        if (rounded.isZero())
            continue;
        plan.lines.push_back({summary, code, std::nullopt, rounded});
        // Zero can stand for "no credit line yet": the total is not zero here, so at least one
        // debit line occupies index 0.
        lastCredit = plan.lines.size() - 1;
        credited += rounded;
    }
    // The last credit line absorbs the rounding difference. One debit account with 33.334, 33.334
    // and 33.332 totals 100.00, while three credit accounts round to 33.33 each, 99.99 together,
    // so the last becomes 33.34. When every credit sum rounds to zero, the whole total goes to
    // 累计折旧 itself.
    if (lastCredit == 0)
        plan.lines.push_back({summary, accumulated->code, std::nullopt, total});
    else
        *plan.lines[lastCredit].credit += total - credited;
    return plan;
}

}  // namespace vouchers
