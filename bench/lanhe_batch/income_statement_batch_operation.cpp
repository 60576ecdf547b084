/*
 * Passes the variant, the period and the output path to the income statement run of the statements
 * code, and declares the two options that carry them. The path goes along as a parameter, so
 * nothing is saved here.
 */
#include "income_statement_batch_operation.h"

#include "statements/income_statement_batch.h"

namespace batch {

void writeIncomeStatement(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                          const BatchArguments& arguments) {
    // Options left out arrive as empty strings; the defaults named in the help are not filled in
    // here.
    statements::runIncomeStatementBatch(application, workbook,
                                        {.variant = arguments.options.value(QStringLiteral("variant")),
                                         .period = arguments.options.value(QStringLiteral("period")),
                                         .output = arguments.output});
}

const std::vector<BatchOption>& incomeStatementBatchOptions() {
    static const std::vector<BatchOption> options = {
        {"variant", "VARIANT", "income statement: 03 (default), 04, own, old or detail"},
        {"period", "PERIOD",
         "income statement period: 2024-06 or 2024Q2 (default: the last voucher's month)"},
    };
    return options;
}

}  // namespace batch
