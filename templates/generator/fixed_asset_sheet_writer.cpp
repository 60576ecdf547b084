/*
 * Fills a worksheet as a fixed-asset register that the spreadsheet itself calculates: the code
 * writes inputs and formula text and works out no depreciation. writeFixedAssetSheet checks that
 * the assets fit, writes the inputs in two blocks either side of N to R, and lays one formula from
 * fixedAssetFormula down each of those columns. Styling follows, and protection comes last, after
 * the input cells are unlocked. The column numbers, the order of the headers and the column
 * letters inside the formulas describe one layout and must change together.
 */
#include "templates/generator/fixed_asset_sheet_writer.h"

#include <cassert>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "templates/generator/sheet_styling.h"

namespace templates::generator {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;

constexpr int kLastColumn = 24;          // X
constexpr int kFirstFormulaColumn = 14;  // N
constexpr int kLastFormulaColumn = 18;   // R
constexpr std::uint32_t kFormulaFill = 0xF2F2F2;

// The position in the list is the sheet column, so the 24 titles must match kLastColumn, and
// titles 14 to 18 must stay above the formula columns.
const QStringList& headers() {
    static const QStringList titles = {
        QStringLiteral("资产编号"),     QStringLiteral("资产名称"),     QStringLiteral("资产类别"),
        QStringLiteral("规格型号"),     QStringLiteral("使用部门"),     QStringLiteral("开始使用日期"),
        QStringLiteral("预计使用月数"), QStringLiteral("预计净残值率"), QStringLiteral("折旧方法"),
        QStringLiteral("原值"),         QStringLiteral("折旧费用科目"), QStringLiteral("减少日期"),
        QStringLiteral("备注"),         QStringLiteral("月折旧额"),     QStringLiteral("本期折旧额"),
        QStringLiteral("累计折旧"),     QStringLiteral("净值"),         QStringLiteral("预计净残值"),
        QStringLiteral("存放地点"),     QStringLiteral("数量"),         QStringLiteral("累计折旧科目"),
        QStringLiteral("供应商"),       QStringLiteral("发票号码"),     QStringLiteral("资产状态"),
    };
    return titles;
}

// Months from the month the asset came into service to the month of `date`; the asset is depreciated in
// months 1 to G (from the month after it came into service).
QString monthsTo(const QString& date) {
    // Days are ignored: from 2024-01-20 to 2024-03-05 gives 0*12+3-1 = 2. The outer parentheses
    // let the text be set into comparisons and products unchanged.
    return QStringLiteral("((YEAR(%1)-YEAR(F#))*12+MONTH(%1)-MONTH(F#))").arg(date);
}

// The last month depreciated: the report month, or the month of disposal when that came first.
const QString kStopDate = QStringLiteral("IF(L#=\"\",$L$2,MIN(L#,$L$2))");

// An invalid date gives a blank cell, not a zero, because the formulas test F and L against "" to
// recognise an asset without a start date or still in use.
CellValue dateValue(const QDate& date) {
    return date.isValid() ? CellValue::date(spreadsheet::serialFromDate(date).value_or(0)) : CellValue();
}

CellValue textValue(QStringView text) {
    return text.isEmpty() ? CellValue() : CellValue::text(text.toString());
}

// Account codes are stored as numbers, so leading zeros are not kept, and text that is not a whole
// number becomes 0.
CellValue codeValue(QStringView code) {
    return code.isEmpty() ? CellValue() : CellValue::number(static_cast<double>(code.toLongLong()));
}

CellBlock assetRows(std::span<const FixedAsset> assets) {
    CellBlock block(static_cast<int>(assets.size()), 12);
    int row = 1;
    for (const FixedAsset& asset : assets) {
        block.at(row, 1) = textValue(asset.code);
        block.at(row, 2) = textValue(asset.name);
        block.at(row, 3) = textValue(asset.category);
        block.at(row, 4) = textValue(asset.model);
        block.at(row, 5) = textValue(asset.department);
        block.at(row, 6) = dateValue(asset.inService);
        block.at(row, 7) = CellValue::number(asset.usefulMonths);
        block.at(row, 8) = CellValue::number(asset.residualRate.toDouble());
        block.at(row, 9) = CellValue::text(QStringLiteral("平均年限法"));
        block.at(row, 10) = CellValue::number(asset.cost.toDouble());
        block.at(row, 11) = codeValue(asset.expenseAccount);
        block.at(row, 12) = dateValue(asset.disposed);
        ++row;
    }
    return block;
}

// S to U are a block of their own because the formula columns N to R lie between them and the
// inputs in A to L.
CellBlock assetExtras(std::span<const FixedAsset> assets) {
    CellBlock block(static_cast<int>(assets.size()), 3);
    int row = 1;
    for (const FixedAsset& asset : assets) {
        block.at(row, 1) = textValue(asset.location);
        block.at(row, 2) = CellValue::number(asset.quantity);
        block.at(row, 3) = codeValue(asset.depreciationAccount);
        ++row;
    }
    return block;
}

void unlock(spreadsheet::Worksheet& sheet, const RangeAddress& area) {
    spreadsheet::FormatChange change;
    change.locked = false;
    sheet.formatting().applyFormat(area, change);
}

}  // namespace

QString fixedAssetFormula(int column, int row) {
    QString formula;
    // Accumulated depreciation counts months to kStopDate, so it freezes at disposal. The period's
    // charge counts to the report month itself and tests the disposal month separately.
    const QString months = monthsTo(kStopDate);
    const QString reportMonths = monthsTo(QStringLiteral("$L$2"));
    switch (column) {
        case 14:  // N: monthly depreciation of the depreciable amount
            formula = QStringLiteral("=IF(G#>0,ROUND((J#-R#)/G#,2),0)");
            break;
        case 15:  // O: this period's depreciation; the last month takes what rounding left over
            // Cost 10000, residual 500 and 36 months give N = 263.89. Months 1 to 35 charge that
            // amount; month 36 charges 9500 - 263.89*35 = 263.85, so the charges add up to exactly
            // 9500. Month 0, months past G and months after the disposal month give 0; the
            // disposal month itself is still charged.
            formula = QStringLiteral(
                          "=IF(OR(F#=\"\",G#<=0),0,IF(AND(%1>=1,%1<=G#,OR(L#=\"\",YEAR(L#)*12+MONTH(L#)>="
                          "YEAR($L$2)*12+MONTH($L$2))),IF(%1=G#,J#-R#-N#*(G#-1),N#),0))")
                          .arg(reportMonths);
            break;
        case 16:  // P: accumulated depreciation at the end of the report month
            // With the same figures, month 10 gives 2638.90, and from month 36 on the full 9500 is
            // taken directly, agreeing with the adjusted last charge. MAX keeps an asset that
            // starts after the report date at 0 instead of negative.
            formula = QStringLiteral("=IF(OR(F#=\"\",G#<=0),0,IF(%1>=G#,J#-R#,N#*MAX(0,%1)))").arg(months);
            break;
        case 17:  // Q: net book value
            formula = QStringLiteral("=J#-P#");
            break;
        case 18:  // R: residual value
            formula = QStringLiteral("=ROUND(J#*H#,2)");
            break;
        default:
            assert(false && "not a depreciation column");
            return {};
    }
    // The row number goes in last because the inserted month expressions carry # as well; $L$2 has
    // none and stays fixed.
    return formula.replace(u'#', QString::number(row));
}

void writeFixedAssetSheet(spreadsheet::Worksheet& sheet, const QDate& reportDate,
                          std::span<const FixedAsset> assets, const QString& password) {
    // Rows 4 to 99 hold at most 96 assets. The check precedes all writing, so a list that is too
    // long leaves the sheet untouched.
    const int lastAssetRow = FixedAssetTotalRow - 1;
    if (static_cast<int>(assets.size()) > lastAssetRow - FirstAssetRow + 1)
        throw spreadsheet::SpreadsheetError(QStringLiteral("提示：固定资产表的资产行不足。"));
    sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("固定资产表"));
    styleTitle(sheet, {1, 1}, 16);
    sheet.range(QStringLiteral("A2"))
        .setValue(QStringLiteral(
            "说明：N至R列由公式计算；增加或删除资产行请使用财务软件“固定资产”标签中的插入行、删除行。"));
    sheet.range(QStringLiteral("K2")).setValue(QStringLiteral("报表日期："));
    sheet.range(QStringLiteral("L2")).setValue(dateValue(reportDate));
    sheet.range(QStringLiteral("L2")).setNumberFormat(DateFormat);
    writeTexts(sheet, FixedAssetHeaderRow, 1, headers());

    // With no assets, last would be 3, the header row, and the range would end above its own
    // start.
    if (!assets.empty()) {
        const int last = FirstAssetRow + static_cast<int>(assets.size()) - 1;
        sheet.range(RangeAddress{FirstAssetRow, 1, last, 12}).setValues(assetRows(assets));
        sheet.range(RangeAddress{FirstAssetRow, 19, last, 21}).setValues(assetExtras(assets));
    }
    // The text is built for row 4 and relies on relative references shifting down the range. Rows
    // without an asset are covered too; their blank inputs give 0, so the totals are unaffected.
    for (int column = kFirstFormulaColumn; column <= kLastFormulaColumn; ++column)
        sheet.range(RangeAddress{FirstAssetRow, column, lastAssetRow, column})
            .setFormula(fixedAssetFormula(column, FirstAssetRow));

    const int total = FixedAssetTotalRow;
    sheet.cell(total, 2).setValue(QStringLiteral("合计"));
    for (const int column : {10, 14, 15, 16, 17, 18}) {
        const QString letter = spreadsheet::columnLetters(column);
        sheet.cell(total, column)
            .setFormula(QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(FirstAssetRow).arg(lastAssetRow));
    }

    setColumnWidths(
        sheet, {10, 18, 10, 12, 10, 12, 8, 8, 10, 14, 10, 12, 12, 12, 12, 14, 14, 12, 10, 6, 10, 16, 12, 8});
    sheet.structure().setRowHeight(FixedAssetHeaderRow, FixedAssetHeaderRow, 30);
    const RangeAddress assetArea{FirstAssetRow, 1, lastAssetRow, kLastColumn};
    for (const int column : {6, 12})
        sheet.range(RangeAddress{FirstAssetRow, column, total, column}).setNumberFormat(DateFormat);
    sheet.range(RangeAddress{FirstAssetRow, 8, total, 8}).setNumberFormat(RateFormat);
    sheet.range(RangeAddress{FirstAssetRow, 10, total, 10}).setNumberFormat(AmountFormat);
    sheet.range(RangeAddress{FirstAssetRow, kFirstFormulaColumn, total, kLastFormulaColumn})
        .setNumberFormat(AmountFormat);
    styleHeader(sheet, RangeAddress{FixedAssetHeaderRow, 1, FixedAssetHeaderRow, kLastColumn}, HeaderFill);
    fill(sheet, RangeAddress{FirstAssetRow, kFirstFormulaColumn, total, kLastFormulaColumn}, kFormulaFill);
    drawGrid(sheet, RangeAddress{FirstAssetRow, 1, total, kLastColumn}, GridColor);
    spreadsheet::FormatChange totalRow;
    totalRow.bold = true;
    sheet.formatting().applyFormat(RangeAddress{total, 1, total, kLastColumn}, totalRow);

    setLandscapePrint(sheet, 1, FixedAssetHeaderRow);

    // Locking takes effect only once the sheet is protected. L2 and the input columns are released
    // down to row 99; the headers, N to R and the total row stay locked.
    unlock(sheet, RangeAddress{2, 12, 2, 12});
    unlock(sheet, RangeAddress{assetArea.firstRow, 1, assetArea.lastRow, 13});
    unlock(sheet, RangeAddress{assetArea.firstRow, 19, assetArea.lastRow, kLastColumn});
    sheet.protection().protect(password);
}

}  // namespace templates::generator
