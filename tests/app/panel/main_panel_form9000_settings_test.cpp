// The settings tab writes what the user typed as text, into the info sheet and the unit line of the report
// titles, and tells the user it saved only when it did; the fixed-asset tab keeps the sheet's own title.

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/panel/panel_label.h"
#include "panel_fixture.h"

namespace lanhe {
namespace {

using spreadsheet::CellValue;

// Drives the settings and fixed-asset tabs of the main panel by calling their click handlers
// directly. Each test first builds and binds an account set in code, then opens a tab with
// Label8_Click or Label54_Click, in some cases edits the text boxes and presses a command button.
// The results are read back from three places: the boxes and labels of the panel, the cells and
// sheet states of the workbook, and the recorded messages. The account set is opened before the
// tab, since the tabs take their contents from the bound workbook.
class SettingsTabTest : public panel_testing::PanelTest {
  protected:
    // The sheet must exist, because the result of findSheet is dereferenced at once. Sheet names
    // go through UTF-8 since they are Chinese; addresses are plain ASCII.
    CellValue cell(spreadsheet::Workbook& workbook, const char* sheet, const char* address) {
        return workbook.findSheet(QString::fromUtf8(sheet))->range(QString::fromLatin1(address)).value();
    }
};

// C4 holds the number 1001, so Text2 must show "1001" with no decimals. Text3 is filled before the
// click, so the empty box afterwards proves that opening the tab replaces leftover input.
TEST_F(SettingsTabTest, TheTabLoadsTheIdentityCellsAsTextAndBringsTheChartForward) {
    spreadsheet::Workbook& workbook = openAccountSet({
        .infoCells = {{"C3", CellValue::text("澜禾商贸")},
                      {"C4", CellValue::number(1001)},
                      {"C6", CellValue::text("李四")}},
        .otherSheets = {"科目设置表"},
    });
    // The fixture leaves 凭证表 active and new sheets unhidden, so the sheet is hidden here to make
    // both its visibility and its activation effects of the click.
    workbook.findSheet("科目设置表")->setVisibility(spreadsheet::SheetVisibility::Hidden);
    panel().Text3->setText("上次输入");

    panel().Label8_Click();

    EXPECT_EQ(panel().Text1->text(), "澜禾商贸");
    EXPECT_EQ(panel().Text2->text(), "1001");
    EXPECT_EQ(panel().Text3->text(), "");
    EXPECT_EQ(panel().Text4->text(), "李四");
    EXPECT_TRUE(panel().Label33->isHidden());
    EXPECT_EQ(workbook.findSheet("科目设置表")->visibility(), spreadsheet::SheetVisibility::Visible);
    EXPECT_EQ(workbook.activeSheet()->name(), "科目设置表");
}

// The name and the code both start with "=", the form a spreadsheet would take for a formula when
// typed into a cell. They must arrive as plain text, which is why C4 is also checked with
// hasFormula. The empty Text3 must not stop the save or raise a message.
TEST_F(SettingsTabTest, SavingWritesUserTextAsTextAndTheUnitIntoEveryTitleThatExists) {
    spreadsheet::Workbook& workbook = openAccountSet({.otherSheets = {"科目余额表", "利润表", "明细账"}});
    panel().Label8_Click();
    panel().Text1->setText("=HYPERLINK(\"x\")");
    panel().Text2->setText("=1+1");
    panel().Text3->setText("");
    panel().Text4->setText("王五");

    panel().Command3_Click();

    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('|').toStdString();
    EXPECT_FALSE(panel().Label33->isHidden());
    EXPECT_EQ(cell(workbook, "账套基础信息表", "C3"), CellValue::text("=HYPERLINK(\"x\")"));
    EXPECT_EQ(cell(workbook, "账套基础信息表", "C4"), CellValue::text("=1+1"));
    EXPECT_FALSE(workbook.findSheet("账套基础信息表")->range("C4").hasFormula());
    EXPECT_EQ(cell(workbook, "账套基础信息表", "C6"), CellValue::text("王五"));
    // Each title is a fixed label followed by the content of Text1, and the labels differ by
    // sheet: 凭证表 and 利润表 begin with a space, 科目余额表 and 明细账 do not, and 利润表 says 编制单位 instead of
    // 核算单位. The cell differs too: A1, A3, A3 and A2.
    EXPECT_EQ(cell(workbook, "凭证表", "A1"), CellValue::text(" 核算单位： =HYPERLINK(\"x\")"));
    EXPECT_EQ(cell(workbook, "科目余额表", "A3"), CellValue::text("核算单位： =HYPERLINK(\"x\")"));
    EXPECT_EQ(cell(workbook, "利润表", "A3"), CellValue::text(" 编制单位： =HYPERLINK(\"x\")"));
    EXPECT_EQ(cell(workbook, "明细账", "A2"), CellValue::text("核算单位： =HYPERLINK(\"x\")"));

    // Choosing the tab again reloads the cells and hides the notice.
    panel().Text2->setText("未保存");
    panel().Label8_Click();
    EXPECT_EQ(panel().Text2->text(), "=1+1");
    EXPECT_TRUE(panel().Label33->isHidden());
}

TEST_F(SettingsTabTest, TheNoticeStaysHiddenWhenTheInfoSheetCannotBeWritten) {
    spreadsheet::Workbook& workbook = openAccountSet({});
    panel().Label8_Click();
    panel().Text1->setText("新单位");
    // The sheet goes only after the tab has loaded, so that the load succeeds and the failure
    // falls on the save alone.
    workbook.findSheet("账套基础信息表")->remove();

    panel().Command3_Click();

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_TRUE(messages.texts().front().contains("账套基础信息表"))
        << messages.texts().front().toStdString();
    EXPECT_TRUE(panel().Label33->isHidden());
    // The title still carries the name the fixture gave it: a save that fails on the info sheet
    // must not go on to the titles, or the reports would name a unit the account set does not
    // hold.
    EXPECT_EQ(cell(workbook, "凭证表", "A1"), CellValue::text(" 核算单位： 旧名称"));
}

TEST_F(SettingsTabTest, TheNoticeStaysHiddenWhenTheAccountSetCannotBeSaved) {
    spreadsheet::Workbook& workbook = openAccountSet({});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Saving under a path first gives the workbook a file, so that the later saves have something
    // to write to and a lock to run into.
    workbook.saveAs(folder.filePath(QStringLiteral("账套.xlsx")));
    panel().Label8_Click();
    panel().Text1->setText("新单位");
    panel().Command3_Click();
    // The first save has to succeed and show the notice; otherwise a hidden Label33 at the end
    // would prove nothing about the second save.
    ASSERT_FALSE(panel().Label33->isHidden()) << messages.texts().join('|').toStdString();

    // Another program now holds the file open, so the next save keeps its changes in memory.
    QFile lock(folder.filePath(QStringLiteral(".~lock.账套.xlsx#")));
    // Creating the file is enough. It stays empty and is closed at once, so its presence under
    // that name is what marks the workbook as held.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    panel().Text1->setText("又一个单位");
    panel().Command3_Click();

    // The count covers both saves, so the successful one and the refused one together give a
    // single message.
    EXPECT_EQ(messages.messages().size(), 1u) << messages.texts().join('|').toStdString();
    EXPECT_TRUE(panel().Label33->isHidden());
    EXPECT_EQ(cell(workbook, "账套基础信息表", "C3"), CellValue::text("又一个单位"));
}

// Command7 writes the boxes to the info sheet but, unlike Command3, leaves the titles alone, so A1
// keeps the old name. No action is provided for the new account set here, hence the message that
// it comes later, and the saved notice stays hidden.
TEST_F(SettingsTabTest, NewAccountSetStoresTheBoxesBeforeTheReinitialisationOpens) {
    spreadsheet::Workbook& workbook = openAccountSet({});
    panel().Label8_Click();
    panel().Text1->setText("新单位");
    panel().Command7_Click();
    EXPECT_EQ(cell(workbook, "账套基础信息表", "C3"), CellValue::text("新单位"));
    EXPECT_EQ(cell(workbook, "凭证表", "A1"), CellValue::text(" 核算单位： 旧名称"));
    EXPECT_EQ(messages.texts(), QStringList{"提示：“新建账套”功能将在后续版本中提供。"});
    EXPECT_TRUE(panel().Label33->isHidden());
}

class FixedAssetTabTest : public panel_testing::PanelTest {};

TEST_F(FixedAssetTabTest, TheTabShowsTheSheetsAndWritesTheUnitIntoAPlainTitle) {
    spreadsheet::Workbook& workbook = openAccountSet({
        .infoCells = {{"C3", CellValue::text("澜禾商贸")}},
        .otherSheets = {"科目余额表", "固定资产表"},
    });
    workbook.findSheet("科目余额表")->setVisibility(spreadsheet::SheetVisibility::Hidden);
    spreadsheet::Worksheet& fixedAssets = *workbook.findSheet("固定资产表");
    fixedAssets.setVisibility(spreadsheet::SheetVisibility::Hidden);
    // An old name is put in first, so that the new one can only come from C3: " 核算单位： 旧名称" becomes
    // " 核算单位： 澜禾商贸", with the label and its leading space unchanged.
    fixedAssets.range("A2").setValue(QStringLiteral(" 核算单位： 旧名称"));

    panel().Label54_Click();

    EXPECT_EQ(workbook.findSheet("科目余额表")->visibility(), spreadsheet::SheetVisibility::Visible);
    EXPECT_EQ(fixedAssets.visibility(), spreadsheet::SheetVisibility::Visible);
    EXPECT_EQ(workbook.activeSheet()->name(), "固定资产表");
    EXPECT_EQ(fixedAssets.range("A2").value(), CellValue::text(" 核算单位： 澜禾商贸"));
    EXPECT_TRUE(messages.messages().empty());
    // The three labels stand in one column at 720 twips, 360 twips apart: 1100, 1460, 1820.
    EXPECT_EQ(panel().Label55->pos(), ui::twips(720, 1100));
    EXPECT_EQ(panel().Label56->pos(), ui::twips(720, 1460));
    EXPECT_EQ(panel().Label57->pos(), ui::twips(720, 1820));
}

TEST_F(FixedAssetTabTest, AFormulaInTheTitleCellIsKept) {
    spreadsheet::Workbook& workbook = openAccountSet({
        .infoCells = {{"C3", CellValue::text("澜禾商贸")}},
        .otherSheets = {"固定资产表"},
    });
    spreadsheet::Range title = workbook.findSheet("固定资产表")->range("A2");
    // This formula already takes the title from 凭证表, so writing text over it would cut the link
    // and freeze the name.
    title.setFormula(QStringLiteral("=凭证表!A1"));

    panel().Label54_Click();

    EXPECT_TRUE(title.hasFormula());
    EXPECT_EQ(title.formula(), "=凭证表!A1");
    EXPECT_TRUE(messages.messages().empty());
}

// Neither sheet exists and C3 is empty. The click must pass over the absent sheets without a
// message and still switch the controls.
TEST_F(FixedAssetTabTest, AWorkbookWithoutTheSheetsStillShowsTheTab) {
    openAccountSet({});
    panel().Label54_Click();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_FALSE(panel().Label57->isHidden());
}

}  // namespace
}  // namespace lanhe
