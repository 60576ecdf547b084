// Generated account sets for the benchmarks: the same seed gives the same workbook, every voucher
// balances, the chart keeps its codes and openings in order, and lines use items, quantities and dollars
// where their accounts ask for them.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "gen/account_set_generator.h"
#include "gen/generated_chart.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/account_code.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace bench {
namespace {

using numeric::Decimal;
using spreadsheet::CellBlock;
using workbook::ChartColumn;
using workbook::StandardCode;
using workbook::VoucherColumn;

// Also the base of the voucher count check at the end of the long test: 3000 / 6 = 500.
constexpr int kLines = 3000;

// Blank and text cells count as zero, as does a number that does not convert. A line may leave one
// side blank, so debit minus credit can be taken without asking which side is filled.
Decimal decimal(const spreadsheet::CellValue& value) {
    return value.isNumber() ? Decimal::fromDouble(value.toNumber()).value_or(Decimal()) : Decimal();
}

// Column 1 decides where the block ends. It starts at the first data row, so row 1 of the result
// is the first voucher line and not a heading.
CellBlock voucherBlock(spreadsheet::Workbook& workbook) {
    spreadsheet::Worksheet& sheet = workbook.sheetNamed(workbook::VoucherSheet.toString());
    return sheet
        .range(spreadsheet::RangeAddress{workbook::VoucherFirstDataRow, 1, sheet.lastUsedRow(1),
                                         workbook::VoucherColumnCount})
        .values();
}

class GeneratedAccountSet : public ::testing::TestWithParam<StandardCode> {};

INSTANTIATE_TEST_SUITE_P(AllStandards, GeneratedAccountSet, ::testing::ValuesIn(workbook::AllStandardCodes),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them distinct, hence the number of the standard.
                             return "Standard" + std::to_string(workbook::codeNumber(info.param));
                         });

TEST_P(GeneratedAccountSet, ChartHasAboutThreeHundredAccountsWithBalancedOpenings) {
    const GeneratedChart chart(GetParam(), 5);
    EXPECT_EQ(static_cast<int>(chart.accounts().size()), GeneratedChartSize);
    // Holds the codes met so far. A parent must be in the set before its child arrives, so order
    // is checked as well as presence: 100201 ahead of 1002 would fail.
    std::set<QString> seen;
    for (const templates::ChartAccount& account : chart.accounts()) {
        const auto code = workbook::AccountCode::fromDigits(account.code);
        ASSERT_TRUE(code) << account.code.toString().toStdString();
        if (const auto parent = code->parent()) {
            EXPECT_TRUE(seen.contains(parent->digits())) << account.code.toString().toStdString();
        }
        seen.insert(code->digits());
    }
    Decimal debits;
    Decimal credits;
    for (const templates::ChartOpening& opening : chart.openings()) {
        // Only first-level openings are compared; adding sub-accounts to parents that already
        // include them would count amounts twice.
        if (opening.code.size() == 4) {
            debits += opening.debit;
            credits += opening.credit;
        }
    }
    EXPECT_EQ(debits, credits);
    // Equal sums would also hold for a chart without any openings.
    EXPECT_GT(debits, Decimal());
    // Net opening per account, summed from its items: 60 debit and 10 credit need an account that
    // nets 50 debit. The keys are views that own no text, so that text has to outlive the map.
    std::map<QStringView, Decimal> byAccount;
    for (const templates::AuxOpening& opening : chart.auxOpenings())
        byAccount[opening.accountCode] += opening.debit - opening.credit;
    for (const auto& [code, net] : byAccount) {
        for (const templates::ChartOpening& opening : chart.openings()) {
            if (opening.code == code) {
                EXPECT_EQ(net, opening.debit - opening.credit) << code.toString().toStdString();
            }
        }
    }
}

TEST_P(GeneratedAccountSet, VouchersBalanceAndCarryWhatTheirAccountsAsk) {
    embedded::EmbeddedApplication app;
    const AccountSetShape shape{
        .voucherLines = kLines, .seed = 11, .standard = GetParam(), .firstYear = 2022, .years = 3};
    spreadsheet::Workbook& workbook = generateAccountSet(app, shape);
    const CellBlock lines = voucherBlock(workbook);
    ASSERT_EQ(lines.rows(), kLines);
    // The chart is built again from the same standard and seed, and must match the one behind the
    // workbook. With another seed the rows could name accounts that are not in it.
    const GeneratedChart chart(GetParam(), shape.seed);
    std::map<QString, const PostingAccount*> posting;
    for (const PostingAccount& account : chart.postingAccounts())
        posting[account.account->code.toString()] = &account;

    // A voucher number may come back in another month, so the key joins it with a month count:
    // December 2022 is 2022 * 12 + 12 = 24276 and January 2023 is 24277.
    std::map<std::pair<int, QString>, Decimal> byVoucher;
    std::set<int> years;
    int quantities = 0;
    int dollars = 0;
    int items = 0;
    int marker = 1;
    const auto cell = [&lines](int row, VoucherColumn column) {
        return lines.at(row, workbook::columnNumber(column));
    };
    for (int row = 1; row <= lines.rows(); ++row) {
        const QDate date = spreadsheet::dateFromSerial(cell(row, VoucherColumn::Date).toNumber());
        years.insert(date.year());
        if (row > 1) {
            ASSERT_LE(spreadsheet::dateFromSerial(cell(row - 1, VoucherColumn::Date).toNumber()), date)
                << row;
        }
        // Row 1 is settled before the comparison, so row 0 is never read.
        const bool firstLine = row == 1 || cell(row, VoucherColumn::VoucherNumber).asText() !=
                                               cell(row - 1, VoucherColumn::VoucherNumber).asText();
        // The marker holds within a voucher and changes sign at the next: rows of vouchers A, A,
        // B, C carry 1, 1, -1, 1.
        marker = row == 1 ? 1 : firstLine ? -marker : marker;
        EXPECT_EQ(cell(row, VoucherColumn::FormatMarker).toNumber(), marker) << row;
        byVoucher[{date.year() * 12 + date.month(), cell(row, VoucherColumn::VoucherNumber).asText()}] +=
            decimal(cell(row, VoucherColumn::Debit)) - decimal(cell(row, VoucherColumn::Credit));
        // Going through an integer keeps all digits; QString::number on the double uses six
        // significant digits and would turn 11220101 into 1.12201e+07.
        const QString code =
            QString::number(static_cast<long long>(cell(row, VoucherColumn::AccountCode).toNumber()));
        // Has to stop the test: operator[] on an unknown code would insert a null pointer, which
        // the next line dereferences.
        ASSERT_TRUE(posting.contains(code)) << "not a posting account: " << code.toStdString();
        const PostingAccount& account = *posting[code];
        EXPECT_EQ(cell(row, VoucherColumn::AccountName).asText(), account.fullName);
        EXPECT_EQ(cell(row, VoucherColumn::AuxItem).isEmpty(), account.auxClass == 0) << row;
        if (account.auxClass != 0) {
            ++items;
            // The first digit of an item code is its class, so class 1 takes items such as 10101.
            EXPECT_EQ(QString::number(cell(row, VoucherColumn::AuxItem).toNumber()).front().digitValue(),
                      account.auxClass);
        }
        const bool quantity = !cell(row, VoucherColumn::QuantityDebit).isEmpty() ||
                              !cell(row, VoucherColumn::QuantityCredit).isEmpty();
        const bool foreign = !cell(row, VoucherColumn::ForeignDebit).isEmpty() ||
                             !cell(row, VoucherColumn::ForeignCredit).isEmpty();
        // Foreign currency takes precedence: an account with both traits must show no quantity.
        EXPECT_EQ(quantity, account.account->traits.quantity && !account.account->traits.isForeignCurrency());
        EXPECT_EQ(foreign, account.account->traits.isForeignCurrency());
        quantities += quantity;
        dollars += foreign;
    }
    for (const auto& [voucher, net] : byVoucher)
        EXPECT_TRUE(net.isZero()) << voucher.first << " " << voucher.second.toStdString();
    EXPECT_EQ(years, (std::set<int>{2022, 2023, 2024}));
    // Without these counts the row checks could pass on lines that use none of the extras.
    EXPECT_GT(quantities, 0);
    EXPECT_GT(dollars, 0);
    EXPECT_GT(items, 0);
    EXPECT_GT(byVoucher.size(), static_cast<std::size_t>(kLines / 6));
}

TEST(GeneratedAccountSetSeed, SameSeedSameLinesOtherSeedOtherLines) {
    embedded::EmbeddedApplication app;
    const auto lines = [&app](std::uint64_t seed) {
        return voucherBlock(generateAccountSet(app, {.voucherLines = 500, .seed = seed}));
    };
    // The generations share one application, so equal blocks also show that a workbook made
    // earlier does not influence the next.
    const CellBlock first = lines(3);
    EXPECT_EQ(first, lines(3));
    EXPECT_NE(first, lines(4));
}

TEST(GeneratedAccountSetSeed, MarkerValuesAreWhatTheTemplatesFormulasGive) {
    embedded::EmbeddedApplication app;
    AccountSetShape shape{.voucherLines = 400, .seed = 9};
    const CellBlock values = voucherBlock(generateAccountSet(app, shape));
    shape.markerFormulas = true;
    spreadsheet::Workbook& withFormulas = generateAccountSet(app, shape);
    spreadsheet::Worksheet& sheet = withFormulas.sheetNamed(workbook::VoucherSheet.toString());
    // Shows that formulas were written; with plain values in both runs the comparison below would
    // pass as well.
    EXPECT_EQ(sheet.range(QStringLiteral("U5")).formula(), workbook::formatMarkerFormula(5));
    EXPECT_EQ(values, voucherBlock(withFormulas));
}

TEST(GeneratedAccountSetSeed, RefusesASizeOutOfRange) {
    embedded::EmbeddedApplication app;
    EXPECT_THROW(generateAccountSet(app, {.voucherLines = MaxGeneratedVoucherLines + 1}),
                 spreadsheet::SpreadsheetError);
    // A single line cannot balance, as a voucher needs a debit and a credit.
    EXPECT_THROW(generateAccountSet(app, {.voucherLines = 1}), spreadsheet::SpreadsheetError);
}

}  // namespace
}  // namespace bench
