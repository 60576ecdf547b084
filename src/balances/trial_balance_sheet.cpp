#include "balances/trial_balance_sheet.h"

#include "balances/account_set_blocks.h"
#include "balances/balance_report_layout.h"
#include "balances/report_sheet_layout.h"
#include "balances/report_sheet_replacement.h"
#include "balances/trial_balance_rows.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "workbook/sheet_catalogue.h"

#include <optional>

namespace balances {
namespace {

using numeric::Decimal;
using spreadsheet::RangeAddress;

constexpr int kColumns = TrialBalanceSheetColumns;
constexpr int kCumulativeHeadingColumn = 7;  // G4, over the year columns

// Columns 1 to 10 of the result table: the sheet shows neither the key-and-name column nor the chart columns.
spreadsheet::CellBlock sheetTable(const TrialBalance& trialBalance) {
    const TrialBalanceRows rows(trialBalance);
    spreadsheet::CellBlock table(rows.rowCount(), kColumns);
    for (int row = 1; row <= rows.rowCount(); ++row) {
        for (int column = 1; column <= kColumns; ++column)
            table.at(row, column) = rows.cell(row, column);
    }
    blankZeroAmounts(table, rows.nextRow() - 1, static_cast<int>(TrialBalanceColumn::OpeningDebit));
    return table;
}

bool sameToTheCent(Decimal debit, Decimal credit) {
    return numeric::roundAmount(debit) == numeric::roundAmount(credit);
}

}  // namespace

void writeTrialBalanceSheet(spreadsheet::Worksheet& sheet, const TrialBalance& trialBalance,
                            const BalanceReportInput& input) {
    const spreadsheet::CellBlock table = sheetTable(trialBalance);
    const int lastRow = ReportFirstDataRow + table.rows() - 1;  // the totals row

    if (input.options.cumulativeAcrossYears)
        sheet.cell(ReportHeaderFirstRow, kCumulativeHeadingColumn).setValue(CumulativeYearHeading.toString());
    sheet.range(RangeAddress{ReportFirstDataRow, 1, lastRow, kColumns}).setValues(table);
    sheet.cell(ReportHeadingRow, 1).setValue(unitHeading(input.unitName));
    sheet.cell(ReportHeadingRow, 5).setValue(yearToDateHeading(input.period));
    clearWaitingNote(sheet);
    copyFormatRowDown(sheet, ReportFormatRow, TrialBalancePreformattedLastRow + 1, lastRow, kColumns);

    const QStringList keys = keysOfColumnA(table);
    shadeLevels(sheet, keys, kColumns, ParentFill::Shaded);
    groupLevels(sheet, keys);

    sheet.workbook().application().setCutCopyMode(spreadsheet::CutCopyMode::Off);
    sheet.cell(ReportHeaderFirstRow, 1).select();
    setReportPrintArea(sheet, lastRow, kColumns);
    setReportRowHeights(sheet, lastRow);
}

TotalsVerdict compareTotals(const TrialBalance& trialBalance) {
    if (trialBalance.rows.empty())
        return TotalsVerdict::Empty;
    const TrialBalanceTotals& totals = trialBalance.totals;
    const bool balanced = sameToTheCent(totals.openingDebit, totals.openingCredit) &&
                          sameToTheCent(totals.periodDebit, totals.periodCredit) &&
                          sameToTheCent(totals.yearDebit, totals.yearCredit) &&
                          sameToTheCent(totals.closingDebit, totals.closingCredit);
    return balanced ? TotalsVerdict::Balanced : TotalsVerdict::Unbalanced;
}

ReportSheetOutcome produceTrialBalanceSheet(spreadsheet::Workbook& workbook,
                                            const BalanceReportInput& input) {
    ReportSheetOutcome outcome;
    outcome.sheet = produceReportSheet(
        workbook, workbook::TrialBalanceSheet, workbook::TrialBalanceTemplate, input.options.showAuxDetail,
        [&](const AccountSetBlocks& blocks,
            spreadsheet::Worksheet& sheet) -> std::optional<workbook::DataError> {
            const workbook::DataResult<TrialBalance> computed =
                ComputeTrialBalance(blocks, readBalanceInfoSettings(workbook), input.period, input.options);
            if (!computed)
                return computed.error();
            if (computed->missingClosingAccountWarning)
                ui::MessageBox(*computed->missingClosingAccountWarning);
            writeTrialBalanceSheet(sheet, *computed, input);
            outcome.verdict = compareTotals(*computed);
            return std::nullopt;
        });
    return outcome;
}

}  // namespace balances
