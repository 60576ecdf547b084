#pragma once
// The sample company's fixed-asset register: the assets behind its opening 固定资产 and 累计折旧 and the
// equipment bought in March, so that the register's depreciation matches the vouchers month by month.

#include <QDate>
#include <span>

#include "templates/generator/fixed_asset_sheet_writer.h"

namespace templates::generator {

std::span<const FixedAsset> sampleFixedAssets();
// The register's report date: the last day of the sample's year.
QDate sampleFixedAssetReportDate();

}  // namespace templates::generator
