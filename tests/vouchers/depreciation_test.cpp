// The depreciation voucher from the fixed-asset sheet: debit lines per expense account in order of first
// occurrence, the credit to "累计折旧" or per credit account, lines rounded to the cent with the credit side
// derived from them, and every refusal naming its row.

#include <gtest/gtest.h>

#include "balances/balance_fixture.h"
#include "vouchers/depreciation.h"

namespace vouchers {
namespace {

using balances::testing::dec;
using balances::testing::number;
using spreadsheet::CellBlock;
using spreadsheet::CellValue;

struct Asset {
    double period;         // O; 0 leaves it empty
    double debitAccount;   // K; 0 leaves it empty
    double creditAccount;  // U; 0 leaves it empty
    const char16_t* kind = u"";
};

// The code in row 5 picks the mode. 160201 lies below 1602, so credits go to the accounts in
// column U; 1604 does not, so a single credit goes to 1602 itself.
CellBlock chartWith(bool subAccounts) {
    CellBlock chart(6, 3);
    chart.at(3, 1) = number(1601);
    chart.at(3, 3) = balances::testing::text(u"固定资产");
    chart.at(4, 1) = number(1602);
    chart.at(4, 3) = balances::testing::text(u"累计折旧");
    chart.at(5, 1) = number(subAccounts ? 160201 : 1604);
    chart.at(5, 3) = balances::testing::text(u"明细");
    return chart;
}

CellBlock assetSheet(const std::vector<Asset>& assets, int totalRowGap = 0,
                     const char16_t* noteBelow = nullptr) {
    // Assets start at row 4 and the 合计 row follows the last one. The 25 spare rows leave room for
    // a note 21 rows below the total; totalRowGap counts from the total row and has no effect
    // without a note.
    const int total = FixedAssetFirstRow + static_cast<int>(assets.size());
    CellBlock sheet(total + 25, 21);
    sheet.at(2, 12) = balances::testing::dateCell(2024, 6, 30);
    int row = FixedAssetFirstRow;
    for (const Asset& asset : assets) {
        sheet.at(row, 2) = balances::testing::text(*asset.kind != 0 ? asset.kind : u"设备");
        if (asset.period != 0)
            sheet.at(row, 15) = number(asset.period);
        if (asset.debitAccount != 0)
            sheet.at(row, 11) = number(asset.debitAccount);
        if (asset.creditAccount != 0)
            sheet.at(row, 21) = number(asset.creditAccount);
        ++row;
    }
    sheet.at(total, 2) = balances::testing::text(u"合计");
    if (noteBelow != nullptr)
        sheet.at(total + totalRowGap, 2) = balances::testing::text(noteBelow);
    return sheet;
}

// The month in the summary goes with the date 2024-06-30 that assetSheet puts in L2, so the two
// change together.
GeneratedVoucherLine line(const char* code, const char* debit, const char* credit) {
    GeneratedVoucherLine built{QStringLiteral("计提折旧  6月份"), QString::fromUtf8(code), {}, {}};
    if (*debit != 0)
        built.debit = dec(debit);
    if (*credit != 0)
        built.credit = dec(credit);
    return built;
}

TEST(DepreciationTest, DebitsPerExpenseAccountInFirstOccurrenceAndOneCreditToAccumulatedDepreciation) {
    const auto plan = planDepreciation(
        chartWith(false),
        assetSheet({{100.5, 560203, 0}, {0, 0, 0}, {40, 510101, 0}, {20.25, 560203, 0}, {-40, 510101, 0}}));
    ASSERT_TRUE(plan.ok()) << plan.error().toStdString();
    EXPECT_EQ(plan->reportDate, QDate(2024, 6, 30));
    // 560203 sums to 100.5 + 20.25 = 120.75. 510101 nets to 40 - 40 = 0 and gets no line, and the
    // empty second row is passed over although it has no expense account.
    EXPECT_EQ(plan->lines,
              (std::vector<GeneratedVoucherLine>{line("560203", "120.75", ""), line("1602", "", "120.75")}));
}

TEST(DepreciationTest, WithSubAccountsEachCreditAccountGetsItsLine) {
    const auto plan = planDepreciation(
        chartWith(true), assetSheet({{10, 6602, 160201}, {5, 5101, 160202}, {7, 6602, 160201}}));
    ASSERT_TRUE(plan.ok()) << plan.error().toStdString();
    // 6602 gathers the first and third assets, 10 + 7 = 17, and the credits are grouped by column
    // U in the same way, after all the debits.
    EXPECT_EQ(plan->lines,
              (std::vector<GeneratedVoucherLine>{line("6602", "17", ""), line("5101", "5", ""),
                                                 line("160201", "", "17"), line("160202", "", "5")}));
}

TEST(DepreciationTest, LinesAreRoundedToTheCentAndTheCreditSideComesFromTheRoundedDebits) {
    const auto plain = planDepreciation(chartWith(false), assetSheet({{10.004, 6602, 0}, {10.004, 5101, 0}}));
    ASSERT_TRUE(plain.ok());
    // Summing first would give 20.008 and a credit of 20.01; taken from the two rounded debits of
    // 10 it is 20, which keeps the voucher balanced.
    EXPECT_EQ(plain->lines, (std::vector<GeneratedVoucherLine>{line("6602", "10", ""), line("5101", "10", ""),
                                                               line("1602", "", "20")}));
    const auto split =
        planDepreciation(chartWith(true), assetSheet({{10.005, 6602, 160201}, {10.005, 6602, 160202}}));
    ASSERT_TRUE(split.ok());
    // Rounding both credits to 10.01 would give 20.02 against a debit of 20.01, so the expected
    // pair is 10 + 10.01.
    EXPECT_EQ(split->lines,
              (std::vector<GeneratedVoucherLine>{line("6602", "20.01", ""), line("160201", "", "10"),
                                                 line("160202", "", "10.01")}));
}

TEST(DepreciationTest, RefusalsNameTheirRow) {
    struct Case {
        CellBlock chart;
        CellBlock assets;
        const char* contains;
    };
    // Assets count from row 4. The second case passes over its empty row 4 and stops at row 5 for
    // the missing U account, which the chart with sub-accounts requires. A 小计 row is refused even
    // without amounts. A note 20 rows below the total is still within the rows checked, and the
    // message then names the total row, 5.
    const std::vector<Case> cases = {
        {chartWith(false), assetSheet({{10, 0, 0}}), "第 4 行（K列）"},
        {chartWith(true), assetSheet({{0, 0, 0}, {10, 6602, 0}}), "第 5 行（U列）"},
        {chartWith(false), assetSheet({{10, 6602, 0}, {0, 0, 0, u"小计"}}), "请先删除第 5 行小计行"},
        {chartWith(false), assetSheet({{10, 6602, 0}}, 20, u"备注"), "请先删除第 5 行合计行"},
        {chartWith(false), assetSheet({{0, 6602, 0}}), "应计提数为0"},
        {CellBlock(3, 3), assetSheet({{10, 6602, 0}}), "未找到 累计折旧 科目"},
    };
    for (const Case& c : cases) {
        const auto plan = planDepreciation(c.chart, c.assets);
        ASSERT_FALSE(plan.ok()) << c.contains;
        EXPECT_TRUE(plan.error().contains(QString::fromUtf8(c.contains))) << plan.error().toStdString();
    }
    // A note 21 rows below the total row is outside the rows checked.
    EXPECT_TRUE(planDepreciation(chartWith(false), assetSheet({{10, 6602, 0}}, 21, u"备注")).ok());
    // An amount that is text is refused with its sheet, row and column instead of counting as 0.
    CellBlock textAmount = assetSheet({{10, 6602, 0}});
    textAmount.at(4, 15) = balances::testing::text(u"十元");
    const auto plan = planDepreciation(chartWith(false), textAmount);
    ASSERT_FALSE(plan.ok());
    EXPECT_TRUE(plan.error().contains(QStringLiteral("【固定资产表】第 4 行 O 列")))
        << plan.error().toStdString();
}

}  // namespace
}  // namespace vouchers
