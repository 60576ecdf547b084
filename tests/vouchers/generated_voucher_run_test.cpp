// The carry-forward and depreciation vouchers inserted into a workbook: placed after the month's last line,
// numbered after it, written whole with full names and format markers, refused on a protected sheet or a
// month without vouchers, and never written twice for one period.

#include <gtest/gtest.h>

#include <functional>

#include "balances/account_set_blocks.h"
#include "balances/trial_balance.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "session/session.h"
#include "voucher_workbook_fixture.h"
#include "vouchers/generated_voucher_run.h"
#include "vouchers/generated_voucher_writer.h"

namespace vouchers {
namespace {

using namespace vouchers::testing;
using spreadsheet::CellValue;

// Each test lays this chart and the lines below into a workbook, runs a carry-forward for December
// 2024 and compares the outcome, the captured messages and the sheet itself. The vouchers start at
// row 3, so the nine lines fill rows 3 to 11 and a generated voucher can begin at row 12 at the
// earliest. 记-20 stands before 记-15 so that the last line and the highest number differ. 5602 is
// the parent of 560201 and 560202, which is why their names are written with its name in front.
const std::vector<ChartRow> kChart = {
    {1001, u"库存现金", u"借"},
    {1602, u"累计折旧", u"贷"},
    {4103, u"本年利润", u"贷", 0, 0, u"", CellValue::number(25), u"所有者权益类"},
    {5001, u"主营业务收入", u"贷", 0, 0, u"", {}, u"损益类"},
    {5401, u"主营业务成本", u"借", 0, 0, u"", {}, u"损益类"},
    {5602, u"管理费用", u"借", 0, 0, u"", {}, u"损益类"},
    {560201, u"办公费", u"借", 0, 0, u"", {}, u"损益类"},
    {560202, u"差旅费", u"借", 0, 0, u"", {}, u"损益类"},
};

// November, then December's vouchers up to 记-15, then January of the next year.
const std::vector<VoucherLineRow> kLines = {
    {11, u"记-3", 1001, 1},          {11, u"记-3", 1001, 0, 1},    {12, u"记-14", 1001, 100000},
    {12, u"记-14", 5001, 0, 100000}, {12, u"记-20", 5401, 60000},  {12, u"记-20", 1001, 0, 60000},
    {12, u"记-15", 560201, 5000},    {12, u"记-15", 560202, 3000}, {12, u"记-15", 1001, 0, 8000},
};

// Every test starts from a fresh workbook and session. Messages go to a recorder in place of a
// window, so a refusal can be read back as text.
class GeneratedVoucherRunTest : public ::testing::Test {
  protected:
    GeneratedVoucherRunTest()
        : sink_(messages_), workbook_(addVoucherAccountSet(application_, kChart, kLines)) {}

    // Always the sheet of workbook_. A test that adds a second workbook has to address that
    // workbook's own sheet.
    spreadsheet::Worksheet& vouchers() { return workbook_.sheetNamed(QStringLiteral("凭证表")); }
    CellValue at(int row, int column) { return vouchers().cell(row, column).value(); }
    // Measured on column A, the date column: 11 before any run.
    int lastRow() { return vouchers().lastUsedRow(1); }

    // The final false keeps the word 记- for the new voucher; the last test passes true and gets 转-
    // instead.
    GeneratedVoucherOutcome carryDecember() {
        return runCarryForward(session_, workbook_, 2024, 12, {QStringLiteral("记-"), false});
    }

    embedded::EmbeddedApplication application_;
    ui::RecordingMessages messages_;
    // Declared after messages_, which it is built on, so that it is also destroyed first.
    ui::ScopedMessageSink sink_;
    // A reference bound in the constructor to a workbook inside application_, so application_ has
    // to stay declared above it.
    spreadsheet::Workbook& workbook_;
    lanhe::Session session_;
};

TEST_F(GeneratedVoucherRunTest, TheCarryForwardGoesAfterTheMonthsLastLineWithFullNamesAndMarkers) {
    const GeneratedVoucherOutcome outcome = carryDecember();
    // On failure the recorded messages are printed, since they tell why the run refused.
    ASSERT_TRUE(outcome.written) << messages_.texts().join(u'\n').toStdString();
    // Numbered after the last line of the month (记-15), not after the month's highest number.
    EXPECT_EQ(outcome.voucherNumber, QStringLiteral("记-16"));
    // The row right below the month's last line, 11 + 1.
    EXPECT_EQ(outcome.firstRow, 12);
    EXPECT_EQ(messages_.texts(),
              QStringList{QStringLiteral("自动结转损益完成， 凭证号为 ;  2024 年12 月份 记-16 号。")});
    struct Expected {
        double code;
        const char* name;
        double debit;
        double credit;
    };
    // Three groups, each balanced in itself: income 5001 is debited with its 100000 against 4103,
    // then 4103 is debited with 60000 for 5401 and with 8000 for the children of 5602, 5000 +
    // 3000. Both columns add up to 168000.
    const std::vector<Expected> rows = {
        {5001, "主营业务收入", 100000, 0},    {4103, "本年利润", 0, 100000},
        {4103, "本年利润", 60000, 0},         {5401, "主营业务成本", 0, 60000},
        {4103, "本年利润", 8000, 0},          {560201, "管理费用-办公费", 0, 5000},
        {560202, "管理费用-差旅费", 0, 3000},
    };
    for (int index = 0; index < static_cast<int>(rows.size()); ++index) {
        const int row = 12 + index;
        // Dated at the month's end, whatever the dates of the lines above.
        EXPECT_EQ(at(row, 1), dateCell(2024, 12, 31)) << row;
        EXPECT_EQ(at(row, 2).asText(), QStringLiteral("记-16")) << row;
        EXPECT_EQ(at(row, 4).toNumber(), rows[index].code) << row;
        EXPECT_EQ(at(row, 5).asText(), QString::fromUtf8(rows[index].name)) << row;
        EXPECT_EQ(at(row, 6).toNumber(), rows[index].debit) << row;
        EXPECT_EQ(at(row, 7).toNumber(), rows[index].credit) << row;
        // Column U. The marker formula is made from the row number, so a formula copied unchanged
        // from another row would not match.
        EXPECT_EQ(vouchers().cell(row, 21).formula(), workbook::formatMarkerFormula(row)) << row;
    }
    // Row 19 is the first row below the voucher. It gets a marker too, yet column A stays empty
    // there, so the last used row is still 18.
    EXPECT_EQ(vouchers().cell(19, 21).formula(), workbook::formatMarkerFormula(19));
    EXPECT_EQ(lastRow(), 11 + 7);
    // A successful run also moves the session's report period to the month it wrote.
    EXPECT_EQ(session_.reportPeriod, lanhe::monthPeriod(2024, 12));

    // Afterwards the profit-and-loss accounts stand at zero, and a second run finds nothing to carry.
    const auto blocks = balances::readAccountSetBlocks(workbook_, false);
    ASSERT_TRUE(blocks.ok());
    // Computed from the workbook as it stands now, with the seven new lines in it.
    const auto balance = balances::ComputeTrialBalance(*blocks, {}, lanhe::monthPeriod(2024, 12), {});
    ASSERT_TRUE(balance.ok());
    for (const balances::TrialBalanceRow& row : balance->rows) {
        if (row.category.asText() != QStringLiteral("损益类"))
            continue;
        // The closing debit is taken if there is one, otherwise the closing credit; a row with
        // neither counts as zero.
        EXPECT_TRUE(row.closingDebit.value_or(row.closingCredit.value_or(numeric::Decimal())).isZero());
    }
    // The whole list is compared next, so the message of the first run has to go.
    messages_.clear();
    EXPECT_FALSE(carryDecember().written);
    EXPECT_EQ(messages_.texts(),
              QStringList{QStringLiteral(
                  "提示： 未找到需要结转的损益科目余额，可能已经结转过或损益科目在结转前无余额。")});
    EXPECT_EQ(lastRow(), 18);
}

// Two refusals with different causes: in the first the month has no line to follow, in the second
// the month is complete and only the protection stands in the way.
TEST_F(GeneratedVoucherRunTest, AMonthWithoutVouchersAndAProtectedSheetAreToldAndNothingIsWritten) {
    // December's movements dated in November: balances to carry, yet no December line to follow.
    for (int row = 5; row <= 11; ++row)
        vouchers().cell(row, 1).setValue(dateCell(2024, 11, 5));
    EXPECT_FALSE(carryDecember().written);
    EXPECT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().value(0).contains(QStringLiteral("没有 2024 年 12 月份的凭证")))
        << messages_.texts().value(0).toStdString();

    // A new account set, because the loop above has moved the first one's December lines to
    // November.
    spreadsheet::Workbook& fresh = addVoucherAccountSet(application_, kChart, kLines);
    fresh.sheetNamed(QStringLiteral("凭证表")).protection().protect(QStringLiteral("pw"));
    messages_.clear();
    EXPECT_FALSE(runCarryForward(session_, fresh, 2024, 12, {QStringLiteral("记-"), false}).written);
    EXPECT_EQ(messages_.texts(), QStringList{protectedVoucherSheetMessage()});
    // Read from fresh directly, as lastRow() would look at the other workbook.
    EXPECT_EQ(fresh.sheetNamed(QStringLiteral("凭证表")).lastUsedRow(1), 11);
}

// Each case damages one thing in otherwise good books and expects exactly one message that names
// the rows or the code concerned. Rows 7 and 8 are the two lines of 记-20; row 10 is the 3000 line
// of 记-15, whose account 560202 is replaced.
TEST_F(GeneratedVoucherRunTest, BooksWithAGapOrACodeOffTheChartAreToldAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::function<void(spreadsheet::Worksheet&)> spoil;
        const char16_t* message;
    };
    // Before, the gap hid the lines below it and the parent or unknown code took its amount elsewhere or
    // nowhere: either way a carry-forward of part of the books.
    const std::vector<Case> cases = {
        {"emptied rows in December",
         [](spreadsheet::Worksheet& sheet) { sheet.range(QStringLiteral("A7:U8")).clearContents(); },
         u"【凭证表】第 7 行至第 8 行的日期（A 列）是空的，而第 9 行起还有凭证"},
        {"a line on the parent of two accounts",
         [](spreadsheet::Worksheet& sheet) { sheet.cell(10, 4).setValue(5602); },
         u"【凭证表】第 10 行 D 列的科目代码“5602”不是末级科目"},
        {"a code the chart lacks", [](spreadsheet::Worksheet& sheet) { sheet.cell(10, 4).setValue(9999); },
         u"【凭证表】第 10 行 D 列的科目代码“9999”在【科目设置表】中没有"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new workbook for each case, so that one case's damage does not reach the next.
        spreadsheet::Workbook& books = addVoucherAccountSet(application_, kChart, kLines);
        spreadsheet::Worksheet& sheet = books.sheetNamed(QStringLiteral("凭证表"));
        c.spoil(sheet);
        messages_.clear();
        EXPECT_FALSE(runCarryForward(session_, books, 2024, 12, {QStringLiteral("记-"), false}).written);
        ASSERT_EQ(messages_.texts().size(), 1);
        EXPECT_TRUE(messages_.texts().value(0).contains(QString::fromUtf16(c.message)))
            << messages_.texts().value(0).toStdString();
        // Still 11 in the emptied-rows case as well, because rows 9 to 11 keep their dates.
        EXPECT_EQ(sheet.lastUsedRow(1), 11);
    }
}

// The month's last line is 记-15. With the flag set the voucher takes the word 转-, and 15 belongs
// to another word, so counting starts at 1 even though 记- was passed in.
TEST_F(GeneratedVoucherRunTest, TransferWordStartsAtOneAfterADifferentWord) {
    const GeneratedVoucherOutcome outcome =
        runCarryForward(session_, workbook_, 2024, 12, {QStringLiteral("记-"), true});
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(outcome.voucherNumber, QStringLiteral("转-1"));
}

}  // namespace
}  // namespace vouchers
