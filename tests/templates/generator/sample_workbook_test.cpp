// The sample account set as the build wrote it, read back through the embedded spreadsheet: its vouchers
// balance one by one and in total, its openings balance, and its fixed-asset register agrees with the
// books.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/range.h"
#include "templates/data/sample_account_set.h"
#include "templates/data/sample_plan.h"
#include "templates/generator/fixed_asset_sheet_writer.h"
#include "templates/generator/generated_workbooks.h"
#include "templates/generator/template_files.h"
#include "workbook/chart_sheet.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace templates::generator {
namespace {

using numeric::Decimal;
using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using testing::decimal;
using testing::text;
using workbook::ChartColumn;
using workbook::VoucherColumn;

// Checks one generated workbook against the tables it was made from and against itself. The suite
// opens and calculates the file once and keeps it behind a static pointer; each test then pulls
// cells or blocks of rows out of its sheets and compares them with the sample data, or adds them
// up as decimals and compares the sums. Rows and columns of a block count from 1, so row 1 of a
// block is the first row that was read. The tests only read the shared workbook, so none depends
// on another having run first.
class SampleWorkbook : public ::testing::Test {
  protected:
    // Runs once before the first test, so the costly opening is not repeated. Calculating here
    // means the tests that read formula results as plain values need no calculation of their own.
    static void SetUpTestSuite() {
        opened = new testing::OpenedWorkbook(testing::openGenerated(SampleWorkbookFileName.toString()));
        opened->workbook->calculate();
    }
    // Deleting the holder also destroys the application it owns, after which the raw workbook
    // pointer beside it is dead. The null lets a repeated run of the suite start afresh.
    static void TearDownTestSuite() {
        delete opened;
        opened = nullptr;
    }

    // Reading stops at the last row with something in column 1, so the spare rows at the foot of
    // the table do not count as voucher lines.
    static CellBlock vouchers() {
        return testing::readTable(opened->sheet(workbook::VoucherSheet.toString()),
                                  workbook::VoucherFirstDataRow, workbook::VoucherColumnCount);
    }
    static CellBlock chart() {
        return testing::readTable(opened->sheet(workbook::ChartSheet.toString()), workbook::ChartFirstDataRow,
                                  workbook::ChartLastColumn);
    }
    // Net debit movement of the vouchers on every account whose code begins with prefix.
    static Decimal movement(const CellBlock& lines, const QString& prefix) {
        Decimal net;
        for (int row = 1; row <= lines.rows(); ++row) {
            // Codes are held as numbers and are turned back into digits to match by prefix: 1601
            // takes in 1601 and 160102 but not 1602. Columns 4, 6 and 7 are the account code,
            // debit and credit.
            if (QString::number(static_cast<long long>(lines.at(row, 4).toNumber())).startsWith(prefix))
                net += decimal(lines.at(row, 6)) - decimal(lines.at(row, 7));
        }
        // An account with more credits than debits comes out negative; no matching line gives
        // zero.
        return net;
    }

    static testing::OpenedWorkbook* opened;
};

testing::OpenedWorkbook* SampleWorkbook::opened = nullptr;

// Returns a reference, so callers keep the block in a local for as long as they use the cell.
const CellValue& column(const CellBlock& block, int row, VoucherColumn column) {
    return block.at(row, workbook::columnNumber(column));
}

TEST_F(SampleWorkbook, HoldsTheSampleVouchersLineForLine) {
    const CellBlock lines = vouchers();
    const std::span<const VoucherLine> expected = sampleVouchers();
    // Stops the test on a different count, because the loop uses the row number to index the
    // expected lines.
    ASSERT_EQ(lines.rows(), static_cast<int>(expected.size()));
    for (int row = 1; row <= lines.rows(); ++row) {
        const VoucherLine& line = expected[static_cast<std::size_t>(row - 1)];
        SCOPED_TRACE(row);
        // Checked apart from the day itself, since the serial number alone would not show whether
        // the cell is a date.
        EXPECT_TRUE(column(lines, row, VoucherColumn::Date).isDate());
        EXPECT_EQ(spreadsheet::dateFromSerial(column(lines, row, VoucherColumn::Date).toNumber()), line.date);
        EXPECT_EQ(column(lines, row, VoucherColumn::VoucherNumber).asText(), line.number);
        // The code has to be a number cell; the same digits held as text would not be equal.
        EXPECT_EQ(column(lines, row, VoucherColumn::AccountCode),
                  CellValue::number(line.accountCode.toDouble()));
        EXPECT_EQ(column(lines, row, VoucherColumn::AccountName).asText(), line.accountName);
        EXPECT_EQ(decimal(column(lines, row, VoucherColumn::Debit)), line.debit);
        EXPECT_EQ(decimal(column(lines, row, VoucherColumn::Credit)), line.credit);
        EXPECT_EQ(decimal(column(lines, row, VoucherColumn::QuantityDebit)), line.quantityDebit);
        EXPECT_EQ(decimal(column(lines, row, VoucherColumn::ForeignCredit)), line.foreignCredit);
        EXPECT_EQ(decimal(column(lines, row, VoucherColumn::UnitPrice)), line.unitPrice);
        // Compares only whether an item is present, not what the cell says.
        EXPECT_EQ(column(lines, row, VoucherColumn::AuxItem).isEmpty(), line.auxItem.isEmpty());
    }
    spreadsheet::Worksheet& sheet = opened->sheet(workbook::VoucherSheet.toString());
    // The first row counts too, hence the minus one: ten lines from row 3 end at row 12, and with
    // five spare rows the table ends at row 17.
    const int last = workbook::VoucherFirstDataRow + lines.rows() - 1;
    EXPECT_THAT(testing::tableAreas(sheet), ::testing::ElementsAre(QStringLiteral("A2:U%1").arg(last + 5)));
    EXPECT_EQ(sheet.range(QStringLiteral("A1")).value(),
              CellValue::text(workbook::voucherTitleText(u"澜禾示例商贸有限公司")));
}

TEST_F(SampleWorkbook, VouchersBalanceOneByOneAndInTotal) {
    const CellBlock lines = vouchers();
    // Keyed by month and number together, so a number used again in another month makes a voucher
    // of its own.
    std::map<std::pair<int, QString>, std::pair<Decimal, Decimal>> byVoucher;
    Decimal debits;
    Decimal credits;
    int marker = 0;
    for (int row = 1; row <= lines.rows(); ++row) {
        const int month =
            spreadsheet::dateFromSerial(column(lines, row, VoucherColumn::Date).toNumber()).month();
        const QString number = column(lines, row, VoucherColumn::VoucherNumber).asText();
        // Binds to the map's own entry, which starts at zero the first time a voucher is met.
        auto& [debit, credit] = byVoucher[{month, number}];
        debit += decimal(column(lines, row, VoucherColumn::Debit));
        credit += decimal(column(lines, row, VoucherColumn::Credit));
        debits += decimal(column(lines, row, VoucherColumn::Debit));
        credits += decimal(column(lines, row, VoucherColumn::Credit));
        // The marker flips on the first line of every voucher.
        const bool first =
            row == 1 || number != column(lines, row - 1, VoucherColumn::VoucherNumber).asText();
        // Vouchers of 2, 1 and 3 lines give 1, 1, -1, 1, 1, 1. Only the number is compared with
        // the line above, not the month.
        marker = row == 1 ? 1 : first ? -marker : marker;
        ASSERT_EQ(column(lines, row, VoucherColumn::FormatMarker), CellValue::number(marker)) << row;
    }
    for (const auto& [voucher, sums] : byVoucher)
        EXPECT_EQ(sums.first, sums.second) << voucher.first << " " << text(voucher.second);
    EXPECT_EQ(debits, credits);
    // Keeps the balance checks from passing on an empty or nearly empty sheet.
    EXPECT_GT(byVoucher.size(), 100u);
}

TEST_F(SampleWorkbook, OpeningsBalanceAndTheItemOpeningsMakeUpTheirAccounts) {
    const CellBlock rows = chart();
    Decimal debits;
    Decimal credits;
    std::map<QString, Decimal> netByCode;
    for (int row = 1; row <= rows.rows(); ++row) {
        const QString code = QString::number(static_cast<long long>(rows.at(row, 1).toNumber()));
        const Decimal debit = decimal(rows.at(row, workbook::columnNumber(ChartColumn::OpeningDebit)));
        const Decimal credit = decimal(rows.at(row, workbook::columnNumber(ChartColumn::OpeningCredit)));
        netByCode[code] = debit - credit;
        // Only the four-digit top accounts are totalled, so an amount shown on an account and
        // again on its sub-account counts once: 500 on 1002 and 500 on 100201 add 500, not 1000.
        if (code.size() == 4) {
            debits += debit;
            credits += credit;
        }
    }
    EXPECT_EQ(debits, credits);
    // Two zero totals would also be equal, so there must be real openings.
    EXPECT_GT(debits, Decimal());

    const CellBlock items =
        testing::readTable(opened->sheet(workbook::AuxOpeningSheet.toString()), AuxSheetFirstDataRow, 9);
    ASSERT_EQ(items.rows(), static_cast<int>(sampleAuxOpenings().size()));
    std::map<QString, Decimal> itemsByAccount;
    for (int row = 1; row <= items.rows(); ++row) {
        const QString code = QString::number(static_cast<long long>(items.at(row, 1).toNumber()));
        // Several items may belong to one account; their net debits add up under its code.
        itemsByAccount[code] += decimal(items.at(row, 8)) - decimal(items.at(row, 9));
        EXPECT_FALSE(items.at(row, 7).asText().isEmpty()) << "item name of row " << row;
    }
    // An account missing from the chart is looked up as zero, so its items fail here unless they
    // cancel out.
    for (const auto& [code, net] : itemsByAccount)
        EXPECT_EQ(net, netByCode[code]) << text(code);
}

TEST_F(SampleWorkbook, FixedAssetRegisterAgreesWithTheBooks) {
    spreadsheet::Worksheet& register_ = opened->sheet(workbook::FixedAssetSheet.toString());
    const CellBlock total = testing::readRows(register_, FixedAssetTotalRow, FixedAssetTotalRow, 18);
    const CellBlock lines = vouchers();
    const CellBlock rows = chart();
    // Finds the opening by exact code, while movement() works by prefix: the account's own row is
    // taken, without adding its sub-accounts. A code not in the chart gives zero.
    const auto opening = [&rows](const QString& code) {
        for (int row = 1; row <= rows.rows(); ++row) {
            if (rows.at(row, 1).toNumber() == code.toDouble())
                return decimal(rows.at(row, 16)) - decimal(rows.at(row, 17));
        }
        return Decimal();
    };
    const QString assets = sample::FixedAssets.toString();
    const QString depreciation = sample::Depreciation.toString();
    // Opening plus net movement is the closing balance: 1000 opening, 200 debited and 50 credited
    // make 1150.
    EXPECT_EQ(decimal(total.at(1, 10)), opening(assets) + movement(lines, assets));               // J: cost
    // Accumulated depreciation is a credit balance, so its net debit is negative, while the
    // register shows it as a positive amount; hence the sign change.
    EXPECT_EQ(-decimal(total.at(1, 16)), opening(depreciation) + movement(lines, depreciation));  // P
    // O: December's depreciation, as the month's voucher books it.
    Decimal december;
    for (int row = 1; row <= lines.rows(); ++row) {
        const QDate date = spreadsheet::dateFromSerial(column(lines, row, VoucherColumn::Date).toNumber());
        // Matches the depreciation account's exact code and takes credits only.
        if (date.month() == 12 &&
            column(lines, row, VoucherColumn::AccountCode).toNumber() == depreciation.toDouble())
            december += decimal(column(lines, row, VoucherColumn::Credit));
    }
    EXPECT_EQ(decimal(total.at(1, 15)), december);
    EXPECT_GT(december, Decimal());
    // L2 is the register's report date, and it has to fall in the month whose depreciation was
    // just compared.
    EXPECT_EQ(register_.range(QStringLiteral("L2")).value(),
              CellValue::date(*spreadsheet::serialFromDate(QDate(SampleYear, 12, 31))));
}

TEST_F(SampleWorkbook, InfoSheetNamesTheCompany) {
    spreadsheet::Worksheet& info = opened->sheet(workbook::InfoSheet.toString());
    for (const InfoText& expected : sampleInfoTexts()) {
        const spreadsheet::CellAddress cell = workbook::infoCellAddress(expected.setting);
        EXPECT_EQ(info.cell(cell.row, cell.column).value(), CellValue::text(expected.text.toString()));
    }
    EXPECT_EQ(info.range(QStringLiteral("C20")).value(), CellValue::text(QStringLiteral("记-")));
    // Empty here just as in a template for small enterprises.
    EXPECT_TRUE(info.range(QStringLiteral("C53")).value().isEmpty());
}

}  // namespace
}  // namespace templates::generator
