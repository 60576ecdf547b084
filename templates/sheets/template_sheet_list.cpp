/*
 * Pairs each output template's sheet name with the function that lays it out and returns the pairs
 * as a new list. No template is written here: the list holds function pointers, which its user
 * calls later with a sheet and a standard. The order of the push_back calls is the order of the
 * list.
 */
#include "templates/sheets/template_sheet.h"

#include "templates/sheets/balance_sheet_templates.h"
#include "templates/sheets/cash_flow_templates.h"
#include "templates/sheets/indicator_template.h"
#include "templates/sheets/ledger_templates.h"
#include "templates/sheets/statement_templates.h"
#include "templates/sheets/trial_balance_templates.h"
#include "templates/sheets/voucher_print_templates.h"

namespace templates {

// Takes no standard, so the list is the same whichever one a workbook is made for. A new template
// needs its header included above and one entry in the group it belongs to.
std::vector<TemplateSheet> outputTemplateSheets() {
    // Each report adds its template here, grouped by the subsystem that writes it.
    std::vector<TemplateSheet> sheets;
    // Ledgers.
    sheets.push_back({QStringLiteral("明细账模板"), writeLedgerTemplate});
    // Name and function are tied together only by this pairing. All the functions share one
    // signature, so a swapped pair would still compile and put the wrong layout under a name.
    sheets.push_back({QStringLiteral("数量金额明细账模板"), writeQuantityLedgerTemplate});
    // Account balances.
    sheets.push_back({QStringLiteral("科目余额表模板"), writeTrialBalanceTemplate});
    sheets.push_back({QStringLiteral("科目余额表模板02"), writeMonthlyTrialBalanceTemplate});
    sheets.push_back({QStringLiteral("科目汇总表模板"), writeAccountSummaryTemplate});
    // Income statements.
    sheets.push_back({QStringLiteral("利润表模板01"), writeIncomeStatementTemplate01});
    sheets.push_back({QStringLiteral("利润表模板02"), writeIncomeStatementTemplate02});
    sheets.push_back({QStringLiteral("利润表模板03"), writeIncomeStatementTemplate03});
    sheets.push_back({QStringLiteral("利润表模板04"), writeIncomeStatementTemplate04});
    sheets.push_back({QStringLiteral("利润表模板10"), writeIncomeStatementTemplate10});
    sheets.push_back({QStringLiteral("利润表模板11"), writeIncomeStatementTemplate11});
    sheets.push_back({QStringLiteral("利润表模板20"), writeIncomeStatementTemplate20});
    sheets.push_back({QStringLiteral("利润表模板30"), writeIncomeStatementTemplate30});
    // Belongs with the income statements although its name starts differently, as its function is
    // declared with theirs.
    sheets.push_back({QStringLiteral("收支明细表模板30"), writeIncomeExpenseDetailTemplate30});
    // Balance sheets.
    sheets.push_back({QStringLiteral("资产负债表模板01"), writeBalanceSheetTemplate01});
    sheets.push_back({QStringLiteral("资产负债表模板02"), writeBalanceSheetTemplate02});
    sheets.push_back({QStringLiteral("资产负债表模板03"), writeBalanceSheetTemplate03});
    sheets.push_back({QStringLiteral("资产负债表模板10"), writeBalanceSheetTemplate10});
    sheets.push_back({QStringLiteral("资产负债表模板20"), writeBalanceSheetTemplate20});
    sheets.push_back({QStringLiteral("资产负债表模板30"), writeBalanceSheetTemplate30});
    // Cash-flow statements.
    sheets.push_back({QStringLiteral("现金流量表模板01"), writeCashFlowTemplate01});
    // The numbers are form numbers and not a running count, so gaps between them are normal.
    sheets.push_back({QStringLiteral("现金流量表模板10"), writeCashFlowTemplate10});
    // Financial indicators.
    sheets.push_back({QStringLiteral("财务指标分析模板"), writeIndicatorTemplate});
    // Voucher printing.
    sheets.push_back({QStringLiteral("凭证打印模板"), writeVoucherPrintTemplate01});
    // From here on the suffix equals the function's number; the first voucher template has no
    // suffix although its function ends in 01.
    sheets.push_back({QStringLiteral("凭证打印模板02"), writeVoucherPrintTemplate02});
    sheets.push_back({QStringLiteral("凭证打印模板03"), writeVoucherPrintTemplate03});
    sheets.push_back({QStringLiteral("凭证打印模板04"), writeVoucherPrintTemplate04});
    sheets.push_back({QStringLiteral("凭证打印模板05"), writeVoucherPrintTemplate05});
    sheets.push_back({QStringLiteral("凭证打印模板06"), writeVoucherPrintTemplate06});
    return sheets;
}

}  // namespace templates
