// The cash-flow items the identification gives cash lines, as tables of small voucher sheets: keyword
// precedence, interest amounts, split lines, credits-first vouchers, reversing entries, undated lines.

#include "statements/cash_flow/cash_flow_lines.h"
#include "statements/cash_flow_items.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace statements::testing {
namespace {

using Items = std::map<int, int>;  // sheet row -> item

// The lines fill the sheet from row 3 downwards, so the second line of a case is row 4. The
// expected map must hold every row that gets an item; a cash line absent from it is expected to
// stay empty.
struct IdentificationCase {
    const char* what;
    std::vector<CashLine> lines;
    Items expected;
};

// Reduces the result to row and item so that a case can be written as a short map. Skipped cells
// are dropped here, and the test for bad cells therefore calls the identification itself.
Items identified(const std::vector<CashLine>& lines, CashFlowStandard standard) {
    Items items;
    for (const CashFlowItemFill& fill : identifyCashFlowItems(cashFlowVoucherBlock(lines), standard).fills)
        items[fill.row] = fill.item;
    return items;
}

const QString Bank = QStringLiteral("1002");
const QString BankName = QStringLiteral("银行存款");
const QString Cash = QStringLiteral("1001");

// Money received is a debit of the bank account, money paid a credit. The tables use these two
// helpers so that the direction can be read from the name.
CashLine bankIn(QString voucher, double amount) {
    return debit(std::move(voucher), Bank, BankName, amount);
}
CashLine bankOut(QString voucher, double amount) {
    return credit(std::move(voucher), Bank, BankName, amount);
}

// A cash line takes its item from the other lines of its voucher. Most cases change a single
// thing, so a failure points to the rule concerned.
TEST(CashFlowIdentification, SmallEnterpriseItems) {
    // Some cases sit on a limit. Of a payment of 1000 the line of 5 is below a fifth, 200, so the
    // search goes on to the 995 and gives item 3. With 100 paid, every line is below 20, yet the
    // voucher's first line still counts and decides. Interest becomes item 17 only above 200;
    // exactly 200 stays item 6. In a transfer both lines are cash and both get 6. Wages booked
    // under a 5602 account give 4, not 6, because the keyword is tried first.
    const IdentificationCase cases[] = {
        {"an expense paid from the bank",
         {debit("记-1", "560202", "管理费用-办公费", 500), bankOut("记-1", 500)},
         {{4, 6}}},
        {"wages: the keyword row before the expense row",
         {debit("记-1", "2211", "应付职工薪酬", 800), bankOut("记-1", 800),
          debit("记-2", "560201", "管理费用-工资", 60), credit("记-2", Cash, "库存现金", 60)},
         {{4, 4}, {6, 4}}},
        {"a sale collected, the bank line first",
         {bankIn("记-1", 1130), credit("记-1", "5001", "主营业务收入", 1000),
          credit("记-1", "222101", "应交税费-应交增值税（销项税额）", 130)},
         {{3, 1}}},
        {"a voucher written credits first",
         {bankOut("记-1", 100), debit("记-1", "5602", "管理费用", 100)},
         {{3, 6}}},
        {"a line under a fifth of the payment is passed over",
         {debit("记-1", "2202", "应付账款", 995), debit("记-1", "5603", "财务费用", 5),
          bankOut("记-1", 1000)},
         {{5, 3}}},
        {"every small line passed over but the voucher's first",
         {debit("记-1", "1403", "原材料", 16.67), debit("记-1", "5602", "管理费用", 16.67),
          debit("记-1", "5602", "管理费用", 16.67), debit("记-1", "5602", "管理费用", 16.66),
          debit("记-1", "5602", "管理费用", 16.67), debit("记-1", "5602", "管理费用", 16.66),
          bankOut("记-1", 100)},
         {{9, 3}}},
        {"interest of 150, 300 and exactly 200",
         {debit("记-1", "560301", "财务费用-利息", 150), bankOut("记-1", 150),
          debit("记-2", "560301", "财务费用-利息", 300), bankOut("记-2", 300),
          debit("记-3", "560301", "财务费用-利息", 200), bankOut("记-3", 200)},
         {{4, 6}, {6, 17}, {8, 6}}},
        {"a transfer between cash accounts",
         {debit("记-1", Cash, "库存现金", 1000), bankOut("记-1", 1000)},
         {{3, 6}, {4, 6}}},
        {"investments sold, their income, investments made",
         {bankIn("记-1", 50), credit("记-1", "1511", "长期股权投资", 50), bankIn("记-2", 7),
          credit("记-2", "5111", "投资收益", 7), debit("记-3", "1511", "长期股权投资", 90),
          bankOut("记-3", 90)},
         {{3, 8}, {5, 9}, {8, 11}}},
        {"the disposal account before fixed assets, both ways",
         {bankIn("记-1", 40), credit("记-1", "1606", "固定资产清理", 40),
          debit("记-2", "1606", "固定资产清理", 3), bankOut("记-2", 3),
          debit("记-3", "1101", "短期投资-投资收益", 5), bankOut("记-3", 5)},
         {{3, 10}, {6, 10}, {8, 11}}},
        {"reversing entries",
         {debit("记-1", "5602", "管理费用", -100), bankOut("记-1", -100),
          credit("记-2", "5602", "管理费用", 100), bankOut("记-2", -100)},
         {{4, 6}, {6, 6}}},
    };
    for (const IdentificationCase& test : cases)
        EXPECT_EQ(identified(test.lines, CashFlowStandard::SmallEnterprise), test.expected) << test.what;
}

// Each cash line here has a counterpart that would otherwise give an item, so it is the cash
// line's own content that rules it out.
TEST(CashFlowIdentification, LinesThatAreNeverIdentified) {
    // An item that is already entered, 30 here, is the user's and must not be replaced.
    CashLine typed = bankOut("记-1", 100);
    typed.item = spreadsheet::CellValue::number(30);
    // A single blank also counts as an entry: the cell is not empty, so it is left alone.
    CashLine blank = bankOut("记-2", 100);
    blank.item = spreadsheet::CellValue::text(QStringLiteral(" "));
    // Amounts on both sides leave no clear direction, receipt or payment.
    CashLine both = bankOut("记-3", 100);
    both.debit = 5;
    // Even a debit of 0 counts as an amount on that side, so this line is treated like the one
    // before.
    CashLine zeroDebit = bankOut("记-4", 100);
    zeroDebit.debit = 0;
    const std::vector<CashLine> lines = {
        debit("记-1", "5602", "管理费用", 100), typed, debit("记-2", "5602", "管理费用", 100), blank,
        debit("记-3", "5602", "管理费用", 95),  both,  debit("记-4", "5602", "管理费用", 100), zeroDebit,
    };
    EXPECT_THAT(identified(lines, CashFlowStandard::SmallEnterprise), ::testing::IsEmpty());
}

// Without the limit, row 5 would take item 4 from the wages voucher above it.
TEST(CashFlowIdentification, TheSearchStaysInsideTheVoucher) {
    // A one-line voucher below another borrows nothing from it: its column Q stays empty for the user.
    const std::vector<CashLine> lines = {
        debit("记-1", "2211", "应付职工薪酬", 80), bankOut("记-1", 80), bankOut("记-2", 100),
        bankIn("记-3", 100),  // the sheet's last voucher, one line: nothing below it either
    };
    EXPECT_EQ(identified(lines, CashFlowStandard::SmallEnterprise), (Items{{4, 4}}));
    // The non-profit rules give a receipt without a counterpart item 8, so row 6 is filled
    // although its voucher has one line. The lone payment in row 5 stays empty under both
    // standards.
    EXPECT_EQ(identified(lines, CashFlowStandard::NonProfit), (Items{{4, 15}, {6, 8}}));

    // The same voucher number in the same month of another year is another voucher.
    std::vector<CashLine> years = {debit("记-1", "5602", "管理费用", 10), bankOut("记-1", 10)};
    // Only the expense line moves to 2023; month and voucher number still match, so the year alone
    // separates the two lines.
    years[0].date = QDate(2023, 3, 10);
    EXPECT_THAT(identified(years, CashFlowStandard::SmallEnterprise), ::testing::IsEmpty());
}

// The missing date is in row 5. The complete voucher in rows 6 and 7 would give an item by itself,
// but everything from the undated line on is ignored.
TEST(CashFlowIdentification, AnUndatedLineEndsTheVouchers) {
    std::vector<CashLine> lines = {
        debit("记-1", "5602", "管理费用", 10), bankOut("记-1", 10), debit("记-2", "5602", "管理费用", 20),
        debit("记-3", "5602", "管理费用", 30), bankOut("记-3", 30),
    };
    lines[2].date = QDate();
    EXPECT_EQ(identified(lines, CashFlowStandard::SmallEnterprise), (Items{{4, 6}}));
}

// The same kinds of voucher as for small enterprises, under another set of items and with other
// limits, so the two tables cannot share their expected values.
TEST(CashFlowIdentification, NonProfitItems) {
    // The interest limit is 500 here: 600 gives item 52, while 400 falls back to 19. A receipt
    // against 5301 gives 4, as does one from goods sold. A payment in row 3 has no line above it
    // and gets 19 directly. Vouchers with the cash line first are identified for receipts only:
    // the payment in row 5 is left empty although its expense follows in row 6, where the
    // small-enterprise rules would look below. The reversal in row 8 stays empty too, whereas the
    // one written debit first gets 16.
    const IdentificationCase cases[] = {
        {"receipts by their income account",
         {bankIn("记-1", 500), credit("记-1", "4101", "捐赠收入", 500), bankIn("记-2", 500),
          credit("记-2", "4201", "会费收入", 500), bankIn("记-3", 500),
          credit("记-3", "4301", "提供服务收入", 500), bankIn("记-4", 500),
          credit("记-4", "4401", "商品销售收入", 500), bankIn("记-5", 500),
          credit("记-5", "4501", "政府补助收入", 500), bankIn("记-6", 500),
          credit("记-6", "4901", "其他收入", 500), bankIn("记-7", 500),
          credit("记-7", "5301", "销售费用", 500)},
         {{3, 1}, {5, 2}, {7, 3}, {9, 4}, {11, 5}, {13, 8}, {15, 4}}},
        {"payments by their expense account; a payment in row 3 needs no search",
         {bankOut("记-0", 1), debit("记-1", "5101", "业务活动成本", 800), bankOut("记-1", 800),
          debit("记-2", "5201", "管理费用", 800), bankOut("记-2", 800),
          debit("记-3", "2204", "应付职工薪酬", 800), bankOut("记-3", 800)},
         {{3, 19}, {5, 16}, {7, 19}, {9, 15}}},
        {"interest above 500 only",
         {debit("记-1", "5301", "筹资费用-利息", 600), bankOut("记-1", 600),
          debit("记-2", "5301", "筹资费用-利息", 400), bankOut("记-2", 400)},
         {{4, 52}, {6, 19}}},
        {"a transfer between cash accounts",
         {debit("记-1", Cash, "现金", 1000), bankOut("记-1", 1000)},
         {{3, 19}, {4, 19}}},
        {"investments",
         {bankIn("记-1", 50), credit("记-1", "1401", "长期投资", 50), bankIn("记-2", 7),
          credit("记-2", "4601", "投资收益", 7), debit("记-3", "1401", "长期投资", 90), bankOut("记-3", 90)},
         {{3, 25}, {5, 26}, {8, 36}}},
        {"a reversing entry",
         {debit("记-1", "5101", "业务活动成本", -100), bankOut("记-1", -100)},
         {{4, 16}}},
        {"a voucher written credits first is left to the user",
         {debit("记-1", "2204", "应付职工薪酬", 80), bankOut("记-1", 80), bankOut("记-2", 100),
          debit("记-2", "5201", "管理费用", 100), credit("记-3", "5201", "管理费用", 100),
          bankOut("记-3", -100)},
         {{4, 15}}},
    };
    for (const IdentificationCase& test : cases)
        EXPECT_EQ(identified(test.lines, CashFlowStandard::NonProfit), test.expected) << test.what;
}

// One unreadable cell must cost neither the other vouchers nor the run; it is reported and passed
// over.
TEST(CashFlowIdentification, ABadCellSkipsItsLineOnly) {
    spreadsheet::CellBlock block = cashFlowVoucherBlock({
        debit("记-1", "5602", "管理费用", 10),
        bankOut("记-1", 10),
        debit("记-2", "5602", "管理费用", 20),
        bankOut("记-2", 20),
        debit("记-3", "2211", "应付职工薪酬", 30),
        bankOut("记-3", 30),
    });
    // Row 6 is the payment of the second voucher. Its amount cannot be read, so it gets no item
    // although its counterpart is in order.
    block.at(6, 7) = spreadsheet::CellValue::text(QStringLiteral("二十"));
    // Row 7 is the counterpart of the last payment. Row 8 still gets item 4, so the fault in the
    // neighbouring line does not take the payment with it.
    block.at(7, 4) = spreadsheet::CellValue::text(QStringLiteral("工资"));
    const CashFlowIdentification result = identifyCashFlowItems(block, CashFlowStandard::SmallEnterprise);
    EXPECT_EQ(result.fills, (std::vector<CashFlowItemFill>{{4, 6}, {8, 4}}));
    // The two entries are read by index below, so the count has to be certain first.
    ASSERT_EQ(result.skipped.size(), 2u);
    EXPECT_EQ(result.skipped[0].row, 6);
    EXPECT_EQ(result.skipped[0].column, 7);
    EXPECT_EQ(result.skipped[1].row, 7);
    EXPECT_EQ(result.skipped[1].column, 4);
    // The user sees column letters rather than numbers: 7 appears as G and 4 as D.
    EXPECT_THAT(skippedCellsMessage(result.skipped).toStdString(),
                ::testing::AllOf(::testing::HasSubstr("【凭证表】第 6 行 G 列"),
                                 ::testing::HasSubstr("【凭证表】第 7 行 D 列")));
}

// Once its items are entered, a sheet must give nothing new, so running the identification twice
// does no harm. The one-line voucher 记-3 finds no item in the first run and must not find one in
// the second.
TEST(CashFlowIdentification, ASecondRunFindsNothingMore) {
    const std::vector<CashLine> lines = {
        bankIn("记-1", 1130),
        credit("记-1", "5001", "主营业务收入", 1000),
        credit("记-1", "2221", "应交税费", 130),
        debit("记-2", "2202", "应付账款", 995),
        debit("记-2", "5603", "财务费用", 5),
        bankOut("记-2", 1000),
        bankOut("记-3", 70),
    };
    for (const CashFlowStandard standard : {CashFlowStandard::SmallEnterprise, CashFlowStandard::NonProfit}) {
        // Built anew for each standard, since the loop below writes the items into it.
        spreadsheet::CellBlock block = cashFlowVoucherBlock(lines);
        const CashFlowIdentification first = identifyCashFlowItems(block, standard);
        // Without a fill in the first run, the empty second result would prove nothing.
        EXPECT_FALSE(first.fills.empty());
        for (const CashFlowItemFill& fill : first.fills)
            block.at(fill.row, 17) = spreadsheet::CellValue::number(fill.item);
        EXPECT_THAT(identifyCashFlowItems(block, standard).fills, ::testing::IsEmpty());
    }
}

// Longer codes are judged by their beginning: 101201 belongs to 1012. The neighbour 1013 and the
// receivable 112201 show that starting with 10 or with 1 is not enough.
TEST(CashFlowIdentification, CashAccountCodes) {
    EXPECT_TRUE(isCashAccountCode(QStringLiteral("1001")));
    EXPECT_TRUE(isCashAccountCode(QStringLiteral("101201")));
    EXPECT_FALSE(isCashAccountCode(QStringLiteral("1013")));
    EXPECT_FALSE(isCashAccountCode(QStringLiteral("112201")));
}

}  // namespace
}  // namespace statements::testing
