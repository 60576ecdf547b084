// The application: workbooks in order, the active one, switches, and files saved and opened again.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backends.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace contract {
namespace {

using spreadsheet::CalculationMode;
using spreadsheet::CellValue;
using spreadsheet::CutCopyMode;
using spreadsheet::SheetVisibility;
using spreadsheet::SpreadsheetError;

TEST_P(SpreadsheetContract, WorkbooksAreListedInOrderAndOneIsActive) {
    spreadsheet::Workbook* second = app->addWorkbook();
    EXPECT_EQ(app->workbookCount(), 2);
    EXPECT_EQ(app->workbooks(), QList<spreadsheet::Workbook*>({book, second}));
    EXPECT_EQ(app->activeWorkbook(), second);
    EXPECT_NE(book->name(), second->name());
    EXPECT_EQ(app->findWorkbook(book->name().toUpper()), book);
    EXPECT_EQ(app->findWorkbook("没有.xlsx"), nullptr);
    EXPECT_EQ(app->workbook(3), nullptr);
    book->activate();
    EXPECT_EQ(app->activeWorkbook(), book);
    EXPECT_EQ(app->activeSheet(), book->activeSheet());

    spreadsheet::Worksheet* kept = second->sheet(1);
    second->close(false);
    EXPECT_FALSE(second->isOpen());
    EXPECT_EQ(app->workbookCount(), 1);
    EXPECT_THROW(second->sheetCount(), SpreadsheetError);
    EXPECT_THROW(kept->range("A1").value(), SpreadsheetError);
    app->quit();
    EXPECT_EQ(app->workbookCount(), 0);
    EXPECT_EQ(app->activeWorkbook(), nullptr);
    EXPECT_FALSE(app->selection().has_value());
}

TEST_P(SpreadsheetContract, SwitchesKeepWhatTheyAreSetTo) {
    app->setDisplayAlerts(false);
    app->setScreenUpdating(false);
    app->setEnableEvents(false);
    app->setCalculation(CalculationMode::Manual);
    app->setCutCopyMode(CutCopyMode::Off);
    EXPECT_FALSE(app->displayAlerts());
    EXPECT_FALSE(app->screenUpdating());
    EXPECT_FALSE(app->enableEvents());
    EXPECT_EQ(app->calculation(), CalculationMode::Manual);
    EXPECT_EQ(app->cutCopyMode(), CutCopyMode::Off);
    app->setDisplayAlerts(true);
    EXPECT_TRUE(app->displayAlerts());
    app->setCaption("澜禾记账助手");
    EXPECT_EQ(app->caption(), "澜禾记账助手");
    EXPECT_FALSE(app->version().isEmpty());
    EXPECT_FALSE(app->runMacro("没有这个宏").ran());
    int broughtToFront = 0;
    app->setBringToFrontHandler([&] { ++broughtToFront; });
    app->bringToFront();
    EXPECT_EQ(broughtToFront, 1);
}

TEST_P(SpreadsheetContract, SavedWorkbookOpensWithItsContent) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("账套.xlsx");
    useSheets({"凭证表", "模板"});
    spreadsheet::Worksheet& vouchers = book->sheetNamed("凭证表");
    vouchers.range("A1").setValue(CellValue::date(45292));
    vouchers.range("B1").setValue(QStringLiteral("=不是公式"));
    vouchers.range("C1").setValue(100.25);
    vouchers.range("D1").setFormula("=C1*2");
    book->sheetNamed("模板").setVisibility(SheetVisibility::VeryHidden);
    book->addName("金额", "=凭证表!$C$1");
    book->setPrecisionAsDisplayed(true);
    EXPECT_TRUE(book->hasUnsavedChanges());
    book->saveAs(path);
    EXPECT_FALSE(book->hasUnsavedChanges());
    EXPECT_EQ(book->name(), "账套.xlsx");
    EXPECT_EQ(book->fullName(), path);
    EXPECT_EQ(QDir(book->path()), QDir(folder.path()));
    book->close(false);

    spreadsheet::Workbook* opened = app->open(path);
    EXPECT_EQ(app->open(path), opened);  // opening it again gives the open workbook
    EXPECT_FALSE(opened->hasUnsavedChanges());
    EXPECT_FALSE(opened->hasMacroProject());
    EXPECT_TRUE(opened->precisionAsDisplayed());
    EXPECT_EQ(opened->sheetNamed("模板").visibility(), SheetVisibility::VeryHidden);
    EXPECT_EQ(opened->findName("金额")->refersTo, "=凭证表!$C$1");
    const spreadsheet::CellBlock row = opened->sheetNamed("凭证表").range("A1:D1").values();
    EXPECT_EQ(row.at(1, 1), CellValue::date(45292));
    EXPECT_EQ(row.at(1, 2), CellValue::text("=不是公式"));
    EXPECT_EQ(row.at(1, 3), CellValue::number(100.25));
    EXPECT_EQ(row.at(1, 4), CellValue::number(200.5));
    EXPECT_EQ(opened->sheetNamed("凭证表").range("D1").formula(), "=C1*2");
}

TEST_P(SpreadsheetContract, OpeningAMissingOrForeignFileIsRefusedWithItsName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    try {
        app->open(folder.filePath("不存在.xlsx"));
        ADD_FAILURE() << "opened a missing file";
    } catch (const SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains("不存在.xlsx")) << error.message().toStdString();
    }
    QFile text(folder.filePath("说明.xlsx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a workbook");
    text.close();
    try {
        app->open(text.fileName());
        ADD_FAILURE() << "opened a text file";
    } catch (const SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains("说明.xlsx")) << error.message().toStdString();
    }
    EXPECT_EQ(app->workbookCount(), 1);
}

}  // namespace
}  // namespace contract
