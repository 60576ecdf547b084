// The macro project of a workbook through the Workbook interface: components listed with their line counts,
// lines deleted and kept through save and load, and a project that cannot be read.

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/vba/vba_project_builder.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace {

using spreadsheet::MacroComponent;
using spreadsheet::MacroComponentKind;
using spreadsheet::MacroProjectState;
using spreadsheet::SpreadsheetError;

void carryProject(embedded::EmbeddedWorkbook& workbook, std::string bytes) {
    embedded::model::Workbook& model = workbook.model();
    model.carriedParts()["xl/vbaProject.bin"] = std::move(bytes);
    model.packageInfo().relationships.push_back(
        {"rId90", "http://schemas.microsoft.com/office/2006/relationships/vbaProject", "vbaProject.bin",
         false});
    model.packageInfo().partContentTypes["xl/vbaProject.bin"] = "application/vnd.ms-office.vbaProject";
}

std::string ledgerProject() {
    embedded::vba::NewVbaProject project;
    project.modules = {
        {QStringLiteral("ThisWorkbook"), embedded::vba::ComponentKind::Document, QString(),
         embedded::vba::kWorkbookDocumentClass},
        {QStringLiteral("模块1"), embedded::vba::ComponentKind::Standard,
         QStringLiteral("Sub 记账()\r\n    MsgBox \"完成\"\r\nEnd Sub\r\n"), QString()},
        {QStringLiteral("Voucher"), embedded::vba::ComponentKind::Class,
         QStringLiteral("Public Amount As Currency\r\n"), QString()},
    };
    QString error;
    const std::optional<std::string> bytes = embedded::vba::buildVbaProject(project, &error);
    EXPECT_TRUE(bytes) << error.toStdString();
    return bytes.value_or(std::string());
}

class MacroProjectFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        path = dir.filePath(QStringLiteral("账套.xlsm"));
        embedded::EmbeddedApplication app;
        auto* workbook = static_cast<embedded::EmbeddedWorkbook*>(app.addWorkbook());
        carryProject(*workbook, ledgerProject());
        workbook->saveAs(path);
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(MacroProjectFiles, ListsComponentsAndEmptiesAModuleThatStaysEmpty) {
    {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook* book = app.open(path);
        spreadsheet::MacroProject& project = book->macroProject();
        EXPECT_EQ(project.state(), MacroProjectState::WithCode);
        const std::vector<MacroComponent> expected = {
            {QStringLiteral("ThisWorkbook"), MacroComponentKind::Document, 0},
            {QStringLiteral("模块1"), MacroComponentKind::Standard, 3},
            {QStringLiteral("Voucher"), MacroComponentKind::Class, 1}};
        EXPECT_EQ(project.components(), expected);

        EXPECT_THROW(project.deleteLines(QStringLiteral("模块1"), 2, 5), SpreadsheetError);  // past the end
        EXPECT_THROW(project.deleteLines(QStringLiteral("Module9"), 1, 1), SpreadsheetError);
        EXPECT_FALSE(book->hasUnsavedChanges());
        project.deleteLines(QStringLiteral("模块1"), 1, 3);
        project.deleteLines(QStringLiteral("Voucher"), 1, 1);
        EXPECT_TRUE(book->hasUnsavedChanges());
        EXPECT_EQ(project.state(), MacroProjectState::WithoutCode);
        book->save();
    }
    embedded::EmbeddedApplication app;
    spreadsheet::MacroProject& project = app.open(path)->macroProject();
    EXPECT_EQ(project.state(), MacroProjectState::WithoutCode);
    const std::vector<MacroComponent> components = project.components();
    ASSERT_EQ(components.size(), 3u);
    for (const MacroComponent& component : components)
        EXPECT_EQ(component.lineCount, 0) << component.name.toStdString();
}

TEST_F(MacroProjectFiles, AbsentOnceSavedAsXlsx) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* book = app.open(path);
    book->saveAs(dir.filePath(QStringLiteral("导出.xlsx")));
    EXPECT_EQ(book->macroProject().state(), MacroProjectState::Absent);
    EXPECT_TRUE(book->macroProject().components().empty());
}

TEST(MacroProject, DamagedProjectIsReportedUnreadable) {
    embedded::EmbeddedApplication app;
    QTemporaryDir dir;
    auto* workbook = static_cast<embedded::EmbeddedWorkbook*>(app.addWorkbook());
    std::string damaged = ledgerProject();
    damaged.resize(damaged.size() / 3);
    carryProject(*workbook, damaged);
    workbook->saveAs(dir.filePath(QStringLiteral("坏.xlsm")));

    spreadsheet::MacroProject& project = workbook->macroProject();
    EXPECT_EQ(project.state(), MacroProjectState::Unreadable);
    EXPECT_FALSE(project.unreadableReason().isEmpty());
    EXPECT_THROW(project.components(), SpreadsheetError);
    EXPECT_THROW(project.deleteLines(QStringLiteral("模块1"), 1, 1), SpreadsheetError);
    EXPECT_EQ(workbook->model().carriedParts().at("xl/vbaProject.bin"), damaged);  // left as it was
}

}  // namespace
