#include "templates/sheets/template_sheet.h"

#include "templates/sheets/ledger_templates.h"
#include "templates/sheets/statement_templates.h"
#include "templates/sheets/trial_balance_templates.h"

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
        {QStringLiteral("利润表模板01"), writeIncomeStatementTemplate01, carriesEnterpriseIncomeStatements});
    sheets.push_back(
        {QStringLiteral("利润表模板02"), writeIncomeStatementTemplate02, carriesOldSystemIncomeStatement});
    sheets.push_back({QStringLiteral("利润表模板03"), writeIncomeStatementTemplate03, nullptr});
    sheets.push_back({QStringLiteral("利润表模板04"), writeIncomeStatementTemplate04, nullptr});
    sheets.push_back(
        {QStringLiteral("利润表模板10"), writeIncomeStatementTemplate10, carriesNonProfitIncomeStatements});
    sheets.push_back(
        {QStringLiteral("利润表模板11"), writeIncomeStatementTemplate11, carriesNonProfitIncomeStatements});
    sheets.push_back(
        {QStringLiteral("利润表模板20"), writeIncomeStatementTemplate20, carriesGovernmentIncomeStatement});
    sheets.push_back(
        {QStringLiteral("利润表模板30"), writeIncomeStatementTemplate30, carriesVillageIncomeStatements});
    sheets.push_back({QStringLiteral("收支明细表模板30"), writeIncomeExpenseDetailTemplate30,
                      carriesVillageIncomeStatements});
    return sheets;
}

}  // namespace templates
