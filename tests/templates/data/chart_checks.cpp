#include "templates/data/chart_checks.h"

#include "workbook/account_code.h"
#include "workbook/chart_sheet.h"

#include <set>

namespace templates::testing {

std::string describe(const ChartAccount& account) {
    return account.code.toString().toStdString() + " " + account.name.toString().toStdString();
}

std::vector<std::string> chartStructureFaults(std::span<const ChartAccount> chart) {
    std::vector<std::string> faults;
    std::set<QString> seen;
    std::optional<workbook::AccountCode> above;
    for (const ChartAccount& account : chart) {
        const std::string who = describe(account);
        const auto code = workbook::AccountCode::fromDigits(account.code);
        if (!code) {
            faults.push_back(who + ": not a 4-2-2-2-2-2 code");
            continue;
        }
        if (!seen.insert(account.code.toString()).second)
            faults.push_back(who + ": code repeated");
        if (code->level() != account.level())
            faults.push_back(who + ": level differs from the code's");
        if (const auto parent = code->parent(); parent && !seen.contains(parent->digits()))
            faults.push_back(who + ": parent missing above it");
        if (above && !(*above < *code))
            faults.push_back(who + ": out of code order");
        if (above && !code->isFirstLevel() &&
            workbook::chartOrderBreak(*above, *code) != workbook::ChartOrderBreak::None)
            faults.push_back(who + ": breaks the chart order against the row above");
        if (account.name.isEmpty())
            faults.push_back(who + ": no name");
        if (!account.isFirstLevel()) {
            const ChartAccount* first = findAccount(chart, account.code.first(4));
            if (first && first->category != account.category)
                faults.push_back(who + ": category differs from its first-level account");
        }
        if (account.traits.isAuxiliary() && !workbook::auxItemClass(account.traits.auxClass))
            faults.push_back(who + ": auxiliary class without its class digit");
        if (!account.traits.unit.isEmpty() && !account.traits.quantity)
            faults.push_back(who + ": unit on an account without quantities");
        above = *code;
    }
    return faults;
}

}  // namespace templates::testing
