#include "balances/report_sheet_replacement.h"

#include "balances/balance_error_report.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/staged_output_sheet.h"

namespace balances {

spreadsheet::Worksheet* replaceReportSheet(spreadsheet::Workbook& workbook,
                                           const lanhe::RebuildRequest& request,
                                           const ReportSheetFill& fill) {
    std::optional<workbook::DataError> stopped;
    spreadsheet::Worksheet* made = nullptr;
    {
        lanhe::StagedOutputSheet replacement(workbook, request, lanhe::StagingName::ParkPrevious);
        if (replacement.sheet() == nullptr) {
            ui::MessageBox(replacement.failure());
            return nullptr;
        }
        stopped = fill(*replacement.sheet());
        if (!stopped) {
            replacement.commit();
            made = replacement.sheet();
        }
    }
    // Only now, with the previous report back, is the user sent to the fault.
    if (stopped)
        showBalanceError(workbook, *stopped);
    return made;
}

spreadsheet::Worksheet* produceReportSheet(spreadsheet::Workbook& workbook, QStringView outputSheet,
                                           QStringView templateSheet, bool withAuxItems,
                                           const ReportSheetFromBlocks& fill) {
    const workbook::DataResult<AccountSetBlocks> blocks = readAccountSetBlocks(workbook, withAuxItems);
    if (!blocks) {
        showBalanceError(workbook, blocks.error());
        return nullptr;
    }
    return replaceReportSheet(workbook, lanhe::outputRequest(outputSheet, templateSheet),
                              [&](spreadsheet::Worksheet& sheet) { return fill(*blocks, sheet); });
}

}  // namespace balances
