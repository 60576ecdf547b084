#pragma once
// The depreciation voucher of a month, computed from the fixed-asset sheet "固定资产表" as its formulas
// evaluate: one debit line per expense account that the assets name in column K, and one credit line to
// "累计折旧", or one per credit account of column U when that account has sub-accounts.

#include "platform/spreadsheet/cell_block.h"
#include "vouchers/generated_voucher.h"
#include "workbook/parse_result.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vouchers {

// Cells and columns of the fixed-asset sheet that the voucher and the row tools use.
inline constexpr int FixedAssetFirstRow = 4;
inline constexpr int FixedAssetLastScannedRow = 3000;
inline constexpr int FixedAssetKindColumn = 2;            // B: "合计" marks the total row
inline constexpr int FixedAssetCostColumn = 10;           // J
inline constexpr int FixedAssetDebitAccountColumn = 11;   // K
inline constexpr int FixedAssetPeriodColumn = 15;         // O
inline constexpr int FixedAssetCreditAccountColumn = 21;  // U
inline constexpr int FixedAssetReportDateRow = 2;         // L2
inline constexpr int FixedAssetReportDateColumn = 12;

struct DepreciationPlan {
    QDate reportDate;  // L2; its month is the period
    // The code of "累计折旧" in the chart; its sub-accounts' codes begin with it.
    QString accumulatedDepreciationCode;
    // Debit lines in the order their accounts first occur down the sheet, then the credit line or lines.
    std::vector<GeneratedVoucherLine> lines;
};

// The summary of every line: "计提折旧  " and the month without a leading zero, "月份".
QString depreciationSummary(int month);

// chart: "科目设置表" from A1; assets: "固定资产表" from A1. The error is the message to show; nothing is
// written then.
workbook::ParseResult<DepreciationPlan, QString> planDepreciation(const spreadsheet::CellBlock& chart,
                                                                  const spreadsheet::CellBlock& assets);

}  // namespace vouchers
