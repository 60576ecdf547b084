// The charts of our template workbooks against the statement templates the generator writes: every
// account an income statement registers lands on a line the template numbers, never on a total, whose
// formula it would overwrite; and every first-level account carries the line its builders require.

#include <gtest/gtest.h>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "statements/income_accounts.h"
#include "statements/statement_fixture.h"
#include "templates/data/chart_of_accounts.h"
#include "templates/data/report_routes.h"

#include <set>

namespace statements {
namespace {

using workbook::StandardCode;

// Holds two sources against each other for each pairing of accounting standard and statement
// builder: the line numbers in the chart of accounts and the rows of the template sheet. chartOf
// lays the chart out as a sheet block for loadIncomeAccounts, while the parameterized test reads
// the template that statementChoice picks and sorts its numbered rows into plain lines and totals.
// The loaded accounts are then looked up in those sets. A separate test checks that the chosen
// sheet names occur among the output templates.
spreadsheet::CellBlock chartOf(StandardCode standard) {
    const std::span<const templates::ChartAccount> chart = templates::chartOfAccounts(standard);
    spreadsheet::CellBlock block(static_cast<int>(chart.size()) + 2, workbook::ChartLastColumn);
    // Rows 1 and 2 stay empty, which is why the block has two rows more than the chart: 100
    // accounts fill rows 3 to 102.
    int row = 3;
    for (const templates::ChartAccount& account : chart) {
        block.at(row, 1) = testing::number(account.code.toString().toDouble());
        // Levels are written one higher than level() returns them, so an account at 0 carries 1 in
        // its cell.
        block.at(row, 2) = testing::number(account.level() + 1);
        block.at(row, 3) = testing::text(account.name.toString());
        block.at(row, 4) = testing::text(workbook::accountCategoryText(account.category).toString());
        block.at(row, 5) = testing::text(workbook::balanceDirectionText(account.direction).toString());
        // Each pair is a block column and the line to put there. The lines go into every second
        // column from 22, so ChartLastColumn has to reach 28 for the last one to fit.
        const std::pair<int, int> lines[] = {
            {22, account.lines.v}, {24, account.lines.x}, {26, account.lines.z}, {28, account.lines.ab}};
        for (const auto& [column, line] : lines) {
            // A line of 0 stands for no line here: its cell stays empty instead of holding a 0.
            if (line != 0)
                block.at(row, column) = testing::number(line);
        }
        ++row;
    }
    return block;
}

// One test case. Both values are needed to find the template sheet and the income rules, and the
// test name is built from them too.
struct Route {
    StandardCode standard;
    StatementBuilder builder;
};

class ChartRoutingTest : public ::testing::TestWithParam<Route> {};

// The template is read first, the accounts second. Totals are also entered in the set of lines, so
// the two expectations catch different errors: a number the template lacks, and one whose row is
// computed.
TEST_P(ChartRoutingTest, EveryRegisteredAccountLandsOnANumberedLineThatIsNoTotal) {
    const Route route = GetParam();
    const StatementChoice choice = statementChoice(route.builder, workbook::codeNumber(route.standard));
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook& workbook = *application.addWorkbook();
    // The sheet has to be in the workbook before it can be looked up by name on the next line.
    testing::addTemplate(workbook, choice.templateSheet.toString(), route.standard);
    spreadsheet::Worksheet& sheet = workbook.sheetNamed(choice.templateSheet.toString());

    // Line numbers of the template, and those whose row computes a total.
    std::set<int> lines;
    std::set<int> totals;
    const ValueColumns columns = choice.columns;
    for (const ColumnCells& cells : choice.lineNumberCells) {
        // Line numbers in column 2 belong to the left half of the sheet, with figures in
        // columns.period; any other number column belongs to the right half and
        // columns.rightPeriod.
        const int valueColumn = cells.column == 2 ? columns.period : columns.rightPeriod;
        for (int row = choice.firstRow; row <= choice.lastRow; ++row) {
            const spreadsheet::CellValue number = sheet.cell(row, cells.column).value();
            // Rows without a numeric line number, such as blank or text rows, take no part.
            if (!number.isNumber())
                continue;
            const int line = static_cast<int>(number.toNumber());
            lines.insert(line);
            // A formula in the value cell is what marks a total. A row numbered 5 with such a
            // formula puts 5 in both sets.
            if (sheet.cell(row, valueColumn).hasFormula())
                totals.insert(line);
        }
    }
    // With no numbers found, each routed account would be reported as misplaced, so the test stops
    // at the real cause.
    ASSERT_FALSE(lines.empty());

    const workbook::DataResult<IncomeAccounts> accounts =
        loadIncomeAccounts(chartOf(route.standard), incomeRules(route.builder, route.standard));
    ASSERT_TRUE(accounts.ok()) << accounts.error().message.toStdString();
    for (const IncomeAccount& account : accounts->accounts()) {
        // The line is optional; an account without one has nothing to compare, and reading it
        // would be invalid.
        if (!account.line)
            continue;
        SCOPED_TRACE(account.code.toStdString());
        EXPECT_TRUE(lines.count(*account.line)) << "line " << *account.line;
        EXPECT_FALSE(totals.count(*account.line)) << "line " << *account.line;
    }
}

// The same pairs are spelled out again in the table of the next test, so a pair added here belongs
// there as well.
INSTANTIATE_TEST_SUITE_P(
    ReportsTab, ChartRoutingTest,
    ::testing::Values(Route{StandardCode::SmallEnterprise, StatementBuilder::IncomeStatement},
                      Route{StandardCode::SmallEnterprise, StatementBuilder::OldSystemIncomeStatement},
                      Route{StandardCode::SmallEnterprise, StatementBuilder::SmallEnterpriseIncomeStatement},
                      Route{StandardCode::SmallEnterprise, StatementBuilder::IncomeStatement04},
                      Route{StandardCode::NonProfit, StatementBuilder::IncomeStatement},
                      Route{StandardCode::NonProfit, StatementBuilder::OldSystemIncomeStatement},
                      Route{StandardCode::NonProfit, StatementBuilder::SmallEnterpriseIncomeStatement},
                      Route{StandardCode::Government2019, StatementBuilder::IncomeStatement},
                      Route{StandardCode::VillageCollective, StatementBuilder::IncomeStatement},
                      Route{StandardCode::VillageCollective, StatementBuilder::OldSystemIncomeStatement},
                      Route{StandardCode::VillageCollective,
                            StatementBuilder::SmallEnterpriseIncomeStatement},
                      Route{StandardCode::VillageCollective, StatementBuilder::IncomeExpenseDetail}),
    [](const ::testing::TestParamInfo<Route>& info) {
        // Test names must be unique within the suite. The last two characters of the sheet name
        // tell most builders apart, and the added "Detail" keeps that builder distinct even where
        // another sheet ends in the same two.
        const StatementChoice choice =
            statementChoice(info.param.builder, workbook::codeNumber(info.param.standard));
        // "Standard10_Template11"
        return "Standard" + std::to_string(workbook::codeNumber(info.param.standard)) + "_Template" +
               choice.templateSheet.right(2).toString().toStdString() +
               (info.param.builder == StatementBuilder::IncomeExpenseDetail ? "Detail" : "");
    });

TEST(ChartRoutingTest, TheTemplateWorkbooksCarryTheIncomeStatementsEveryTabReaches) {
    std::set<QString> names;
    for (const templates::TemplateSheet& sheet : templates::outputTemplateSheets())
        names.insert(sheet.name);
    const std::pair<StandardCode, std::vector<StatementBuilder>> reached[] = {
        {StandardCode::SmallEnterprise,
         {StatementBuilder::IncomeStatement, StatementBuilder::OldSystemIncomeStatement,
          StatementBuilder::SmallEnterpriseIncomeStatement, StatementBuilder::IncomeStatement04}},
        {StandardCode::NonProfit,
         {StatementBuilder::IncomeStatement, StatementBuilder::OldSystemIncomeStatement,
          StatementBuilder::SmallEnterpriseIncomeStatement}},
        {StandardCode::Government2019, {StatementBuilder::IncomeStatement}},
        {StandardCode::VillageCollective,
         {StatementBuilder::IncomeStatement, StatementBuilder::OldSystemIncomeStatement,
          StatementBuilder::SmallEnterpriseIncomeStatement, StatementBuilder::IncomeExpenseDetail}},
    };
    // The marker is no result of statementChoice in this test, so it is looked up once, apart from
    // the loop.
    EXPECT_TRUE(names.count(CurrentTemplateMarker.toString()));
    for (const auto& [standard, builders] : reached) {
        for (const StatementBuilder builder : builders) {
            const QString name =
                statementChoice(builder, workbook::codeNumber(standard)).templateSheet.toString();
            EXPECT_TRUE(names.count(name)) << name.toStdString();
        }
    }
}

}  // namespace
}  // namespace statements
