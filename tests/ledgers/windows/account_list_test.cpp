// The account list's rules on plain blocks: entry texts, which accounts count as used, and the search.

#include <gtest/gtest.h>

#include "ledgers/windows/account_list.h"

namespace lanhe {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

// One account line for chartBlock; lines without a quantity flag or an opening can stop after the
// name, as the defaults leave those cells empty.
struct ChartLine {
    CellValue code;
    CellValue level;
    QString name;
    QString quantityFlag = {};
    CellValue openingDebit = {};
};

// A chart block from sheet row 1, columns A to Q; lines start at row 3.
CellBlock chartBlock(const std::vector<ChartLine>& lines) {
    // The two extra rows stand for sheet rows 1 and 2, so block rows equal sheet rows: the six
    // lines of WorkedChart give eight rows, with 1001 in row 3 and 1403 in row 8.
    CellBlock block(static_cast<int>(lines.size()) + 2, 17);
    int row = 3;
    for (const ChartLine& line : lines) {
        block.at(row, 1) = line.code;
        block.at(row, 2) = line.level;
        block.at(row, 3) = CellValue::text(line.name);
        // Without a flag the cell stays truly empty instead of holding an empty text.
        if (!line.quantityFlag.isEmpty())
            block.at(row, 11) = CellValue::text(line.quantityFlag);
        block.at(row, 16) = line.openingDebit;
        ++row;
    }
    return block;
}

// Column D of the vouchers from sheet row 1; codes start at row 3.
CellBlock voucherCodes(const std::vector<CellValue>& codes) {
    CellBlock block(static_cast<int>(codes.size()) + 2, 1);
    // The index counts from 0 and the block from 1 with two rows above the codes, so codes[0]
    // lands in row 3. Rows reported as bad are therefore sheet rows.
    for (std::size_t index = 0; index < codes.size(); ++index)
        block.at(static_cast<int>(index) + 3, 1) = codes[index];
    return block;
}

CellValue number(double value) {
    return CellValue::number(value);
}

// The entry of an account without quantities: code, ten blanks, name. The blanks are part of the
// expected text, so a change of spacing in the list fails these tests.
QString entry(const char* code, const char* name) {
    return QString::fromUtf8(code) + QString(10, u' ') + QString::fromUtf8(name);
}

// a, b with b1, b2 and b21 below it, and c with an opening debit.
const std::vector<ChartLine> WorkedChart = {
    {number(1001), number(1), "库存现金"}, {number(1122), number(1), "应收账款"},
    {number(112201), number(2), "甲公司"}, {number(112202), number(2), "乙公司"},
    {number(11220201), number(3), "华东"}, {number(1403), number(1), "原材料", "是", number(500)},
};

TEST(AccountListEntryTest, QuantityAccountsCarryTheirMarkAndTheCodeIsTheTextBeforeTheFirstBlank) {
    EXPECT_EQ(accountListEntry(number(1403), "是", CellValue::text("原材料")), "1403    ≡    原材料");
    // The flag must match exactly: with a blank behind it the account gets the plain ten-blank
    // entry.
    EXPECT_EQ(accountListEntry(number(1403), "是 ", CellValue::text("原材料")), entry("1403", "原材料"));
    EXPECT_EQ(accountListEntry(CellValue::text("1001"), {}, CellValue::text("库存现金")),
              entry("1001", "库存现金"));
    // Both entry shapes are cut at the first blank, and a leading zero survives because the code
    // stays text.
    EXPECT_EQ(entryCode("1403    ≡    原材料"), "1403");
    EXPECT_EQ(entryCode(entry("0101", "客户甲")), "0101");
}

TEST(UsedAccountsTest, UseRollsUpFromBookedAndOpenedLeavesToTheirParentsOnly) {
    const CellBlock chart = chartBlock(WorkedChart);
    // The voucher books b21 as text while the chart holds it as a number: one account.
    const UsedAccounts used = markUsedAccounts(chart, voucherCodes({CellValue::text("11220201")}));
    // Booking 11220201 in row 7 marks 112202 and 1122 above it, and 1403 counts through its
    // opening of 500. 1001 and the sibling 112201 have neither a booking nor an opening and are
    // left out.
    EXPECT_EQ(accountEntries(chart, used, true),
              QStringList({entry("1122", "应收账款"), entry("112202", "乙公司"), entry("11220201", "华东"),
                           "1403    ≡    原材料"}));
    // With the last argument false, use plays no part and all six accounts are listed.
    EXPECT_EQ(accountEntries(chart, used, false).size(), 6);
    EXPECT_TRUE(used.badVoucherRows.empty());
}

TEST(UsedAccountsTest, OddVoucherCodesAreSkippedAndTheLinesBelowThemStillCount) {
    const CellBlock chart = chartBlock(WorkedChart);
    // The five codes fill voucher rows 3 to 7. Only the text in row 3 is reported; the empty cell
    // and the zero are passed over silently, and the blanks around 1001 do not matter.
    const UsedAccounts used = markUsedAccounts(
        chart,
        voucherCodes({CellValue::text("现金"), {}, number(0), CellValue::text(" 1001 "), number(112201)}));
    EXPECT_EQ(used.badVoucherRows, std::vector<int>({3}));
    EXPECT_TRUE(used.isUsed(3));  // 1001, booked below the bad, the empty and the zero line
    EXPECT_TRUE(used.isUsed(4));  // 1122 through 112201
    EXPECT_TRUE(used.isUsed(5));
    // Row 6 is 112202, the sibling of the booked 112201: use goes up to the parent, never across.
    EXPECT_FALSE(used.isUsed(6));
}

TEST(UsedAccountsTest, WithoutVouchersOnlyOpenedLeavesAndTheirAncestorsAreUsed) {
    std::vector<ChartLine> chart = WorkedChart;
    chart[3].openingDebit = number(10);  // a parent's own opening makes nothing used
    // An opening written as the text "0" still counts as one. It is what puts 11220201 in the
    // expected list, and its parents 112202 and 1122 with it.
    chart[4].openingDebit = CellValue::text("0");
    const CellBlock block = chartBlock(chart);
    const UsedAccounts used = markUsedAccounts(block, {});
    EXPECT_EQ(accountEntries(block, used, true),
              QStringList({entry("1122", "应收账款"), entry("112202", "乙公司"), entry("11220201", "华东"),
                           "1403    ≡    原材料"}));
}

TEST(UsedAccountsTest, ALeafWithoutLevelIsListedButMakesNoParentUsed) {
    std::vector<ChartLine> chart = WorkedChart;
    // Without a level the leaf in row 7 cannot be placed below 112202 and 1122, so its own mark is
    // set but theirs stay off.
    chart[4].level = {};
    const CellBlock block = chartBlock(chart);
    const UsedAccounts used = markUsedAccounts(block, voucherCodes({number(11220201)}));
    EXPECT_TRUE(used.isUsed(7));
    EXPECT_FALSE(used.isUsed(6));
    EXPECT_FALSE(used.isUsed(4));
}

TEST(UsedAccountsTest, RowsBelowAGapAreNeverListedButStillMakeTheirParentsUsed) {
    // The blank line takes row 4. Listing ends there, so 112201 in row 5 never appears, yet
    // marking reads on and its booking makes 1122 in row 3 used.
    std::vector<ChartLine> chart = {
        {number(1122), number(1), "应收账款"}, {{}, {}, ""}, {number(112201), number(2), "甲公司"}};
    const CellBlock block = chartBlock(chart);
    const UsedAccounts used = markUsedAccounts(block, voucherCodes({number(112201)}));
    EXPECT_EQ(accountEntries(block, used, false), QStringList({entry("1122", "应收账款")}));
    EXPECT_EQ(accountEntries(block, used, true), QStringList({entry("1122", "应收账款")}));
}

TEST(SearchEntriesTest, KeepsRowsWhoseCodeOrNameContainsTheTextExactly) {
    std::vector<ChartLine> lines = WorkedChart;
    lines.push_back({number(2202), number(1), "Abc应付"});
    // The blank line ends the searched part, so 2210 below it must not turn up, though it would
    // match "10", "22" and "应付".
    lines.push_back({{}, {}, ""});
    lines.push_back({number(2210), number(1), "其他应付"});
    const CellBlock chart = chartBlock(lines);
    struct Case {
        const char* text;
        QStringList expected;
    };
    // "abc" finds nothing although a name starts with "Abc", so the search respects case. "22"
    // matches anywhere in the code, as in 1122.
    const std::vector<Case> cases = {
        {"10", {entry("1001", "库存现金")}},
        {"22",
         {entry("1122", "应收账款"), entry("112201", "甲公司"), entry("112202", "乙公司"),
          entry("11220201", "华东"), entry("2202", "Abc应付")}},
        {"abc", {}},
        {"应付", {entry("2202", "Abc应付")}},
        {"原材料", {"1403    ≡    原材料"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(searchEntries(chart, QString::fromUtf8(c.text), false), c.expected);
    }
    // An empty text matches every row above the gap: the six worked accounts and 2202.
    EXPECT_EQ(searchEntries(chart, {}, false).size(), 7);
    // Items take ten blanks, never the quantity mark.
    EXPECT_EQ(searchEntries(chart, "原材料", true), QStringList({entry("1403", "原材料")}));
}

}  // namespace
}  // namespace lanhe
