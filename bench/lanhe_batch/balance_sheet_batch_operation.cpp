#include "balance_sheet_batch_operation.h"

#include "statements/balance_sheet_batch.h"

namespace batch {

void writeBalanceSheet(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                       const BatchArguments& arguments) {
    // Unbalanced totals are no failure of the run: the question has gone to stderr with its No.
    statements::runBalanceSheetBatch(application, workbook,
                                     {.variant = arguments.options.value(QStringLiteral("variant")),
                                      .period = arguments.options.value(QStringLiteral("period")),
                                      .output = arguments.output});
}

}  // namespace batch
