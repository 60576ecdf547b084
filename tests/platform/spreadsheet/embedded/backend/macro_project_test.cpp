// The macro project travels with .xlsm and is left out of .xlsx, as the spreadsheet application does.

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "workbook_files.h"

namespace backend_test {
namespace {

TEST(MacroProject, KeptInXlsmAndLeftOutOfXlsx) {
    QTemporaryDir folder;
    const QString macroPath = folder.filePath(QStringLiteral("账套.xlsm"));
    const QString plainPath = folder.filePath(QStringLiteral("导出.xlsx"));
    {
        embedded::EmbeddedApplication app;
        auto* workbook = static_cast<embedded::EmbeddedWorkbook*>(app.addWorkbook());
        embedded::model::Workbook& model = workbook->model();
        model.carriedParts()["xl/vbaProject.bin"] = std::string("\xD0\xCF\x11\xE0 macro bytes", 16);
        model.packageInfo().relationships.push_back(
            {"rId90", "http://schemas.microsoft.com/office/2006/relationships/vbaProject", "vbaProject.bin",
             false});
        model.packageInfo().partContentTypes["xl/vbaProject.bin"] = "application/vnd.ms-office.vbaProject";
        workbook->saveAs(macroPath);
        EXPECT_TRUE(workbook->hasMacroProject());
    }
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* workbook = app.open(macroPath);
    EXPECT_TRUE(workbook->hasMacroProject());
    workbook->saveAs(plainPath);
    EXPECT_FALSE(workbook->hasMacroProject());
    EXPECT_EQ(workbook->name(), "导出.xlsx");
    workbook->close(false);
    EXPECT_FALSE(app.open(plainPath)->hasMacroProject());
    EXPECT_TRUE(app.open(macroPath)->hasMacroProject());  // the .xlsm itself is untouched
}

}  // namespace
}  // namespace backend_test
