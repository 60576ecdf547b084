// The user's selection in the built-in spreadsheet's window, as the program answers it: a row of the trial
// balance fills the hotkey cells that F10 on the floating window builds the ledger from, and a voucher
// number on the ledger opens that voucher in the voucher viewer.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/floating/floating_window_form9001.h"
#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "browsers/voucher_browser/windows/voucher_viewer_form9110.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/viewer/sheet_editor.h"
#include "platform/spreadsheet/embedded/viewer/sheet_grid.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_view.h"
#include "platform/spreadsheet/embedded/viewer/sheet_viewer_window.h"
#include "platform/spreadsheet/embedded/viewer/viewer_fixture.h"
#include "platform/ui/message_box.h"
#include "support/account_set_builder.h"
#include "templates/sheets/ledger_templates.h"
#include "templates/sheets/trial_balance_templates.h"

namespace lanhe {
namespace {

using embedded::viewer::SheetGrid;
using spreadsheet::CellValue;

// The first row of the sheet from row 6 whose column holds the text; 0 when none does.
int rowHolding(spreadsheet::Worksheet& sheet, int column, const QString& text) {
    // The text must match exactly, with no trimming, so callers looking in the trial balance
    // include the space before the code. Rows count from 1, which leaves 0 free to mean that
    // nothing was found.
    for (int row = 6; row <= 60; ++row)
        if (sheet.cell(row, column).value().asText() == text)
            return row;
    return 0;
}

// Gives each test a started program with a small account set built in memory: four accounts, one
// item and two vouchers of two lines. Tests bring a sheet to the front with frontGrid, click or
// type in it, then compare cells of the workbook with what the grid displays.
class SelectionBehavioursTest : public ::testing::Test {
  protected:
    SelectionBehavioursTest()
        : program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path()) {
        testing::AccountSetLayout layout;
        // The keys are sheet rows, so the four voucher lines fill rows 3 to 6 and row 7 is the
        // first free one.
        layout.dates = {{3, testing::dateCell(2024, 1, 5)},
                        {4, testing::dateCell(2024, 1, 5)},
                        {5, testing::dateCell(2024, 1, 9)},
                        {6, testing::dateCell(2024, 1, 9)}};
        // Column B holds the voucher number, C the summary, D the account, F the debit, G the
        // credit and M the item. Both vouchers balance: 记-1 moves 100 between 1001 and 3001, 记-2
        // moves 50 between 1122 with item 101 and 1001.
        layout.voucherCells = {
            {"B3", CellValue::text("记-1")}, {"C3", CellValue::text("提现")}, {"D3", CellValue::number(1001)},
            {"F3", CellValue::number(100)},  {"B4", CellValue::text("记-1")}, {"C4", CellValue::text("提现")},
            {"D4", CellValue::number(3001)}, {"G4", CellValue::number(100)},  {"B5", CellValue::text("记-2")},
            {"C5", CellValue::text("修理")}, {"D5", CellValue::number(1122)}, {"F5", CellValue::number(50)},
            {"M5", CellValue::number(101)},  {"B6", CellValue::text("记-2")}, {"C6", CellValue::text("修理")},
            {"D6", CellValue::number(1001)}, {"G6", CellValue::number(50)},
        };
        layout.infoCells = {{"C3", CellValue::text("测试单位")}};
        layout.otherSheets = {{"科目设置表", spreadsheet::SheetVisibility::Visible},
                              {"项目核算表", spreadsheet::SheetVisibility::Visible},
                              {"科目余额表模板", spreadsheet::SheetVisibility::Hidden},
                              {"明细账模板", spreadsheet::SheetVisibility::Hidden}};
        // Added to the program's own application before start(), so start() finds an open account
        // set and goes to the main panel.
        workbook = &testing::addAccountSet(program.embeddedApplication(), layout);
        spreadsheet::Worksheet& chart = workbook->sheetNamed("科目设置表");
        // An empty {} keeps a column free, so the names land in C and 借 or 贷 in E. Only 1122 has a
        // 1 in column G, and it is the account whose voucher line carries an item.
        const QList<QList<CellValue>> accounts = {
            {CellValue::number(1001), {}, CellValue::text("库存现金"), {}, CellValue::text("借")},
            {CellValue::number(1122),
             {},
             CellValue::text("应收账款"),
             {},
             CellValue::text("借"),
             {},
             CellValue::text("1")},
            {CellValue::number(3001), {}, CellValue::text("实收资本"), {}, CellValue::text("贷")},
            {CellValue::number(4103), {}, CellValue::text("本年利润"), {}, CellValue::text("贷")},
        };
        // The first account goes to row 3, below the headings: accounts[1][6], the 1 of 1122, ends
        // up in row 4, column 7.
        for (int row = 0; row < accounts.size(); ++row)
            for (int column = 0; column < accounts[row].size(); ++column)
                chart.cell(row + 3, column + 1).setValue(accounts[row][column]);
        chart.cell(6, 22).setValue(13);  // 本年利润's statement line
        spreadsheet::Worksheet& items = workbook->sheetNamed("项目核算表");
        items.range("A3").setValue(CellValue::number(101));
        items.range("C3").setValue(CellValue::text("维修部"));
        // The report and the ledger are built from these template sheets, so they need their
        // content before any test asks for one.
        templates::writeTrialBalanceTemplate(workbook->sheetNamed("科目余额表模板"),
                                             workbook::StandardCode::SmallEnterprise);
        templates::writeLedgerTemplate(workbook->sheetNamed("明细账模板"),
                                       workbook::StandardCode::SmallEnterprise);
        // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_EQ(program.start(), StartupPath::MainPanel);
        // Comes after start(), which sets the binding that is followed here.
        program.selectionBehaviours().followBinding();
    }

    // The grid of the sheet in front of the spreadsheet's window, brought up.
    SheetGrid& frontGrid(const QString& sheetName) {
        // The window is brought up before it is asked for, and the queued events run before the
        // grid is taken, so the tab change has taken effect by then.
        program.embeddedApplication().bringToFront();
        embedded::viewer::SheetViewerWindow& window = program.embeddedWindow().window();
        window.sheetTabs().setCurrentIndex(window.tabOf(sheetName));
        QCoreApplication::processEvents();
        SheetGrid* grid = window.currentGrid();
        EXPECT_NE(grid, nullptr);
        EXPECT_EQ(grid->worksheet().name(), sheetName);
        return *grid;
    }

    // Takes sheet coordinates counted from 1 and asks the model for the display text. This is what
    // the user sees, which can lag behind the cell's value if the grid is not told of a change.
    QString shown(SheetGrid& grid, int row, int column) {
        return grid.model().data(grid.model().index(row - 1, column - 1), Qt::DisplayRole).toString();
    }

    // Members are built in this order: the program needs the folder's path, and the sink must be
    // in place before the program can send messages. They are destroyed in reverse, so the program
    // goes first.
    QTemporaryDir folder;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
    ProgramContext program;
    spreadsheet::Workbook* workbook = nullptr;
};

TEST_F(SelectionBehavioursTest, ARowOfTheTrialBalanceNamesTheHotkeysLedgerAndAVoucherNumberOpensTheVoucher) {
    Form9000& panel = program.form9000();
    panel.Label6_Click();  // item rows in the trial balance
    panel.Command2->click();
    spreadsheet::Worksheet& trialBalance = workbook->sheetNamed("科目余额表");
    // Codes in the trial balance begin with a space, and an item's row has the account, a space
    // and the item: " 1122 101".
    const int cashRow = rowHolding(trialBalance, 1, QStringLiteral(" 1001"));
    const int itemRow = rowHolding(trialBalance, 1, QStringLiteral(" 1122 101"));
    ASSERT_GT(cashRow, 0);
    ASSERT_GT(itemRow, 0);
    // Reads the cells again at each call, so every check sees their present state: the account in
    // K1, the item's number in L1 and its name in M1.
    const auto hotkeyCells = [&] {
        return QStringList{trialBalance.range("K1").value().asText(),
                           trialBalance.range("L1").value().asText(),
                           trialBalance.range("M1").value().asText()};
    };

    SheetGrid& balanceGrid = frontGrid(QStringLiteral("科目余额表"));
    viewer_test::clickCell(balanceGrid.view(), cashRow, 2);
    EXPECT_EQ(hotkeyCells(), (QStringList{"1001 库存现金", "", ""}));
    // Column 11 is K. The grid must display the new text as well, not only the workbook hold it.
    EXPECT_EQ(shown(balanceGrid, 1, 11), QStringLiteral("1001 库存现金"));
    // While an operation has the spreadsheet's events off, a selection changes nothing.
    program.embeddedApplication().setEnableEvents(false);
    // With events on, this click would put 1122 and its item into the cells. That they still name
    // 1001 shows the selection went unanswered.
    viewer_test::clickCell(balanceGrid.view(), itemRow, 2);
    EXPECT_EQ(hotkeyCells(), (QStringList{"1001 库存现金", "", ""}));
    program.embeddedApplication().setEnableEvents(true);
    // A heading names no account, nor do the hotkey cells themselves: what they hold stays, also what the
    // user types there.
    viewer_test::clickCell(balanceGrid.view(), 4, 3);
    EXPECT_EQ(hotkeyCells(), (QStringList{"1001 库存现金", "", ""}));
    viewer_test::clickCell(balanceGrid.view(), 1, 11);
    EXPECT_EQ(hotkeyCells(), (QStringList{"1001 库存现金", "", ""}));
    // The same row as in the click that was ignored, now with events on and in another column: the
    // row decides, not the column clicked.
    viewer_test::clickCell(balanceGrid.view(), itemRow, 5);
    EXPECT_EQ(hotkeyCells(), (QStringList{"1122 应收账款", "101", "维修部"}));
    // The item's code is stored as the number 101, not as text that looks the same.
    EXPECT_TRUE(trialBalance.range("L1").value().isNumber());

    // Sent straight to the floating window, so the test does not depend on which window has the
    // focus.
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QCoreApplication::sendEvent(&program.floatingWindow(), &f10);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    spreadsheet::Worksheet* ledger = workbook->findSheet("明细账");
    ASSERT_NE(ledger, nullptr);
    EXPECT_TRUE(ledger->range("A3").value().asText().contains(QStringLiteral("维修部")));
    // Building the ledger uses the hotkey cells up: all three are empty afterwards.
    EXPECT_EQ(hotkeyCells(), (QStringList{"", "", ""}));

    SheetGrid& ledgerGrid = frontGrid(QStringLiteral("明细账"));
    const int voucherRow = rowHolding(*ledger, 3, QStringLiteral("记-2"));
    ASSERT_GT(voucherRow, 0);
    // Asking for the form does not show it, so its visibility tells whether a click opened it.
    browsers::Form9110& viewer = program.voucherBrowsers().form9110();
    viewer_test::clickCell(ledgerGrid.view(), voucherRow, 4);  // the summary beside it opens nothing
    EXPECT_FALSE(viewer.isVisible());
    viewer_test::clickCell(ledgerGrid.view(), voucherRow, 3);
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.Label4->text(), QStringLiteral("凭证号： 记-2"));
    // The period comes from the ledger row that was clicked; both lines of 记-2 are dated in
    // January 2024.
    EXPECT_EQ(program.session().voucherLocator.queryVoucherPeriod, QStringLiteral("2024-01"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

TEST_F(SelectionBehavioursTest, ACodeTypedOrPastedIntoTheVoucherSheetTakesItsFullNameAnUnknownOneIsMarked) {
    spreadsheet::Worksheet& chart = workbook->sheetNamed("科目设置表");
    // The four accounts get a 1 in column B and 410301 gets a 2, which makes it a sub-account of
    // 4103. Its full name is then the two names joined: 本年利润-未分配利润.
    for (int row = 3; row <= 6; ++row)
        chart.cell(row, 2).setValue(1);
    chart.cell(7, 1).setValue(410301);
    chart.cell(7, 2).setValue(2);
    chart.cell(7, 3).setValue(QStringLiteral("未分配利润"));
    workbook->sheetNamed("项目核算表").range("B3").setValue(2);  // an item of the first class
    SheetGrid& grid = frontGrid(QStringLiteral("凭证表"));
    // The editor's calls are made with an EmbeddedWorksheet. The cast holds because this window
    // shows sheets of the embedded application.
    auto& sheet = static_cast<embedded::EmbeddedWorksheet&>(grid.worksheet());
    embedded::viewer::SheetEditor& editor = program.embeddedWindow().window().editor();
    const auto name = [&](int row) { return sheet.cell(row, 5).value(); };

    embedded::viewer::SheetTableView& view = grid.view();
    // Row 7 is the first one below the vouchers, and column 4 takes the account code. The Tab ends
    // the editing, and only then is the name in column E looked at.
    viewer_test::clickCell(view, 7, 4);
    viewer_test::typeCell(view, QStringLiteral("1001"), Qt::Key_Tab);
    EXPECT_EQ(name(7), CellValue::text(QStringLiteral("库存现金")));
    EXPECT_EQ(shown(grid, 7, 5), QStringLiteral("库存现金"));

    // A pasted block: a sub-account, a code the chart lacks, and a code with its item in column M.
    ASSERT_TRUE(editor.paste(sheet, {8, 4}, QStringLiteral("410301\n9999\n1122\t\t\t\t\t\t\t\t\t101")));
    // The block starts at D8 and each line break goes one row down. In the third line nine tabs
    // lead from column 4 to column 13, which is M, so 101 becomes the item of row 10. That line
    // also covers column E with an empty field, yet the name must be there afterwards.
    EXPECT_EQ(name(8), CellValue::text(QStringLiteral("本年利润-未分配利润")));
    // The mark is a real error value and not the text "#N/A", which is only how the grid displays
    // it.
    EXPECT_EQ(name(9), CellValue::error(spreadsheet::CellError::NA));
    EXPECT_EQ(name(10), CellValue::text(QStringLiteral("应收账款【维修部】")));
    EXPECT_EQ(shown(grid, 9, 5), QStringLiteral("#N/A"));

    // The unknown code corrected takes its name; a code typed over another takes the new one; other columns
    // leave column E alone.
    ASSERT_TRUE(editor.enter(sheet, 9, 4, QStringLiteral("3001")));
    EXPECT_EQ(name(9), CellValue::text(QStringLiteral("实收资本")));
    ASSERT_TRUE(editor.enter(sheet, 7, 4, QStringLiteral("1122")));
    // The name stands without an item in brackets, unlike row 10, because column M of row 7 is
    // empty.
    EXPECT_EQ(name(7), CellValue::text(QStringLiteral("应收账款")));
    ASSERT_TRUE(editor.enter(sheet, 11, 6, QStringLiteral("5")));
    EXPECT_TRUE(name(11).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
}

}  // namespace
}  // namespace lanhe
