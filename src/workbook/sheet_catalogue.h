#pragma once
// Every sheet of an account-set workbook, addressed by its exact name: the data sheets the user keeps, the
// output sheets the program rebuilds from hidden template sheets, and the template sheets themselves.

#include "workbook/standard_code.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <span>

namespace workbook {

// Data sheets.
inline constexpr QStringView VoucherSheet = u"凭证表";
inline constexpr QStringView ChartSheet = u"科目设置表";
inline constexpr QStringView InfoSheet = u"账套基础信息表";
inline constexpr QStringView FixedAssetSheet = u"固定资产表";
inline constexpr QStringView AuxItemSheet = u"项目核算表";
inline constexpr QStringView AuxOpeningSheet = u"项目核算科目期初余额表";
inline constexpr QStringView MemoSheet = u"备忘录";
inline constexpr QStringView ExpenseAllocationSheet = u"费用分摊表";
inline constexpr QStringView CalendarSheet = u"日历";
// Still active right after opening when the workbook's macros did not run.
inline constexpr QStringView FrontSheet = u"首页";
// Hidden list of accounts rebuilt by import and upgrade, read by the carry-forward voucher.
inline constexpr QStringView AccountFilterSheet = u"kemushaixuan";
// Staging copies of another program's journal and trial balance.
inline constexpr QStringView JournalImportSheet = u"序时账导入用";
inline constexpr QStringView BalanceImportSheet = u"余额表导入用";

// Output sheets, each rebuilt from its template whenever it is produced.
inline constexpr QStringView LedgerSheet = u"明细账";
inline constexpr QStringView QuantityLedgerSheet = u"数量金额明细账";
inline constexpr QStringView TrialBalanceSheet = u"科目余额表";
inline constexpr QStringView MonthlyTrialBalanceSheet = u"科目余额表02";
inline constexpr QStringView AccountSummarySheet = u"科目汇总表";
// The previous account summary while its successor is written, so a failure never leaves none.
inline constexpr QStringView AccountSummaryPreviousSheet = u"科目汇总表axys";
inline constexpr QStringView BalanceSheetReport = u"资产负债表";
inline constexpr QStringView CashFlowSheet = u"现金流量表";
inline constexpr QStringView IncomeStatementSheet = u"利润表";
inline constexpr QStringView IncomeExpenseSheet = u"收支明细表";
inline constexpr QStringView VoucherPrintSheet = u"凭证打印";
inline constexpr QStringView IndicatorSheet = u"财务指标分析";  // in a new workbook
inline constexpr QStringView LedgerIndexSheet = u"总目录";      // in the ledger export workbook

// Template sheets are named after what they produce plus "模板" and, where there are variants, a two-digit
// suffix; for statements and charts its first digit is the standard (code / 10).
inline constexpr QStringView TemplateMarker = u"模板";
QString templateSheetName(QStringView base, QStringView variant = {});

// Templates with one layout for every standard.
inline constexpr QStringView LedgerTemplate = u"明细账模板";
inline constexpr QStringView QuantityLedgerTemplate = u"数量金额明细账模板";
inline constexpr QStringView TrialBalanceTemplate = u"科目余额表模板";
inline constexpr QStringView MonthlyTrialBalanceTemplate = u"科目余额表模板02";
inline constexpr QStringView AccountSummaryTemplate = u"科目汇总表模板";
inline constexpr QStringView VoucherPrintTemplate = u"凭证打印模板";
inline constexpr QStringView IndicatorTemplate = u"财务指标分析模板";
inline constexpr QStringView VoucherSheetTemplate = u"凭证表模板";
inline constexpr QStringView AuxItemTemplate = u"项目核算表模板";
inline constexpr QStringView AuxOpeningTemplate = u"项目核算科目期初余额表模板";
inline constexpr QStringView MemoTemplate = u"备忘录模板";

enum class TemplateUse {
    Output,       // copied by a writer to make an output sheet
    DataSheet,    // copied into place by re-initialisation
    RemovalOnly,  // touched only by the removal of other standards' templates
};

struct TemplateSheet {
    QStringView name;
    TemplateUse use;
    std::optional<StandardCode> standard;  // empty: serves every standard
};

// Every template sheet an account-set workbook may hold, in a fixed order.
std::span<const TemplateSheet> templateSheets();
// The entry of a template sheet, or nothing when the name is not one.
const TemplateSheet* findTemplateSheet(QStringView name);

}  // namespace workbook
