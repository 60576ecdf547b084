/*
 * Turns an accounting standard into a list of sheet names and settings, and checks such a list
 * against the sheets a workbook has. planReinitialisation only gathers names and one cell value;
 * missingRequiredTemplates then takes its result together with the names present, and an empty
 * answer means that nothing required is absent. Data-sheet templates and statement templates both
 * reach that check, but only the data sheets can have optional ones.
 */
#include "accountset/reinitialisation_plan.h"

#include "statements/statement_catalogue.h"
#include "workbook/sheet_catalogue.h"

namespace accountset {

using workbook::StandardCode;

ReinitialisationPlan planReinitialisation(StandardCode standard) {
    ReinitialisationPlan plan;
    plan.standard = standard;
    plan.standardCell = standard == StandardCode::SmallEnterprise
                            ? spreadsheet::CellValue::text(QString())
                            : spreadsheet::CellValue::number(workbook::codeNumber(standard));
    // Fields per row: sheet, template, required, hidden afterwards. Only the chart's template
    // varies with the standard. The chart and voucher templates are required, so lacking either is
    // reported as missing, while the other three are optional.
    plan.sheets = {
        {workbook::ChartSheet.toString(), workbook::chartTemplateSheet(standard).toString(), true, false},
        {workbook::VoucherSheet.toString(), workbook::VoucherSheetTemplate.toString(), true, false},
        {workbook::AuxItemSheet.toString(), workbook::AuxItemTemplate.toString(), false, true},
        {workbook::AuxOpeningSheet.toString(), workbook::AuxOpeningTemplate.toString(), false, true},
        {workbook::MemoSheet.toString(), workbook::MemoTemplate.toString(), false, false},
    };
    for (const QStringView generated :
         {workbook::LedgerSheet, workbook::QuantityLedgerSheet, workbook::TrialBalanceSheet,
          workbook::MonthlyTrialBalanceSheet, workbook::AccountSummarySheet, workbook::BalanceSheetReport,
          workbook::IncomeStatementSheet, workbook::CashFlowSheet, workbook::VoucherPrintSheet}) {
        plan.generatedSheets << generated.toString();
    }
    using statements::StatementBuilder;
    std::vector<StatementBuilder> statementsOfTab = {StatementBuilder::BalanceSheet,
                                                     StatementBuilder::IncomeStatement};
    // The government reports tab offers no cash-flow statement.
    if (standard == StandardCode::NonProfit)
        statementsOfTab.push_back(StatementBuilder::NonProfitCashFlowStatement);
    else if (standard != StandardCode::Government2019)
        statementsOfTab.push_back(StatementBuilder::CashFlowStatement);
    // statementChoice finds the template from the builder and the numeric code. Government2019
    // yields two names here, every other standard three.
    for (const StatementBuilder builder : statementsOfTab)
        plan.statementTemplates
            << statements::statementChoice(builder, workbook::codeNumber(standard)).templateSheet.toString();
    return plan;
}

QStringList missingRequiredTemplates(const ReinitialisationPlan& plan, const QStringList& sheetNames) {
    QStringList missing;
    for (const SheetFromTemplate& sheet : plan.sheets) {
        // Optional templates are passed over without a report. The comparison is case-sensitive,
        // so a sheet whose name differs only in letter case counts as missing.
        if (sheet.required && !sheetNames.contains(sheet.templateSheet, Qt::CaseSensitive))
            missing << sheet.templateSheet;
    }
    for (const QString& name : plan.statementTemplates) {
        if (!sheetNames.contains(name, Qt::CaseSensitive))
            missing << name;
    }
    return missing;
}

}  // namespace accountset
