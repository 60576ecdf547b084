// The reports tab's balance entries as the program wires them: the buttons produce their sheets with the
// panel out of the way, the options picture opens and closes the options window, the tabs switch the item
// rows of the trial balance on and off, and a workbook without the twelve-month template is offered the
// upgrade, which leaves the panel in place while that window is not there yet.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_actions.h"
#include "app/program_context.h"
#include "balances/balance_report_commands.h"
#include "balances/windows/trial_balance_options_form9026.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_layer.h"
#include "support/account_set_builder.h"
#include "templates/sheets/statement_templates.h"

namespace lanhe {
namespace {

using spreadsheet::CellValue;

// Runs the real ProgramContext over a temporary folder instead of recording callbacks. The
// workbook is put into the embedded application before start(), and each test calls start()
// itself, so it can still add sheets beforehand. The sink is declared before program_, so messages
// are already captured while the program is being built.
class BalanceReportsWiringTest : public ::testing::Test {
  protected:
    BalanceReportsWiringTest()
        : sink_(messages),
          program_(os::ProgramSettings(folder_.filePath(QStringLiteral("lanhe.ini"))), folder_.path()) {
        // One cash account with a year-opening balance and a month of vouchers against capital.
        testing::AccountSetLayout layout;
        // Both voucher rows fall in May 2024, which is the report period the first test expects.
        // The entry is balanced, 80 in F3 on account 1001 against 80 in G4 on account 3001, so the
        // totals raise no question.
        layout.dates = {{3, testing::dateCell(2024, 5, 6)}, {4, testing::dateCell(2024, 5, 6)}};
        layout.voucherCells = {{"B3", CellValue::text("记-1")}, {"D3", CellValue::number(1001)},
                               {"F3", CellValue::number(80)},   {"B4", CellValue::text("记-1")},
                               {"D4", CellValue::number(3001)}, {"G4", CellValue::number(80)}};
        layout.infoCells = {{"C3", CellValue::text("测试单位")}};
        // The template for the twelve-month balance is left out on purpose; the two upgrade tests
        // depend on its absence.
        layout.otherSheets = {{QStringLiteral("科目设置表"), spreadsheet::SheetVisibility::Visible},
                              {QStringLiteral("科目余额表模板"), spreadsheet::SheetVisibility::Hidden}};
        workbook_ = &testing::addAccountSet(program_.embeddedApplication(), layout);
        spreadsheet::Worksheet& chart = workbook_->sheetNamed(QStringLiteral("科目设置表"));
        // Each row fills columns A to E: code, blank, name, blank, and the balance side, 借 or 贷.
        const QList<QList<CellValue>> rows = {
            {CellValue::number(1001), {}, CellValue::text("库存现金"), {}, CellValue::text("借")},
            {CellValue::number(3001), {}, CellValue::text("实收资本"), {}, CellValue::text("贷")},
            {CellValue::number(4103), {}, CellValue::text("本年利润"), {}, CellValue::text("贷")},
        };
        for (int row = 0; row < rows.size(); ++row) {
            // The chart's accounts start in row 3 and cells count from 1, so rows[0][0] lands in
            // A3 and rows[2][0], account 4103, in A5.
            for (int column = 0; column < rows[row].size(); ++column)
                chart.cell(row + 3, column + 1).setValue(rows[row][column]);
        }
        chart.cell(5, 22).setValue(13);  // 本年利润's statement line
    }

    QTemporaryDir folder_;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink_;
    ProgramContext program_;
    spreadsheet::Workbook* workbook_ = nullptr;
};

TEST_F(BalanceReportsWiringTest, TheTrialBalanceButtonWritesTheSheetWithThePanelOutOfTheWay) {
    ASSERT_EQ(program_.start(), StartupPath::MainPanel);
    Form9000& panel = program_.form9000();
    panel.Label2_Click();
    // Label2 turns the item rows off and Label6, the reports tab, turns them on again, so the flag
    // follows the tab that was clicked last.
    EXPECT_FALSE(program_.session().trialBalanceOptions.showAuxDetail);
    panel.Label6_Click();
    EXPECT_TRUE(program_.session().trialBalanceOptions.showAuxDetail);
    EXPECT_EQ(program_.session().reportPeriod, monthPeriod(2024, 5));
    messages.clear();

    // Set by hand so that the check after the click proves something: the button's run must leave
    // this option switched off.
    program_.session().trialBalanceOptions.cumulativeAcrossYears = true;
    panel.Command2->click();

    spreadsheet::Worksheet* sheet = workbook_->findSheet(QStringLiteral("科目余额表"));
    ASSERT_NE(sheet, nullptr);
    // The report writes the account code as text with a leading blank. Row 6 is the first account
    // row.
    EXPECT_EQ(sheet->range(QStringLiteral("A6")).value().toText(), QStringLiteral(" 1001"));
    EXPECT_EQ(sheet->range(QStringLiteral("A3")).value().toText(), QStringLiteral("核算单位： 测试单位"));
    EXPECT_TRUE(panel.isMinimized());
    // With the panel minimized, the floating window must remain on screen.
    EXPECT_TRUE(program_.floatingWindow().isVisible());
    EXPECT_FALSE(program_.session().trialBalanceOptions.cumulativeAcrossYears);
    // The totals balance: no question.
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
}

TEST_F(BalanceReportsWiringTest, TheOptionsPictureOpensAndClosesTheOptionsWindow) {
    ASSERT_EQ(program_.start(), StartupPath::MainPanel);
    Form9000& panel = program_.form9000();
    panel.Label6_Click();
    ASSERT_TRUE(ui::isTopmost(&panel));

    panel.Image3_Click();
    balances::Form9026& options = program_.form9026();
    EXPECT_TRUE(options.isVisible());
    // The panel gives up its topmost place while the options are open and takes it back when they
    // close.
    EXPECT_FALSE(ui::isTopmost(&panel));
    // The box works the other way round from the flag: unchecked means showAuxDetail is true, and
    // the click that checks it sets the flag to false.
    EXPECT_FALSE(options.Check2->isChecked());
    options.Check2->click();
    EXPECT_FALSE(program_.session().trialBalanceOptions.showAuxDetail);

    panel.Image3_Click();
    EXPECT_FALSE(options.isVisible());
    EXPECT_TRUE(ui::isTopmost(&panel));
    // Opening the reports tab again turns the item rows back on.
    panel.Label6_Click();
    panel.Image3_Click();
    // Label6 has set showAuxDetail back to true, and the reopened window must show that state, not
    // the tick left from before.
    EXPECT_FALSE(options.Check2->isChecked());
}

TEST_F(BalanceReportsWiringTest, EnterOnTheUpgradeQuestionOpensNoUpgradeWindow) {
    ASSERT_EQ(program_.start(), StartupPath::MainPanel);
    Form9000& panel = program_.form9000();
    panel.Label6_Click();
    messages.clear();
    // Scripts a bare Enter, which takes whatever answer the question offers by default. That
    // default must not be the one that opens the upgrade.
    messages.scriptEnter();

    panel.Command19_Click();

    EXPECT_EQ(messages.texts(), QStringList({balances::upgradeQuestion()}));
    EXPECT_FALSE(program_.panelActions().isWindowVisible(PanelAction::WorkbookUpgrade));
}

TEST_F(BalanceReportsWiringTest, WithoutTheTwelveMonthTemplateTheUpgradeWindowIsOpened) {
    ASSERT_EQ(program_.start(), StartupPath::MainPanel);
    Form9000& panel = program_.form9000();
    panel.Label6_Click();
    messages.clear();
    messages.scriptAnswer(ui::Answer::Yes);

    panel.Command19_Click();

    // The panel makes way for the upgrade window.
    EXPECT_EQ(messages.texts(), QStringList({balances::upgradeQuestion()}));
    EXPECT_TRUE(program_.panelActions().isWindowVisible(PanelAction::WorkbookUpgrade));
    EXPECT_FALSE(panel.isVisible());
    // The run must stop before it has created a sheet for the report.
    EXPECT_EQ(workbook_->findSheet(QStringLiteral("科目余额表02")), nullptr);
}

TEST_F(BalanceReportsWiringTest, TheHiddenIncomeExpenseDetailButtonBuildsItsStatement) {
    // Added before start(), so the template is in place when the program takes up the workbook. It
    // is then hidden, like the trial balance template in the fixture.
    spreadsheet::Worksheet& detailTemplate = *workbook_->addSheet(QStringLiteral("收支明细表模板30"));
    templates::writeIncomeExpenseDetailTemplate30(detailTemplate, workbook::StandardCode::VillageCollective);
    detailTemplate.setVisibility(spreadsheet::SheetVisibility::Hidden);
    // A statement needs each first-level account's category and statement line.
    spreadsheet::Worksheet& chart = workbook_->sheetNamed(QStringLiteral("科目设置表"));
    const char* categories[] = {"资产类", "所有者权益类", "所有者权益类"};
    for (int row = 3; row <= 5; ++row) {
        // The array counts from 0 and the chart rows from 3, so row 4 takes categories[1]. Column
        // 4 was left blank by the fixture.
        chart.cell(row, 4).setValue(QString::fromUtf8(categories[row - 3]));
        chart.cell(row, 22).setValue(row == 5 ? 13 : 1);
    }
    ASSERT_EQ(program_.start(), StartupPath::MainPanel);
    Form9000& panel = program_.form9000();
    panel.Label6_Click();
    EXPECT_FALSE(panel.Command16->isVisible());
    messages.clear();

    // QAbstractButton::click() works on a hidden button as long as it is enabled, so the wiring
    // can be tested without showing it. The button must still be hidden after the run.
    panel.Command16->click();

    EXPECT_NE(workbook_->findSheet(QStringLiteral("收支明细表")), nullptr)
        << messages.texts().join('\n').toStdString();
    EXPECT_TRUE(panel.isMinimized());
    EXPECT_FALSE(panel.Command16->isVisible());
}

}  // namespace
}  // namespace lanhe
