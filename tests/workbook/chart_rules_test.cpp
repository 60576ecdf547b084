#include "workbook/account_category.h"
#include "workbook/balance_direction.h"
#include "workbook/chart_sheet.h"

#include <gtest/gtest.h>

namespace {

using workbook::BalanceDirection;
using workbook::ChartColumn;

TEST(BalanceDirection, OnlyDebitTextIsDebit) {
    struct Case {
        const char16_t* text;
        BalanceDirection direction;              // as computations take it
        std::optional<BalanceDirection> strict;  // as the chart check requires it
    };
    const Case cases[] = {
        {u"借", BalanceDirection::Debit, BalanceDirection::Debit},
        {u" 借 ", BalanceDirection::Debit, BalanceDirection::Debit},
        {u"借方", BalanceDirection::Credit, BalanceDirection::Debit},
        {u"贷", BalanceDirection::Credit, BalanceDirection::Credit},
        {u"贷方", BalanceDirection::Credit, BalanceDirection::Credit},
        {u"", BalanceDirection::Credit, std::nullopt},
        {u"平", BalanceDirection::Credit, std::nullopt},
        {u"debit", BalanceDirection::Credit, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(workbook::balanceDirectionOf(c.text), c.direction)
            << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(workbook::parseBalanceDirection(c.text), c.strict)
            << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_EQ(workbook::balanceDirectionText(BalanceDirection::Debit), u"借");
    EXPECT_EQ(workbook::balanceDirectionText(BalanceDirection::Credit), u"贷");
}

TEST(AccountCategory, EveryCategoryReadsBackFromItsText) {
    EXPECT_EQ(workbook::allAccountCategories().size(), 15u);
    for (const workbook::AccountCategory category : workbook::allAccountCategories()) {
        EXPECT_EQ(workbook::accountCategoryFromText(workbook::accountCategoryText(category)), category);
    }
    EXPECT_EQ(workbook::accountCategoryFromText(u"损益类（限定性）"),
              workbook::AccountCategory::RestrictedProfitAndLoss);
    EXPECT_EQ(workbook::accountCategoryFromText(u" 资产类 "), workbook::AccountCategory::Asset);
    EXPECT_FALSE(workbook::accountCategoryFromText(u"损益类(限定性)"));  // half-width brackets name none
    EXPECT_FALSE(workbook::accountCategoryFromText(u""));
}

TEST(ChartSheet, ColumnsSitWhereTheWorkbookHasThem) {
    EXPECT_EQ(workbook::columnNumber(ChartColumn::Code), 1);
    EXPECT_EQ(workbook::columnNumber(ChartColumn::Direction), 5);
    EXPECT_EQ(workbook::columnNumber(ChartColumn::OpeningDebit), 16);  // P
    EXPECT_EQ(workbook::columnNumber(ChartColumn::ReportLine1), 22);   // V
    EXPECT_EQ(workbook::columnNumber(ChartColumn::ReportLine2), 24);   // X
    EXPECT_EQ(workbook::columnNumber(ChartColumn::ReportLine3), 26);   // Z
    EXPECT_EQ(workbook::columnNumber(ChartColumn::ReportLine4), 28);   // AB
    EXPECT_EQ(workbook::ChartLastColumn, 29);                          // AC
    EXPECT_EQ(workbook::chartColumnTitle(ChartColumn::OpeningForeignDebit), u"年初余额(外币借方）");
    EXPECT_EQ(workbook::chartColumnTitle(ChartColumn::Notes), u"科目说明（是否已使用）");
    EXPECT_EQ(workbook::chartColumnTitle(ChartColumn::ReportLine4), u"归属报表项目4（对应利润表04）");
    EXPECT_TRUE(workbook::chartColumnTitle(ChartColumn::AuxFlag).isEmpty());
}

TEST(ChartSheet, HeaderIsRecognisedByThreeCells) {
    EXPECT_TRUE(workbook::isChartHeader(u"科目编码", u"归属报表项目3", u"科目说明（是否已使用）"));
    EXPECT_TRUE(workbook::isChartHeader(u"科目代码(必填)", u"归属报表项目3\r\n（税务）", u"科目说明"));
    EXPECT_TRUE(workbook::isChartHeader(u"科目代码", u"（归属报表项目3）", u"科目说明2"));
    EXPECT_FALSE(workbook::isChartHeader(u"编码", u"归属报表项目3", u"科目说明"));
    EXPECT_FALSE(workbook::isChartHeader(u"科目编码", u"归属报表项目2", u"科目说明"));
    EXPECT_FALSE(workbook::isChartHeader(u"科目编码", u"归属报表项目3", u" 科目说明"));
}

TEST(ChartSheet, CellRules) {
    EXPECT_TRUE(workbook::isYesFlag(u"是"));
    EXPECT_FALSE(workbook::isYesFlag(u"否"));
    EXPECT_FALSE(workbook::isYesFlag(u""));
    EXPECT_EQ(workbook::auxItemClass(u"1客户"), 1);
    EXPECT_EQ(workbook::auxItemClass(u"3"), 3);
    EXPECT_FALSE(workbook::auxItemClass(u"客户1"));
    EXPECT_FALSE(workbook::auxItemClass(u""));
    EXPECT_EQ(workbook::accountListEntry(u"1001", u"库存现金", false), u"1001          库存现金");
    EXPECT_EQ(workbook::accountListEntry(u"1403", u"原材料", true), u"1403    ≡    原材料");
    EXPECT_EQ(workbook::chartRangeNameFormula(), u"=科目设置表!R2C1:R5000C15");
    EXPECT_EQ(workbook::chartRangeNameFormula(12000), u"=科目设置表!R2C1:R12000C15");
    EXPECT_EQ(workbook::chartRangeNameFormula(40), u"=科目设置表!R2C1:R5000C15");
}

}  // namespace
