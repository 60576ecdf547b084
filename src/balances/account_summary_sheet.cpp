#include "balances/account_summary_sheet.h"

#include "balances/account_set_blocks.h"
#include "balances/balance_report_layout.h"
#include "balances/report_sheet_layout.h"
#include "balances/report_sheet_replacement.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/sheet_catalogue.h"

#include <optional>

namespace balances {
namespace {

constexpr int kColumns = SummarySheetColumns;
constexpr int kPeriodColumn = 3;  // C3
// The summary leaves the cursor out of the table, beside it.
constexpr spreadsheet::CellAddress kFinalSelection{1, 7};  // G1

}  // namespace

void writeAccountSummarySheet(spreadsheet::Worksheet& sheet, const AccountSummary& summary,
                              const BalanceReportInput& input) {
    const spreadsheet::CellBlock block = AccountSummaryRows(summary).toBlock();
    const int lastRow = ReportFirstDataRow + block.rows() - 1;  // the totals row

    sheet.range(spreadsheet::RangeAddress{ReportFirstDataRow, 1, lastRow, kColumns}).setValues(block);
    // One row more than the table, as the summary's customary layout leaves a blank line under the totals.
    setReportRowHeights(sheet, lastRow + 1);
    sheet.cell(ReportHeadingRow, 1).setValue(unitHeading(input.unitName));
    sheet.cell(ReportHeadingRow, kPeriodColumn).setValue(monthHeading(input.period));
    copyFormatRowDown(sheet, ReportFormatRow, SummaryPreformattedLastRow + 1, lastRow, kColumns);
    sheet.workbook().application().setCutCopyMode(spreadsheet::CutCopyMode::Off);

    const QStringList keys = keysOfColumnA(block);
    shadeLevels(sheet, keys, kColumns, ParentFill::Plain);
    groupLevels(sheet, keys);
    sheet.cell(kFinalSelection.row, kFinalSelection.column).select();
    setReportPrintArea(sheet, lastRow, kColumns);
}

ReportSheetOutcome produceAccountSummarySheet(spreadsheet::Workbook& workbook,
                                              const BalanceReportInput& input) {
    ReportSheetOutcome outcome;
    outcome.sheet =
        produceReportSheet(workbook, workbook::AccountSummarySheet, workbook::AccountSummaryTemplate, false,
                           [&](const AccountSetBlocks& blocks,
                               spreadsheet::Worksheet& sheet) -> std::optional<workbook::DataError> {
                               const workbook::DataResult<AccountSummary> computed =
                                   computeAccountSummary(blocks.chart, blocks.vouchers, input.period);
                               if (!computed)
                                   return computed.error();
                               writeAccountSummarySheet(sheet, *computed, input);
                               return std::nullopt;
                           });
    return outcome;
}

}  // namespace balances
