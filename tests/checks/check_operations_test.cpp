// The checks run on a workbook in the embedded spreadsheet: the findings' messages in order, the yellow
// cells and the selection they leave, the closing message outside a chain only, and the values of every
// sheet left exactly as they were.

#include "checks/check_operations.h"
#include "check_workbook_fixture.h"
#include "checks/chart_data_check.h"
#include "checks/environment_check.h"
#include "checks/voucher_balance_check.h"
#include "platform/spreadsheet/application.h"
#include "session/check_batch_scope.h"

namespace checks {
namespace {

using namespace checks::testing;
using spreadsheet::CellBlock;

class CheckOperationTest : public CheckWorkbookTest {
  protected:
    // Gives sheet name and address in one string, such as 科目设置表!C4, so a single comparison also
    // catches a selection on the wrong sheet. With nothing selected it is a null string, which
    // matches no expected address.
    QString selectedAddress() const {
        const auto selection = application.selection();
        return selection ? selection->worksheet().name() + u'!' + selection->addressText(false) : QString();
    }
};

// Rows 3 and 4 both lack their name, yet row 4 is the one reported. No ends the check there, so
// row 3 stays uncoloured, and the closing message still follows.
TEST_F(CheckOperationTest, SoftFindingFlagsSelectsAndNoStillClosesTheCheck) {
    CellBlock chart = chartBlock(cleanChart());
    chart.at(4, 3) = CellValue();
    chart.at(3, 3) = CellValue();
    openAccountSet(voucherBlock(cleanVouchers()), chart);
    messages.scriptAnswer(ui::Answer::No);

    runChartDataCheck(session);

    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[0].title, SoftFindingTitle);
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("第 4行 C列【科目名称】")));
    EXPECT_EQ(messages.messages()[1].text, CheckEndedMessage);
    EXPECT_TRUE(isYellow(workbook::ChartSheet, 4, 3));
    EXPECT_FALSE(isYellow(workbook::ChartSheet, 3, 3));
    EXPECT_EQ(selectedAddress(), QStringLiteral("科目设置表!C4"));
}

// Yes lets the chart check carry on after its finding. The two voucher checks find nothing and,
// inside the chain, say nothing either, so the finding remains the sole message.
TEST_F(CheckOperationTest, InsideAChainFindingsShowButTheClosingMessageDoesNot) {
    CellBlock chart = chartBlock(cleanChart());
    chart.at(4, 3) = CellValue();
    openAccountSet(voucherBlock(cleanVouchers()), chart);
    messages.scriptAnswer(ui::Answer::Yes);
    // The scope object has to live until the last check has returned; it puts the session in batch
    // mode for as long as it exists.
    lanhe::CheckBatchScope batch(session.checkBatchMode);

    runChartDataCheck(session);
    runVoucherDataCheck(session);
    runVoucherBalanceCheck(session);

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.messages()[0].text.contains(QStringLiteral("C列【科目名称】")));
}

// Codes stored as text and amounts typed with separators are read as the tidied values, but the sheet keeps
// what the user typed: no check writes a value.
TEST_F(CheckOperationTest, ChecksChangeNoValue) {
    // Rows 3 and 4 are the two sides of one voucher: "5 0" reads as 50 and balances "50.00". The
    // 二十 in row 7 cannot be read as an amount and is there to be flagged.
    CellBlock vouchers = voucherBlock(cleanVouchers());
    vouchers.at(3, 4) = txt(u"1001");
    vouchers.at(3, 6) = txt(u"5 0");
    vouchers.at(4, 7) = txt(u"50.00");
    vouchers.at(7, 7) = txt(u"二十");
    CellBlock chart = chartBlock(cleanChart());
    chart.at(3, 16) = txt(u"1 00");
    chart.at(5, 22) = num(5);  // a detail line that repeats nothing
    openAccountSet(vouchers, chart);
    // Taken after the spoiled cells are on the sheets, so the comparison covers the untidy texts
    // themselves.
    const QList<CellBlock> before = allValues();
    const bool precision = workbook->precisionAsDisplayed();

    runChartDataCheck(session);
    runVoucherDataCheck(session);
    runVoucherBalanceCheck(session);
    runEnvironmentCheck(session);

    EXPECT_EQ(allValues(), before);
    EXPECT_EQ(workbook->precisionAsDisplayed(), precision);
    // Shows that the voucher check did reach the unreadable amount, so the unchanged values do not
    // come from a check that stopped early.
    EXPECT_TRUE(isYellow(workbook::VoucherSheet, 7, 7));
    // Whatever the checks switch in the application while running, these three settings must be on
    // again afterwards, or the user would be left with a spreadsheet that seems frozen.
    EXPECT_TRUE(application.displayAlerts());
    EXPECT_TRUE(application.screenUpdating());
    EXPECT_TRUE(application.enableEvents());
}

// Column 17 has width 0, so a yellow cell there would be invisible; the check widens it to 14. The
// selection goes to column C of the row, not to the coloured cell.
TEST_F(CheckOperationTest, HardVoucherFindingWidensAHiddenColumnAndClosingFollows) {
    CellBlock vouchers = voucherBlock(cleanVouchers());
    vouchers.at(6, 17) = txt(u"经营");
    openAccountSet(vouchers, chartBlock(cleanChart()));
    sheet(workbook::VoucherSheet).structure().setColumnWidth(17, 17, 0);

    runVoucherDataCheck(session);

    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("第 6 行，现金流量列")));
    EXPECT_EQ(messages.texts()[1], CheckEndedMessage);
    EXPECT_TRUE(isYellow(workbook::VoucherSheet, 6, 17));
    EXPECT_EQ(sheet(workbook::VoucherSheet).structure().columnWidth(17), 14);
    EXPECT_EQ(selectedAddress(), QStringLiteral("凭证表!C6"));
    // Two heading rows plus six voucher lines make 8 used rows.
    EXPECT_EQ(session.binding.voucherUsedRows, 8);
}

// The six lines fill rows 3 to 8, so the selection lands in A10 and row 9 stays free.
TEST_F(CheckOperationTest, CleanVoucherCheckSelectsBelowTheLastVoucher) {
    openAccountSet(voucherBlock(cleanVouchers()), chartBlock(cleanChart()));
    runVoucherDataCheck(session);
    EXPECT_EQ(messages.texts(), QStringList{CheckEndedMessage});
    EXPECT_EQ(selectedAddress(), QStringLiteral("凭证表!A10"));
}

TEST_F(CheckOperationTest, UnbalancedVouchersAreAllMarkedAndTheTopmostShown) {
    std::vector<VoucherLine> lines;
    for (int voucher = 1; voucher <= 30; ++voucher) {
        const CellValue number = CellValue::text(QStringLiteral("记-%1").arg(voucher));
        // Voucher n takes rows 2n + 1 and 2n + 2, so 15 begins at row 31 and 25 at row 51. Both
        // have a debit of 10 against a credit of 9.
        const bool unbalanced = voucher == 15 || voucher == 25;
        lines.push_back({date(2024, 3, 1), number, num(1001), u"库存现金", num(10)});
        lines.push_back({date(2024, 3, 1), number, num(5001), u"收入", {}, num(unbalanced ? 9 : 10)});
    }
    openAccountSet(voucherBlock(lines), chartBlock(cleanChart()));

    runVoucherBalanceCheck(session);

    ASSERT_EQ(messages.texts().size(), 1);
    // One message covers both vouchers: it names the topmost row and counts the remaining one.
    // Both are coloured all the same, and no closing message follows.
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("第 31 行 所在的凭证组可能借贷不平")));
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("另外还有其他 1 处")));
    EXPECT_TRUE(isYellow(workbook::VoucherSheet, 31, 6));
    EXPECT_TRUE(isYellow(workbook::VoucherSheet, 51, 6));
    EXPECT_FALSE(isYellow(workbook::VoucherSheet, 3, 6));
    EXPECT_EQ(selectedAddress(), QStringLiteral("凭证表!C31"));
}

// The clean vouchers balance group by group: 50 against 50, then 20 against 20 twice. Outside a
// chain this check reports success with its own message instead of the general closing one.
TEST_F(CheckOperationTest, BalancedVouchersSayNothingWasFound) {
    openAccountSet(voucherBlock(cleanVouchers()), chartBlock(cleanChart()));
    runVoucherBalanceCheck(session);
    EXPECT_EQ(messages.texts(), QStringList{BalanceCheckPassedMessage});
}

TEST_F(CheckOperationTest, DuplicateAuxiliaryPairShowsTheHiddenSheetWithoutClosingMessage) {
    // The same account and item appear once as numbers and once as text. They must count as one
    // pair, since the stored type is not something the user sees as a difference.
    CellBlock aux(4, 9);
    aux.at(3, 1) = num(1122);
    aux.at(3, 6) = num(101);
    aux.at(4, 1) = txt(u"1122");
    aux.at(4, 6) = txt(u"101");
    openAccountSet(voucherBlock(cleanVouchers()), chartBlock(cleanChart()), aux);
    // A cell on a hidden sheet cannot be shown to the user, so the check has to make the sheet
    // visible before selecting. It colours the later row of the pair, row 4.
    sheet(workbook::AuxOpeningSheet).setVisibility(spreadsheet::SheetVisibility::Hidden);

    runChartDataCheck(session);

    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("在第 3 行和第 4 行有重复")));
    EXPECT_EQ(sheet(workbook::AuxOpeningSheet).visibility(), spreadsheet::SheetVisibility::Visible);
    EXPECT_TRUE(isYellow(workbook::AuxOpeningSheet, 4, 6));
    EXPECT_EQ(selectedAddress(), QStringLiteral("项目核算科目期初余额表!C4"));
}

TEST_F(CheckOperationTest, EnvironmentCheckNamesAFileWithoutMacroPart) {
    openAccountSet(voucherBlock(cleanVouchers()), chartBlock(cleanChart()));
    bool upgradeOpened = false;
    CheckWindowHooks hooks;
    // The flag must stay false: the check may offer the upgrade window but not open it by itself.
    hooks.openWorkbookUpgrade = [&] { upgradeOpened = true; };
    runEnvironmentCheck(session, hooks);
    // Other environment findings may come in between, so just the first and the last message are
    // fixed.
    ASSERT_GE(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("的文件格式不能保存宏代码")));
    EXPECT_EQ(messages.texts().back(), CheckEndedMessage);
    EXPECT_FALSE(upgradeOpened);
}

// Collects the findings as data, without running the check's dialogs. The listed column is C,
// matching the column the other tests find selected, while the message names B, where the number
// is missing.
TEST_F(CheckOperationTest, CollectedFindingsListSheetRowColumnAndMessage) {
    CellBlock vouchers = voucherBlock(cleanVouchers());
    vouchers.at(4, 2) = CellValue();
    openAccountSet(vouchers, chartBlock(cleanChart()));
    const std::vector<CheckFinding> findings = collectFindings(*workbook, 0, CheckKind::Vouchers);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(
        findingLine(findings[0]).startsWith(QStringLiteral("凭证表\t4\tC\t    发现 凭证表 中第 4行 B列")));
    // A carriage return inside the message would break the finding's single tab-separated line.
    EXPECT_FALSE(findingLine(findings[0]).contains(u'\r'));
}

}  // namespace
}  // namespace checks
