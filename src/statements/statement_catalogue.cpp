/*
 * Maps a builder and a standard code to the sheet names, rows and columns a statement needs, and a
 * standard to the report templates it keeps. statementChoice turns the code into a standard, then
 * answers from its own case or hands over to the balance-sheet and income helpers, which pick the
 * template. The choice can then go through orderedValueColumns, which applies the account set's
 * wish for the amount order. Results depend on the arguments alone, so no order of calls is
 * needed.
 */
#include "statements/statement_catalogue.h"

#include <array>
#include <cassert>

namespace statements {
namespace {

using workbook::InfoSetting;
using workbook::StandardCode;

// Sheet columns counted from 1, so B is 2; 0 stays free to mean that a statement lacks the column.
constexpr int ColumnB = 2;
constexpr int ColumnC = 3;
constexpr int ColumnD = 4;
constexpr int ColumnE = 5;
constexpr int ColumnF = 6;
constexpr int ColumnG = 7;
constexpr int ColumnH = 8;

constexpr QStringView IncomeStatementSheet = u"利润表";
constexpr QStringView BalanceSheetReport = u"资产负债表";
constexpr QStringView CashFlowSheet = u"现金流量表";
constexpr QStringView IncomeExpenseSheet = u"收支明细表";

std::vector<ColumnCells> leftLines(int firstRow, int lastRow) {
    return {{ColumnB, firstRow, lastRow}};
}
std::vector<ColumnCells> bothHalves(int firstRow, int lastRow) {
    return {{ColumnB, firstRow, lastRow}, {ColumnF, firstRow, lastRow}};
}

// Members not named here stay 0, which marks the prior-year, right-half and balance-sheet columns
// as absent.
ValueColumns periodYear() {
    return {.period = ColumnC, .year = ColumnD};
}
// Year to date first, as the small-enterprise forms print it unless the account set asks otherwise.
ValueColumns yearPeriod() {
    return {.period = ColumnD, .year = ColumnC};
}
ValueColumns closingFirst() {
    return {.openingLeft = ColumnD, .closingLeft = ColumnC, .openingRight = ColumnH, .closingRight = ColumnG};
}
ValueColumns openingFirst() {
    return {.openingLeft = ColumnC, .closingLeft = ColumnD, .openingRight = ColumnG, .closingRight = ColumnH};
}

// The builder is asked before the standard: the small-enterprise and old-system forms return the
// same template for every standard, and BalanceSheet goes on to the second switch. A non-profit
// set thus gets 资产负债表模板03 from SmallEnterpriseBalanceSheet but 资产负债表模板10 from BalanceSheet.
StatementChoice balanceSheet(StatementBuilder builder, StandardCode standard) {
    switch (builder) {
        case StatementBuilder::SmallEnterpriseBalanceSheet:
            // The values match StatementChoice by position: after the line-number cells come the
            // number-format switch, first row, last row and flag cell. Reordering the struct's
            // members could swap the two row numbers without a compile error.
            return {builder,
                    BalanceSheetReport,
                    u"资产负债表模板03",
                    StatementFamily::SmallEnterpriseTaxFormat,
                    bothHalves(5, 36),
                    false,
                    5,
                    36,
                    std::nullopt,
                    closingFirst()};
        case StatementBuilder::OldSystemBalanceSheet:
            return {builder,
                    BalanceSheetReport,
                    u"资产负债表模板02",
                    StatementFamily::OldSystemFormat,
                    bothHalves(5, 44),
                    true,
                    5,
                    50,
                    std::nullopt,
                    openingFirst()};
        default:
            break;
    }
    // There is no default, so a compiler that warns about unhandled enumerators points here when a
    // standard is added. SmallEnterprise leaves the switch for the return below it.
    switch (standard) {
        case StandardCode::NonProfit:
            return {builder,
                    BalanceSheetReport,
                    u"资产负债表模板10",
                    StatementFamily::NewStandardFormat,
                    bothHalves(5, 35),
                    false,
                    5,
                    50,
                    std::nullopt,
                    openingFirst()};
        case StandardCode::Government2019:
            // The government form prints the closing amounts first.
            return {builder,
                    BalanceSheetReport,
                    u"资产负债表模板20",
                    StatementFamily::NewStandardFormat,
                    bothHalves(5, 31),
                    false,
                    5,
                    50,
                    std::nullopt,
                    closingFirst()};
        case StandardCode::VillageCollective:
            return {builder,
                    BalanceSheetReport,
                    u"资产负债表模板30",
                    StatementFamily::NewStandardFormat,
                    bothHalves(5, 31),
                    false,
                    5,
                    50,
                    std::nullopt,
                    openingFirst()};
        case StandardCode::SmallEnterprise:
            break;
    }
    return {builder,
            BalanceSheetReport,
            u"资产负债表模板01",
            StatementFamily::NewStandardFormat,
            bothHalves(5, 38),
            false,
            5,
            50,
            std::nullopt,
            openingFirst()};
}

StatementChoice incomeStatement(StandardCode standard) {
    // The standards' own income statements differ only in the template and the last numbered row;
    // the lambda fixes the rest. Government2019 gives line numbers in B5:B25, rows 5 to 200 to
    // fill, the period in C and the year in D.
    const auto own = [](QStringView templateSheet, int lastLineRow) {
        return StatementChoice{StatementBuilder::IncomeStatement,
                               IncomeStatementSheet,
                               templateSheet,
                               StatementFamily::NewStandardFormat,
                               leftLines(5, lastLineRow),
                               true,
                               5,
                               200,
                               std::nullopt,
                               periodYear()};
    };
    switch (standard) {
        case StandardCode::NonProfit:
            return own(u"利润表模板10", 25);
        case StandardCode::Government2019:
            return own(u"利润表模板20", 25);
        case StandardCode::VillageCollective:
            return own(u"利润表模板30", 25);
        case StandardCode::SmallEnterprise:
            break;
    }
    return own(u"利润表模板01", 21);
}

StatementChoice oldSystemIncomeStatement(StandardCode standard) {
    const StatementBuilder builder = StatementBuilder::OldSystemIncomeStatement;
    // The non-profit form starts its lines one row lower, so both the numbered cells and the rows
    // to fill begin at 6.
    if (standard == StandardCode::NonProfit) {
        // Unrestricted, restricted and total amounts: C to E for the period, F to H for the year.
        return {builder,
                IncomeStatementSheet,
                u"利润表模板11",
                StatementFamily::OldSystemFormat,
                leftLines(6, 26),
                true,
                6,
                200,
                std::nullopt,
                periodYear()};
    }
    return {builder,
            IncomeStatementSheet,
            u"利润表模板02",
            StatementFamily::OldSystemFormat,
            leftLines(5, 20),
            true,
            5,
            200,
            std::nullopt,
            periodYear()};
}

}  // namespace

workbook::ChartColumn familyColumn(StatementFamily family) {
    switch (family) {
        case StatementFamily::NewStandardFormat:
            return workbook::ChartColumn::ReportLine1;
        case StatementFamily::OldSystemFormat:
            return workbook::ChartColumn::ReportLine2;
        case StatementFamily::SmallEnterpriseTaxFormat:
            return workbook::ChartColumn::ReportLine3;
        case StatementFamily::IncomeStatement04Format:
            return workbook::ChartColumn::ReportLine4;
    }
    // With NDEBUG the assert is compiled out, and the return below still gives a value outside the
    // enumerators a defined column.
    assert(false && "unknown statement family");
    return workbook::ChartColumn::ReportLine1;
}

QStringView familyColumnTitle(StatementFamily family) {
    return workbook::chartColumnTitle(familyColumn(family));
}

StatementChoice statementChoice(StatementBuilder builder, int standardCode) {
    const StandardCode standard = workbook::standardFromCode(standardCode);
    switch (builder) {
        case StatementBuilder::SmallEnterpriseBalanceSheet:
        case StatementBuilder::BalanceSheet:
        case StatementBuilder::OldSystemBalanceSheet:
            return balanceSheet(builder, standard);
        // The standard plays no part here. Year to date goes to C, the period to D and the prior
        // year to E, until the flag cell asks for the other order of the first two.
        case StatementBuilder::SmallEnterpriseIncomeStatement:
            return {builder,
                    IncomeStatementSheet,
                    u"利润表模板03",
                    StatementFamily::SmallEnterpriseTaxFormat,
                    leftLines(5, 36),
                    false,
                    5,
                    200,
                    InfoSetting::IncomeStatement03Headers,
                    {.period = ColumnD, .year = ColumnC, .priorYear = ColumnE}};
        case StatementBuilder::IncomeStatement:
            return incomeStatement(standard);
        case StatementBuilder::OldSystemIncomeStatement:
            return oldSystemIncomeStatement(standard);
        // The template is the marker sheet itself, so a workbook without the marker also lacks
        // what this builder copies. No flag cell applies, and period and year keep C and D.
        case StatementBuilder::IncomeStatement04:
            return {builder,
                    IncomeStatementSheet,
                    CurrentTemplateMarker,
                    StatementFamily::IncomeStatement04Format,
                    leftLines(5, 50),
                    false,
                    5,
                    50,
                    std::nullopt,
                    {.period = ColumnC, .year = ColumnD, .priorYear = ColumnE}};
        // The only choice with rightPeriod and rightYear: the left half puts its amounts in C and
        // D, the right half, numbered in F, puts them in G and H.
        case StatementBuilder::IncomeExpenseDetail:
            return {builder,
                    IncomeExpenseSheet,
                    u"收支明细表模板30",
                    StatementFamily::NewStandardFormat,
                    // Only the left half's numbers B5:B25 take the format.
                    {{ColumnB, 5, 25}, {ColumnF, 5, 50, false}},
                    true,
                    5,
                    50,
                    std::nullopt,
                    {.period = ColumnC, .year = ColumnD, .rightPeriod = ColumnG, .rightYear = ColumnH}};
        case StatementBuilder::CashFlowStatement:
            if (standard == StandardCode::NonProfit) {
                return {builder,
                        CashFlowSheet,
                        u"现金流量表模板10",
                        std::nullopt,
                        leftLines(5, 40),
                        false,
                        5,
                        29,
                        InfoSetting::CashFlowHeaders,
                        yearPeriod()};
            }
            return {builder,
                    CashFlowSheet,
                    u"现金流量表模板01",
                    std::nullopt,
                    leftLines(5, 29),
                    false,
                    5,
                    29,
                    InfoSetting::CashFlowHeaders,
                    yearPeriod()};
        // Unlike CashFlowStatement, this case does not look at the standard, and its amount order
        // hangs on a flag cell of its own.
        case StatementBuilder::NonProfitCashFlowStatement:
            return {builder,
                    CashFlowSheet,
                    u"现金流量表模板10",
                    std::nullopt,
                    leftLines(5, 40),
                    true,
                    5,
                    40,
                    InfoSetting::NonProfitCashFlowHeaders,
                    yearPeriod()};
    }
    // With NDEBUG the caller gets an empty choice: no sheet names, and 0 for rows and columns.
    assert(false && "unknown statement builder");
    return {};
}

ValueColumns orderedValueColumns(const StatementChoice& choice, bool periodFirst) {
    // Works on a copy and changes just two members, so a prior year stays in E. For 利润表模板03,
    // period D and year C become period C and year D; a choice without a flag cell comes back as
    // it is even when periodFirst is true.
    ValueColumns columns = choice.columns;
    if (periodFirst && choice.periodFirstFlag) {
        columns.period = ColumnC;
        columns.year = ColumnD;
    }
    return columns;
}

// NonProfit, code 10, gives 1 by the division, and the legacy format adds 2, making "12"; the
// small-enterprise code 0 with .xlsm gives "01".
QString workbookTemplateCode(StandardCode standard, WorkbookFormat format) {
    return QString::number(workbook::codeNumber(standard) / 10) +
           (format == WorkbookFormat::MacroEnabled ? QLatin1Char('1') : QLatin1Char('2'));
}

namespace {

// The 03 templates of the balance sheet and the income statement stand in all four kept lists, in
// step with statementChoice, which gives them to the small-enterprise builders whatever the
// standard.
constexpr std::array<QStringView, 9> kKeptSmallEnterprise = {
    u"资产负债表模板01", u"资产负债表模板02", u"资产负债表模板03", u"利润表模板01",     u"利润表模板02",
    u"利润表模板03",     u"利润表模板04",     u"现金流量表模板01", u"财务指标分析模板",
};
constexpr std::array<QStringView, 6> kKeptNonProfit = {
    u"资产负债表模板03", u"资产负债表模板10", u"利润表模板03",
    u"利润表模板10",     u"利润表模板11",     u"现金流量表模板10",
};
constexpr std::array<QStringView, 4> kKeptGovernment = {
    u"资产负债表模板03",
    u"资产负债表模板20",
    u"利润表模板03",
    u"利润表模板20",
};
constexpr std::array<QStringView, 5> kKeptVillage = {
    u"资产负债表模板03", u"资产负债表模板30", u"利润表模板03", u"利润表模板30", u"收支明细表模板30",
};
// Exactly the union of the four lists above, so a template added to one of them belongs here too.
// The sizes are written out: one entry too many does not compile, while one too few leaves an
// empty name at the end.
constexpr std::array<QStringView, 18> kAllReportTemplates = {
    u"资产负债表模板01", u"资产负债表模板02", u"资产负债表模板03", u"资产负债表模板10", u"资产负债表模板20",
    u"资产负债表模板30", u"利润表模板01",     u"利润表模板02",     u"利润表模板03",     u"利润表模板04",
    u"利润表模板10",     u"利润表模板11",     u"利润表模板20",     u"利润表模板30",     u"收支明细表模板30",
    u"现金流量表模板01", u"现金流量表模板10", u"财务指标分析模板",
};

}  // namespace

// Works on the raw code, unlike statementChoice: 40 builds small-enterprise statements but gives
// nothing here, so the caller can tell an unknown code from 0. The spans point to constant arrays
// that live as long as the program.
std::optional<std::span<const QStringView>> keptReportTemplates(int standardCode) {
    switch (standardCode) {
        case 0:
            return kKeptSmallEnterprise;
        case 10:
            return kKeptNonProfit;
        case 20:
            return kKeptGovernment;
        case 30:
            return kKeptVillage;
        default:
            return std::nullopt;
    }
}

std::span<const QStringView> allReportTemplates() {
    return kAllReportTemplates;
}

}  // namespace statements
