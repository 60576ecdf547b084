// Re-initialising an account set for each standard, on the account-set workbooks our generator builds:
// the data sheets come afresh from their templates, the generated sheets go, the settings are reset, and a
// workbook without a required template is left exactly as it was.

#include <gtest/gtest.h>

#include "accountset/reinitialisation.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_protection.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "templates/generator/account_set_workbook.h"
#include "templates/generator/template_files.h"

namespace accountset {
namespace {

using spreadsheet::CellValue;
using spreadsheet::SheetVisibility;
using spreadsheet::Workbook;
using workbook::StandardCode;

// An account set in use: a unit, vouchers, items, a memo, reports made from it and sheets of its own.
Workbook& accountSetInUse(spreadsheet::Application& app, StandardCode standard) {
    Workbook& workbook = templates::generator::buildAccountSetWorkbook(
        app, standard, {}, templates::generator::defaultFixedAssetPassword());
    auto cell = [&](const char16_t* sheet, const char* address) {
        return workbook.sheetNamed(QString::fromUtf16(sheet)).range(QLatin1String(address));
    };
    cell(u"账套基础信息表", "C3").setValue(QStringLiteral("澜禾商贸"));
    cell(u"账套基础信息表", "C150").setValue(QStringLiteral("最后一项设置"));
    cell(u"账套基础信息表", "C151").setValue(QStringLiteral("设置块之外"));
    cell(u"凭证表", "A3").setValue(CellValue::date(45292));
    cell(u"凭证表", "C3").setValue(QStringLiteral("收到投资款"));
    cell(u"科目设置表", "C3").setValue(QStringLiteral("改过的名称"));
    cell(u"项目核算表", "A3").setValue(QStringLiteral("用户的项目"));
    cell(u"备忘录", "A3").setValue(QStringLiteral("用户的备忘"));
    for (const char16_t* generated : {u"科目余额表", u"利润表", u"凭证打印"})
        workbook.addSheet(QString::fromUtf16(generated))
            ->range(QStringLiteral("A1"))
            .setValue(QStringLiteral("旧报表"));
    workbook.addSheet(QStringLiteral("序时账导入用"))
        ->range(QStringLiteral("A1"))
        .setValue(QStringLiteral("导入数据"));
    return workbook;
}

QString text(Workbook& workbook, QStringView sheet, const char* address) {
    return workbook.sheetNamed(sheet.toString()).range(QLatin1String(address)).value().asText();
}

TEST(ReinitialisationTest, EachStandardGetsItsChartAnEmptyVoucherSheetAndFreshSettings) {
    for (const StandardCode standard : workbook::AllStandardCodes) {
        SCOPED_TRACE(workbook::codeNumber(standard));
        embedded::EmbeddedApplication app;
        // The workbook starts as another standard's, as a user changing the standard has it.
        Workbook& workbook =
            accountSetInUse(app, standard == StandardCode::SmallEnterprise ? StandardCode::VillageCollective
                                                                           : StandardCode::SmallEnterprise);
        const QString chartTemplate = workbook::chartTemplateSheet(standard).toString();
        const QString firstAccountOfTemplate = text(workbook, chartTemplate, "C3");

        const ReinitialisationResult result =
            reinitialiseAccountSet(workbook, planReinitialisation(standard));
        ASSERT_TRUE(result.done) << result.failure.toStdString();
        EXPECT_TRUE(result.keptSheets.isEmpty());

        spreadsheet::Worksheet& info = workbook.sheetNamed(QStringLiteral("账套基础信息表"));
        EXPECT_TRUE(info.range(QStringLiteral("C3")).value().isEmpty());
        EXPECT_TRUE(info.range(QStringLiteral("C150")).value().isEmpty());
        EXPECT_EQ(info.range(QStringLiteral("C151")).value().asText(), QStringLiteral("设置块之外"));
        EXPECT_EQ(info.range(QStringLiteral("C20")).value().asText(), QStringLiteral("记-"));
        EXPECT_EQ(info.range(QStringLiteral("C27")).value(), CellValue::boolean(true));
        // The small-enterprise standard leaves both cells empty; the others hold their code as a number.
        for (const char* cell : {"C53", "C54"}) {
            const CellValue code = info.range(QLatin1String(cell)).value();
            if (standard == StandardCode::SmallEnterprise)
                EXPECT_TRUE(code.isEmpty()) << cell;
            else
                EXPECT_EQ(code, CellValue::number(workbook::codeNumber(standard))) << cell;
        }

        EXPECT_EQ(text(workbook, u"科目设置表", "C3"), firstAccountOfTemplate);
        EXPECT_EQ(text(workbook, u"科目设置表", "V2") == QStringLiteral("归属报表项目行次"),
                  standard == StandardCode::NonProfit);
        spreadsheet::Worksheet& vouchers = workbook.sheetNamed(QStringLiteral("凭证表"));
        EXPECT_TRUE(vouchers.range(QStringLiteral("A3")).value().isEmpty());
        // "Comma" gives F:I and L its number format alone: they keep the table's header fill and grid
        // like the columns beside them.
        for (const int column : {6, 9, 12}) {
            const spreadsheet::CellFormat header = vouchers.formatting().format({2, column});
            const spreadsheet::CellFormat line = vouchers.formatting().format({3, column});
            EXPECT_EQ(header.fillColor, vouchers.formatting().format({2, 1}).fillColor) << column;
            EXPECT_EQ(line.borders, vouchers.formatting().format({3, 1}).borders) << column;
            EXPECT_TRUE(line.numberFormat.startsWith(QStringLiteral("_ * #,##0.00_ "))) << column;
        }
        EXPECT_TRUE(text(workbook, u"项目核算表", "A3") != QStringLiteral("用户的项目"));
        EXPECT_TRUE(text(workbook, u"备忘录", "A3") != QStringLiteral("用户的备忘"));
        EXPECT_EQ(workbook.sheetNamed(QStringLiteral("项目核算表")).visibility(), SheetVisibility::Hidden);
        EXPECT_EQ(workbook.sheetNamed(QStringLiteral("项目核算科目期初余额表")).visibility(),
                  SheetVisibility::Hidden);
        EXPECT_EQ(workbook.sheetNamed(QStringLiteral("备忘录")).visibility(), SheetVisibility::Visible);
        EXPECT_EQ(workbook.sheetNamed(chartTemplate).visibility(), SheetVisibility::Hidden);
        EXPECT_EQ(workbook.sheetNamed(QStringLiteral("凭证表模板")).visibility(), SheetVisibility::Hidden);
        for (const char16_t* gone :
             {u"科目余额表", u"利润表", u"凭证打印", u"科目设置表模板01 (2)", u"凭证表模板 (2)"})
            EXPECT_EQ(workbook.findSheet(QString::fromUtf16(gone)), nullptr);
        EXPECT_EQ(text(workbook, u"序时账导入用", "A1"), QStringLiteral("导入数据"));
        EXPECT_NE(workbook.findSheet(QStringLiteral("固定资产表")), nullptr);

        const std::optional<spreadsheet::DefinedName> chartName =
            workbook.findName(QStringLiteral("kemushezhibiao"));
        ASSERT_TRUE(chartName);
        EXPECT_EQ(chartName->refersTo, QStringLiteral("=科目设置表!$A$2:$O$5000"));
        ASSERT_NE(workbook.activeSheet(), nullptr);
        EXPECT_EQ(workbook.activeSheet()->name(), QStringLiteral("凭证表"));
    }
}

// A statement template of the new standard counts as required too (a workbook made by an earlier template,
// or one whose other standards' templates were removed): the account set could not make that statement.
TEST(ReinitialisationTest, AMissingRequiredTemplateRefusesBeforeAnythingChanges) {
    for (const char16_t* missing :
         {u"凭证表模板", u"科目设置表模板10", u"利润表模板10", u"现金流量表模板10"}) {
        SCOPED_TRACE(QString::fromUtf16(missing).toStdString());
        embedded::EmbeddedApplication app;
        Workbook& workbook = accountSetInUse(app, StandardCode::SmallEnterprise);
        workbook.sheetNamed(QString::fromUtf16(missing)).remove();
        const int sheetsBefore = workbook.sheetCount();

        const ReinitialisationResult result =
            reinitialiseAccountSet(workbook, planReinitialisation(StandardCode::NonProfit));
        EXPECT_FALSE(result.done);
        EXPECT_TRUE(result.failure.contains(QString::fromUtf16(missing))) << result.failure.toStdString();
        EXPECT_TRUE(result.failure.contains(QStringLiteral("未做任何修改")));
        EXPECT_EQ(workbook.sheetCount(), sheetsBefore);
        EXPECT_EQ(text(workbook, u"账套基础信息表", "C3"), QStringLiteral("澜禾商贸"));
        EXPECT_EQ(text(workbook, u"凭证表", "C3"), QStringLiteral("收到投资款"));
        EXPECT_EQ(text(workbook, u"科目设置表", "C3"), QStringLiteral("改过的名称"));
        EXPECT_NE(workbook.findSheet(QStringLiteral("科目余额表")), nullptr);
    }
}

// The new voucher sheet gets its amounts' formats while it is still a copy: a spreadsheet that refuses them
// (here a protected template, whose copy is protected too) leaves the old account set whole.
TEST(ReinitialisationTest, AVoucherSheetThatCannotBeFormattedLeavesTheOldAccountSet) {
    embedded::EmbeddedApplication app;
    Workbook& workbook = accountSetInUse(app, StandardCode::SmallEnterprise);
    workbook.sheetNamed(QStringLiteral("凭证表模板")).protection().protect(QStringLiteral("pw"));
    const int sheetsBefore = workbook.sheetCount();

    const ReinitialisationResult result =
        reinitialiseAccountSet(workbook, planReinitialisation(StandardCode::SmallEnterprise));
    EXPECT_FALSE(result.done);
    EXPECT_TRUE(result.failure.contains(QStringLiteral("凭证表模板"))) << result.failure.toStdString();
    EXPECT_TRUE(result.failure.contains(QStringLiteral("未做任何修改")));
    EXPECT_EQ(workbook.sheetCount(), sheetsBefore);
    EXPECT_EQ(text(workbook, u"凭证表", "C3"), QStringLiteral("收到投资款"));
    EXPECT_EQ(text(workbook, u"科目设置表", "C3"), QStringLiteral("改过的名称"));
    EXPECT_EQ(text(workbook, u"账套基础信息表", "C3"), QStringLiteral("澜禾商贸"));
    EXPECT_NE(workbook.findSheet(QStringLiteral("科目余额表")), nullptr);
    EXPECT_EQ(workbook.sheetNamed(QStringLiteral("凭证表模板")).visibility(), SheetVisibility::Hidden);
}

TEST(ReinitialisationTest, AnOptionalTemplateThatIsMissingKeepsItsSheet) {
    embedded::EmbeddedApplication app;
    Workbook& workbook = accountSetInUse(app, StandardCode::SmallEnterprise);
    workbook.sheetNamed(QStringLiteral("项目核算表模板")).remove();
    const ReinitialisationResult result =
        reinitialiseAccountSet(workbook, planReinitialisation(StandardCode::SmallEnterprise));
    ASSERT_TRUE(result.done) << result.failure.toStdString();
    EXPECT_EQ(result.keptSheets, QStringList{QStringLiteral("项目核算表")});
    EXPECT_EQ(text(workbook, u"项目核算表", "A3"), QStringLiteral("用户的项目"));
    EXPECT_TRUE(workbook.sheetNamed(QStringLiteral("凭证表")).range(QStringLiteral("C3")).value().isEmpty());
}

}  // namespace
}  // namespace accountset
