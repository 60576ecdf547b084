// The pages the print sheet gets: blocks per voucher, numbering, totals and the extra column, for the
// 5-line and the 8-line forms; and the rows a selection stands for.

#include <gtest/gtest.h>

#include "vouchers/printing/voucher_lines.h"
#include "vouchers/voucher_print_layout.h"

namespace vouchers {
namespace {

using lanhe::testing::dateCell;
using lanhe::testing::number;
using lanhe::testing::text;
using spreadsheet::CellBlock;
using testing::PrintVoucher;
using testing::voucherBlock;

// The tests build voucher blocks in memory, count the lines of each voucher, and turn a range of
// rows into pages whose positions and texts are compared, so no print sheet is needed. The
// signatories stand in the order in which the page names them: 财务主管, 记账, 复核, 出纳, 制单. A test that
// needs other texts changes a copy.
const PrintTexts Texts{QStringLiteral("测试单位"),
                       {QStringLiteral("张主管"), QStringLiteral("李记账"), QStringLiteral("王复核"),
                        QStringLiteral("赵出纳"), QStringLiteral("钱制单")}};

// Lays out every counted voucher, from the first data row 3 on. With units null no voucher gets
// the extra column; with a map, the kind is decided per voucher.
VoucherPrintLayout layOutAll(const CellBlock& block, const PaperStyle& style, const UnitsByAccount* units) {
    const VoucherLineCounts counts(block, block.rows());
    return layOutVouchers(block, counts, VoucherRows{3, counts.lastCountedRow()}, style, Texts, units);
}

// Only 1 to 7 are styles: an empty cell, 9 and a text that is no number give style 1, while the
// text 4 counts as the number. Style 7 has the template and measures of style 1 and differs only
// in the page break after every block.
TEST(VoucherPrintLayoutTest, PaperStylesPickTheirTemplateAndBlockGeometry) {
    struct Case {
        spreadsheet::CellValue cell;
        const char* templateName;
        int blockHeight;
        int lines;
        bool breaks;
    };
    for (const Case& c :
         {Case{{}, "凭证打印模板", 15, 5, false}, Case{number(1), "凭证打印模板", 15, 5, false},
          Case{number(2), "凭证打印模板02", 15, 5, false}, Case{number(3), "凭证打印模板03", 18, 8, false},
          Case{text(u"4"), "凭证打印模板04", 15, 5, false}, Case{number(5), "凭证打印模板05", 15, 5, false},
          Case{number(6), "凭证打印模板06", 18, 8, false}, Case{number(7), "凭证打印模板", 15, 5, true},
          Case{number(9), "凭证打印模板", 15, 5, false}, Case{text(u"宽"), "凭证打印模板", 15, 5, false}}) {
        const PaperStyle style = paperStyleFromCell(c.cell);
        EXPECT_EQ(style.templateName, QString::fromUtf8(c.templateName)) << c.cell.asText().toStdString();
        EXPECT_EQ(style.blockHeight, c.blockHeight);
        EXPECT_EQ(style.linesPerBlock, c.lines);
        EXPECT_EQ(style.pageBreakAfterEveryBlock, c.breaks);
        // With the lines starting at row 6 of a block, the totals come right after them and the
        // signatories one row lower: rows 11 and 12 for five lines, 14 and 15 for eight.
        EXPECT_EQ(blockSignatoryRow(style), c.blockHeight - 3);
        EXPECT_EQ(blockTotalsRow(style), c.lines + 6);
    }
    // The name a spreadsheet gives to the first copy of a sheet.
    EXPECT_EQ(templateCopyName(paperStyle(2)), QStringLiteral("凭证打印模板02 (2)"));
}

// One row per page: its top row, number text, and the totals written (empty: none).
struct ExpectedPage {
    // The rows above the block, so the first page has 0 and each further page adds the block
    // height, 15 or 18.
    int top;
    const char* number;
    // Debit first, then credit.
    std::optional<std::pair<double, double>> totals;
};

// Debits run 1, 2, 3, ..., so the total after n lines is n(n+1)/2 and the credit is half of it.
// Eleven lines on five-line forms give 15 after the first page, 55 after the second and 66 at the
// end: running totals, not sums of one page. A voucher that fits one page gets none. In the last
// case both vouchers are called 记-1, but their months differ, so the second starts its own count
// at 1/1.
TEST(VoucherPrintLayoutTest, VouchersFillConsecutiveBlocksWithNumbersAndTotals) {
    struct Case {
        const char* name;
        int style;
        std::vector<PrintVoucher> vouchers;
        std::vector<ExpectedPage> pages;
    };
    const std::vector<Case> cases = {
        {"one line", 1, {{1, u"记-1", 1}}, {{0, "凭证号： 记-1 - 1/1", std::nullopt}}},
        {"five lines fill one block", 1, {{1, u"记-1", 5}}, {{0, "凭证号： 记-1 - 1/1", std::nullopt}}},
        {"six lines: totals on the last page only",
         1,
         {{1, u"记-1", 6}},
         {{0, "凭证号： 记-1 - 1/2", std::nullopt}, {15, "凭证号： 记-1 - 2/2", {{21, 10.5}}}}},
        {"ten lines: running totals on every page",
         1,
         {{1, u"记-1", 10}},
         {{0, "凭证号： 记-1 - 1/2", {{15, 7.5}}}, {15, "凭证号： 记-1 - 2/2", {{55, 27.5}}}}},
        {"eleven lines: three pages",
         1,
         {{1, u"记-1", 11}},
         {{0, "凭证号： 记-1 - 1/3", {{15, 7.5}}},
          {15, "凭证号： 记-1 - 2/3", {{55, 27.5}}},
          {30, "凭证号： 记-1 - 3/3", {{66, 33}}}}},
        {"two vouchers in a row",
         1,
         {{1, u"记-1", 3}, {1, u"记-2", 7}},
         {{0, "凭证号： 记-1 - 1/1", std::nullopt},
          {15, "凭证号： 记-2 - 1/2", std::nullopt},
          {30, "凭证号： 记-2 - 2/2", {{28, 14}}}}},
        {"eight-line forms", 3, {{1, u"记-1", 8}}, {{0, "凭证号： 记-1 - 1/1", std::nullopt}}},
        {"nine lines on eight-line forms",
         6,
         {{1, u"记-1", 9}, {2, u"记-1", 1}},
         {{0, "凭证号： 记-1 - 1/2", std::nullopt},
          {18, "凭证号： 记-1 - 2/2", {{45, 22.5}}},
          {36, "凭证号： 记-1 - 1/1", std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaperStyle style = paperStyle(c.style);
        const VoucherPrintLayout layout = layOutAll(voucherBlock(c.vouchers), style, nullptr);
        // Has to hold before the loop, which uses one index for both lists.
        ASSERT_EQ(layout.pages.size(), c.pages.size());
        for (std::size_t index = 0; index < c.pages.size(); ++index) {
            const PrintedPage& page = layout.pages[index];
            const ExpectedPage& expected = c.pages[index];
            EXPECT_EQ(page.top, expected.top);
            EXPECT_EQ(page.number, QString::fromUtf8(expected.number));
            // Both sides must agree on having totals before they are read below.
            ASSERT_EQ(page.totals.has_value(), expected.totals.has_value()) << index;
            if (expected.totals) {
                EXPECT_EQ(page.totals->debit.toDouble(), expected.totals->first);
                EXPECT_EQ(page.totals->credit.toDouble(), expected.totals->second);
            }
            // Lines fill the block's line rows from its sixth row, n of them at most.
            ASSERT_FALSE(page.lines.empty());
            // Together with the row check below, this keeps the lines off the totals row.
            EXPECT_LE(static_cast<int>(page.lines.size()), style.linesPerBlock);
            for (std::size_t line = 0; line < page.lines.size(); ++line)
                EXPECT_EQ(page.lines[line].row, page.top + BlockFirstLineRow + static_cast<int>(line));
        }
        // No units were passed, so no block may ask for the extra column.
        EXPECT_TRUE(layout.extraColumnBlocks.empty());
    }
}

// Covers the texts of one page, which come partly from the voucher's first row and partly from the
// settings.
TEST(VoucherPrintLayoutTest, PagesCarryTheVoucherTexts) {
    CellBlock block = voucherBlock({{3, u"记-7", 2}});
    // Replaces the builder's day 9; month and day are printed without leading zeros.
    block.at(3, 1) = dateCell(2024, 3, 5);
    // Column P of the voucher's first line gives the number of attachments.
    block.at(3, 16) = number(2);
    PrintTexts texts = Texts;
    // A missing signatory leaves blanks behind its label, and the other four keep their own
    // labels.
    texts.signatories[0].clear();
    const VoucherLineCounts counts(block, block.rows());
    const VoucherPrintLayout layout = layOutVouchers(block, counts, {3, 4}, paperStyle(1), texts, nullptr);
    ASSERT_EQ(layout.pages.size(), 1u);
    const PrintedPage& page = layout.pages[0];
    EXPECT_EQ(page.date, QStringLiteral("2024  年  3  月  5  日"));
    EXPECT_EQ(page.unit, QStringLiteral("核算单位：  测试单位"));
    EXPECT_EQ(page.attachments, QStringLiteral("附单据数   2   张 "));
    EXPECT_EQ(page.signatories,
              QStringLiteral("  财务主管：      "
                             "     记账：李记账     复核：王复核     出纳：赵出纳     制单：钱制单"));
    // The second line is row 4 of the block, with debit 2 and credit 2 * 0.5 = 1; the cells are
    // passed on as values, not as formatted text.
    EXPECT_EQ(page.lines[1].summary, text(u"摘要2"));
    EXPECT_EQ(page.lines[1].accountName, text(u"库存现金"));
    EXPECT_EQ(page.lines[1].debit, number(2));
    EXPECT_EQ(page.lines[1].credit, number(1));
}

TEST(VoucherPrintLayoutTest, ForeignCurrencyAndQuantityVouchersFillColumnD) {
    CellBlock block = voucherBlock({{1, u"记-1", 6}, {1, u"记-2", 2}, {1, u"记-3", 1}});
    block.at(4, 8) = number(120.5);  // foreign debit on the second line of 记-1
    block.at(9, 10) = number(2);     // quantity of 记-2, account 1001 with unit 台
    block.at(9, 12) = number(1500);
    block.at(10, 11) = number(3);  // 记-2 second line: account without a unit
    block.at(10, 4) = number(1002);
    block.at(10, 12) = number(7.5);
    block.at(11, 9) = number(0);  // a zero foreign credit still makes a foreign-currency voucher
    CellBlock chart(4, 12);
    chart.at(3, 1) = number(1001);
    chart.at(3, 12) = text(u"台");
    // This code is a text while the voucher line has the number 1002, and the account has no unit,
    // so its quantity is printed without one.
    chart.at(4, 1) = text(u"1002");
    const UnitsByAccount units = unitsByAccount(chart);

    const VoucherPrintLayout layout = layOutAll(block, paperStyle(1), &units);
    // Two pages for the six lines of 记-1 and one for each of the others.
    ASSERT_EQ(layout.pages.size(), 4u);
    ASSERT_EQ(layout.extraColumnBlocks.size(), 4u);
    EXPECT_EQ(layout.extraColumnBlocks[0].blockIndex, 0);
    // The kind belongs to the voucher: the second page of 记-1 gets the column as well, though the
    // only foreign amount is on its first page.
    EXPECT_EQ(layout.extraColumnBlocks[1].blockIndex, 1);
    EXPECT_EQ(layout.extraColumnBlocks[1].kind, ExtraColumnKind::ForeignCurrency);
    EXPECT_EQ(layout.extraColumnBlocks[2].kind, ExtraColumnKind::Quantity);
    EXPECT_EQ(layout.extraColumnBlocks[3].kind, ExtraColumnKind::ForeignCurrency);
    EXPECT_EQ(layout.pages[0].lines[1].extra, number(120.5));
    EXPECT_FALSE(layout.pages[0].lines[0].extra);
    // Quantity, unit, then price: 2 of 台 at 1500.
    EXPECT_EQ(layout.pages[2].lines[0].extra, text(u"2台*1500"));
    EXPECT_EQ(layout.pages[2].lines[1].extra, text(u"3*7.5"));
    // The zero makes 记-3 a foreign-currency voucher but is not printed itself.
    EXPECT_FALSE(layout.pages[3].lines[0].extra);

    // The one-click print lays every voucher out plain.
    const VoucherPrintLayout plain = layOutAll(block, paperStyle(1), nullptr);
    EXPECT_TRUE(plain.extraColumnBlocks.empty());
    EXPECT_FALSE(plain.pages[2].lines[0].extra);
}

// Row 3 has a quantity and row 4 a foreign amount, and the result is foreign currency, so the
// later line prevails over the earlier one. Once row 4 holds both, quantity comes first. The last
// two arguments are the voucher's first row and its number of lines.
TEST(VoucherPrintLayoutTest, QuantityWinsOverForeignCurrencyAndTheLastLineDecides) {
    CellBlock block = voucherBlock({{1, u"记-1", 2}});
    block.at(3, 10) = number(1);
    block.at(4, 8) = number(5);
    EXPECT_EQ(extraColumnKind(block, 3, 2), ExtraColumnKind::ForeignCurrency);
    block.at(4, 11) = number(1);
    EXPECT_EQ(extraColumnKind(block, 3, 2), ExtraColumnKind::Quantity);
}

// Rows 3 to 5 count as one voucher of three lines, and every one of its rows reports the full 3.
TEST(VoucherPrintLayoutTest, LineCountsFollowMonthAndNumberButNotTheYear) {
    CellBlock block = voucherBlock({{1, u"记-1", 2}, {1, u"记-1", 1}, {1, u"记-2", 1}});
    block.at(5, 1) = dateCell(2025, 1, 3);  // same month, next year, same number: still one voucher
    const VoucherLineCounts counts(block, block.rows());
    EXPECT_EQ(counts.lastCountedRow(), 6);
    EXPECT_EQ(counts.lineCount(3), 3);
    EXPECT_EQ(counts.lineCount(5), 3);
    EXPECT_EQ(counts.lineCount(6), 1);
    // Neighbouring vouchers carry opposite signs, which marks the border between rows 5 and 6.
    EXPECT_EQ(counts.marker(3), 1);
    EXPECT_EQ(counts.marker(6), -1);
}

// A selection may start or end inside a voucher; the result runs from the first line of the first
// voucher touched to the last line of the last one. Rows 5 to 6 touch 记-1 and 记-2 and so become 3
// to 7.
TEST(VoucherPrintLayoutTest, SelectionsWidenToWholeVouchers) {
    // 记-1 rows 3-5, 记-2 rows 6-7, 记-3 rows 8-10; row 11 dated without a number, row 12 a voucher again.
    CellBlock block =
        voucherBlock({{1, u"记-1", 3}, {1, u"记-2", 2}, {2, u"记-3", 3}, {2, u"", 1}, {2, u"记-4", 1}});
    const int usedRows = block.rows();  // 12
    const VoucherLineCounts counts(block, usedRows);
    // Counting ends at the row without a number, so 记-4 in row 12 is not counted although it is a
    // complete line.
    ASSERT_EQ(counts.lastCountedRow(), 10);
    struct Case {
        const char* name;
        int first;
        int last;
        // The two builds differ in the title rows: Preview moves a start in row 1 or 2 down to row
        // 3, OneClick refuses it.
        PrintBuild build;
        // The last dated row as the caller knows it: 10 cuts a selection reaching to row 40, and 0
        // leaves nothing to print.
        int voucherLastRow;
        // Empty when the selection is refused.
        std::optional<std::pair<int, int>> rows;
    };
    const std::vector<Case> cases = {
        {"one cell inside a voucher", 4, 4, PrintBuild::Preview, 12, {{3, 5}}},
        {"touching two vouchers", 5, 6, PrintBuild::Preview, 12, {{3, 7}}},
        {"the last voucher line", 10, 10, PrintBuild::Preview, 12, {{8, 10}}},
        {"from the title rows", 1, 4, PrintBuild::Preview, 12, {{3, 5}}},
        {"title rows only", 1, 2, PrintBuild::Preview, 12, std::nullopt},
        {"the one-click print refuses the title rows", 1, 4, PrintBuild::OneClick, 12, std::nullopt},
        {"the one-click print from row 3", 3, 3, PrintBuild::OneClick, 12, {{3, 5}}},
        {"past the gap in the numbers stops above it", 9, 12, PrintBuild::Preview, 12, {{8, 10}}},
        {"starting below the gap holds no counted voucher", 12, 12, PrintBuild::Preview, 12, std::nullopt},
        {"past the last dated row", 6, 40, PrintBuild::Preview, 10, {{6, 10}}},
        {"no dated row at all", 1, 5, PrintBuild::Preview, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<VoucherRows> rows =
            selectedVoucherRows(block, counts, c.first, c.last, usedRows, c.voucherLastRow, c.build);
        // Checked first, since the rows are read only where there are some.
        ASSERT_EQ(rows.has_value(), c.rows.has_value());
        if (rows) {
            EXPECT_EQ(rows->first, c.rows->first);
            EXPECT_EQ(rows->last, c.rows->second);
        }
    }
    // A first row whose date is empty holds no data.
    block.at(4, 1) = spreadsheet::CellValue();
    // The counts were taken before the date was removed and still cover row 4, so the refusal
    // comes from looking at the block itself.
    EXPECT_FALSE(selectedVoucherRows(block, counts, 4, 5, usedRows, 12, PrintBuild::Preview));
}

// 记-1 fills rows 3 to 152, 记-2 rows 153 to 203, 记-3 row 204. Selecting 10 to 160 widens to 3 to
// 203, and the span is the difference 203 - 3 = 200, not the 201 rows. It is measured after
// widening: the selected rows themselves are only 150 apart.
TEST(VoucherPrintLayoutTest, TheSpanCountsRowsApartAfterWidening) {
    const CellBlock block = voucherBlock({{1, u"记-1", 150}, {1, u"记-2", 51}, {1, u"记-3", 1}});
    const VoucherLineCounts counts(block, block.rows());
    const auto exact =
        selectedVoucherRows(block, counts, 10, 160, block.rows(), block.rows(), PrintBuild::Preview);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->span(), 200);  // rows 3 to 203: built without asking
    const auto over =
        selectedVoucherRows(block, counts, 10, 204, block.rows(), block.rows(), PrintBuild::Preview);
    // One row more, the single line of 记-3, gives 204 - 3 = 201.
    EXPECT_EQ(over->span(), 201);
}

// Only rows 3 and 4 are counted. Past them there is no line count to step on by, so the walk has
// to end there with one page.
TEST(VoucherPrintLayoutTest, TheWalkEndsEvenWhenTheRangeReachesUncountedRows) {
    const CellBlock block = voucherBlock({{1, u"记-1", 2}});
    const VoucherLineCounts counts(block, block.rows());
    // A range handed over beyond the counted rows stops at them instead of walking forever.
    const VoucherPrintLayout layout =
        layOutVouchers(block, counts, VoucherRows{3, 30}, paperStyle(1), Texts, nullptr);
    EXPECT_EQ(layout.pages.size(), 1u);
}

}  // namespace
}  // namespace vouchers
