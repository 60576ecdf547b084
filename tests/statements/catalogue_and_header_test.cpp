// The catalogue of standards and templates, and the header texts each builder writes.

#include <gtest/gtest.h>

#include <QStringList>

#include "statements/statement_catalogue.h"
#include "statements/statement_header.h"

namespace statements {
namespace {

using workbook::StandardCode;

// Checks, against literal tables, which layouts, columns, names and header texts belong to a
// statement builder and an accounting standard; no workbook is opened. The catalogue tests query
// the lookup functions directly. The header tests pass HeaderInputs to headerPlan and compare the
// planned cells one by one and in order, because a later text for the same cell replaces an
// earlier one.
struct ChoiceCase {
    StatementBuilder builder;
    // The standard's code as a plain number; the same builder can pick another template for
    // another code.
    int code;
    const char16_t* templateSheet;
    // Last row of the first range of line numbers. A layout can have more than one range, as the
    // income and expense detail has.
    int lastLineRow;
    bool formatted;
    int firstRow;
    int lastRow;
};

// Builder and code decide together: code 10 gives 利润表模板10 for IncomeStatement, 利润表模板11 for the old
// system and 利润表模板03 for the small-enterprise builder. The number in a template's name need not
// follow the code either: 0 and 40 share 利润表模板01, and the detail for code 20 uses 收支明细表模板30.
TEST(StatementCatalogueTest, TemplatesLineNumbersAndRowsByStandard) {
    const ChoiceCase cases[] = {
        {StatementBuilder::SmallEnterpriseIncomeStatement, 10, u"利润表模板03", 36, false, 5, 200},
        {StatementBuilder::IncomeStatement, 0, u"利润表模板01", 21, true, 5, 200},
        {StatementBuilder::IncomeStatement, 40, u"利润表模板01", 21, true, 5, 200},
        {StatementBuilder::IncomeStatement, 10, u"利润表模板10", 25, true, 5, 200},
        {StatementBuilder::IncomeStatement, 20, u"利润表模板20", 25, true, 5, 200},
        {StatementBuilder::IncomeStatement, 30, u"利润表模板30", 25, true, 5, 200},
        {StatementBuilder::OldSystemIncomeStatement, 10, u"利润表模板11", 26, true, 6, 200},
        {StatementBuilder::OldSystemIncomeStatement, 40, u"利润表模板02", 20, true, 5, 200},
        {StatementBuilder::IncomeStatement04, 0, u"利润表模板04", 50, false, 5, 50},
        {StatementBuilder::IncomeExpenseDetail, 20, u"收支明细表模板30", 25, true, 5, 50},
        {StatementBuilder::BalanceSheet, 40, u"资产负债表模板01", 38, false, 5, 50},
        {StatementBuilder::BalanceSheet, 20, u"资产负债表模板20", 31, false, 5, 50},
        {StatementBuilder::OldSystemBalanceSheet, 30, u"资产负债表模板02", 44, true, 5, 50},
        {StatementBuilder::CashFlowStatement, 10, u"现金流量表模板10", 40, false, 5, 29},
        {StatementBuilder::NonProfitCashFlowStatement, 0, u"现金流量表模板10", 40, true, 5, 40},
    };
    for (const ChoiceCase& c : cases) {
        // The code is part of the trace because a template name alone is ambiguous: 利润表模板01 occurs
        // for two codes.
        SCOPED_TRACE(QString::fromUtf16(c.templateSheet).toStdString() + " code " + std::to_string(c.code));
        const StatementChoice choice = statementChoice(c.builder, c.code);
        EXPECT_EQ(choice.templateSheet, QString::fromUtf16(c.templateSheet));
        EXPECT_EQ(choice.lineNumberCells.front().lastRow, c.lastLineRow);
        EXPECT_EQ(choice.formatLineNumbers, c.formatted);
        EXPECT_EQ(choice.firstRow, c.firstRow);
        EXPECT_EQ(choice.lastRow, c.lastRow);
    }
    EXPECT_EQ(statementChoice(StatementBuilder::IncomeExpenseDetail, 30).outputSheet,
              QStringLiteral("收支明细表"));
    EXPECT_EQ(statementChoice(StatementBuilder::IncomeExpenseDetail, 30).lineNumberCells.size(), 2u);
}

TEST(StatementCatalogueTest, ValueColumnsAndThePeriodFirstFlag) {
    const StatementChoice tax = statementChoice(StatementBuilder::SmallEnterpriseIncomeStatement, 0);
    // The choice only names the setting that holds the flag; orderedValueColumns gets the flag's
    // value from its caller as a bool.
    EXPECT_EQ(tax.periodFirstFlag, workbook::InfoSetting::IncomeStatement03Headers);
    // With the flag off the year is in column 3 and the period in column 4; with it on the period
    // takes column 3, and the prior year is expected in column 5.
    EXPECT_EQ(orderedValueColumns(tax, false).year, 3);
    EXPECT_EQ(orderedValueColumns(tax, false).period, 4);
    EXPECT_EQ(orderedValueColumns(tax, true).period, 3);
    EXPECT_EQ(orderedValueColumns(tax, true).priorYear, 5);
    // A builder without a flag cell keeps its order whatever the flag would say.
    EXPECT_EQ(orderedValueColumns(statementChoice(StatementBuilder::IncomeStatement04, 0), true).period, 3);
    // The government balance sheet prints the closing amounts first, the others the opening ones.
    EXPECT_EQ(statementChoice(StatementBuilder::BalanceSheet, 20).columns.closingLeft, 3);
    EXPECT_EQ(statementChoice(StatementBuilder::BalanceSheet, 10).columns.openingLeft, 3);
    EXPECT_EQ(familyColumnTitle(StatementFamily::IncomeStatement04Format),
              QStringLiteral("归属报表项目4（对应利润表04）"));
}

TEST(StatementCatalogueTest, TemplatesKeptByTheRemovalAndWorkbookCodes) {
    // Dereferences the optional without a check, so it may be called only with codes that have a
    // list. Code 40 has none and is therefore queried directly further down.
    const auto kept = [](int code) {
        QStringList names;
        const std::optional<std::span<const QStringView>> templates = keptReportTemplates(code);
        for (const QStringView name : *templates)
            names.append(name.toString());
        return names;
    };
    EXPECT_TRUE(kept(0).contains(QStringLiteral("利润表模板04")));
    EXPECT_FALSE(kept(10).contains(QStringLiteral("利润表模板04")));
    EXPECT_TRUE(kept(30).contains(QStringLiteral("收支明细表模板30")));
    // The two 03 templates belong to the lists of these four codes, so dropping one from a single
    // list fails here.
    for (const int code : {0, 10, 20, 30}) {
        EXPECT_TRUE(kept(code).contains(QStringLiteral("利润表模板03")));
        EXPECT_TRUE(kept(code).contains(QStringLiteral("资产负债表模板03")));
    }
    // No value is not the same as an empty list, which would say that no template is kept.
    EXPECT_FALSE(keptReportTemplates(40).has_value());
    // The code depends on the standard and the file format together. It is text, so the leading
    // zero is part of it.
    EXPECT_EQ(workbookTemplateCode(StandardCode::SmallEnterprise, WorkbookFormat::MacroEnabled),
              QStringLiteral("01"));
    EXPECT_EQ(workbookTemplateCode(StandardCode::VillageCollective, WorkbookFormat::Legacy),
              QStringLiteral("32"));
}

struct HeaderCase {
    // Becomes the end of the test's name, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* name;
    HeaderInputs inputs;
    // The order is part of the expectation, and a cell may occur twice.
    std::vector<HeaderCell> cells;
    // Expected to be true in the cases where A2 holds the taxpayer number and the period on one
    // line.
    bool unwrap;
    const char* selected;
};

// Gives the padding as a count that can be read and compared: the tax form puts 17 blanks between
// taxpayer number and period, and 45 before the period when there is no number.
QString blanks(int count) {
    return QString(count, QLatin1Char(' '));
}

class HeaderPlanTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderPlanTest, CellsInTheOrderTheyAreWritten) {
    const HeaderCase& c = GetParam();
    const HeaderPlan plan = headerPlan(c.inputs);
    // Stops at a different length, because the loop indexes plan.cells up to the expected count.
    ASSERT_EQ(plan.cells.size(), c.cells.size());
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        EXPECT_EQ(plan.cells[i].cell, c.cells[i].cell);
        EXPECT_EQ(plan.cells[i].text, c.cells[i].text);
    }
    EXPECT_EQ(plan.unwrapPeriodLine, c.unwrap);
    EXPECT_EQ(plan.selectedCell, QString::fromUtf8(c.selected));
}

// The A3 texts in the table spell this name out, so a change here has to be made there as well.
const QString kUnit = QStringLiteral("澜禾商贸");

// With the period first, a quarter writes C4 twice: the swapped month titles go in, then 本季金额
// replaces 本月金额, and the reverse order would leave the month's title standing. The month cases
// expect no column title. For the village standard the fourth quarter is headed with the year
// alone, also without a new title. The detail has a second period column, so G4 changes along with
// C4. The old-system non-profit form leaves the taxpayer number out although one is given, and
// puts the period in C2.
INSTANTIATE_TEST_SUITE_P(
    Builders, HeaderPlanTest,
    ::testing::Values(
        HeaderCase{
            "TaxFormMonthWithTaxpayer",
            {StatementBuilder::SmallEnterpriseIncomeStatement, StandardCode::SmallEnterprise,
             lanhe::monthPeriod(2024, 6), kUnit, QStringLiteral("9131"), false},
            {{"A2", QStringLiteral(" 纳税人识别号： 9131") + blanks(17) + QStringLiteral("2024 年 6 月份 ")},
             {"A3", QStringLiteral(" 编制单位： 澜禾商贸")}},
            true,
            "G6"},
        HeaderCase{"TaxFormQuarterPeriodFirst",
                   {StatementBuilder::SmallEnterpriseIncomeStatement,
                    StandardCode::NonProfit,
                    lanhe::quarterPeriod(2024, 3),
                    kUnit,
                    {},
                    true},
                   {{"C4", QStringLiteral("本月金额")},
                    {"D4", QStringLiteral("本年累计金额")},
                    {"A2", blanks(45) + QStringLiteral("2024 年 3 季度 ")},
                    {"C4", QStringLiteral("本季金额")},
                    {"A3", QStringLiteral(" 编制单位： 澜禾商贸")}},
                   false,
                   "G6"},
        HeaderCase{"OwnFormQuarter",
                   {StatementBuilder::IncomeStatement,
                    StandardCode::Government2019,
                    lanhe::quarterPeriod(2024, 2),
                    kUnit,
                    {},
                    false},
                   {{"A3", QStringLiteral("编制单位： 澜禾商贸")},
                    {"B2", QStringLiteral(" 2024 年 2 季度 ")},
                    {"C4", QStringLiteral("本季数")}},
                   false,
                   "G5"},
        HeaderCase{"VillageDecemberNamesTheYear",
                   {StatementBuilder::IncomeStatement,
                    StandardCode::VillageCollective,
                    lanhe::quarterPeriod(2024, 4),
                    kUnit,
                    {},
                    false},
                   {{"A3", QStringLiteral("编制单位： 澜禾商贸")}, {"B2", QStringLiteral(" 2024  年度 ")}},
                   false,
                   "G5"},
        HeaderCase{
            "VillageMonth",
            {StatementBuilder::IncomeStatement,
             StandardCode::VillageCollective,
             lanhe::monthPeriod(2024, 5),
             kUnit,
             {},
             false},
            {{"A3", QStringLiteral("编制单位： 澜禾商贸")}, {"B2", QStringLiteral(" 2024  年  5  月份 ")}},
            false,
            "G5"},
        HeaderCase{"OldSystemNonProfitQuarter",
                   {StatementBuilder::OldSystemIncomeStatement, StandardCode::NonProfit,
                    lanhe::quarterPeriod(2024, 1), kUnit, QStringLiteral("9131"), false},
                   {{"C2", blanks(12) + QStringLiteral("2024 年 1 季度 ")},
                    {"C4", QStringLiteral("本  季  数")},
                    {"A3", QStringLiteral(" 编制单位： 澜禾商贸")}},
                   false,
                   "I5"},
        HeaderCase{"OldSystemMonthWithoutTaxpayer",
                   {StatementBuilder::OldSystemIncomeStatement,
                    StandardCode::SmallEnterprise,
                    lanhe::monthPeriod(2024, 11),
                    kUnit,
                    {},
                    false},
                   {{"A2", blanks(38) + QStringLiteral("2024 年 11 月份 ")},
                    {"A3", QStringLiteral(" 编制单位： 澜禾商贸")}},
                   false,
                   "G5"},
        HeaderCase{
            "Statement04Quarter",
            {StatementBuilder::IncomeStatement04, StandardCode::SmallEnterprise,
             lanhe::quarterPeriod(2024, 2), kUnit, QStringLiteral("9131"), false},
            {{"A2", QStringLiteral(" 纳税人识别号： 9131") + blanks(17) + QStringLiteral("2024 年 2 季度 ")},
             {"C4", QStringLiteral("本季金额")},
             {"A3", QStringLiteral(" 编制单位： 澜禾商贸")}},
            true,
            "G3"},
        HeaderCase{"DetailQuarter",
                   {StatementBuilder::IncomeExpenseDetail,
                    StandardCode::SmallEnterprise,
                    lanhe::quarterPeriod(2024, 2),
                    kUnit,
                    {},
                    false},
                   {{"A3", QStringLiteral("编制单位： 澜禾商贸")},
                    {"A2", QStringLiteral(" 2024 年 2 季度 ")},
                    {"C4", QStringLiteral("本季数")},
                    {"G4", QStringLiteral("本季数")}},
                   false,
                   "I5"}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace statements
