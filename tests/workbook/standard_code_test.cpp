#include "workbook/standard_code.h"
#include "workbook/account_set_file.h"
#include "workbook/sheet_catalogue.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

using spreadsheet::CellValue;
using workbook::StandardCode;

TEST(StandardCode, UnknownCodesCountAsSmallEnterprise) {
    const std::pair<int, StandardCode> cases[] = {
        {0, StandardCode::SmallEnterprise},  {10, StandardCode::NonProfit},
        {20, StandardCode::Government2019},  {30, StandardCode::VillageCollective},
        {15, StandardCode::SmallEnterprise}, {-1, StandardCode::SmallEnterprise},
        {1, StandardCode::SmallEnterprise},  {40, StandardCode::SmallEnterprise},
    };
    for (const auto& [code, standard] : cases)
        EXPECT_EQ(workbook::standardFromCode(code), standard) << code;
}

TEST(StandardCode, ReadsTheCellAsBindingDoes) {
    struct Case {
        CellValue cell;
        std::optional<int> code;  // empty: the cell is refused
        std::optional<workbook::StandardCellError> error;
    };
    using workbook::StandardCellError;
    const Case cases[] = {
        {CellValue(), 0, {}},
        {CellValue::text(QString()), 0, {}},  // re-initialisation writes "" for the small-enterprise standard
        {CellValue::number(0), 0, {}},
        {CellValue::number(10), 10, {}},
        {CellValue::number(15), 15, {}},  // kept as written; standardFromCode() maps it
        {CellValue::number(19.5), 20, {}},
        {CellValue::number(10.5), 10, {}},  // halves to the even whole number
        {CellValue::text(QStringLiteral(" 30 ")), 30, {}},
        {CellValue::number(-32768), -32768, {}},
        {CellValue::number(40000), {}, StandardCellError::OutOfRange},
        {CellValue::number(1e300), {}, StandardCellError::OutOfRange},
        {CellValue::text(QStringLiteral("小企业")), {}, StandardCellError::NotANumber},
        {CellValue::boolean(true), {}, StandardCellError::NotANumber},
        {CellValue::error(spreadsheet::CellError::Ref), {}, StandardCellError::NotANumber},
    };
    for (const Case& c : cases) {
        const auto result = workbook::standardCodeFromCell(c.cell);
        if (c.code) {
            ASSERT_TRUE(result) << c.cell.asText().toStdString();
            EXPECT_EQ(*result, *c.code);
        } else {
            ASSERT_FALSE(result) << c.cell.asText().toStdString();
            EXPECT_EQ(result.error(), *c.error);
        }
    }
}

TEST(StandardCode, EachStandardHasItsChartTemplateAndClosingAccount) {
    EXPECT_EQ(workbook::chartTemplateSheet(StandardCode::SmallEnterprise), u"科目设置表模板01");
    EXPECT_EQ(workbook::chartTemplateSheet(StandardCode::VillageCollective), u"科目设置表模板30");
    EXPECT_EQ(workbook::closingAccountName(StandardCode::SmallEnterprise), u"本年利润");
    EXPECT_EQ(workbook::closingAccountName(StandardCode::NonProfit), u"非限定性净资产");
    EXPECT_EQ(workbook::closingAccountName(StandardCode::Government2019), u"本期盈余");
    EXPECT_EQ(workbook::closingAccountName(StandardCode::VillageCollective), u"本年收益");
    EXPECT_EQ(workbook::standardName(StandardCode::NonProfit), u"民间非盈利组织会计制度");
    for (const StandardCode standard : workbook::AllStandardCodes) {
        // The chart template is a data-sheet template of the catalogue, marked with its own standard.
        const workbook::TemplateSheet* entry =
            workbook::findTemplateSheet(workbook::chartTemplateSheet(standard));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->use, workbook::TemplateUse::DataSheet);
        EXPECT_EQ(entry->standard, standard);
        EXPECT_FALSE(workbook::standardName(standard).isEmpty());
    }
}

TEST(SheetCatalogue, TemplatesAreUniqueAndNamedAfterTheirOutput) {
    QSet<QString> names;
    for (const workbook::TemplateSheet& sheet : workbook::templateSheets()) {
        EXPECT_FALSE(names.contains(sheet.name.toString())) << sheet.name.toString().toStdString();
        names.insert(sheet.name.toString());
    }
    EXPECT_EQ(names.size(), 43);
    EXPECT_EQ(workbook::templateSheetName(workbook::TrialBalanceSheet), workbook::TrialBalanceTemplate);
    EXPECT_EQ(workbook::templateSheetName(workbook::TrialBalanceSheet, u"02"),
              workbook::MonthlyTrialBalanceTemplate);
    EXPECT_EQ(workbook::templateSheetName(workbook::BalanceSheetReport, u"10"), u"资产负债表模板10");
    const workbook::TemplateSheet* village = workbook::findTemplateSheet(u"收支明细表模板30");
    ASSERT_NE(village, nullptr);
    EXPECT_EQ(village->standard, StandardCode::VillageCollective);
    EXPECT_FALSE(workbook::findTemplateSheet(u"凭证打印模板")->standard);
    EXPECT_EQ(workbook::findTemplateSheet(u"凭证打印模板 复制测试")->use, workbook::TemplateUse::RemovalOnly);
    EXPECT_EQ(workbook::findTemplateSheet(workbook::TrialBalanceSheet), nullptr);
}

TEST(AccountSetFile, CodeAndNameFollowStandardAndFormat) {
    using workbook::WorkbookFormat;
    EXPECT_EQ(workbook::workbookTemplateCode(StandardCode::SmallEnterprise, WorkbookFormat::Xlsm), u"01");
    EXPECT_EQ(workbook::workbookTemplateCode(StandardCode::SmallEnterprise, WorkbookFormat::Xls), u"02");
    EXPECT_EQ(workbook::workbookTemplateCode(StandardCode::NonProfit, WorkbookFormat::Xlsm), u"11");
    EXPECT_EQ(workbook::workbookTemplateCode(StandardCode::Government2019, WorkbookFormat::Xls), u"22");
    EXPECT_EQ(workbook::workbookTemplateCode(StandardCode::VillageCollective, WorkbookFormat::Xlsm), u"31");
    const QDateTime created(QDate(2024, 1, 31), QTime(9, 30, 15));
    EXPECT_EQ(workbook::accountSetFileName(StandardCode::SmallEnterprise, WorkbookFormat::Xlsm, created),
              u"01澜禾财务基础数据表20240131093015.xlsm");
    EXPECT_EQ(workbook::accountSetFileName(StandardCode::NonProfit, WorkbookFormat::Xls, created, true),
              u"12澜禾财务基础数据表20240131093015  空白.xls");
}

}  // namespace
