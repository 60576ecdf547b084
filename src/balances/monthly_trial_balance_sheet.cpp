#include "balances/monthly_trial_balance_sheet.h"

#include "balances/account_set_blocks.h"
#include "balances/balance_report_layout.h"
#include "balances/monthly_trial_balance_rows.h"
#include "balances/report_sheet_layout.h"
#include "balances/report_sheet_replacement.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "workbook/sheet_catalogue.h"

#include <optional>

namespace balances {
namespace {

constexpr int kColumns = MonthlySheetColumns;
constexpr int kSheetFirstAmountColumn = 3;

}  // namespace

void writeMonthlyTrialBalanceSheet(spreadsheet::Worksheet& sheet, const MonthlyTrialBalance& table,
                                   const BalanceReportInput& input) {
    const MonthlyTrialBalanceRows rows(table);
    spreadsheet::CellBlock block = rows.toBlock();
    blankZeroAmounts(block, rows.nextRow() - 1, kSheetFirstAmountColumn);
    const int lastRow = ReportFirstDataRow + block.rows() - 1;  // the totals row

    sheet.range(spreadsheet::RangeAddress{ReportFirstDataRow, 1, lastRow, kColumns}).setValues(block);
    sheet.cell(ReportHeadingRow, 1).setValue(unitHeading(input.unitName));
    sheet.cell(ReportHeadingRow, 5).setValue(yearToDateHeading(input.period));
    clearWaitingNote(sheet);
    copyFormatRowDown(sheet, ReportFormatRow, MonthlyPreformattedLastRow + 1, lastRow, kColumns);
    sheet.workbook().application().setCutCopyMode(spreadsheet::CutCopyMode::Off);
    setReportRowHeights(sheet, lastRow);

    const QStringList keys = keysOfColumnA(block);
    shadeLevels(sheet, keys, kColumns, ParentFill::Shaded);
    groupLevels(sheet, keys);
    sheet.cell(ReportHeaderFirstRow, 1).select();
}

bool hasMonthlyTrialBalanceTemplate(const spreadsheet::Workbook& workbook) {
    return workbook.findSheet(workbook::MonthlyTrialBalanceTemplate.toString()) != nullptr;
}

ReportSheetOutcome produceMonthlyTrialBalanceSheet(spreadsheet::Workbook& workbook,
                                                   const BalanceReportInput& input) {
    ReportSheetOutcome outcome;
    outcome.sheet = produceReportSheet(
        workbook, workbook::MonthlyTrialBalanceSheet, workbook::MonthlyTrialBalanceTemplate, false,
        [&](const AccountSetBlocks& blocks,
            spreadsheet::Worksheet& sheet) -> std::optional<workbook::DataError> {
            const workbook::DataResult<MonthlyTrialBalance> computed =
                ComputeMonthlyTrialBalance(blocks.chart, blocks.vouchers, input.period);
            if (!computed)
                return computed.error();
            writeMonthlyTrialBalanceSheet(sheet, *computed, input);
            return std::nullopt;
        });
    return outcome;
}

}  // namespace balances
