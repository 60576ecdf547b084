// The depreciation formulas of the fixed-asset register, evaluated by the embedded spreadsheet: straight
// line from the month after the asset came into service, the last month taking what rounding left over,
// nothing after the useful life or after the month of disposal.

#include <gtest/gtest.h>

#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "templates/data/sample_plan.h"
#include "templates/generator/fixed_asset_sheet_writer.h"
#include "templates/generator/generated_workbooks.h"

namespace templates::generator {
namespace {

using numeric::Decimal;
using sample::dec;
using testing::decimal;

struct DepreciationCase {
    const char* what;
    QDate inService;
    int months;
    const char* residualRate;
    const char* cost;
    QDate disposed;
    QDate reportDate;
    const char* monthly;      // N
    const char* period;       // O
    const char* accumulated;  // P
};

// 12000 less 4 % over 36 months: 320 a month. 1000 over 3 months: 333.33, the last month 333.34.
const DepreciationCase kCases[] = {
    {"month it came into service",
     QDate(2024, 3, 10),
     36,
     "0.04",
     "12000",
     {},
     QDate(2024, 3, 31),
     "320",
     "0",
     "0"},
    {"first month after",
     QDate(2024, 3, 10),
     36,
     "0.04",
     "12000",
     {},
     QDate(2024, 4, 30),
     "320",
     "320",
     "320"},
    {"a year later", QDate(2024, 3, 10), 36, "0.04", "12000", {}, QDate(2025, 3, 31), "320", "320", "3840"},
    {"last month of its life",
     QDate(2024, 1, 1),
     3,
     "0",
     "1000",
     {},
     QDate(2024, 4, 30),
     "333.33",
     "333.34",
     "1000"},
    {"after its life", QDate(2024, 1, 1), 3, "0", "1000", {}, QDate(2024, 9, 30), "333.33", "0", "1000"},
    {"month of disposal", QDate(2024, 3, 10), 36, "0.04", "12000", QDate(2024, 6, 15), QDate(2024, 6, 30),
     "320", "320", "960"},
    {"after disposal", QDate(2024, 3, 10), 36, "0.04", "12000", QDate(2024, 6, 15), QDate(2024, 12, 31),
     "320", "0", "960"},
    {"no service date", {}, 36, "0.04", "12000", {}, QDate(2024, 12, 31), "320", "0", "0"},
};

TEST(FixedAssetFormulas, DepreciateStraightLineFromTheMonthAfter) {
    embedded::EmbeddedApplication app;
    spreadsheet::Worksheet& sheet = *app.addWorkbook()->sheet(1);
    std::vector<FixedAsset> assets;
    for (const DepreciationCase& each : kCases) {
        assets.push_back({.code = u"GD",
                          .name = u"设备",
                          .inService = each.inService,
                          .usefulMonths = each.months,
                          .residualRate = dec(each.residualRate),
                          .cost = dec(each.cost),
                          .expenseAccount = u"560207",
                          .disposed = each.disposed});
    }
    writeFixedAssetSheet(sheet, QDate(), assets, QString());
    // Each case has its own report date: one row at a time against L2.
    sheet.protection().unprotect();
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const DepreciationCase& each = kCases[i];
        SCOPED_TRACE(each.what);
        sheet.range(QStringLiteral("L2"))
            .setValue(spreadsheet::CellValue::date(*spreadsheet::serialFromDate(each.reportDate)));
        const int row = FirstAssetRow + static_cast<int>(i);
        const spreadsheet::CellBlock values = testing::readRows(sheet, row, row, 18);
        EXPECT_EQ(decimal(values.at(1, 14)), dec(each.monthly));
        EXPECT_EQ(decimal(values.at(1, 15)), dec(each.period));
        EXPECT_EQ(decimal(values.at(1, 16)), dec(each.accumulated));
        EXPECT_EQ(decimal(values.at(1, 17)), dec(each.cost) - dec(each.accumulated));
    }
    EXPECT_TRUE(sheet.workbook().unevaluatedFormulas().empty());
}

}  // namespace
}  // namespace templates::generator
