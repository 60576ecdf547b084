#include "templates/sheets/template_sheet.h"

#include "templates/sheets/balance_sheet_templates.h"
#include "templates/sheets/cash_flow_templates.h"
#include "templates/sheets/indicator_template.h"
#include "templates/sheets/ledger_templates.h"
#include "templates/sheets/statement_forms.h"
#include "templates/sheets/statement_templates.h"
#include "templates/sheets/trial_balance_templates.h"
#include "templates/sheets/voucher_print_templates.h"

namespace templates {

std::vector<TemplateSheet> outputTemplateSheets() {
    // Each report adds its template here, grouped by the subsystem that writes it.
    std::vector<TemplateSheet> sheets;
    // Ledgers.
    sheets.push_back({QStringLiteral("明细账模板"), writeLedgerTemplate, nullptr});
    sheets.push_back({QStringLiteral("数量金额明细账模板"), writeQuantityLedgerTemplate, nullptr});
    // Account balances.
    sheets.push_back({QStringLiteral("科目余额表模板"), writeTrialBalanceTemplate, nullptr});
    sheets.push_back({QStringLiteral("科目余额表模板02"), writeMonthlyTrialBalanceTemplate, nullptr});
    sheets.push_back({QStringLiteral("科目汇总表模板"), writeAccountSummaryTemplate, nullptr});
    // Income statements.
    sheets.push_back(
        {QStringLiteral("利润表模板01"), writeIncomeStatementTemplate01, carriesEnterpriseForms});
    sheets.push_back({QStringLiteral("利润表模板02"), writeIncomeStatementTemplate02, carriesOldSystemForms});
    sheets.push_back({QStringLiteral("利润表模板03"), writeIncomeStatementTemplate03, nullptr});
    sheets.push_back({QStringLiteral("利润表模板04"), writeIncomeStatementTemplate04, nullptr});
    sheets.push_back({QStringLiteral("利润表模板10"), writeIncomeStatementTemplate10, carriesNonProfitForms});
    sheets.push_back({QStringLiteral("利润表模板11"), writeIncomeStatementTemplate11, carriesNonProfitForms});
    sheets.push_back(
        {QStringLiteral("利润表模板20"), writeIncomeStatementTemplate20, carriesGovernmentForms});
    sheets.push_back({QStringLiteral("利润表模板30"), writeIncomeStatementTemplate30, carriesVillageForms});
    sheets.push_back(
        {QStringLiteral("收支明细表模板30"), writeIncomeExpenseDetailTemplate30, carriesVillageForms});
    // Balance sheets.
    sheets.push_back(
        {QStringLiteral("资产负债表模板01"), writeBalanceSheetTemplate01, carriesEnterpriseForms});
    sheets.push_back(
        {QStringLiteral("资产负债表模板02"), writeBalanceSheetTemplate02, carriesOldSystemForms});
    sheets.push_back({QStringLiteral("资产负债表模板03"), writeBalanceSheetTemplate03, nullptr});
    sheets.push_back(
        {QStringLiteral("资产负债表模板10"), writeBalanceSheetTemplate10, carriesNonProfitForms});
    sheets.push_back(
        {QStringLiteral("资产负债表模板20"), writeBalanceSheetTemplate20, carriesGovernmentForms});
    sheets.push_back({QStringLiteral("资产负债表模板30"), writeBalanceSheetTemplate30, carriesVillageForms});
    // Cash-flow statements.
    sheets.push_back(
        {QStringLiteral("现金流量表模板01"), writeCashFlowTemplate01, carriesSmallEnterpriseCashFlow});
    sheets.push_back({QStringLiteral("现金流量表模板10"), writeCashFlowTemplate10, carriesNonProfitForms});
    // Financial indicators.
    sheets.push_back({QStringLiteral("财务指标分析模板"), writeIndicatorTemplate, nullptr});
    // Voucher printing.
    sheets.push_back({QStringLiteral("凭证打印模板"), writeVoucherPrintTemplate01, nullptr});
    sheets.push_back({QStringLiteral("凭证打印模板02"), writeVoucherPrintTemplate02, nullptr});
    sheets.push_back({QStringLiteral("凭证打印模板03"), writeVoucherPrintTemplate03, nullptr});
    sheets.push_back({QStringLiteral("凭证打印模板04"), writeVoucherPrintTemplate04, nullptr});
    sheets.push_back({QStringLiteral("凭证打印模板05"), writeVoucherPrintTemplate05, nullptr});
    sheets.push_back({QStringLiteral("凭证打印模板06"), writeVoucherPrintTemplate06, nullptr});
    return sheets;
}

}  // namespace templates
