// The account-name refresh: full names from the chart levels and the item table, the unmatched-code
// messages, the rows taken from the boxes, the stops that write nothing, and a run on a workbook that
// changes the stale names of column E and no other cell.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "bulk_tool_fixture.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "vouchers/account_name_refresh.h"
#include "vouchers/account_name_refresh_run.h"
#include "vouchers/column_cell_writes.h"
#include "vouchers/windows/account_name_refresh_form9914.h"

namespace vouchers {
namespace {

using namespace vouchers::testing;
using lanhe::testing::dateCell;
using lanhe::testing::number;
using lanhe::testing::text;
using spreadsheet::CellBlock;
using spreadsheet::CellValue;

// The entries fill chart rows 3 to 8. Code 112202 carries level 7, and a line that uses it comes
// out as unmatched although the code stands in the chart.
const std::vector<LevelledAccount> kChart = {
    {1002, 1, u"银行存款"}, {100201, 2, u"工行"}, {10020101, 3, u"活期"},
    {1122, 1, u"应收账款"}, {112201, 2, u"客户"}, {112202, 7, u"第七级"},
};
// The items fill rows 3 to 6, so one that a test appends lands in row 7, the row the stop messages
// quote. The text code "0101" is found by the number 101, and levels 2 to 4 chain 1, 0101 and
// 10101 into 华东-一部-甲组.
const std::vector<LevelledItem> kItems = {
    {number(1), 2, u"华东"},
    {text(u"0101"), 3, u"一部"},
    {number(10101), 4, u"甲组"},
    {number(2), 2, u"华南"},
};

CellBlock chartBlock() {
    CellBlock block(2 + static_cast<int>(kChart.size()), 3);
    int row = 3;
    for (const LevelledAccount& account : kChart) {
        block.at(row, 1) = number(account.code);
        block.at(row, 2) = number(account.level);
        block.at(row, 3) = text(account.name);
        ++row;
    }
    return block;
}

CellBlock itemBlock(const std::vector<LevelledItem>& items = kItems) {
    CellBlock block(2 + static_cast<int>(items.size()), 3);
    int row = 3;
    for (const LevelledItem& item : items) {
        block.at(row, 1) = item.code;
        block.at(row, 2) = number(item.level);
        block.at(row, 3) = text(item.name);
        ++row;
    }
    return block;
}

struct RangeLine {
    CellValue code;
    CellValue name;
    CellValue item;
};

// Columns D to M of the lines, from sheet row 3.
CellBlock rangeBlock(const std::vector<RangeLine>& lines) {
    // Sheet column D becomes block column 1, so E is 2 and M is 13 - 3 = 10. Unlike the chart and
    // item blocks, this one has no heading rows.
    CellBlock block(static_cast<int>(lines.size()), 10);
    int row = 1;
    for (const RangeLine& line : lines) {
        block.at(row, 1) = line.code;
        block.at(row, 2) = line.name;
        block.at(row, 10) = line.item;
        ++row;
    }
    return block;
}

// For lines that must not stop the planner; ten lines give rows 3 to 12. ASSERT_TRUE cannot be
// used in a function that returns a value, so after a failed EXPECT_TRUE it is std::get that
// throws and ends the test.
AccountNameRefreshPlan plan(const std::vector<RangeLine>& lines, const CellBlock& items = itemBlock()) {
    const NameRefreshRows rows{3, 2 + static_cast<int>(lines.size())};
    auto result = planAccountNameRefresh(chartBlock(), items, rangeBlock(lines), rows);
    EXPECT_TRUE(std::holds_alternative<AccountNameRefreshPlan>(result));
    return std::get<AccountNameRefreshPlan>(result);
}

TEST(AccountNameRefreshPlan, NamesAccountsByTheirLevelsAndAddsTheItemFoundByTheLeadingNumberOfM) {
    // Rows 6 and 7 give the same account and item, once as numbers and once as text; of "101 一部备注"
    // the leading 101 counts. Item 999 is not in the table and row 11 holds #N/A: both leave the
    // account name without brackets instead of stopping the plan.
    const AccountNameRefreshPlan result = plan({
        {number(1002), {}, {}},
        {number(100201), {}, {}},
        {number(10020101), text(u"旧名"), {}},
        {number(112201), {}, number(101)},
        {text(u"112201"), {}, text(u"101 一部备注")},
        {number(112201), {}, number(999)},
        {number(112201), {}, number(1)},
        {number(112201), {}, number(10101)},
        {number(112201), {}, CellValue::error(spreadsheet::CellError::NA)},
        {number(1002), text(u"银行存款"), {}},
    });
    const std::vector<RefreshedName> expected = {
        {3, QStringLiteral("银行存款")},
        {4, QStringLiteral("银行存款-工行")},
        {5, QStringLiteral("银行存款-工行-活期")},
        {6, QStringLiteral("应收账款-客户【华东-一部】")},
        {7, QStringLiteral("应收账款-客户【华东-一部】")},
        {8, QStringLiteral("应收账款-客户")},
        {9, QStringLiteral("应收账款-客户【华东】")},
        {10, QStringLiteral("应收账款-客户【华东-一部-甲组】")},
        {11, QStringLiteral("应收账款-客户")},
        // Row 12 already reads right and is not written.
    };
    EXPECT_EQ(result.names, expected);
    EXPECT_TRUE(result.unmatchedMessages.isEmpty());
}

TEST(AccountNameRefreshPlan, FiveUnmatchedRowsAreToldThenOneNoticeAndTheRestSilently) {
    std::vector<RangeLine> lines(7, RangeLine{number(9999), text(u"保留"), {}});
    // The second insert counts positions after the first, so 9999 stands in rows 3 and 4, 112202
    // in row 5, no code in row 6, and 9999 again in rows 7 to 11.
    lines.insert(lines.begin() + 2, RangeLine{number(112202), {}, {}});   // level 7: never in the map
    lines.insert(lines.begin() + 3, RangeLine{{}, text(u"空代码"), {}});  // no code: passed over
    const AccountNameRefreshPlan result = plan(lines);
    EXPECT_TRUE(result.names.empty());
    // 2 + 1 + 5 = 8: counting goes on after the messages stop, so rows 9 to 11 are included though
    // no message names them.
    EXPECT_EQ(result.unmatchedRows, 8);
    EXPECT_EQ(result.unmatchedMessages,
              (QStringList{unmatchedCodeMessage(3), unmatchedCodeMessage(4), unmatchedCodeMessage(5),
                           unmatchedCodeMessage(7), unmatchedCodeMessage(8), TooManyUnmatchedMessage}));
    EXPECT_EQ(
        unmatchedCodeMessage(3),
        QStringLiteral(
            "提示：发现凭证表中，第 3 行的科目代码可能有误，在科目设置表中未找到此代码，请检查后重新开始。"));
}

TEST(AccountNameRefreshPlan, ARepeatedOrNonNumericItemCodeStopsWithItsRow) {
    // 2 repeats the code in row 6 and 二 is no number, yet both give the same message. The voucher
    // line has no item, so the item table is checked even when no line refers to it.
    for (const CellValue& code : {number(2), text(u"二")}) {
        std::vector<LevelledItem> items = kItems;
        items.push_back({code, 2, u"重复"});
        auto result = planAccountNameRefresh(chartBlock(), itemBlock(items),
                                             rangeBlock({{number(1002), {}, {}}}), {3, 3});
        ASSERT_TRUE(std::holds_alternative<QString>(result));
        EXPECT_EQ(
            std::get<QString>(result),
            QStringLiteral("错误提示：  程序在运行过程中发现以下错误，请检查确认后处理： 项目核算表中第  7  "
                           "行，核算项目代码 %1有重复，请检查修改。")
                .arg(code.asText()));
    }
}

TEST(AccountNameRefreshPlan, ARepeatedChartCodeStopsWithItsRow) {
    CellBlock chart = chartBlock();
    // Row 4 now repeats the 1002 of row 3, and the message names the second of the two rows.
    chart.at(4, 1) = number(1002);
    auto result = planAccountNameRefresh(chart, itemBlock(), rangeBlock({{number(1002), {}, {}}}), {3, 3});
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    EXPECT_EQ(std::get<QString>(result), badChartCodeMessage(4, QStringLiteral("1002")));
}

TEST(AccountNameRefreshRows, TheBoxesAreCheckedAndClampedToTheVoucherRows) {
    // An empty message marks a case that must give rows; where one is set, first and last stay 0
    // and are not looked at.
    struct Case {
        const char* start;
        const char* end;
        int lastRow;
        int first;
        int last;
        QString message;
    };
    // Row 3 is the lowest start, so "1" becomes 3. An empty end box means the last voucher row,
    // which also caps "100" at 20. A start past that row is refused rather than clamped: 30
    // against 20 gives the message. 4.5 counts as a number and gives row 4.
    const Case cases[] = {
        {"1", "", 20, 3, 20, {}},
        {"5", "100", 20, 5, 20, {}},
        {"", "", 0, 3, 3, {}},  // no vouchers: row 3 alone
        {"4.5", "9", 20, 4, 9, {}},
        {"abc", "9", 20, 0, 0, NonNumericStartRowMessage},
        {"3", "x9", 20, 0, 0, NonNumericEndRowMessage},
        {"30", "", 20, 0, 0, QStringLiteral("错误提示：开始行 30 在结束行 20 之后，请重新填写更新的行。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " / " + c.end);
        const auto rows =
            refreshRowsFromText(QString::fromUtf8(c.start), QString::fromUtf8(c.end), c.lastRow);
        if (!c.message.isEmpty()) {
            ASSERT_TRUE(std::holds_alternative<QString>(rows));
            EXPECT_EQ(std::get<QString>(rows), c.message);
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<NameRefreshRows>(rows));
        EXPECT_EQ(std::get<NameRefreshRows>(rows).firstRow, c.first);
        EXPECT_EQ(std::get<NameRefreshRows>(rows).lastRow, c.last);
    }
}

class AccountNameRefreshRunTest : public ::testing::Test {
  protected:
    AccountNameRefreshRunTest()
        : sink_(messages_),
          workbook_(lanhe::testing::addAccountSet(application_, layoutWithDates(datesOfRows(3, 12)))) {
        addLevelledChart(workbook_, kChart);
        addItemTable(workbook_, kItems);
        spreadsheet::Worksheet& sheet = vouchers();
        // These ten lines fill rows 3 to 12, the rows dated above, so adding a line means widening
        // that range too. The name in row 10 differs from the chart by one character, 帐 for 账.
        const struct {
            CellValue code;
            CellValue name;
            CellValue item;
        } lines[] = {
            {number(1002), text(u"旧名"), {}},
            {number(100201), {}, {}},  // E holds a formula that already gives the name
            {number(10020101), {}, {}},
            {number(112201), text(u"应收账款-老客户"), number(101)},
            {number(112201), text(u"应收账款-客户"), text(u"0101 一部备注")},
            {number(9999), text(u"保留"), {}},
            {{}, text(u"无代码"), {}},
            {text(u"1122"), text(u"应收帐款"), number(999)},
            {number(1002), text(u"银行存款"), {}},
            {number(112201), {}, number(2)},
        };
        int row = 3;
        for (const auto& line : lines) {
            sheet.cell(row, 2).setValue(QStringLiteral("记-%1").arg(row));
            sheet.cell(row, 4).setValue(line.code);
            sheet.cell(row, 5).setValue(line.name);
            sheet.cell(row, 13).setValue(line.item);
            // Formulas in F and U expose a tool that writes whole rows back as values: the
            // snapshot records formula text, so a value put in its place counts as a change.
            sheet.cell(row, 6).setFormula(QStringLiteral("=ROW()*10"));
            sheet.cell(row, 21).setFormula(QStringLiteral("=D%1&\"|\"").arg(row));
            ++row;
        }
        // This must follow the loop, which puts the second line's empty name into E4 and would
        // replace the formula.
        sheet.cell(4, 5).setFormula(QStringLiteral("=\"银行存款-\"&\"工行\""));
        lanhe::testing::registerSpreadsheet(session_, application_);
        // The ASSERT macros return from the function and do not compile in a constructor, hence
        // EXPECT_TRUE.
        EXPECT_TRUE(lanhe::AttachWorkbook(session_));
    }

    static std::map<int, CellValue> datesOfRows(int first, int last) {
        std::map<int, CellValue> dates;
        for (int row = first; row <= last; ++row)
            dates[row] = dateCell(2024, 3, row);
        return dates;
    }

    spreadsheet::Worksheet& vouchers() { return workbook_.sheetNamed(QStringLiteral("凭证表")); }
    QString nameAt(int row) { return vouchers().cell(row, 5).value().asText(); }

    // Members are built in declaration order, whatever the initialiser list says. application_
    // must precede workbook_, a reference obtained through it, and messages_ must precede sink_,
    // which is given it and is destroyed first.
    embedded::EmbeddedApplication application_;
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
    spreadsheet::Workbook& workbook_;
    lanhe::Session session_;
};

TEST_F(AccountNameRefreshRunTest, TheRefreshFixesStaleNamesAndChangesNoOtherCell) {
    const SheetSnapshot before = snapshot(vouchers());
    const NameRefreshOutcome outcome = runAccountNameRefresh(workbook_, {3, 12});
    EXPECT_TRUE(outcome.completed);
    // E4 and E11 already read right, row 8 has an unknown code and row 9 has none, so those four
    // keep their content. The list runs by row because the snapshot's keys are ordered that way.
    EXPECT_EQ(changedCells(before, snapshot(vouchers())),
              (QStringList{QStringLiteral("E3"), QStringLiteral("E5"), QStringLiteral("E6"),
                           QStringLiteral("E7"), QStringLiteral("E10"), QStringLiteral("E12")}));
    EXPECT_EQ(nameAt(3), QStringLiteral("银行存款"));
    EXPECT_EQ(nameAt(5), QStringLiteral("银行存款-工行-活期"));
    EXPECT_EQ(nameAt(6), QStringLiteral("应收账款-客户【华东-一部】"));
    EXPECT_EQ(nameAt(7), QStringLiteral("应收账款-客户【华东-一部】"));
    EXPECT_EQ(nameAt(8), QStringLiteral("保留"));
    EXPECT_EQ(nameAt(10), QStringLiteral("应收账款"));
    EXPECT_EQ(nameAt(12), QStringLiteral("应收账款-客户【华南】"));
    EXPECT_TRUE(vouchers().cell(4, 5).hasFormula());
    EXPECT_EQ(messages_.texts(), (QStringList{unmatchedCodeMessage(8), RefreshDoneMessage}));
}

TEST_F(AccountNameRefreshRunTest, AStopOrALockedNameCellWritesNothing) {
    workbook_.sheetNamed(QStringLiteral("项目核算表")).cell(7, 1).setValue(1);
    workbook_.sheetNamed(QStringLiteral("项目核算表")).cell(7, 2).setValue(2);
    SheetSnapshot before = snapshot(vouchers());
    EXPECT_FALSE(runAccountNameRefresh(workbook_, {3, 12}).completed);
    EXPECT_TRUE(changedCells(before, snapshot(vouchers())).isEmpty());
    EXPECT_EQ(messages_.texts(), QStringList{duplicateItemCodeMessage(7, QStringLiteral("1"))});

    workbook_.sheetNamed(QStringLiteral("项目核算表")).cell(7, 1).clearContents();
    messages_.clear();
    // Of the names to be written, E5 alone is locked. E3 is stale as well, unlocked and higher up,
    // so writing row by row would have changed it before meeting E5; the empty change list shows
    // that the locks are checked ahead of the first write. The unknown code in row 8 is not
    // reported either.
    vouchers().formatting().applyFormat({1, 1, 4, spreadsheet::kMaxColumns}, lockChange(false));
    vouchers().formatting().applyFormat({5, 1, 5, spreadsheet::kMaxColumns}, lockChange(true));
    vouchers().formatting().applyFormat({6, 1, 100, spreadsheet::kMaxColumns}, lockChange(false));
    vouchers().protection().protect({});
    before = snapshot(vouchers());
    EXPECT_FALSE(runAccountNameRefresh(workbook_, {3, 12}).completed);
    EXPECT_TRUE(changedCells(before, snapshot(vouchers())).isEmpty());
    EXPECT_EQ(messages_.texts(), QStringList{lockedCellMessage(QStringLiteral("凭证表"), 5, 5)});
}

TEST_F(AccountNameRefreshRunTest, TheWindowFillsEveryRowAndRefreshesWhatTheBoxesName) {
    int panelShown = 0;
    Form9914 window(session_, [&panelShown] { ++panelShown; });
    window.showWindow();
    window.Command2->click();
    EXPECT_EQ(window.Text1->text(), QStringLiteral("3"));
    EXPECT_EQ(window.Text2->text(), QStringLiteral("12"));

    window.Text1->setText(QStringLiteral("第三行"));
    window.Command1->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Text1->text(), QString());
    EXPECT_EQ(messages_.texts(), QStringList{NonNumericStartRowMessage});
    EXPECT_EQ(nameAt(3), QStringLiteral("旧名"));

    messages_.clear();
    window.Text1->setText(QStringLiteral("1"));
    window.Text2->setText(QStringLiteral("5"));
    // click() works on a hidden button as long as it is enabled. Start 1 is raised to 3, so rows 3
    // to 5 are refreshed; E6 lies outside and stays stale, and row 8 draws no message.
    window.Command1->click();
    EXPECT_EQ(messages_.texts(), QStringList{RefreshDoneMessage});
    EXPECT_EQ(nameAt(3), QStringLiteral("银行存款"));
    EXPECT_EQ(nameAt(6), QStringLiteral("应收账款-老客户"));

    window.showWindow();
    window.close();
    // The count covers the whole test: the two Command1 clicks and the final close together call
    // the callback once.
    EXPECT_EQ(panelShown, 1);
}

}  // namespace
}  // namespace vouchers
