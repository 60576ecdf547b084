/*
 * Builds a small fixed-asset register in code and hands it out as a read-only span. One lambda
 * turns texts and numbers into assets, so they share the same expense and depreciation accounts
 * and carry an invalid disposal date, which marks them as still held. The amounts have to agree
 * with the sample vouchers, so a changed cost, rate or life must be matched there.
 */
#include "templates/generator/sample_fixed_assets.h"

#include <vector>

#include "templates/data/sample_account_set.h"
#include "templates/data/sample_plan.h"

namespace templates::generator {
namespace {

std::vector<FixedAsset> buildAssets() {
    using sample::dec;
    // 1000 + 500 a month before March (the fully depreciated computer adds nothing); 633.33 more from April.
    const auto asset = [](QStringView code, QStringView name, QStringView category, QStringView model,
                          QStringView department, QDate inService, int months, const char* residualRate,
                          const char* cost, QStringView location, int quantity) {
        return FixedAsset{.code = code,
                          .name = name,
                          .category = category,
                          .model = model,
                          .department = department,
                          .inService = inService,
                          .usefulMonths = months,
                          .residualRate = dec(residualRate),
                          .cost = dec(cost),
                          .expenseAccount = sample::DepreciationExpense,
                          .disposed = QDate(),
                          .location = location,
                          .quantity = quantity,
                          .depreciationAccount = sample::Depreciation};
    };
    // Straight line: 125000 less 4% residual is 120000, over 120 months 1000 a month. The shelves
    // give 48000 over 96 months, 500 a month.
    const FixedAsset van = asset(u"GD001", u"厢式货车", u"运输设备", u"江铃 JX1041", u"销售部",
                                 QDate(2022, 12, 15), 120, "0.04", "125000.00", u"公司车库", 1);
    const FixedAsset shelves = asset(u"GD002", u"仓储货架", u"仓储设备", u"重型四层", u"仓库",
                                     QDate(2023, 10, 20), 96, "0.04", "50000.00", u"仓库", 1);
    const FixedAsset computers = asset(u"GD003", u"办公电脑", u"电子设备", u"联想 启天", u"行政部",
                                       QDate(2020, 6, 10), 36, "0", "5000.00", u"办公室", 2);
    // 24000 less 5% is 22800, over 36 months 633.33 a month.
    const FixedAsset equipment = asset(u"GD004", u"办公设备", u"电子设备", u"复印及投影设备", u"行政部",
                                       QDate(2025, 3, 10), 36, "0.05", "24000.00", u"办公室", 1);
    return {van, shelves, computers, equipment};
}

}  // namespace

std::span<const FixedAsset> sampleFixedAssets() {
    // Built on the first call and kept until the program ends, so the returned span stays valid
    // for callers that hold on to it.
    static const std::vector<FixedAsset> assets = buildAssets();
    return assets;
}

QDate sampleFixedAssetReportDate() {
    return QDate(SampleYear, 12, 31);
}

}  // namespace templates::generator
