// The books tab's view switch as the program wires it: the panel makes way for the account browser, which
// fills the screen with its tree and grid sized to it and leaves the topmost band; minimised and switched
// to again, the same window comes back with its tree and grid.
#include "app/panel/main_panel_form9000.h"
#include "app/panel/panel_label.h"
#include "app/program_context.h"
#include "browsers/account_browser/windows/account_browser_form9100.h"
#include "browsers/account_browser/windows/account_picker_form9098.h"
#include "ledgers/windows/ledger_years_form9060.h"
#include "platform/ui/message_box.h"
#include "platform/ui/units.h"
#include "platform/ui/window_layer.h"
#include "support/account_set_builder.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace lanhe {
namespace {

class ViewSwitchTest : public ::testing::Test {
  protected:
    ViewSwitchTest()
        : program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))), folder.path()),
          sink(messages) {}

    void openAccountSet() {
        testing::AccountSetLayout layout;
        layout.dates = {{3, testing::dateCell(2023, 5, 6)}, {4, testing::dateCell(2024, 2, 1)}};
        layout.voucherCells = {{QStringLiteral("D3"), testing::number(1001)},
                               {QStringLiteral("D4"), testing::number(1001)}};
        layout.otherSheets = {{QStringLiteral("科目设置表"), spreadsheet::SheetVisibility::Visible}};
        spreadsheet::Workbook& workbook = testing::addAccountSet(program.embeddedApplication(), layout);
        spreadsheet::Worksheet& chart = workbook.sheetNamed(QStringLiteral("科目设置表"));
        chart.cell(3, 1).setValue(1001);
        chart.cell(3, 3).setValue("库存现金");
        chart.cell(4, 1).setValue(1002);
        chart.cell(4, 3).setValue("银行存款");
        workbook.sheet(1)->activate();
        ASSERT_EQ(program.start(), StartupPath::MainPanel);
        program.form9000().show();
    }

    QTemporaryDir folder;
    ProgramContext program;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink;
};

TEST_F(ViewSwitchTest, ThePanelMakesWayForTheMaximisedAccountBrowser) {
    openAccountSet();
    Form9000& panel = program.form9000();
    EXPECT_EQ(panel.Label1->text(), "切换视图");
    panel.Label1_Click();

    browsers::Form9100& browser = program.form9100();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(browser.isVisible());
    EXPECT_TRUE(browser.isMaximized());
    EXPECT_FALSE(ui::isTopmost(&browser));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int windowHeight = ui::toTwips(screen->availableGeometry().height());
    EXPECT_EQ(browser.TreeView1->height(), ui::twips(windowHeight - 1000));
    EXPECT_EQ(browser.MSFlexGrid1->height(), ui::twips(windowHeight - 1640));
    EXPECT_EQ(browser.MSFlexGrid1->width(), ui::twips(ui::toTwips(screen->geometry().width()) - 6460));
    EXPECT_FALSE(browser.Label2->isVisibleTo(&browser));
    EXPECT_EQ(browser.TreeView1->topLevelItemCount(), 2);

    // A click in the ledger view fills the grid; minimised and switched to again, the window keeps it.
    browser.TreeView1->setCurrentItem(browser.nodeOfCode(QStringLiteral("1001")));
    browser.TreeView1_Click();
    const int gridRows = browser.MSFlexGrid1->model()->rowCount();
    EXPECT_GT(gridRows, 4);
    browser.Image2_Click();
    EXPECT_TRUE(panel.isVisible());
    panel.Label1_Click();
    EXPECT_TRUE(browser.isMaximized());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(browser.TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(browser.MSFlexGrid1->model()->rowCount(), gridRows);

    // Closing brings the panel back; the next switch loads afresh.
    browser.Command9_Click();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

TEST_F(ViewSwitchTest, ThePickerLinkOpensTheTwinOnTopAtTheRightEdge) {
    openAccountSet();
    program.form9000().Label42_Click();
    browsers::Form9098& picker = program.form9098();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.isMaximized());
    EXPECT_TRUE(ui::isTopmost(&picker));
    EXPECT_FALSE(program.form9000().isVisible());
    EXPECT_EQ(picker.width(), ui::twips(6600));
}

// The program's end keeps the widths of a browser still open, as its closing would.
TEST_F(ViewSwitchTest, ClosingThePanelKeepsTheWidthsOfAnOpenBrowser) {
    openAccountSet();
    program.form9000().Label1_Click();
    browsers::Form9100& browser = program.form9100();
    browser.MSFlexGrid1->setColumnWidth(4, ui::twips(3000));
    browser.Image2_Click();
    program.form9000().close();
    spreadsheet::Workbook* workbook = program.session().binding.accountWorkbook;
    ASSERT_NE(workbook, nullptr);
    EXPECT_EQ(workbook->sheetNamed(QStringLiteral("账套基础信息表")).range(QStringLiteral("C77")).value(),
              spreadsheet::CellValue::number(3000));
}

// The year label opens the year-range window beside the browser; a chosen year shows on both year labels
// and counts for the next click.
TEST_F(ViewSwitchTest, TheYearLabelOpensTheYearRangeWindowForTheBrowser) {
    openAccountSet();
    program.form9000().Label1_Click();
    browsers::Form9100& browser = program.form9100();
    EXPECT_EQ(browser.Label49->text(), "年度： 2023-2024");
    browser.Label49_Click();
    auto* years = program.form9000().findChild<Form9060*>();
    ASSERT_NE(years, nullptr);
    EXPECT_TRUE(years->isVisible());
    EXPECT_TRUE(years->dk9100);
    ASSERT_EQ(years->List1->count(), 2);
    years->List1->setCurrentRow(1);
    EXPECT_EQ(browser.Label49->text(), "年度： 2024");
    EXPECT_EQ(program.session().ledgerOptions.years, (workbook::LedgerYearRange{2024, 2024}));
    years->Command1_Click();
    EXPECT_FALSE(program.form9000().isVisible());

    // Once the browser is closed, the books tab's own year label opens the window for the panel alone.
    browser.Command9_Click();
    program.form9000().Label49_Click();
    Form9060* panelYears = nullptr;
    for (Form9060* dialog : program.form9000().findChildren<Form9060*>()) {
        if (dialog->isVisible())
            panelYears = dialog;
    }
    ASSERT_NE(panelYears, nullptr);
    EXPECT_FALSE(panelYears->dk9100);
    panelYears->Command1_Click();
    EXPECT_TRUE(program.form9000().isVisible());
}

// Without a workbook the window cannot load: the user is told why and the panel stays.
TEST_F(ViewSwitchTest, WithoutAWorkbookTheSwitchSaysWhyAndThePanelStays) {
    Form9000& panel = program.form9000();
    panel.show();
    panel.Label1_Click();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_FALSE(program.form9100().isVisible());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().contains(QStringLiteral("未打开与本软件关联的 Excel 数据文件")));
}

}  // namespace
}  // namespace lanhe
