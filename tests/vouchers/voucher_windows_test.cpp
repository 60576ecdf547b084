// The carry-forward and depreciation windows on a bound account set: the lists and the voucher word come
// from the binding, the generate buttons insert their vouchers, and closing brings back the panel or the
// floating window.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "support/account_set_builder.h"
#include "voucher_workbook_fixture.h"
#include "vouchers/generated_voucher_run.h"
#include "vouchers/windows/carry_forward_form9902.h"
#include "vouchers/windows/depreciation_form9028.h"

namespace vouchers {
namespace {

using namespace vouchers::testing;
using spreadsheet::CellValue;

const std::vector<ChartRow> kChart = {
    {1001, u"库存现金", u"借"},
    {1602, u"累计折旧", u"贷"},
    {4103, u"本年利润", u"贷", 0, 0, u"", CellValue::number(25), u"所有者权益类"},
    {5001, u"主营业务收入", u"贷", 0, 0, u"", {}, u"损益类"},
    {6602, u"销售费用", u"借", 0, 0, u"", {}, u"损益类"},
};

class VoucherWindowsTest : public ::testing::Test {
  protected:
    VoucherWindowsTest()
        : sink_(messages_),
          workbook_(addVoucherAccountSet(application_, kChart,
                                         {{5, u"凭-2", 1001, 500},
                                          {5, u"凭-2", 5001, 0, 500},
                                          {6, u"凭-4", 6602, 80},
                                          {6, u"凭-4", 1001, 0, 80}})) {
        workbook_.sheetNamed(QStringLiteral("账套基础信息表")).range(QStringLiteral("C20")).setValue("凭-");
        spreadsheet::Worksheet& assets = *workbook_.addSheet(QStringLiteral("固定资产表"));
        assets.range(QStringLiteral("L2")).setValue(dateCell(2024, 6, 30));
        assets.range(QStringLiteral("B4")).setValue("设备");
        assets.range(QStringLiteral("K4")).setValue(6602);
        assets.range(QStringLiteral("J4")).setValue(1200);
        assets.range(QStringLiteral("O4")).setFormula(QStringLiteral("=ROUND(J4/36,2)"));
        assets.range(QStringLiteral("B5")).setValue("合计");
        workbook_.sheetNamed(QStringLiteral("凭证表")).activate();
        lanhe::testing::registerSpreadsheet(session_, application_);
        EXPECT_TRUE(lanhe::AttachWorkbook(session_));
    }

    spreadsheet::Worksheet& vouchers() { return workbook_.sheetNamed(QStringLiteral("凭证表")); }

    embedded::EmbeddedApplication application_;
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
    spreadsheet::Workbook& workbook_;
    lanhe::Session session_;
};

TEST_F(VoucherWindowsTest, TheCarryForwardWindowGeneratesTheChosenMonthAndGivesThePanelBackOnClose) {
    int panelShown = 0;
    Form9902 window(session_, {.showMainPanel = [&panelShown] { ++panelShown; }, .checks = {}});
    window.showWindow();
    EXPECT_EQ(window.Combo1->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(window.Combo2->currentText(), QStringLiteral("6"));
    EXPECT_EQ(window.Option1->text(), QStringLiteral(" 凭-"));
    EXPECT_EQ(window.pzzx, QStringLiteral("凭-"));

    window.Combo2->setCurrentText(QStringLiteral("5"));
    window.Command3->click();
    EXPECT_EQ(messages_.texts(),
              QStringList{QStringLiteral("自动结转损益完成， 凭证号为 ;  2024 年5 月份 凭-3 号。")});
    EXPECT_EQ(vouchers().cell(5, 2).value().asText(), QStringLiteral("凭-3"));
    EXPECT_EQ(vouchers().cell(5, 4).value().toNumber(), 5001);
    EXPECT_EQ(vouchers().cell(6, 4).value().toNumber(), 4103);
    EXPECT_EQ(vouchers().cell(7, 2).value().asText(), QStringLiteral("凭-4"));
    EXPECT_EQ(window.Label7->text(), QStringLiteral("  完成损益结转。"));
    EXPECT_EQ(session_.reportPeriod, lanhe::monthPeriod(2024, 5));

    window.close();
    EXPECT_EQ(panelShown, 1);
}

// Before a carry-forward the chain runs all six checks, the environment check last, each in the status line.
TEST_F(VoucherWindowsTest, TheCarryForwardCheckChainEndsWithTheEnvironmentCheck) {
    QStringList ran;
    QLabel* status = nullptr;
    balances::DataCheckLinks checks;
    checks.chartFormatRepair = [&] { ran << QStringLiteral("chart format"); };
    checks.chartDataCheck = [&] { ran << QStringLiteral("chart data"); };
    checks.voucherFormatRepair = [&] { ran << QStringLiteral("voucher format"); };
    checks.voucherDataCheck = [&] { ran << QStringLiteral("voucher data"); };
    checks.voucherBalanceCheck = [&] { ran << QStringLiteral("balance"); };
    checks.environmentCheck = [&] {
        ran << QStringLiteral("environment");
        EXPECT_TRUE(session_.checkBatchMode.chainRunning);
        EXPECT_EQ(status->text(), QStringLiteral("  正在进行运行环境检查..."));
    };
    Form9902 window(session_, {.showMainPanel = [] {}, .checks = checks});
    status = window.Label7;
    window.showWindow();
    window.Command1->click();
    EXPECT_EQ(ran, QStringList({QStringLiteral("chart format"), QStringLiteral("chart data"),
                                QStringLiteral("voucher format"), QStringLiteral("voucher data"),
                                QStringLiteral("balance"), QStringLiteral("environment")}));
    EXPECT_EQ(window.Label7->text(), QStringLiteral("  完成数据检查。"));
    EXPECT_FALSE(session_.checkBatchMode.chainRunning);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(VoucherWindowsTest, TheDepreciationWindowShowsThePeriodAndWritesTheVoucherWithTheTransferWord) {
    int floatingShown = 0;
    Form9028 window(session_, [&floatingShown] { ++floatingShown; });
    window.showWindow();
    EXPECT_EQ(window.Label1->text(), QStringLiteral("1、请确认折旧计提期间为：  2024 年 6 月份。 "));
    window.Option2->click();
    window.Command1->click();
    EXPECT_EQ(messages_.texts(),
              QStringList{QStringLiteral("计提折旧完成， 凭证号为 ;  2024 年6 月份 转-1 号。")});
    EXPECT_EQ(vouchers().cell(7, 6).value().toNumber(), 33.33);
    EXPECT_EQ(vouchers().cell(8, 7).value().toNumber(), 33.33);
    EXPECT_EQ(vouchers().cell(8, 5).value().asText(), QStringLiteral("累计折旧"));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(floatingShown, 1);

    // A second run for the same month asks first, and Enter writes no second voucher.
    const spreadsheet::CellBlock before = vouchers().usedRange().values();
    messages_.clear();
    messages_.scriptEnter();
    window.showWindow();
    window.Command1->click();
    EXPECT_EQ(messages_.texts(),
              QStringList{depreciationRepeatQuestion(2024, 6, QStringLiteral("转-1"),
                                                     vouchers().cell(7, 3).value().asText())});
    EXPECT_EQ(vouchers().usedRange().values(), before);
}

}  // namespace
}  // namespace vouchers
