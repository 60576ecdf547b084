// Copying the sheets a balance computation reads from an open workbook.

#include "balances/account_set_blocks.h"
#include "balances/balance_fixture.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

#include <gtest/gtest.h>

namespace balances {
namespace {

using namespace balances::testing;

// Builds small workbooks in the embedded application and copies them with readAccountSetBlocks,
// which returns either blocks addressed by sheet row and column or an error naming the sheet at
// fault. Without a chart sheet the read fails, while missing auxiliary sheets just leave their
// blocks empty. A gap in the voucher dates also refuses the sheet, and the error then carries a
// row and column.
TEST(AccountSetBlocks, BlockRowsAreSheetRows) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& workbook = *application.addWorkbook();
    spreadsheet::Worksheet& chart = *workbook.sheet(1);
    chart.setName(QStringLiteral("科目设置表"));
    // Nothing in row 1 or column A above the data: the block still starts at A1.
    chart.cell(3, 1).setValue(1001);
    chart.cell(3, 3).setValue(QStringLiteral("库存现金"));
    chart.cell(4, 2).setValue(2);
    spreadsheet::Worksheet& vouchers = *workbook.addSheet(QStringLiteral("凭证表"));
    vouchers.cell(5, 6).setValue(12.5);

    workbook::DataResult<AccountSetBlocks> blocks = readAccountSetBlocks(workbook, true);
    ASSERT_TRUE(blocks.ok());
    // Counted from row 1 to the last used row: data in rows 3 and 4 gives 4 rows, not 2.
    EXPECT_EQ(blocks->chart.rows(), 4);
    EXPECT_EQ(blocks->chart.at(3, 1), number(1001));
    EXPECT_EQ(blocks->chart.at(3, 3), text(u"库存现金"));
    EXPECT_EQ(blocks->vouchers.at(5, 6), number(12.5));
    EXPECT_TRUE(blocks->auxItems.isEmpty());
    EXPECT_TRUE(blocks->auxOpenings.isEmpty());

    // The workbook has no settings sheet yet, and that reads as 0 rather than as an error.
    EXPECT_EQ(readBalanceInfoSettings(workbook).accountingStandardCopy, 0);
    spreadsheet::Worksheet& info = *workbook.addSheet(QStringLiteral("账套基础信息表"));
    info.range(QStringLiteral("C54")).setValue(10);
    EXPECT_EQ(readBalanceInfoSettings(workbook).accountingStandardCopy, 10);
    // Text in C54 gives 0 again, the same as a missing sheet.
    info.range(QStringLiteral("C54")).setValue(QStringLiteral("非营利"));
    EXPECT_EQ(readBalanceInfoSettings(workbook).accountingStandardCopy, 0);
}

TEST(AccountSetBlocks, TheChartAndVoucherSheetsAreRequired) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& workbook = *application.addWorkbook();
    // No sheet bears the chart's name, so the error has to name the chart and not the voucher
    // sheet.
    workbook.sheet(1)->setName(QStringLiteral("凭证表"));
    const workbook::DataResult<AccountSetBlocks> blocks = readAccountSetBlocks(workbook, false);
    ASSERT_FALSE(blocks.ok());
    EXPECT_EQ(blocks.error().sheet, u"科目设置表");
    EXPECT_EQ(blocks.error().message,
              u"提示，计算过程遇到错误，在当前工作簿中未找到工作表【科目设置表】，请打开正确的账套文件后重新"
              u"运行本计算过程！");
}

// Before, the reports read down to the first empty date and left every line below it out without a word.
TEST(AccountSetBlocks, LinesBelowAnEmptyDateRefuseTheSheetWithTheRowsOfTheGap) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& workbook = *application.addWorkbook();
    workbook.sheet(1)->setName(QStringLiteral("科目设置表"));
    spreadsheet::Worksheet& vouchers = *workbook.addSheet(QStringLiteral("凭证表"));
    for (int row = 3; row <= 8; ++row) {
        // The row number serves as the day, so the dates rise from 3 to 8 January.
        vouchers.cell(row, 1).setValue(dateCell(2024, 1, row));
        vouchers.cell(row, 4).setValue(1001);
    }
    // The sheet reads well before the clearing, so the refusal below can come only from the gap.
    ASSERT_TRUE(readAccountSetBlocks(workbook, false).ok());
    // Leaves lines in rows 3, 4, 7 and 8. The error points at row 5, the first empty date, and its
    // message names the gap's end and row 7, where lines resume.
    vouchers.range(QStringLiteral("A5:U6")).clearContents();
    const workbook::DataResult<AccountSetBlocks> blocks = readAccountSetBlocks(workbook, false);
    ASSERT_FALSE(blocks.ok());
    EXPECT_EQ(blocks.error().sheet, u"凭证表");
    EXPECT_EQ(blocks.error().row, 5);
    EXPECT_EQ(blocks.error().column, 1);
    EXPECT_TRUE(blocks.error().message.contains(
        u"【凭证表】第 5 行至第 6 行的日期（A 列）是空的，而第 7 行起还有凭证"))
        << blocks.error().message.toStdString();
}

}  // namespace
}  // namespace balances
