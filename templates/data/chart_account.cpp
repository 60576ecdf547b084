#include "templates/data/chart_account.h"

#include <algorithm>
#include <vector>

namespace templates {

const ChartAccount* findAccount(std::span<const ChartAccount> chart, QStringView code) {
    const auto found = std::find_if(chart.begin(), chart.end(),
                                    [code](const ChartAccount& account) { return account.code == code; });
    return found == chart.end() ? nullptr : &*found;
}

bool isLeafAccount(std::span<const ChartAccount> chart, QStringView code) {
    return std::none_of(chart.begin(), chart.end(), [code](const ChartAccount& account) {
        return account.code.size() == code.size() + 2 && account.code.startsWith(code);
    });
}

QString fullAccountName(std::span<const ChartAccount> chart, QStringView code) {
    if (code.size() < 4 || code.size() % 2 != 0)
        return {};
    std::vector<QStringView> names;
    for (qsizetype length = 4; length <= code.size(); length += 2) {
        const ChartAccount* account = findAccount(chart, code.first(length));
        if (!account)
            return {};
        names.push_back(account->name);
    }
    QString fullName;
    for (QStringView name : names) {
        if (!fullName.isEmpty())
            fullName += u'-';
        fullName += name;
    }
    return fullName;
}

}  // namespace templates
