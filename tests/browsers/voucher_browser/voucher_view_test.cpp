// The voucher viewer's contents: which rows make the voucher, its totals and warning, the grid rows with the
// totals row in its place, and the row the jump to the voucher sheet selects.

#include <gtest/gtest.h>

#include "browsers/voucher_browser/voucher_view.h"
#include "voucher_lines_fixture.h"

namespace browsers {
namespace {

using spreadsheet::CellValue;
using testing::SheetLine;
using testing::voucherBlock;

const QDate kMay7(2023, 5, 7);

// Line i carries a debit of 10 × (i + 1) and no credit, so three lines add up to 60.00. With one
// or more lines the voucher never balances, which matters to a test that also looks at the
// warning.
std::vector<SheetLine> linesOf(int count, const char16_t* number = u"记-12", QDate date = kMay7) {
    std::vector<SheetLine> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({date, number, u"摘要", 1001, u"库存现金", 10.0 * (i + 1), {}});
    return lines;
}

TEST(VoucherViewTest, TakesEveryRowOfTheMonthWithTheNumberInSheetOrder) {
    std::vector<SheetLine> lines = {
        {QDate(2023, 5, 7), u"记-12", u"第一行", 6602, u"管理费用", 100.004, {}},
        {QDate(2023, 5, 7), u"记-13", u"别的凭证", 1001, u"库存现金", 5, {}},
        {QDate(2023, 5, 20), u"记-12", u"同月同号", 1001, u"库存现金", {}, 100},
        {QDate(2024, 5, 7), u"记-12", u"别的年度", 1001, u"库存现金", 1, {}},
        {QDate(2023, 5, 8), u"JI-12", u"大小写不同", 1001, u"库存现金", 1, {}},
    };
    // Year, month and number pick the rows, and the day plays no part. The line of 20 May
    // therefore joins the one of 7 May, while the 2024 line and the two with other numbers stay
    // out.
    const VoucherView view = voucherView(voucherBlock(lines), 2023, 5, QStringLiteral("记-12"));
    ASSERT_EQ(view.lines.size(), 2u);
    // Lines start in sheet row 3, so the entries at index 0 and 2 of the list stand in rows 3 and
    // 5.
    EXPECT_EQ(view.lines[0].sheetRow, 3);
    EXPECT_EQ(view.lines[1].sheetRow, 5);
    EXPECT_EQ(view.lines[0].accountCode, QStringLiteral("6602"));
    // The shown amount is rounded to two decimals, while debitTotal further down keeps the exact
    // 100.004. The balance is judged on rounded totals: 100.004 becomes 100.00 and equals the
    // credit of 100.
    EXPECT_EQ(view.lines[0].debit, QStringLiteral("100.00"));
    // An empty amount cell gives an empty text, not 0.00.
    EXPECT_EQ(view.lines[1].debit, QString());
    // The two lines bear different days; the view takes the 7th, the day of the first one in sheet
    // order.
    EXPECT_EQ(view.day, 7);
    EXPECT_EQ(view.debitTotal, *numeric::Decimal::fromString("100.004"));
    EXPECT_FALSE(view.unbalanced());
    // Numbers are compared with regard to case: ji-12 does not find the JI-12 line of the same
    // month.
    EXPECT_TRUE(voucherView(voucherBlock(lines), 2023, 5, QStringLiteral("ji-12")).lines.empty());
}

TEST(VoucherViewTest, WarnsOnlyWhenTheRoundedTotalsDiffer) {
    struct Case {
        double debit;
        double credit;
        bool unbalanced;
    };
    // Ties round to the even digit: 0.125 becomes 0.12 and matches, while 0.375 becomes 0.38 and
    // differs from 0.37. Both values are exact in binary, so they are true ties and not near
    // misses of a double. Rounding halves up would turn the third case into 0.13 and make it fail.
    for (const Case c : {Case{100.004, 100, false}, Case{100.01, 100, true}, Case{0.125, 0.12, false},
                         Case{0.375, 0.37, true}}) {
        const std::vector<SheetLine> lines = {{kMay7, u"记-1", u"", 1001, u"", c.debit, {}},
                                              {kMay7, u"记-1", u"", 1002, u"", {}, c.credit}};
        EXPECT_EQ(voucherView(voucherBlock(lines), 2023, 5, QStringLiteral("记-1")).unbalanced(),
                  c.unbalanced)
            << c.debit << " / " << c.credit;
    }
}

TEST(VoucherViewTest, TheTotalsRowStandsInRowNineOrBelowTheLines) {
    struct Case {
        int lines;
        std::size_t rows;
        const char* totalsNumber;
    };
    // The row count is the larger of 8 and the number of lines, plus one for the totals. Up to 8
    // lines the totals row is the ninth and has no number; with 9 lines it is the tenth and
    // carries "10", with 12 the thirteenth and "13".
    for (const Case c :
         {Case{0, 9, ""}, Case{3, 9, ""}, Case{8, 9, ""}, Case{9, 10, "10"}, Case{12, 13, "13"}}) {
        const VoucherView view =
            voucherView(voucherBlock(linesOf(c.lines)), 2023, 5, QStringLiteral("记-12"));
        const std::vector<VoucherViewRow> rows = voucherViewRows(view);
        ASSERT_EQ(rows.size(), c.rows) << c.lines;
        const VoucherViewRow& totals = rows.back();
        EXPECT_EQ(totals[0], QString::fromLatin1(c.totalsNumber)) << c.lines;
        EXPECT_EQ(totals[1], QStringLiteral("                  合     计  "));
        if (c.lines > 0) {
            EXPECT_EQ(rows[0][0], QStringLiteral("1"));
            EXPECT_EQ(rows[static_cast<std::size_t>(c.lines) - 1][0], QString::number(c.lines));
        }
        if (c.lines == 3) {
            // 10 + 20 + 30 from linesOf.
            EXPECT_EQ(totals[4], QStringLiteral("60.00"));
            EXPECT_EQ(rows[3][0], QString());  // the rows between the lines and the totals stay empty
        }
        if (c.lines == 0) {
            EXPECT_EQ(totals[4], QStringLiteral("0.00"));
            // Without a line there is no day to take, and 0 stands for that.
            EXPECT_EQ(view.day, 0);
        }
    }
    EXPECT_EQ(voucherViewDateLine(2023, 5, 7), QStringLiteral("2023  年  5  月  7 日"));
}

// The row search is handed only the date and number columns, so the tests pass it a block of that
// width. Cells count from 1.
spreadsheet::CellBlock columnsAB(const spreadsheet::CellBlock& block) {
    spreadsheet::CellBlock ab(block.rows(), 2);
    for (int row = 1; row <= block.rows(); ++row)
        for (int column = 1; column <= 2; ++column)
            ab.at(row, column) = block.at(row, column);
    return ab;
}

TEST(VoucherJumpTest, FindsTheRowOfTheDateAndNumber) {
    const std::vector<SheetLine> lines = {{QDate(2023, 5, 7), u"记-1"},
                                          {QDate(2023, 5, 9), u"记-2"},
                                          {QDate(2023, 5, 9), u"记-2"},
                                          {QDate(2023, 6, 1), u"记-1"}};
    const spreadsheet::CellBlock block = columnsAB(voucherBlock(lines));
    const VoucherJump found = findVoucherRow(block, block.rows(), QDate(2023, 5, 9), QStringLiteral("记-2"));
    EXPECT_TRUE(found.found);
    // Rows 4 and 5 both match, and the first one wins.
    EXPECT_EQ(found.row, 4);
    const VoucherJump missing =
        findVoucherRow(block, block.rows(), QDate(2023, 5, 9), QStringLiteral("记-3"));
    EXPECT_FALSE(missing.found);
    // A voucher that is not found still yields a row: the one after the last line. The four lines
    // fill rows 3 to 6, so it is 7, and on a sheet without lines it is 3.
    EXPECT_EQ(missing.row, 7);
    const spreadsheet::CellBlock empty = columnsAB(voucherBlock({}, 1));
    EXPECT_EQ(findVoucherRow(empty, 3, QDate(2023, 5, 9), QStringLiteral("记-3")).row, 3);
}

TEST(VoucherJumpTest, SkipsAheadOnLongSheetsAndStillFindsAVoucherAtTheTurnOfTheYear) {
    // 3,000 lines: October of 2023 up to row 1,002, November up to row 1,502, then February of 2024.
    std::vector<SheetLine> lines;
    for (int i = 0; i < 3000; ++i) {
        // Within each month the day rises by one every 100 lines, so October runs from the 1st to
        // the 10th, November from the 1st to the 5th and February from the 1st to the 15th.
        const QDate date = i < 1000   ? QDate(2023, 10, 1 + i / 100)
                           : i < 1500 ? QDate(2023, 11, 1 + (i - 1000) / 100)
                                      : QDate(2024, 2, 1 + (i - 1500) / 100);
        lines.push_back({date, i < 1500 ? u"记-1" : u"记-2"});
    }
    // Index 1200 is row 1203. Its neighbours are dated 3 November, so 20 November stands out of
    // order among them: a search that trusted the order of days within a month, or skipped past
    // November towards February, would miss it.
    lines[1200].number = u"记-9";
    lines[1200].date = QDate(2023, 11, 20);
    const spreadsheet::CellBlock block = columnsAB(voucherBlock(lines));
    const VoucherJump jump = findVoucherRow(block, block.rows(), QDate(2023, 11, 20), QStringLiteral("记-9"));
    EXPECT_TRUE(jump.found);
    EXPECT_EQ(jump.row, 1203);
}

}  // namespace
}  // namespace browsers
