// The four template workbooks as the build wrote them, opened through the embedded spreadsheet: sheet
// catalogue, voucher header and table, chart of accounts, information defaults, fixed-asset register,
// account filter list, workbook name and macros.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSet>

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "templates/data/chart_of_accounts.h"
#include "templates/data/report_routes.h"
#include "templates/generator/account_set_workbook.h"
#include "templates/generator/fixed_asset_sheet_writer.h"
#include "templates/generator/generated_workbooks.h"
#include "templates/generator/template_files.h"
#include "templates/sheets/template_sheet.h"
#include "workbook/account_category.h"
#include "workbook/account_code.h"
#include "workbook/balance_direction.h"
#include "workbook/chart_sheet.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace templates::generator {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::SheetVisibility;
using testing::OpenedWorkbook;
using testing::text;
using workbook::ChartColumn;
using workbook::StandardCode;

// Holds each generated template against the tables and constants that describe it. Every test runs
// once for each accounting standard, on a workbook opened for that run alone, and works out what
// it expects from the standard given as parameter. Most sheets are read as blocks of values, while
// formulas, formats, protection and visibility are asked of the sheet itself. Where a sheet also
// has a hidden template copy, the same checks go over both.
class TemplateWorkbook : public ::testing::TestWithParam<StandardCode> {
  protected:
    // Opens the file anew for every test, so one that changes the workbook, as by lifting a
    // sheet's protection, leaves the others untouched.
    void SetUp() override { opened = testing::openTemplate(GetParam()); }
    OpenedWorkbook opened;
};

// Names the runs by the standard's number. The test framework accepts only letters, digits and
// underscores here, and the names must differ from one another.
std::string standardName(const ::testing::TestParamInfo<StandardCode>& info) {
    return "Standard" + std::to_string(workbook::codeNumber(info.param));
}

INSTANTIATE_TEST_SUITE_P(AllStandards, TemplateWorkbook, ::testing::ValuesIn(workbook::AllStandardCodes),
                         standardName);

// The expected list is built in sheet order: data sheets, then the template copies of data sheets,
// then the statement forms. Comparing whole lists catches a missing, extra or misplaced sheet
// alike.
TEST_P(TemplateWorkbook, HoldsEveryDataSheetThenTheHiddenTemplates) {
    std::vector<std::string> names;
    for (spreadsheet::Worksheet* sheet : opened.workbook->sheets())
        names.push_back(text(sheet->name()));
    std::vector<std::string> expected;
    for (QStringView name : dataSheetOrder())
        expected.push_back(text(name.toString()));
    // Entries with another use are passed over here; the statement forms are added from their own
    // list below.
    for (const workbook::TemplateSheet& entry : workbook::templateSheets()) {
        if (entry.use == workbook::TemplateUse::DataSheet)
            expected.push_back(text(entry.name.toString()));
    }
    // Every standard's statement forms, whichever standard the workbook is of.
    for (const TemplateSheet& output : outputTemplateSheets())
        expected.push_back(text(output.name));
    EXPECT_EQ(names, expected);

    for (spreadsheet::Worksheet* sheet : opened.workbook->sheets()) {
        // A sheet is hidden if its name carries the template marker or if it is the account filter
        // list; any other sheet has to be visible.
        const bool hidden =
            sheet->name().contains(workbook::TemplateMarker) || sheet->name() == workbook::AccountFilterSheet;
        EXPECT_EQ(sheet->visibility(), hidden ? SheetVisibility::Hidden : SheetVisibility::Visible)
            << text(sheet->name());
    }
    // Until the workbook's macros run, the front sheet stays in front.
    EXPECT_EQ(opened.workbook->activeSheet()->name(), workbook::FrontSheet.toString());
}

TEST_P(TemplateWorkbook, VoucherSheetHasTheExactHeaderTableAndMarkers) {
    for (const QString& name :
         {workbook::VoucherSheet.toString(), workbook::VoucherSheetTemplate.toString()}) {
        SCOPED_TRACE(text(name));
        spreadsheet::Worksheet& sheet = opened.sheet(name);
        // A template belongs to no company yet, so the title is the one made from an empty name.
        EXPECT_EQ(sheet.range(QStringLiteral("A1")).value(), CellValue::text(workbook::voucherTitleText({})));
        const CellBlock header = testing::readRows(sheet, 2, 2, workbook::VoucherColumnCount);
        // The column number doubles as the enumeration's value, which works because both count
        // from 1.
        for (int column = 1; column <= workbook::VoucherColumnCount; ++column) {
            EXPECT_EQ(
                header.at(1, column),
                CellValue::text(
                    workbook::voucherHeaderText(static_cast<workbook::VoucherColumn>(column)).toString()))
                << column;
        }
        // Spelled out although the loop has covered the column: the loop takes its text from the
        // shared header function, while this pins the exact wording and its CR LF line break.
        EXPECT_EQ(header.at(1, 14).asText(), QStringLiteral("核算项目2\r\n（暂不用）"));
        // The first data row has no voucher line above it to compare with, so it holds a plain 1.
        // The formulas fill rows 4 to 7, the rest of the five spare rows, and row 8 is already
        // outside the table.
        EXPECT_EQ(sheet.range(QStringLiteral("U3")).value(), CellValue::number(1));
        for (int row = 4; row <= 7; ++row)
            EXPECT_EQ(sheet.cell(row, 21).formula(), workbook::formatMarkerFormula(row)) << row;
        EXPECT_FALSE(sheet.cell(8, 21).hasFormula());
        // The table covers the header and five spare rows, as the format repair leaves an empty sheet.
        EXPECT_THAT(testing::tableAreas(sheet), ::testing::ElementsAre(QStringLiteral("A2:U7")));
        // The underscore and space at the end belong to the format: they leave a gap the width of
        // a space after the number.
        EXPECT_EQ(sheet.range(QStringLiteral("F3")).numberFormat(), QStringLiteral("#,##0.00_ "));
    }
}

// Every row of a chart sheet against the table it was written from; the codes keep 4-2-2-2-2-2 with their
// parent above them.
void expectChart(spreadsheet::Worksheet& sheet, StandardCode standard) {
    // The function runs over many sheets in one test, so a failure has to say which sheet it came
    // from.
    SCOPED_TRACE(text(sheet.name()));
    const CellBlock header = testing::readRows(sheet, workbook::ChartHeaderRow, workbook::ChartHeaderRow,
                                               workbook::ChartLastColumn);
    EXPECT_TRUE(workbook::isChartHeader(header.at(1, 1).asText(), header.at(1, 26).asText(),
                                        header.at(1, 27).asText()));
    // Column 22 is the one heading tested here that depends on the standard.
    EXPECT_EQ(header.at(1, 22).asText(), standard == StandardCode::NonProfit
                                             ? workbook::NonProfitReportLine1Title.toString()
                                             : QStringLiteral("归属报表项目1"));
    const std::span<const ChartAccount> chart = chartOfAccounts(standard);
    const CellBlock rows = testing::readTable(sheet, workbook::ChartFirstDataRow, workbook::ChartLastColumn);
    // Leaves only this function when the counts differ; the caller goes on with its next sheet.
    // Without it, the loop could index past the end of the chart.
    ASSERT_EQ(rows.rows(), static_cast<int>(chart.size()));
    QSet<QString> seen;
    for (int row = 1; row <= rows.rows(); ++row) {
        const ChartAccount& account = chart[static_cast<std::size_t>(row - 1)];
        // Looks up the current row's cell by column name; it captures by reference and is made
        // anew for each row.
        const auto cell = [&](ChartColumn column) { return rows.at(row, workbook::columnNumber(column)); };
        const QString digits = QString::number(static_cast<long long>(cell(ChartColumn::Code).toNumber()));
        SCOPED_TRACE(text(digits));
        const auto code = workbook::AccountCode::fromDigits(digits);
        // Digits that do not form a valid code give nothing, and the code is dereferenced from
        // here on.
        ASSERT_TRUE(code);
        // A top account has no parent and skips this. For 10020101 the parent is 100201, which
        // must already have been read; since a code is recorded only after this check, a parent
        // further down does not count.
        if (const auto parent = code->parent()) {
            EXPECT_TRUE(seen.contains(parent->digits())) << "parent missing above";
        }
        seen.insert(digits);
        EXPECT_EQ(digits, account.code.toString());
        EXPECT_EQ(cell(ChartColumn::Level), CellValue::number(code->level()));
        EXPECT_EQ(cell(ChartColumn::Name).asText(), account.name.toString());
        // Category, direction and the flags are parsed back from their text and compared by
        // meaning, so the test does not fix the spelling used in the cell.
        EXPECT_EQ(workbook::accountCategoryFromText(cell(ChartColumn::Category).asText()), account.category);
        EXPECT_EQ(workbook::parseBalanceDirection(cell(ChartColumn::Direction).asText()), account.direction);
        EXPECT_EQ(workbook::isYesFlag(cell(ChartColumn::AuxFlag).asText()), account.traits.isAuxiliary());
        EXPECT_EQ(cell(ChartColumn::AuxClass).asText(), account.traits.auxClass.toString());
        EXPECT_EQ(workbook::isYesFlag(cell(ChartColumn::QuantityFlag).asText()), account.traits.quantity);
        EXPECT_EQ(cell(ChartColumn::ForeignCurrency).asText(), account.traits.currency.toString());
        for (const ChartColumn column : {ChartColumn::ReportLine1, ChartColumn::ReportLine2,
                                         ChartColumn::ReportLine3, ChartColumn::ReportLine4}) {
            const int line = reportLine(account.lines, column);
            EXPECT_EQ(cell(column), line ? CellValue::number(line) : CellValue())
                << workbook::columnNumber(column);
        }
        // Walks the columns by number, so it relies on the opening columns standing side by side
        // from the first named here to the last.
        for (int column = workbook::columnNumber(ChartColumn::OpeningDebit);
             column <= workbook::columnNumber(ChartColumn::OpeningQuantityCredit); ++column)
            EXPECT_TRUE(rows.at(row, column).isEmpty()) << "a template has no openings";
    }
    // Unlike the voucher table, this one ends with its last account and has no spare rows: 100
    // accounts from row 3 give A2:AC102.
    EXPECT_THAT(
        testing::tableAreas(sheet),
        ::testing::ElementsAre(QStringLiteral("A2:AC%1").arg(workbook::ChartFirstDataRow + rows.rows() - 1)));
}

TEST_P(TemplateWorkbook, ChartSheetAndEveryChartTemplateHoldTheirStandardsChart) {
    // The working chart follows the workbook's own standard, whereas the hidden copies in the same
    // file each follow theirs, whichever workbook they are in.
    expectChart(opened.sheet(workbook::ChartSheet.toString()), GetParam());
    for (const StandardCode standard : workbook::AllStandardCodes)
        expectChart(opened.sheet(workbook::chartTemplateSheet(standard).toString()), standard);
    const auto name = opened.workbook->findName(workbook::ChartRangeName.toString());
    // The name may not be found, so this must hold before its formula is read.
    ASSERT_TRUE(name);
    EXPECT_EQ(name->refersToR1C1, workbook::chartRangeNameFormula());
}

TEST_P(TemplateWorkbook, AccountFilterListSpellsOutFullNames) {
    const std::span<const ChartAccount> chart = chartOfAccounts(GetParam());
    const CellBlock rows = testing::readTable(opened.sheet(workbook::AccountFilterSheet.toString()), 2, 4);
    ASSERT_EQ(rows.rows(), static_cast<int>(chart.size()));
    for (int row = 1; row <= rows.rows(); ++row) {
        const ChartAccount& account = chart[static_cast<std::size_t>(row - 1)];
        // The full name is worked out from the chart again, so the sheet's list is not merely
        // compared with itself.
        const QString fullName = fullAccountName(chart, account.code);
        EXPECT_EQ(rows.at(row, 1), CellValue::number(account.code.toDouble()));
        EXPECT_EQ(rows.at(row, 3).asText(), fullName);
        // Column 4 joins the code and the full name with a tab.
        EXPECT_EQ(rows.at(row, 4).asText(), account.code.toString() + u'\t' + fullName);
    }
}

TEST_P(TemplateWorkbook, InfoSheetHoldsTheInitialSettingsAndNothingElse) {
    spreadsheet::Worksheet& sheet = opened.sheet(workbook::InfoSheet.toString());
    const CellBlock settings = testing::readRows(sheet, workbook::InfoSettingsFirstRow,
                                                 workbook::InfoSettingsLastRow, workbook::InfoSettingsColumn);
    std::map<int, CellValue> expected;
    // Keyed by sheet row alone, since the settings compared here all stand in column C.
    for (const auto& [address, value] : workbook::initialInfoValues(GetParam()))
        expected[address.row] = value;
    for (int row = workbook::InfoSettingsFirstRow; row <= workbook::InfoSettingsLastRow; ++row) {
        // Turns a sheet row into a block row: with settings from row 4, row 20 is block row 17. A
        // row without an initial value must be empty, which is how stray content is caught.
        const CellValue& held = settings.at(row - workbook::InfoSettingsFirstRow + 1, 3);
        EXPECT_EQ(held, expected.contains(row) ? expected[row] : CellValue()) << "C" << row;
    }
    EXPECT_EQ(sheet.range(QStringLiteral("C20")).value(), CellValue::text(QStringLiteral("记-")));
    // The small-enterprise standard is marked by leaving both cells empty; the others carry their
    // number.
    const CellValue code = GetParam() == StandardCode::SmallEnterprise
                               ? CellValue()
                               : CellValue::number(workbook::codeNumber(GetParam()));
    EXPECT_EQ(sheet.range(QStringLiteral("C53")).value(), code);
    EXPECT_EQ(sheet.range(QStringLiteral("C54")).value(), code);
    // Only the beginning of the text in column B is compared, so more may follow the label.
    for (const workbook::InfoCell& cell : workbook::infoCells())
        EXPECT_TRUE(sheet.cell(cell.row, 2).text().startsWith(cell.label)) << text(cell.name.toString());
}

TEST_P(TemplateWorkbook, FixedAssetSheetGuardsItsFormulasWithThePassword) {
    spreadsheet::Worksheet& sheet = opened.sheet(workbook::FixedAssetSheet.toString());
    EXPECT_TRUE(sheet.protection().isProtected());
    EXPECT_TRUE(sheet.protection().hasPassword());
    EXPECT_EQ(sheet.cell(FixedAssetTotalRow, 2).value(), CellValue::text(QStringLiteral("合计")));
    // The asset rows run up to the one just above the total. Each has nothing entered in column 2,
    // yet already carries its formulas in columns 14 to 18.
    for (int row = FirstAssetRow; row < FixedAssetTotalRow; ++row) {
        EXPECT_TRUE(sheet.cell(row, 2).value().isEmpty()) << row;
        for (int column = 14; column <= 18; ++column)
            ASSERT_EQ(sheet.cell(row, column).formula(), fixedAssetFormula(column, row))
                << row << "/" << column;
    }
    // Column 10 is the cost; the others are the formula columns. With assets in rows 5 to 29 and
    // the total in row 30, column 10 expects =SUM(J5:J29).
    for (const int column : {10, 14, 15, 16, 17, 18}) {
        const QString letter = spreadsheet::columnLetters(column);
        EXPECT_EQ(
            sheet.cell(FixedAssetTotalRow, column).formula(),
            QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(FirstAssetRow).arg(FixedAssetTotalRow - 1));
    }
    // Column 12 gets no total.
    EXPECT_TRUE(sheet.cell(FixedAssetTotalRow, 12).value().isEmpty());
    // With no assets entered, the sum must read as 0 rather than as an empty cell.
    EXPECT_EQ(sheet.cell(FixedAssetTotalRow, 15).value(), CellValue::number(0));
    // The user types into the input columns and the report date; the formulas stay locked.
    EXPECT_FALSE(sheet.formatting().format({2, 12}).locked);
    EXPECT_FALSE(sheet.formatting().format({FirstAssetRow, 1}).locked);
    EXPECT_FALSE(sheet.formatting().format({FixedAssetTotalRow - 1, 21}).locked);
    // One of the formula columns, in the same row as the unlocked input cell above.
    EXPECT_TRUE(sheet.formatting().format({FirstAssetRow, 15}).locked);

    // The wrong password has to be tried first: once the sheet is unprotected there is nothing
    // left to refuse it.
    EXPECT_THROW(sheet.protection().unprotect(QStringLiteral("wrong")), spreadsheet::SpreadsheetError);
    sheet.protection().unprotect(defaultFixedAssetPassword());
    EXPECT_FALSE(sheet.protection().isProtected());
}

TEST_P(TemplateWorkbook, CarriesItsOwnMacros) {
    spreadsheet::MacroProject& project = opened.workbook->macroProject();
    // The components are worth reading only if the project was found with its code, so the test
    // stops here otherwise.
    ASSERT_EQ(project.state(), spreadsheet::MacroProjectState::WithCode);
    std::vector<std::string> components;
    for (const spreadsheet::MacroComponent& component : project.components())
        components.push_back(text(component.name));
    // Order and number both count: a further component, or these two the other way round, fails.
    EXPECT_THAT(components, ::testing::ElementsAre("ThisWorkbook", "LanheMacros"));
}

TEST_P(TemplateWorkbook, EveryFormulaEvaluates) {
    // Calculating comes first, so that the list below reflects a full run over the workbook's
    // formulas.
    opened.workbook->calculate();
    // Comparing with an empty list makes a failure print the formulas concerned.
    EXPECT_THAT(opened.workbook->unevaluatedFormulas(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace templates::generator
