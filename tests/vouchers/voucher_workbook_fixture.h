#pragma once
// A small account set in an embedded workbook for the generated-voucher and fixed-asset tests: the chart,
// the filter sheet of full names, the voucher sheet with its marker column, the info sheet and the
// fixed-asset sheet, each laid out where the program reads it.

#include "balances/balance_fixture.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/voucher_sheet.h"

#include <vector>

namespace vouchers::testing {

using balances::testing::ChartRow;
using balances::testing::dateCell;
using balances::testing::number;
using balances::testing::text;

struct VoucherLineRow {
    int month;
    const char16_t* number;
    double code;
    double debit = 0;
    double credit = 0;
    const char16_t* summary = u"";
};

// The block's row n and column c go to the sheet's row n and column c.
inline void writeBlock(spreadsheet::Worksheet& sheet, const spreadsheet::CellBlock& block) {
    sheet.range(spreadsheet::RangeAddress{1, 1, block.rows(), block.columns()}).setValues(block);
}

inline spreadsheet::Workbook& addVoucherAccountSet(spreadsheet::Application& application,
                                                   const std::vector<ChartRow>& chart,
                                                   const std::vector<VoucherLineRow>& lines) {
    spreadsheet::Workbook& workbook = *application.addWorkbook();
    spreadsheet::Worksheet& vouchers = *workbook.sheet(1);
    vouchers.setName(QStringLiteral("凭证表"));
    vouchers.range(QStringLiteral("A2")).setValue(QStringLiteral("年-月-日"));
    vouchers.range(QStringLiteral("B2")).setValue(QStringLiteral("凭证号"));
    vouchers.range(QStringLiteral("U2")).setValue(QStringLiteral("格式标识"));
    int row = workbook::VoucherFirstDataRow;
    for (const VoucherLineRow& line : lines) {
        vouchers.cell(row, 1).setValue(dateCell(2024, line.month, 10));
        vouchers.cell(row, 2).setValue(QString::fromUtf16(line.number));
        vouchers.cell(row, 3).setValue(QString::fromUtf16(line.summary));
        vouchers.cell(row, 4).setValue(line.code);
        if (line.debit != 0)
            vouchers.cell(row, 6).setValue(line.debit);
        if (line.credit != 0)
            vouchers.cell(row, 7).setValue(line.credit);
        if (row == workbook::VoucherFirstDataRow)
            vouchers.cell(row, 21).setValue(workbook::FirstFormatMarker);
        else
            vouchers.cell(row, 21).setFormula(workbook::formatMarkerFormula(row));
        ++row;
    }
    writeBlock(*workbook.addSheet(QStringLiteral("科目设置表")), balances::testing::chartBlock(chart));
    workbook.addSheet(QStringLiteral("账套基础信息表"))->range(QStringLiteral("C3")).setValue("测试单位");
    spreadsheet::Worksheet& filter = *workbook.addSheet(QStringLiteral("kemushaixuan"));
    filter.range(QStringLiteral("A1")).setValue("科目代码");
    filter.range(QStringLiteral("A2")).setValue(QStringLiteral("5001"));
    filter.range(QStringLiteral("C2")).setValue(QStringLiteral("主营业务收入"));
    vouchers.activate();
    return workbook;
}

}  // namespace vouchers::testing
