#include "workbook/info_sheet.h"
#include "workbook/info_values.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using spreadsheet::CellValue;
using workbook::InfoSetting;

QString address(InfoSetting setting, int index = 0) {
    return spreadsheet::a1(workbook::infoCellAddress(setting, index));
}

TEST(InfoSheet, SettingsSitInTheirCells) {
    const std::pair<InfoSetting, const char*> cases[] = {
        {InfoSetting::UnitName, "C3"},
        {InfoSetting::TaxpayerId, "C7"},
        {InfoSetting::FinanceHeadName, "C11"},
        {InfoSetting::SignatoryExtra, "C16"},
        {InfoSetting::VoucherWordPrefix, "C20"},
        {InfoSetting::VoucherPaperStyle, "C22"},
        {InfoSetting::VoucherProtectedToRow, "C26"},
        {InfoSetting::LedgerStartYear, "C33"},
        {InfoSetting::LedgerFormat, "C35"},
        {InfoSetting::UsedAccountsOnly, "C38"},
        {InfoSetting::VouchersStartedFlag, "C41"},
        {InfoSetting::AccountingStandardCode, "C53"},
        {InfoSetting::AccountingStandardCopy, "C54"},
        {InfoSetting::NonProfitCashFlowHeaders, "C57"},
        {InfoSetting::MainWindowTitle, "C91"},
        {InfoSetting::ReservedC100, "C100"},
        {InfoSetting::FloatButtonTop, "C101"},
        {InfoSetting::FloatButtonLeft, "C102"},
    };
    for (const auto& [setting, cell] : cases)
        EXPECT_EQ(address(setting), QLatin1String(cell)) << cell;
    EXPECT_EQ(address(InfoSetting::LedgerGridWidths, 7), u"C81");
    EXPECT_EQ(address(InfoSetting::VoucherGridWidths, 0), u"C82");
    EXPECT_EQ(address(InfoSetting::VoucherGridWidths, 6), u"C88");
}

TEST(InfoSheet, TableIsOrderedWithoutOverlaps) {
    int nextFreeRow = workbook::InfoSettingsFirstRow;
    for (const workbook::InfoCell& cell : workbook::infoCells()) {
        EXPECT_GE(cell.row, nextFreeRow) << cell.name.toString().toStdString();
        EXPECT_FALSE(cell.label.isEmpty());
        EXPECT_EQ(&workbook::infoCell(cell.setting), &cell);
        nextFreeRow = cell.row + cell.count;
    }
    EXPECT_LE(nextFreeRow - 1, workbook::InfoSettingsLastRow);
    EXPECT_EQ(workbook::infoCells().size(), 35u);
}

TEST(InfoSheet, NewAccountSetsStartFromTheDefaults) {
    EXPECT_EQ(workbook::infoCell(InfoSetting::VoucherWordPrefix).initialValue,
              CellValue::text(QStringLiteral("记-")));
    EXPECT_TRUE(workbook::infoCell(InfoSetting::UnitName).initialValue.isEmpty());
    EXPECT_TRUE(workbook::infoCell(InfoSetting::MainWindowTitle).initialValue.isEmpty());
    EXPECT_TRUE(workbook::infoCell(InfoSetting::FloatButtonTop).initialValue.isEmpty());
    EXPECT_TRUE(workbook::infoCell(InfoSetting::VoucherProtectionPassword).initialValue.isEmpty());

    const auto valuesOf = [](workbook::StandardCode standard) {
        std::map<QString, CellValue> values;
        for (const auto& [cell, value] : workbook::initialInfoValues(standard))
            values[spreadsheet::a1(cell)] = value;
        return values;
    };
    const auto small = valuesOf(workbook::StandardCode::SmallEnterprise);
    EXPECT_EQ(small.at(QStringLiteral("C20")), CellValue::text(QStringLiteral("记-")));
    EXPECT_EQ(small.at(QStringLiteral("C27")), CellValue::boolean(true));
    EXPECT_EQ(small.at(QStringLiteral("C35")), CellValue::number(1));
    EXPECT_FALSE(small.contains(QStringLiteral("C53")));  // the small-enterprise standard is the empty cell
    EXPECT_FALSE(small.contains(QStringLiteral("C3")));
    const auto village = valuesOf(workbook::StandardCode::VillageCollective);
    EXPECT_EQ(village.at(QStringLiteral("C53")), CellValue::number(30));
    EXPECT_EQ(village.at(QStringLiteral("C54")), CellValue::number(30));
}

TEST(InfoValues, LedgerFormatFallsBackToThreeColumns) {
    using workbook::LedgerFormat;
    const std::pair<CellValue, LedgerFormat> cases[] = {
        {CellValue::number(1), LedgerFormat::ThreeColumn},
        {CellValue::number(2), LedgerFormat::QuantityAmount},
        {CellValue::number(3), LedgerFormat::ForeignCurrency},
        {CellValue::number(4), LedgerFormat::MultiColumn},
        {CellValue::text(QStringLiteral("4")), LedgerFormat::MultiColumn},
        {CellValue::number(9), LedgerFormat::ThreeColumn},
        {CellValue::number(0), LedgerFormat::ThreeColumn},
        {CellValue::number(2.5), LedgerFormat::ThreeColumn},
        {CellValue(), LedgerFormat::ThreeColumn},
        {CellValue::text(QStringLiteral("多栏")), LedgerFormat::ThreeColumn},
    };
    for (const auto& [cell, format] : cases) {
        EXPECT_EQ(workbook::ledgerFormatFromCell(cell), format) << cell.asText().toStdString();
    }
}

TEST(InfoValues, FlagsYearsWidthsAndStyles) {
    EXPECT_TRUE(workbook::infoFlagFromCell(CellValue::number(1)));
    EXPECT_TRUE(workbook::infoFlagFromCell(CellValue::text(QStringLiteral("1"))));
    EXPECT_FALSE(workbook::infoFlagFromCell(CellValue::number(0)));
    EXPECT_FALSE(workbook::infoFlagFromCell(CellValue::number(-1)));
    EXPECT_FALSE(workbook::infoFlagFromCell(CellValue::boolean(true)));
    EXPECT_FALSE(workbook::infoFlagFromCell(CellValue()));

    EXPECT_EQ(workbook::ledgerYearFromCell(CellValue::number(2024)), 2024);
    EXPECT_EQ(workbook::ledgerYearFromCell(CellValue::text(QStringLiteral("2023"))), 2023);
    EXPECT_FALSE(workbook::ledgerYearFromCell(CellValue()));  // follows the voucher years
    EXPECT_FALSE(workbook::ledgerYearFromCell(CellValue::number(24)));
    EXPECT_FALSE(workbook::ledgerYearFromCell(CellValue::text(QStringLiteral("今年"))));

    EXPECT_FALSE(workbook::gridWidthFromCell(CellValue::number(200)));
    EXPECT_EQ(workbook::gridWidthFromCell(CellValue::number(200.5)), 200);  // above 200, then rounded
    EXPECT_EQ(workbook::gridWidthFromCell(CellValue::number(1500)), 1500);
    EXPECT_EQ(workbook::gridWidthFromCell(CellValue::number(9999)), 9999);
    EXPECT_FALSE(workbook::gridWidthFromCell(CellValue::number(10000)));
    EXPECT_FALSE(workbook::gridWidthFromCell(CellValue()));

    EXPECT_EQ(workbook::voucherPaperStyleFromCell(CellValue::number(7)), 7);
    EXPECT_FALSE(workbook::voucherPaperStyleFromCell(CellValue::number(8)));

    EXPECT_EQ(workbook::infoWholeNumberFromCell(CellValue::number(4410.5)), 4410);
    EXPECT_EQ(workbook::infoWholeNumberFromCell(CellValue::number(-300)), -300);
    EXPECT_FALSE(workbook::infoWholeNumberFromCell(CellValue::number(1e12)));
    EXPECT_FALSE(workbook::infoWholeNumberFromCell(CellValue()));
}

}  // namespace
