#include "balances/report_sheet_replacement.h"

#include "balances/balance_error_report.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"

namespace balances {

QString parkedSheetName(const QString& outputSheet) {
    return outputSheet + QStringLiteral("axys");
}

lanhe::RebuildRequest reportRequest(QStringView outputSheet, QStringView templateSheet) {
    lanhe::RebuildRequest request;
    request.outputSheet = outputSheet.toString();
    request.templateSheet = templateSheet.toString();
    return request;
}

ReportSheetReplacement::ReportSheetReplacement(spreadsheet::Workbook& workbook,
                                               const lanhe::RebuildRequest& request)
    : outputName_(request.outputSheet) {
    if (workbook.findSheet(request.templateSheet) == nullptr) {
        // Nothing changes: the rebuild names the missing template and says that the previous report stays.
        failure_ = lanhe::RebuildFromTemplate(workbook, request).failure;
        return;
    }
    const QString parked = parkedSheetName(outputName_);
    if (spreadsheet::Worksheet* leftover = workbook.findSheet(parked))
        leftover->remove();
    previous_ = workbook.findSheet(outputName_);
    if (previous_ != nullptr)
        previous_->setName(parked);

    lanhe::RebuildResult rebuilt;
    try {
        rebuilt = lanhe::RebuildFromTemplate(workbook, request);
    } catch (...) {
        restorePrevious();
        throw;
    }
    if (!rebuilt) {
        failure_ = rebuilt.failure;
        restorePrevious();
        return;
    }
    sheet_ = rebuilt.sheet;
}

ReportSheetReplacement::~ReportSheetReplacement() {
    if (!committed_)
        restorePrevious();
}

void ReportSheetReplacement::commit() {
    if (previous_ != nullptr)
        previous_->remove();
    previous_ = nullptr;
    committed_ = true;
}

void ReportSheetReplacement::restorePrevious() {
    try {
        if (sheet_ != nullptr) {
            spreadsheet::Worksheet* unfinished = sheet_;
            sheet_ = nullptr;
            unfinished->remove();
        }
        if (previous_ != nullptr) {
            spreadsheet::Worksheet* previous = previous_;
            previous_ = nullptr;
            previous->setName(outputName_);
        }
    } catch (const spreadsheet::SpreadsheetError& error) {
        // Runs while unwinding, so it cannot throw; the user still learns where the previous report is.
        ui::MessageBox(QStringLiteral("提示：未能恢复原有的“%1”（现名为“%2”）：%3")
                           .arg(outputName_, parkedSheetName(outputName_), error.message()));
    }
}

spreadsheet::Worksheet* replaceReportSheet(spreadsheet::Workbook& workbook,
                                           const lanhe::RebuildRequest& request,
                                           const ReportSheetFill& fill) {
    std::optional<BalanceDataError> stopped;
    spreadsheet::Worksheet* made = nullptr;
    {
        ReportSheetReplacement replacement(workbook, request);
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
    const BalanceResult<AccountSetBlocks> blocks = readAccountSetBlocks(workbook, withAuxItems);
    if (!blocks) {
        showBalanceError(workbook, blocks.error());
        return nullptr;
    }
    return replaceReportSheet(workbook, reportRequest(outputSheet, templateSheet),
                              [&](spreadsheet::Worksheet& sheet) { return fill(*blocks, sheet); });
}

}  // namespace balances
