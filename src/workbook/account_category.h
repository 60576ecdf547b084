#pragma once
// The category of an account, chart column D; the same for every account under one first-level account.
// Statements and generated vouchers choose their accounts by it.

#include <QStringView>
#include <optional>
#include <span>

namespace workbook {

enum class AccountCategory {
    Asset,                    // "资产类"
    Liability,                // "负债类"
    Equity,                   // "权益类"
    Cost,                     // "成本类"
    ProfitAndLoss,            // "损益类": income statements and the carry-forward voucher take these
    RestrictedProfitAndLoss,  // "损益类（限定性）" of the non-profit standard
    Income,                   // "收入类"
    Expense,                  // "费用类"
    PublicServiceIncome,      // "事业收入类"
    PublicServiceExpense,     // "事业支出类"
    OperatingIncome,          // "经营收入类"
    OperatingExpense,         // "经营支出类"
    BudgetIncome,             // "预算收入类" of the government standard
    BudgetExpense,            // "预算支出类"
    BudgetSurplus,            // "预算结余类"
};

std::span<const AccountCategory> allAccountCategories();
QStringView accountCategoryText(AccountCategory category);
// The category of a column D text (blanks around it ignored); nothing for a text that names none.
std::optional<AccountCategory> accountCategoryFromText(QStringView text);

}  // namespace workbook
