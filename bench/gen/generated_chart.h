#pragma once
// The chart of an account set generated for benchmarks: the chart of a standard extended with detail
// accounts to about 300 accounts, some kept by auxiliary item, by quantity or in US dollars, with opening
// balances that balance, the auxiliary items of its classes and their openings. The same standard and
// seed give the same chart.

#include <QString>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "templates/data/aux_sheets.h"
#include "templates/data/chart_account.h"
#include "templates/data/sample_account_set.h"
#include "workbook/standard_code.h"

namespace bench {

inline constexpr int GeneratedChartSize = 300;
inline constexpr int GeneratedItemsPerClass = 40;

// A posting account of the chart with what its voucher lines need.
struct PostingAccount {
    const templates::ChartAccount* account;
    QString fullName;  // voucher column E
    int auxClass;      // 0: not kept by item
};

class GeneratedChart {
  public:
    GeneratedChart(workbook::StandardCode standard, std::uint64_t seed);
    GeneratedChart(const GeneratedChart&) = delete;
    GeneratedChart& operator=(const GeneratedChart&) = delete;

    std::span<const templates::ChartAccount> accounts() const { return accounts_; }
    std::span<const templates::ChartOpening> openings() const { return openings_; }
    std::span<const templates::AuxItem> auxItems() const { return items_; }
    std::span<const templates::AuxOpening> auxOpenings() const { return itemOpenings_; }
    std::span<const PostingAccount> postingAccounts() const { return posting_; }
    // The item codes of a class ("101" ...).
    std::span<const QStringView> itemsOfClass(int auxClass) const;

  private:
    QStringView keep(QString text);
    void extend(workbook::StandardCode standard);
    void addOpenings(std::uint64_t seed);
    void addItems();

    std::deque<QString> texts_;  // the codes and names the views of the chart point into
    std::vector<templates::ChartAccount> accounts_;
    std::vector<templates::ChartOpening> openings_;
    std::vector<templates::AuxItem> items_;
    std::vector<templates::AuxOpening> itemOpenings_;
    std::vector<PostingAccount> posting_;
    std::vector<std::vector<QStringView>> itemsByClass_;  // index = class digit
};

}  // namespace bench
