#include "workbook/account_category.h"

#include <array>

namespace workbook {
namespace {

struct CategoryName {
    AccountCategory category;
    QStringView text;
};

constexpr std::array<CategoryName, 15> kCategories = {{
    {AccountCategory::Asset, u"资产类"},
    {AccountCategory::Liability, u"负债类"},
    {AccountCategory::Equity, u"权益类"},
    {AccountCategory::Cost, u"成本类"},
    {AccountCategory::ProfitAndLoss, u"损益类"},
    {AccountCategory::RestrictedProfitAndLoss, u"损益类（限定性）"},
    {AccountCategory::Income, u"收入类"},
    {AccountCategory::Expense, u"费用类"},
    {AccountCategory::PublicServiceIncome, u"事业收入类"},
    {AccountCategory::PublicServiceExpense, u"事业支出类"},
    {AccountCategory::OperatingIncome, u"经营收入类"},
    {AccountCategory::OperatingExpense, u"经营支出类"},
    {AccountCategory::BudgetIncome, u"预算收入类"},
    {AccountCategory::BudgetExpense, u"预算支出类"},
    {AccountCategory::BudgetSurplus, u"预算结余类"},
}};

constexpr std::array<AccountCategory, kCategories.size()> categoryList() {
    std::array<AccountCategory, kCategories.size()> list{};
    for (std::size_t i = 0; i < kCategories.size(); ++i)
        list[i] = kCategories[i].category;
    return list;
}

constexpr std::array kCategoryList = categoryList();

}  // namespace

std::span<const AccountCategory> allAccountCategories() {
    return kCategoryList;
}

QStringView accountCategoryText(AccountCategory category) {
    for (const CategoryName& entry : kCategories) {
        if (entry.category == category)
            return entry.text;
    }
    return {};
}

std::optional<AccountCategory> accountCategoryFromText(QStringView text) {
    text = text.trimmed();
    for (const CategoryName& entry : kCategories) {
        if (entry.text == text)
            return entry.category;
    }
    return std::nullopt;
}

}  // namespace workbook
