/*
 * Inserts and deletes rows of the fixed-asset sheet and keeps its total row's formulas in step
 * with insertions. Both tools check the selected rows first, then lift the sheet's protection
 * through FixedAssetSheetUnprotected for just the block that changes the structure. The total row
 * is found by its text in column B, not at a fixed position.
 */
#include "vouchers/fixed_asset_rows.h"

#include "balances/cell_readers.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "vouchers/depreciation.h"

namespace vouchers {
namespace {

using spreadsheet::RangeAddress;

constexpr int kFirstFormulaColumn = 14;       // N
constexpr int kLastFormulaColumn = 18;        // R
constexpr int kFirstClearedTotalColumn = 12;  // L
constexpr int kLastClearedTotalColumn = 13;   // M
const QString kLineBreak = QStringLiteral("\r\n");

// The first row from first to last whose B reads "合计"; 0 when none.
int totalRowBetween(spreadsheet::Worksheet& sheet, int first, int last) {
    // Limits the read to the used rows but never ends above first, so the range stays valid on a
    // short sheet, where a single row is read.
    last = std::min(last, std::max(first, sheet.lastUsedRow(FixedAssetKindColumn)));
    const spreadsheet::CellBlock kinds =
        sheet.range(RangeAddress{first, FixedAssetKindColumn, last, FixedAssetKindColumn}).values();
    for (int row = 1; row <= kinds.rows(); ++row)
        if (kinds.at(row, 1).asText() == QStringLiteral("合计"))
            return first + row - 1;
    return 0;
}

// Sums from the first asset row to the row above the total: column 10 with the total in row 12
// gives =SUM(J4:J11).
QString sumFormula(int column, int totalRow) {
    const QString letters = spreadsheet::columnLetters(column);
    return QStringLiteral("=SUM(%1%2:%1%3)").arg(letters).arg(FixedAssetFirstRow).arg(totalRow - 1);
}

}  // namespace

// The options are copied in the initialiser list, before unprotect, so that the destructor can
// restore the same permissions.
FixedAssetSheetUnprotected::FixedAssetSheetUnprotected(spreadsheet::Worksheet& sheet, QString password)
    : sheet_(sheet), password_(std::move(password)), options_(sheet.protection().options()) {
    sheet_.protection().unprotect(password_);
}

// Runs on every way out of the scope, including a failed insert or delete. Nothing may escape it,
// because an exception thrown during unwinding would end the program.
FixedAssetSheetUnprotected::~FixedAssetSheetUnprotected() {
    try {
        if (!sheet_.protection().isProtected())
            sheet_.protection().protect(password_, options_);
    } catch (...) {
        // The sheet is gone with its workbook; there is nothing left to protect.
    }
}

// Rewriting the sums matters when rows go in directly above the total: with the total in row 12,
// =SUM(J4:J11) would stay as it is after the total moves to 13 and miss the new row.
void writeFixedAssetTotals(spreadsheet::Worksheet& sheet, int totalRow) {
    sheet.cell(totalRow, FixedAssetCostColumn).setFormula(sumFormula(FixedAssetCostColumn, totalRow));
    sheet.range(RangeAddress{totalRow, kFirstClearedTotalColumn, totalRow, kLastClearedTotalColumn})
        .clearContents();
    for (int column = kFirstFormulaColumn; column <= kLastFormulaColumn; ++column)
        sheet.cell(totalRow, column).setFormula(sumFormula(column, totalRow));
}

void insertFixedAssetRows(spreadsheet::Worksheet& sheet, int firstRow, int lastRow, const QString& password) {
    // The row above the insertion supplies the formulas to fill down, so it has to be an asset row
    // and not a heading.
    if (firstRow < FixedAssetFirstInsertRow) {
        ui::MessageBox(QStringLiteral("插入行时请选择第5行以后的行"));
        return;
    }
    if (lastRow - firstRow + 1 > FixedAssetInsertMaxRows) {
        ui::MessageBox(
            QStringLiteral("固定资产表一次插入空行不可超过200行，如有更多行需要插入，可分开多次操作。"));
        // The selection is shortened, not refused: with the 200 rows the message names, 10 to 260
        // becomes 10 to 209.
        lastRow = firstRow + FixedAssetInsertMaxRows - 1;
    }
    {
        // The block ends before D1 is selected, so protection is back by then. The total row is
        // looked up inside it, after the insertion has moved it.
        FixedAssetSheetUnprotected unprotected(sheet, password);
        sheet.structure().insertRows(firstRow, lastRow - firstRow + 1);
        // Fills N to R from the row above through the last new row. The target includes the source
        // row, as the spreadsheet's autofill requires.
        sheet.editing().autofill(
            RangeAddress{firstRow - 1, kFirstFormulaColumn, firstRow - 1, kLastFormulaColumn},
            RangeAddress{firstRow - 1, kFirstFormulaColumn, lastRow, kLastFormulaColumn});
        // A total row above row 10 is left as it is.
        if (const int totalRow = totalRowBetween(sheet, 10, 8000); totalRow != 0)
            writeFixedAssetTotals(sheet, totalRow);
    }
    sheet.range(QStringLiteral("D1")).select();
}

void deleteFixedAssetRows(spreadsheet::Worksheet& sheet, int firstRow, int lastRow, const QString& password) {
    const int totalRow = totalRowBetween(sheet, 5, 10000);
    if (firstRow < FixedAssetFirstDeletableRow) {
        ui::MessageBox(QStringLiteral("删除行时请选择第4行及以下的行"));
        return;
    }
    // The total row itself may not be deleted. Without one, the limit of 10001 allows rows up to
    // 10000, the end of the range searched above.
    if (lastRow >= (totalRow != 0 ? totalRow : 10001)) {
        ui::MessageBox(QStringLiteral("删除行时请选择合计行以上的行"));
        return;
    }
    // No is the default answer because the deletion cannot be undone. The question comes before
    // the protection is lifted, so declining leaves the sheet untouched.
    if (ui::MessageBox(fixedAssetDeleteQuestion(firstRow, lastRow), ui::Buttons::YesNo,
                       FixedAssetDeleteQuestionTitle, ui::Answer::No) != ui::Answer::Yes)
        return;
    {
        FixedAssetSheetUnprotected unprotected(sheet, password);
        sheet.structure().deleteRows(firstRow, lastRow - firstRow + 1);
    }
    sheet.range(QStringLiteral("D1")).select();
}

QString fixedAssetInsertFailureMessage() {
    return QStringLiteral(
        "提示：你好，程序运行过程发生了错误，可能excel文件未打开，或者excel文件中的 <固定资产表> "
        "已经不存在。即将结束");
}

QString fixedAssetDeleteFailureMessage() {
    return QStringLiteral(
        "提示：你好，程序运行过程发生了错误，可能excel文件未打开，或者excel文件中的 <固定资产表> "
        "已经下存在。即将结束");
}

QString fixedAssetDeleteQuestion(int firstRow, int lastRow) {
    return QStringLiteral("      删除数据提示：") + kLineBreak + kLineBreak +
           QStringLiteral("    即将删除当前excel数据文件中的固定资产表中： 第 %1-%2 行，")
               .arg(firstRow)
               .arg(lastRow) +
           kLineBreak + QStringLiteral("    并且删除后不可撤销。如果确认要删除请点击是，否则选否退出执行。");
}

}  // namespace vouchers
