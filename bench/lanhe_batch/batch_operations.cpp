#include "batch_operations.h"

#include "balance_batch_operations.h"
#include "combined_aux_ledger_batch_operation.h"
#include "export_ledgers_batch_operation.h"
#include "income_statement_batch_operation.h"
#include "ledger_batch_operation.h"

#include "platform/spreadsheet/workbook.h"

namespace batch {
namespace {

// Opens and saves unchanged: what the embedded backend reads, it writes back.
void roundTrip(spreadsheet::Application&, spreadsheet::Workbook& workbook, const BatchArguments& arguments) {
    workbook.saveAs(arguments.output);
}

}  // namespace

const std::vector<BatchOperation>& batchOperations() {
    static const std::vector<BatchOperation> operations = {
        {"roundtrip", "open the workbook and save it unchanged to --out", roundTrip},
        {"ledger", "write one account's ledger sheet (--account, --format, ...) and save to --out",
         writeLedger},
        {"export-ledgers",
         "export every chart account's ledger with the index \"总目录\" into the new workbook --out",
         exportLedgers},
        {"aux-ledger", "write the combined auxiliary ledger of one item (--item, --years) and save to --out",
         writeCombinedAuxLedger},
        {"trial-balance",
         "write the trial balance sheet for the period (--year, --month, ...) and save to --out",
         writeTrialBalance},
        {"monthly-trial-balance",
         "write the twelve-month trial balance sheet up to the period and save to --out",
         writeMonthlyTrialBalance},
        {"account-summary", "write the account summary sheet of the period's last month and save to --out",
         writeAccountSummary},
        {"income-statement", "write the income statement (--variant, --period) and save to --out",
         writeIncomeStatement},
    };
    return operations;
}

const std::vector<BatchOption>& batchOptions() {
    static const std::vector<BatchOption> options = [] {
        std::vector<BatchOption> all;
        for (const BatchOption& option : ledgerBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : combinedAuxLedgerBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : balanceBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : incomeStatementBatchOptions())
            all.push_back(option);
        return all;
    }();
    return options;
}

const BatchOperation* findBatchOperation(const QString& name) {
    for (const BatchOperation& operation : batchOperations())
        if (name == QLatin1String(operation.name))
            return &operation;
    return nullptr;
}

}  // namespace batch
