#include "batch_operations.h"

#include "account_browser_batch_operations.h"
#include "account_set_batch_operations.h"
#include "balance_batch_operations.h"
#include "balance_sheet_batch_operation.h"
#include "cash_flow_batch_operations.h"
#include "check_batch_operation.h"
#include "combined_aux_ledger_batch_operation.h"
#include "export_ledgers_batch_operation.h"
#include "import_batch_operation.h"
#include "income_statement_batch_operation.h"
#include "ledger_batch_operation.h"
#include "print_vouchers_batch_operation.h"
#include "repair_batch_operation.h"
#include "report_export_batch_operations.h"
#include "upgrade_batch_operation.h"
#include "voucher_batch_operations.h"
#include "voucher_tool_batch_operations.h"

#include "platform/spreadsheet/workbook.h"

namespace batch {
namespace {

// Opens and saves unchanged: what the embedded backend reads, it writes back.
void roundTrip(spreadsheet::Application&, spreadsheet::Workbook& workbook, const BatchArguments& arguments) {
    workbook.saveAs(arguments.output);
}

// Only opens: what loading alone costs, for measuring.
void openOnly(spreadsheet::Application&, spreadsheet::Workbook&, const BatchArguments&) {}

}  // namespace

const std::vector<BatchOperation>& batchOperations() {
    static const std::vector<BatchOperation> operations = {
        {"open", "open the workbook and do nothing more (measures the load alone)", openOnly, false},
        {"roundtrip", "open the workbook and save it unchanged to --out", roundTrip},
        {"ledger", "write one account's ledger sheet (--account, --format, ...) and save to --out",
         writeLedger},
        {"export-ledgers",
         "export every chart account's ledger with the index \"总目录\" into the new workbook --out",
         exportLedgers},
        {"export-reports",
         "build the year's monthly (--months) or quarterly (--quarters) statements of --year into --out",
         exportReports},
        {"indicators",
         "the financial-indicator table of --year (--month, --cash-flow) with its statements into --out",
         writeFinancialIndicators},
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
        {"balance-sheet", "write the balance sheet (--variant 03|own|old, --period) and save to --out",
         writeBalanceSheet},
        {"cash-flow-items", "identify the cash-flow items of the cash lines (--variant) and save to --out",
         identifyCashFlowItems},
        {"cash-flow", "write the cash-flow statement (--variant, --period) and save to --out",
         writeCashFlowStatement},
        {"carry-forward",
         "insert the profit-and-loss carry-forward voucher of --period (2024-06) and save to --out",
         writeCarryForward},
        {"depreciation",
         "insert the depreciation voucher of the fixed-asset register's month (--period must match) and save "
         "to --out",
         writeDepreciation},
        {"refresh-names", "refresh the account names of voucher column E (--rows A-B) and save to --out",
         refreshAccountNames},
        {"renumber",
         "add --offset (default 1) to the voucher numbers of --rows A-B, moving their attachment folders, "
         "and "
         "save to --out",
         renumberVouchers},
        {"print-vouchers",
         "print the vouchers of --period (2024-01) on the print sheet into the PDF file --out "
         "(--paper-style)",
         printVouchers},
        {"import", "stage --chart and --journal exported by another program, import them and save to --out",
         importBooks},
        {"check", "run the workbook checks (--which) and print each finding: sheet, row, column, message",
         runChecks, false},
        {"repair",
         "run one repair (--which chart|vouchers|templates|report-lines|used-accounts, --yes) on a copy "
         "saved to "
         "--out",
         runRepair},
        {"new-account-set",
         "fetch the blank account set of --code (01, 11, 21, 31, ...) into the new file --out", nullptr, true,
         createNewAccountSet},
        {"reinitialise", "re-initialise the account set for --standard (0, 10, 20, 30) and save to --out",
         reinitialiseWorkbook},
        {"account-tree", "print the account tree (--used: used accounts only)", printAccountTree, false},
        {"grid-ledger", "print the account browser's grid ledger of --account (--general, --years)",
         printGridLedger, false},
        {"pick-account",
         "write --account into the empty --cell of \"凭证表\" as the picker does, save to --out",
         pickAccount},
        {"upgrade",
         "upgrade the account set into the newest template (--scheme, --template-server); the new file goes "
         "to --out",
         runUpgrade},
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
        for (const BatchOption& option : checkBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : voucherToolBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : repairBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : accountSetBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : accountBrowserBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : reportExportBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : printVouchersBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : importBatchOptions())
            all.push_back(option);
        for (const BatchOption& option : upgradeBatchOptions())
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
