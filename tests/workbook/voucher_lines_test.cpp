// The rule every reader of the voucher sheet applies to column A: lines from row 3 down without a gap,
// dates that are dates, months that never go back.

#include "workbook/voucher_lines.h"

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/dates.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using spreadsheet::CellValue;

CellValue date(int year, int month) {
    return CellValue::date(*spreadsheet::serialFromDate(QDate(year, month, 15)));
}

// Column A from row 3 down, two columns wide so that a row can hold something besides its date.
spreadsheet::CellBlock dates(const std::vector<CellValue>& column) {
    spreadsheet::CellBlock block(static_cast<int>(column.size()) + 2, 2);
    for (std::size_t i = 0; i < column.size(); ++i) {
        block.at(static_cast<int>(i) + 3, 1) = column[i];
        block.at(static_cast<int>(i) + 3, 2) = CellValue::text(QStringLiteral("记-1"));
    }
    return block;
}

struct GapCase {
    const char* name;
    std::vector<CellValue> column;
    std::optional<workbook::VoucherGap> gap;
};

TEST(VoucherLines, AGapIsEveryEmptyDateAboveTheLastDatedLine) {
    const CellValue none;
    const CellValue blank = CellValue::text(QString());
    const std::vector<GapCase> cases = {
        {"no lines", {}, std::nullopt},
        {"lines without a gap", {date(2025, 1), date(2025, 2)}, std::nullopt},
        {"empty rows after the last line", {date(2025, 1), none, none}, std::nullopt},
        {"one empty date cell", {date(2025, 1), none, date(2025, 2)}, workbook::VoucherGap{4, 4}},
        {"emptied rows", {date(2025, 1), none, blank, none, date(2025, 3), none}, workbook::VoucherGap{4, 6}},
        {"the first line's date emptied", {none, date(2025, 1)}, workbook::VoucherGap{3, 3}},
        {"only the first of two gaps",
         {date(2025, 1), none, date(2025, 2), none, date(2025, 3)},
         workbook::VoucherGap{4, 4}},
    };
    for (const GapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const spreadsheet::CellBlock block = dates(c.column);
        EXPECT_EQ(workbook::findVoucherGap(block), c.gap);
        const std::optional<workbook::DataError> error = workbook::voucherLinesError(block);
        ASSERT_EQ(error.has_value(), c.gap.has_value());
        if (error) {
            EXPECT_EQ(error->row, c.gap->firstRow);
        }
    }
}

TEST(VoucherLines, TheGapMessageNamesItsRowsAndTheFirstLineBelow) {
    const spreadsheet::CellBlock block = dates({date(2025, 1), CellValue(), CellValue(), date(2025, 2)});
    const std::optional<workbook::DataError> error = workbook::voucherLinesError(block);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->sheet, u"凭证表");
    EXPECT_EQ(error->column, 1);
    EXPECT_EQ(error->message,
              u"提示：【凭证表】第 4 行至第 5 行的日期（A 列）是空的，而第 6 行起还有凭证。凭证须从第 3 "
              u"行起逐行连续录入，中间的空行须删除或补全日期，否则空行以下的凭证都不会计入。请改正后重新运行"
              u"本功能。");
    const spreadsheet::CellBlock oneRow = dates({date(2025, 1), CellValue(), date(2025, 2)});
    EXPECT_TRUE(workbook::voucherLinesError(oneRow)->message.contains(u"【凭证表】第 4 行的日期"));
}

TEST(VoucherLines, DatesMustBeDatesAndMonthsNeverGoBack) {
    // The last day a cell shows, in the middle of the year it does not belong to.
    const CellValue lastDay = CellValue::number(spreadsheet::kMaxDateSerial);
    const std::optional<workbook::DataError> late =
        workbook::voucherLinesError(dates({date(2025, 1), lastDay, date(2025, 12)}));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->row, 5);
    EXPECT_TRUE(
        late->message.contains(u"【凭证表】第 5 行 A 列的日期（2025年12月）早于第 4 行的日期（9999年12月）"))
        << late->message.toStdString();

    const std::optional<workbook::DataError> beyond = workbook::voucherLinesError(
        dates({date(2025, 1), CellValue::number(spreadsheet::kMaxDateSerial + 1)}));
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->row, 4);
    EXPECT_TRUE(beyond->message.contains(u"不是日期"));

    EXPECT_FALSE(workbook::voucherLinesError(dates({date(2025, 1), date(2025, 1), lastDay})));
}

}  // namespace
