// The same account set through both backends: the blocks the balance computations read are equal, and so is
// the trial balance computed from them.

#include <gtest/gtest.h>

#include "balances/account_set_blocks.h"
#include "balances/balance_fixture.h"
#include "balances/trial_balance.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "test_office.h"
#include "workbook/report_period.h"
#include "workbook/sheet_catalogue.h"

namespace libreoffice {
namespace {

using namespace balances::testing;

// A year of vouchers on five accounts, with amounts down to the cent and halves of a cent that rounding
// meets.
balances::AccountSetBlocks yearOfVouchers() {
    std::vector<VoucherRow> lines;
    for (int n = 0; n < 240; ++n) {
        const int month = 1 + n / 20;  // in date order, as the voucher sheet must be
        const double amount = 100 + n * 3.125 + (n % 7) * 0.01;
        lines.push_back({2024, month, n % 3 == 0 ? 1002.0 : 1001.0, amount, 0});
        lines.push_back({2024, month, n % 2 == 0 ? 6001.0 : 2202.0, 0, amount});
    }
    return accountSet(
        {
            {1001, u"库存现金", u"借", 1000.5, 0},
            {1002, u"银行存款", u"借", 25000.125, 0},
            {2202, u"应付账款", u"贷", 0, 500},
            {6001, u"主营业务收入", u"贷"},
            {6602, u"管理费用", u"借"},
        },
        lines);
}

void writeAccountSet(spreadsheet::Application& application, const balances::AccountSetBlocks& blocks) {
    spreadsheet::Workbook* book = application.addWorkbook();
    spreadsheet::Worksheet* chart = book->sheet(1);
    chart->setName(workbook::ChartSheet.toString());
    chart->range("A1").resize(blocks.chart.rows(), blocks.chart.columns()).setValues(blocks.chart);
    spreadsheet::Worksheet* vouchers = book->addSheet(workbook::VoucherSheet.toString(), chart);
    vouchers->range("A1")
        .resize(blocks.vouchers.rows(), blocks.vouchers.columns())
        .setValues(blocks.vouchers);
}

balances::TrialBalance trialBalanceOf(const balances::AccountSetBlocks& blocks) {
    auto result = balances::ComputeTrialBalance(blocks, {}, lanhe::monthPeriod(2024, 9), {});
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message.toStdString());
    return result.ok() ? *result : balances::TrialBalance{};
}

TEST(BackendEquivalence, TrialBalanceThroughTheOfficeEqualsTheEmbeddedOne) {
    const balances::AccountSetBlocks written = yearOfVouchers();
    embedded::EmbeddedApplication embeddedApplication;
    writeAccountSet(embeddedApplication, written);
    auto office = testing::attachToTestOffice();
    writeAccountSet(*office, written);

    auto fromEmbedded = balances::readAccountSetBlocks(*embeddedApplication.activeWorkbook(), false);
    auto fromOffice = balances::readAccountSetBlocks(*office->activeWorkbook(), false);
    ASSERT_TRUE(fromEmbedded.ok());
    ASSERT_TRUE(fromOffice.ok());
    EXPECT_EQ(fromOffice->chart, fromEmbedded->chart);
    EXPECT_EQ(fromOffice->vouchers, fromEmbedded->vouchers);

    const balances::TrialBalance expected = trialBalanceOf(*fromEmbedded);
    const balances::TrialBalance actual = trialBalanceOf(*fromOffice);
    ASSERT_EQ(actual.rows.size(), expected.rows.size());
    ASSERT_FALSE(expected.rows.empty());
    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
        SCOPED_TRACE(expected.rows[i].name.toStdString());
        EXPECT_EQ(actual.rows[i].key, expected.rows[i].key);
        EXPECT_EQ(actual.rows[i].name, expected.rows[i].name);
        EXPECT_EQ(actual.rows[i].periodDebit, expected.rows[i].periodDebit);
        EXPECT_EQ(actual.rows[i].yearCredit, expected.rows[i].yearCredit);
        EXPECT_EQ(actual.rows[i].closingDebit, expected.rows[i].closingDebit);
        EXPECT_EQ(actual.rows[i].closingCredit, expected.rows[i].closingCredit);
    }
    EXPECT_EQ(actual.totals.closingDebit, expected.totals.closingDebit);
    EXPECT_EQ(actual.totals.yearDebit, expected.totals.yearDebit);
}

}  // namespace
}  // namespace libreoffice
