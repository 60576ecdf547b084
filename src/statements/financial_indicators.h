#pragma once
// The 24 indicators of the sheet "财务指标分析": solvency, turnover, profitability and growth, computed
// from fixed cells of the small-enterprise balance sheet and income statement of the analysis year (and
// the cash-flow statement, the income statement of the year before, the balance sheet and income
// statement three years before where there are vouchers for them). A ratio whose divisor is zero, or a
// cube root of a negative ratio, writes nothing: its cell stays as the template has it, empty.

#include "platform/numeric/decimal.h"

#include <QString>
#include <optional>
#include <variant>
#include <vector>

namespace statements {

// The balance sheet's cells read ("资产负债表模板03": C and G at the end of the month, D and H at the
// start of the year).
struct IndicatorBalanceSheet {
    numeric::Decimal receivablesEnd, receivablesStart;          // C9, D9
    numeric::Decimal prepaymentsEnd;                            // C10
    numeric::Decimal inventoriesEnd, inventoriesStart;          // C14, D14
    numeric::Decimal currentAssetsEnd;                          // C20
    numeric::Decimal fixedAssetsCostEnd, fixedAssetsCostStart;  // C24, D24
    numeric::Decimal fixedAssetsNetEnd, fixedAssetsNetStart;    // C26, D26
    numeric::Decimal intangiblesEnd;                            // C31
    numeric::Decimal totalAssetsEnd, totalAssetsStart;          // C36, D36
    numeric::Decimal currentLiabilitiesEnd;                     // G16
    numeric::Decimal totalLiabilitiesEnd;                       // G23
    numeric::Decimal equityEnd, equityStart;                    // G35, H35
};

// The income statement's year-to-date cells read ("利润表模板03").
struct IndicatorIncomeStatement {
    numeric::Decimal revenue;          // line 1
    numeric::Decimal costOfSales;      // line 2
    numeric::Decimal taxes;            // line 3
    numeric::Decimal interestExpense;  // line 19
    numeric::Decimal totalProfit;      // line 30
    numeric::Decimal netProfit;        // line 32
};

struct IndicatorInputs {
    IndicatorBalanceSheet balance;
    IndicatorIncomeStatement income;
    // Empty where the statement was not asked for or lies before the first voucher year: "--".
    std::optional<numeric::Decimal> operatingCashFlow;       // cash-flow statement, line 7
    std::optional<numeric::Decimal> priorYearRevenue;        // income statement of Y - 1, line 1
    std::optional<numeric::Decimal> equityThreeYearsBefore;  // balance sheet of Y - 3, G35
    std::optional<numeric::Decimal> profitThreeYearsBefore;  // income statement of Y - 3, line 30
};

// A number (rounded) or the text "--".
using IndicatorValue = std::variant<double, QString>;

struct IndicatorCell {
    QString cell;  // "D8"
    IndicatorValue value;
    friend bool operator==(const IndicatorCell&, const IndicatorCell&) = default;
};

inline const QString NotApplicable = QStringLiteral("--");

// The cells of column D in order from D8 to D44; those that cannot be computed are left out.
std::vector<IndicatorCell> computeFinancialIndicators(const IndicatorInputs& inputs);

// A4 and I4 of the indicator sheet.
QString indicatorUnitCaption(const QString& unitName);
QString indicatorPeriodCaption(int year, int lastVoucherYear, int lastVoucherMonth);

// The analysis year of the box: the leading whole number (blanks ignored; a decimal is rounded to the
// nearest whole year); 0 for a text that does not begin with a number.
int analysisYear(const QString& text);

// Why a year cannot be analysed, before anything runs; empty when it can.
QString analysisYearFault(int year, int firstVoucherYear, int lastVoucherYear);

}  // namespace statements
