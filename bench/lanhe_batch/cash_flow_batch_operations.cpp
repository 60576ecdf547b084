/*
 * Hands the command line's options to the two cash-flow runs of the statements code. Both entry
 * points build their parameters with one helper, and the output path travels in them, so nothing
 * is saved here.
 */
#include "cash_flow_batch_operations.h"

#include "platform/ui/message_box.h"
#include "statements/cash_flow_batch.h"

namespace batch {
namespace {

// An option that was not given arrives as an empty string; no default is filled in here.
statements::CashFlowBatch cashFlowBatch(const BatchArguments& arguments) {
    return {.variant = arguments.options.value(QStringLiteral("variant")),
            .period = arguments.options.value(QStringLiteral("period")),
            .output = arguments.output};
}

}  // namespace

void identifyCashFlowItems(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                           const BatchArguments& arguments) {
    const int filled = statements::runCashFlowItemsBatch(application, workbook, cashFlowBatch(arguments));
    ui::MessageBox(QStringLiteral("已识别 %1 个现金流量项目。").arg(filled));
}

void writeCashFlowStatement(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                            const BatchArguments& arguments) {
    statements::runCashFlowStatementBatch(application, workbook, cashFlowBatch(arguments));
}

}  // namespace batch
