// The voucher list's lines, tree, texts, find and filters as plain computations over a block of the voucher
// sheet.

#include <gtest/gtest.h>

#include "browsers/voucher_browser/voucher_list_lines.h"
#include "browsers/voucher_browser/voucher_list_search.h"
#include "browsers/voucher_browser/voucher_list_texts.h"
#include "browsers/voucher_browser/voucher_tree.h"
#include "voucher_lines_fixture.h"

namespace browsers {
namespace {

using spreadsheet::CellValue;
using testing::SheetLine;
using testing::voucherBlock;

// Two dates share March, one falls in April and one in the next year, so the tree tests meet a
// month change, a year change and two vouchers within one month.
const QDate kMarch5(2024, 3, 5);
const QDate kMarch9(2024, 3, 9);
const QDate kApril2(2024, 4, 2);
const QDate kJan3Next(2025, 1, 3);

// Four vouchers of two lines each: indices 0-1, 2-3, 4-5 and 6-7, which voucherBlock writes to
// sheet rows 3 to 10. The number 记-1 comes back in April and again in January, so a number names a
// voucher only together with its month. Most expected indices below depend on this order.
std::vector<SheetLine> sampleLines() {
    return {
        {kMarch5, u"记-1", u"提现", 1001, u"库存现金", 1234.5, {}},
        {kMarch5, u"记-1", u"提现", 1002, u"银行存款", {}, 1234.5},
        {kMarch9, u"记-2", u"购办公用品ABC", 6602, u"管理费用-办公费", 0.5, {}},
        {kMarch9, u"记-2", u"购办公用品", 1001, u"库存现金", {}, 0.5},
        {kApril2, u"记-1", u"收货款", 1002, u"银行存款", 800, {}},
        {kApril2, u"记-1", u"收货款", 1122, u"应收账款", {}, 800},
        {kJan3Next, u"记-1", u"付房租", 6602, u"管理费用-房租", 3000, {}},
        {kJan3Next, u"记-1", u"付房租", 1002, u"银行存款", {}, 3000},
    };
}

// A refused read is recorded as a failure without stopping the test, so this suits only blocks
// meant to be readable; refusals are tested by calling readVoucherListLines directly.
VoucherListLines readLines(const spreadsheet::CellBlock& block) {
    VoucherListLines lines;
    EXPECT_FALSE(readVoucherListLines(block, lines).has_value());
    return lines;
}

TEST(VoucherListLinesTest, TakesTheLinesUpToTheFirstEmptyDateAndRefusesAGapOrADateThatIsNone) {
    // Rows without a date below the last line end the list.
    std::vector<SheetLine> lines = sampleLines();
    // The four lines kept fill rows 3 to 6. Row 7 then carries a summary and the default code but
    // no date, and the three rows after it are blank: the empty date alone ends the list, and with
    // no dated line further down it is no gap.
    lines.resize(4);
    lines.push_back(SheetLine{QDate(), u"", u"合计"});
    const VoucherListLines read = readLines(voucherBlock(lines, 3));
    ASSERT_EQ(read.lines.size(), 4u);
    EXPECT_EQ(read.lines[0].sheetRow, 3);
    EXPECT_EQ(read.lines[3].sheetRow, 6);
    EXPECT_EQ(read.lines[2].voucherNumber, QStringLiteral("记-2"));

    // Lines below an empty date would drop out of the list, its find and its tree without a word.
    for (const int emptyRows : {1, 2}) {
        SCOPED_TRACE(emptyRows);
        std::vector<SheetLine> gapped = sampleLines();
        // Inserting at index 4 puts the first undated line on sheet row 7. With one such line the
        // dates resume on row 8 and the gap is {7, 7}; with two they resume on row 9 and the gap
        // is {7, 8}.
        for (int i = 0; i < emptyRows; ++i)
            gapped.insert(gapped.begin() + 4, SheetLine{QDate(), u"记-9", u"空日期"});
        VoucherListLines stopped;
        const auto gap = readVoucherListLines(voucherBlock(gapped), stopped);
        ASSERT_TRUE(gap.has_value());
        EXPECT_EQ(gap->sheetRow, 7);
        EXPECT_EQ(gap->gap, (workbook::VoucherGap{7, 6 + emptyRows}));
        // A refused read hands over no lines, not even the four good ones above the gap.
        EXPECT_TRUE(stopped.lines.empty());
        EXPECT_EQ(workbook::voucherGapError(*gap->gap).row, 7);
    }

    // Row 5 is the third line. Text in the date column is an error at its own row, unlike an empty
    // date, which may simply end the list.
    spreadsheet::CellBlock bad = voucherBlock(sampleLines());
    bad.at(5, 1) = CellValue::text(QStringLiteral("三月"));
    VoucherListLines refused;
    const auto error = readVoucherListLines(bad, refused);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->sheetRow, 5);

    // A sheet with only its title and header rows is a valid empty list, not an error.
    EXPECT_TRUE(readLines(voucherBlock({})).lines.empty());
}

// The second block is built separately from equal lines, so an equal fingerprint shows that it
// follows from the contents. The edits then touch an amount (row 6, credit 0.5 to 0.51) and a
// voucher number (row 5, 记-2 to 记-3).
TEST(VoucherListLinesTest, TheFingerprintChangesWithAnyShownCellOnly) {
    const spreadsheet::CellBlock block = voucherBlock(sampleLines());
    const std::uint64_t before = readLines(block).fingerprint;
    EXPECT_EQ(readLines(voucherBlock(sampleLines())).fingerprint, before);
    spreadsheet::CellBlock edited = block;
    edited.at(6, 7) = CellValue::number(0.51);
    EXPECT_NE(readLines(edited).fingerprint, before);
    spreadsheet::CellBlock renumbered = block;
    renumbered.at(5, 2) = CellValue::text(QStringLiteral("记-3"));
    EXPECT_NE(readLines(renumbered).fingerprint, before);
}

TEST(VoucherTreeTest, YearsMonthsAndVouchersInSheetOrderWithTheirKeys) {
    const VoucherListLines read = readLines(voucherBlock(sampleLines()));
    VoucherTree tree;
    ASSERT_FALSE(buildVoucherTree(read.lines, tree).has_value());
    std::vector<std::pair<QString, QString>> keysAndTexts;
    for (const VoucherTreeNode& node : tree.nodes)
        keysAndTexts.emplace_back(node.key, node.text);
    const std::vector<std::pair<QString, QString>> expected = {
        {"A2024", "2024年度"},   {"A202403", "03月份"}, {"A202403记-1", "记-1"},
        {"A202403记-2", "记-2"}, {"A202404", "04月份"}, {"A202404记-1", "记-1"},
        {"A2025", "2025年度"},   {"A202501", "01月份"}, {"A202501记-1", "记-1"},
    };
    EXPECT_EQ(keysAndTexts, expected);
    EXPECT_EQ(tree.nodes[3].parent, 1);
    EXPECT_EQ(tree.nodes[3].firstLine, 2u);
    EXPECT_EQ(tree.nodes[8].firstLine, 6u);
}

TEST(VoucherTreeTest, ANodeKeyTakenTwiceRefusesTheTreeAtThatRow) {
    struct Case {
        const char* what;
        std::vector<SheetLine> lines;
        int row;
    };
    // Neighbouring lines with the same number share one node; a key is refused when it returns
    // after another node. 记-1 returns after 记-2 on row 6, and March returns after April on row 5.
    // A voucher key is the month key plus the number, so an empty number gives A202403 again, the
    // key of the month itself, on row 4.
    const std::vector<Case> cases = {
        {"a number back in its month",
         {{kMarch5, u"记-1"}, {kMarch5, u"记-1"}, {kMarch9, u"记-2"}, {kMarch9, u"记-1"}},
         6},
        {"a month back in its year", {{kMarch5, u"记-1"}, {kApril2, u"记-1"}, {kMarch9, u"记-2"}}, 5},
        {"a voucher without number", {{kMarch5, u"记-1"}, {kMarch9, u""}}, 4},
    };
    for (const Case& c : cases) {
        VoucherTree tree;
        const auto error = buildVoucherTree(readLines(voucherBlock(c.lines)).lines, tree);
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_EQ(error->sheetRow, c.row) << c.what;
    }
    EXPECT_TRUE(voucherTreeErrorMessage(6).startsWith(
        QStringLiteral("错误提示： 在凭证表第 6 行，发生【参数不唯一】")));
}

TEST(VoucherListTextsTest, DatesAmountsAndCodesAsTheListShowsThem) {
    EXPECT_EQ(listDateText(kMarch5), QStringLiteral("2024-03-05"));
    EXPECT_EQ(standardAmountText(CellValue::number(1234.5)), QStringLiteral("1,234.50"));
    EXPECT_EQ(standardAmountText(CellValue::number(1234567.125)), QStringLiteral("1,234,567.12"));
    EXPECT_EQ(standardAmountText(CellValue::number(-0.5)), QStringLiteral("-0.50"));
    EXPECT_EQ(standardAmountText(CellValue::number(-123456)), QStringLiteral("-123,456.00"));
    EXPECT_EQ(standardAmountText(CellValue::number(2.675)), QStringLiteral("2.68"));
    EXPECT_EQ(standardAmountText(CellValue()), QString());
    EXPECT_EQ(standardAmountText(CellValue::text(QStringLiteral("见附件"))), QStringLiteral("见附件"));
    EXPECT_EQ(listCellText(CellValue::number(100201)), QStringLiteral("100201"));
    EXPECT_EQ(listCellText(CellValue()), QString());
}

class VoucherListSearchTest : public ::testing::Test {
  protected:
    VoucherListSearchTest() : read_(readLines(voucherBlock(sampleLines()))), search_(read_.lines) {}
    // Members are initialised in the order of declaration, and search_ is built from read_.lines,
    // so read_ has to stay declared first.
    VoucherListLines read_;
    VoucherListSearch search_;
};

TEST_F(VoucherListSearchTest, MatchesTheShownTextsExactly) {
    struct Case {
        const char16_t* text;
        std::vector<std::size_t> lines;
    };
    const Case cases[] = {
        {u"1,234.50", {0, 1}},       // an amount as shown
        {u"1234.5", {0, 1}},         // and as typed
        {u"2024-03", {0, 1, 2, 3}},  // the date as shown
        {u"ABC", {2}},
        {u"abc", {}},  // letter case counts
        {u"1001", {0, 3}},
        {u"管理费用", {2, 6}},
        {u" 0", {}},  // an empty cell is no " 0"
        {u"0.50", {2, 3}},
        {u"", {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(search_.matchingLines(QString::fromUtf16(c.text)), c.lines)
            << QString::fromUtf16(c.text).toStdString();
}

TEST_F(VoucherListSearchTest, TheSecondFilterListsWholeVouchers) {
    EXPECT_EQ(search_.matchingVoucherLines(QStringLiteral("ABC")), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(search_.matchingVoucherLines(QStringLiteral("银行存款")),
              (std::vector<std::size_t>{0, 1, 4, 5, 6, 7}));
    EXPECT_TRUE(search_.matchingVoucherLines(QStringLiteral("无此内容")).empty());
}

TEST_F(VoucherListSearchTest, FindStepsDownAndWrapsOnceToTheTop) {
    const QString text = QStringLiteral("银行存款");
    EXPECT_EQ(search_.findNext(text, std::nullopt), 1u);
    EXPECT_EQ(search_.findNext(text, 1), 4u);
    EXPECT_EQ(search_.findNext(text, 4), 7u);
    EXPECT_EQ(search_.findNext(text, 7), 1u);
    EXPECT_EQ(search_.findNext(QStringLiteral("无此内容"), 3), std::nullopt);
    EXPECT_EQ(search_.findNext(QString(), 2), 3u);
}

TEST_F(VoucherListSearchTest, BandsAlternateByVoucherAndLocatingColoursTheRestOfTheVoucher) {
    const std::vector<std::size_t> all = {0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(voucherBands(read_.lines, all),
              (std::vector<bool>{false, false, true, true, false, false, true, true}));
    const std::vector<std::size_t> two = {2, 3, 6, 7};
    EXPECT_EQ(voucherBands(read_.lines, two), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(locatedVoucherLines(read_.lines, 2), (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(locatedVoucherLines(read_.lines, 7), (std::vector<std::size_t>{7}));
    EXPECT_TRUE(locatedVoucherLines(read_.lines, 8).empty());
}

}  // namespace
}  // namespace browsers
