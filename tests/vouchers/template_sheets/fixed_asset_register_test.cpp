// The generator's fixed-asset register as the program works on it: the depreciation voucher reads the
// period column as its formulas evaluate and equals a hand computation, a second voucher for the same
// month is asked about, and the row tools keep the totals, the per-asset formulas and the protection.

#include <gtest/gtest.h>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/ui/message_box.h"
#include "templates/generator/fixed_asset_sheet_writer.h"
#include "vouchers/fixed_asset_rows.h"
#include "vouchers/generated_voucher_run.h"
#include "vouchers/voucher_workbook_fixture.h"

namespace vouchers {
namespace {

using namespace vouchers::testing;
using spreadsheet::CellValue;
using templates::generator::FixedAsset;

// Checks the fixed-asset register together with the depreciation voucher made from it and the
// tools that insert and delete its rows. The fixture builds one workbook with a chart, three
// voucher lines and a generated, protected register of four assets for June 2024. The voucher
// tests run the depreciation and read 凭证表; the row tests change the register with this password
// and read back its formulas, totals and protection. All of them share the recorded messages, so a
// test clears these before it counts or indexes those of a later run.
const QString kPassword = QStringLiteral("kestroby");

// 560203 sits under 5602, so the voucher line shows the joined name 管理费用-折旧费, while 6602 has no
// sub-account and shows its own name alone. 1602 is the account that takes the credit.
const std::vector<ChartRow> kChart = {
    {1001, u"库存现金", u"借"},
    {1602, u"累计折旧", u"贷"},
    {5602, u"管理费用", u"借", 0, 0, u"", {}, u"损益类"},
    {560203, u"折旧费", u"借", 0, 0, u"", {}, u"损益类"},
    {6602, u"销售费用", u"借", 0, 0, u"", {}, u"损益类"},
};

class FixedAssetRegisterTest : public ::testing::Test {
  protected:
    // The voucher lines land in rows 3 to 5: two for 记-7 in June and one for 记-1 in July. A June
    // voucher therefore has to be inserted before the July line and not added at the end.
    FixedAssetRegisterTest()
        : sink_(messages_),
          workbook_(addVoucherAccountSet(
              application_, kChart,
              {{6, u"记-7", 1001, 1}, {6, u"记-7", 1001, 0, 1}, {7, u"记-1", 1001, 2}})) {
        // 12 000 over 60 months without residue: 200.00 a month. 10 000 with 5% residue over 36 months:
        // (10 000 - 500) / 36 = 263.888... rounded to 263.89. A disposed asset and one not yet in use give 0.
        const std::vector<FixedAsset> assets = {
            {.code = u"A1",
             .name = u"货车",
             .inService = QDate(2023, 1, 5),
             .usefulMonths = 60,
             .cost = numeric::Decimal::fromInteger(12000),
             .expenseAccount = u"6602"},
            {.code = u"A2",
             .name = u"电脑",
             .inService = QDate(2024, 2, 10),
             .usefulMonths = 36,
             .residualRate = *numeric::Decimal::fromString("0.05"),
             .cost = numeric::Decimal::fromInteger(10000),
             .expenseAccount = u"560203"},
            {.code = u"A3",
             .name = u"旧车",
             .inService = QDate(2020, 1, 5),
             .usefulMonths = 60,
             .cost = numeric::Decimal::fromInteger(5000),
             .expenseAccount = u"6602",
             .disposed = QDate(2024, 3, 1)},
            {.code = u"A4",
             .name = u"新机",
             .inService = QDate(2024, 6, 20),
             .usefulMonths = 60,
             .cost = numeric::Decimal::fromInteger(3000)},
        };
        // The register is written for June 2024, the month the voucher covers. Its assets start in
        // row 4 and its totals stand in row 100, the positions the row tests rely on.
        templates::generator::writeFixedAssetSheet(*workbook_.addSheet(QStringLiteral("固定资产表")),
                                                   QDate(2024, 6, 30), assets, kPassword);
    }

    // The trailing underscore is needed because register is a reserved word in C++.
    spreadsheet::Worksheet& register_() { return workbook_.sheetNamed(QStringLiteral("固定资产表")); }
    spreadsheet::Worksheet& vouchers() { return workbook_.sheetNamed(QStringLiteral("凭证表")); }

    embedded::EmbeddedApplication application_;
    ui::RecordingMessages messages_;
    ui::ScopedMessageSink sink_;
    // Initialised from application_, so it has to be declared after it.
    spreadsheet::Workbook& workbook_;
};

TEST_F(FixedAssetRegisterTest, TheDepreciationVoucherEqualsTheHandComputationAndIsNotWrittenTwice) {
    // The fixture's register already carries the period, so the call names only the workbook and
    // the voucher options.
    const GeneratedVoucherOutcome outcome = runDepreciation(workbook_, {QStringLiteral("记-"), false});
    ASSERT_TRUE(outcome.written) << messages_.texts().join(u'\n').toStdString();
    // June already has 记-7, so the next number is 记-8; the 记-1 of July does not count.
    EXPECT_EQ(outcome.voucherNumber, QStringLiteral("记-8"));
    // The first row after June's two lines, where the July line stood until now.
    EXPECT_EQ(outcome.firstRow, 5);
    EXPECT_EQ(messages_.texts(),
              QStringList{QStringLiteral("计提折旧完成， 凭证号为 ;  2024 年6 月份 记-8 号。")});
    struct Expected {
        double code;
        const char* name;
        double debit;
        double credit;
    };
    // Only assets with depreciation get a debit line. The single credit balances them: 200.00 +
    // 263.89 = 463.89.
    const std::vector<Expected> rows = {
        {6602, "销售费用", 200, 0}, {560203, "管理费用-折旧费", 263.89, 0}, {1602, "累计折旧", 0, 463.89}};
    for (int index = 0; index < 3; ++index) {
        const int row = 5 + index;
        // The voucher is dated on the last day of the register's month.
        EXPECT_EQ(vouchers().cell(row, 1).value(), dateCell(2024, 6, 30)) << row;
        EXPECT_EQ(vouchers().cell(row, 3).value().asText(), QStringLiteral("计提折旧  6月份")) << row;
        EXPECT_EQ(vouchers().cell(row, 4).value().toNumber(), rows[index].code) << row;
        EXPECT_EQ(vouchers().cell(row, 5).value().asText(), QString::fromUtf8(rows[index].name)) << row;
        EXPECT_DOUBLE_EQ(vouchers().cell(row, 6).value().toNumber(), rows[index].debit) << row;
        EXPECT_DOUBLE_EQ(vouchers().cell(row, 7).value().toNumber(), rows[index].credit) << row;
    }
    // Three inserted rows move the July line from row 5 to row 8.
    EXPECT_EQ(vouchers().cell(8, 2).value().asText(), QStringLiteral("记-1"));  // July follows the voucher

    messages_.clear();
    messages_.scriptAnswer(ui::Answer::No);
    // The second run finds the voucher just written and asks; with No as the answer nothing is
    // written.
    EXPECT_FALSE(runDepreciation(workbook_, {QStringLiteral("记-"), false}).written);
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(
        messages_.messages()[0].text.contains(QStringLiteral("已有计提折旧凭证（记-8 “计提折旧  6月份”）")));
    // Still the last row from the first run, so no line was added after the refusal.
    EXPECT_EQ(vouchers().lastUsedRow(1), 8);
}

// A depreciation voucher entered by hand is known by its line crediting "累计折旧" (or a sub-account) in the
// month, whatever its summary; a debit to the account, as when an asset goes, is no depreciation.
TEST_F(FixedAssetRegisterTest, AHandEnteredDepreciationOfTheMonthIsAskedAbout) {
    struct Case {
        double code;
        double debit;
        double credit;
        bool asked;
    };
    // The first two cases credit the account or a sub-account and must bring up the question. The
    // third only debits it, and the last credits an unrelated account, so both let the voucher be
    // written.
    const Case cases[] = {
        {1602, 0, 2133.33, true},
        {160201, 0, 50, true},
        {1602, 300, 0, false},
        {1001, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Row 4 is the second line of 记-7 in June. Each case overwrites its summary, account,
        // debit and credit, so nothing of the case before remains.
        vouchers().cell(4, 3).setValue(QStringLiteral("计提本月固定资产折旧"));
        vouchers().cell(4, 4).setValue(c.code);
        vouchers().cell(4, 6).setValue(c.debit);
        vouchers().cell(4, 7).setValue(c.credit);
        messages_.clear();
        messages_.scriptAnswer(ui::Answer::No);
        const GeneratedVoucherOutcome outcome = runDepreciation(workbook_, {QStringLiteral("记-"), false});
        // Stops the test before the first message is read, as indexing an empty list would be
        // undefined.
        ASSERT_FALSE(messages_.messages().empty());
        const ui::RecordingMessages::Message& first = messages_.messages()[0];
        if (c.asked) {
            EXPECT_FALSE(outcome.written);
            EXPECT_EQ(first.buttons, ui::Buttons::YesNo);
            EXPECT_TRUE(
                first.text.contains(QStringLiteral("已有计提折旧凭证（记-7 “计提本月固定资产折旧”）")))
                << first.text.toStdString();
            // The three original lines end in row 5, so nothing was added.
            EXPECT_EQ(vouchers().lastUsedRow(1), 5);
        } else {
            ASSERT_TRUE(outcome.written);
            // An Ok button marks the closing message of a finished run and not a question.
            EXPECT_EQ(first.buttons, ui::Buttons::Ok);
            // Takes the written voucher out again. Otherwise the next case would find it and be
            // asked about for the wrong reason.
            vouchers().structure().deleteRows(outcome.firstRow, outcome.rowCount);
        }
    }
}

TEST_F(FixedAssetRegisterTest, InsertedRowsTakeTheFormulasAndTheTotalsFollowWithTheSheetProtectedAgain) {
    // First and last row are both included: 5 to 7 inserts three rows, which moves the totals from
    // row 100 to 103 and 电脑 from row 5 to 8.
    insertFixedAssetRows(register_(), 5, 7, kPassword);
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_TRUE(register_().protection().isProtected());
    EXPECT_EQ(register_().cell(103, 2).value().asText(), QStringLiteral("合计"));
    // The sum has grown from row 99 to row 102, so amounts entered in the new rows are counted.
    EXPECT_EQ(register_().cell(103, 10).formula(), QStringLiteral("=SUM(J4:J102)"));
    EXPECT_EQ(register_().cell(103, 15).formula(), QStringLiteral("=SUM(O4:O102)"));
    // Column L has no total, and the insertion must not give it one.
    EXPECT_TRUE(register_().cell(103, 12).value().isEmpty());
    for (int row = 5; row <= 7; ++row) {
        EXPECT_EQ(register_().cell(row, 17).formula(), QStringLiteral("=J%1-P%1").arg(row)) << row;
        // A new row without an asset evaluates to 0 and not to an error, which would spread into
        // the total.
        EXPECT_EQ(register_().cell(row, 15).value().toNumber(), 0) << row;
    }
    EXPECT_EQ(register_().cell(8, 2).value().asText(), QStringLiteral("电脑"));
    // The two working assets still give 200.00 + 263.89, although the second has moved.
    EXPECT_DOUBLE_EQ(register_().cell(103, 15).value().toNumber(), 463.89);
    // The protection still holds the formulas.
    EXPECT_ANY_THROW(register_().cell(6, 15).setValue(1.0));
}

TEST_F(FixedAssetRegisterTest, TheRowToolsRefuseWhatTheyMustAndAskBeforeDeleting) {
    // Row 4 is the first asset row, and insertion is allowed only from row 5 on.
    insertFixedAssetRows(register_(), 4, 4, kPassword);
    // The range reaches the totals row 100, so the whole deletion is refused, row 99 included.
    deleteFixedAssetRows(register_(), 99, 100, kPassword);
    messages_.scriptEnter();  // the deletion cannot be undone: Enter answers No
    deleteFixedAssetRows(register_(), 5, 5, kPassword);
    // The three calls above are not separated by a clear, so their messages stand at 0, 1 and 2 in
    // the order of the calls.
    EXPECT_EQ(messages_.texts().value(0), QStringLiteral("插入行时请选择第5行以后的行"));
    EXPECT_EQ(messages_.texts().value(1), QStringLiteral("删除行时请选择合计行以上的行"));
    EXPECT_EQ(messages_.messages().at(2).title, FixedAssetDeleteQuestionTitle);
    EXPECT_TRUE(messages_.texts().value(2).contains(QStringLiteral("第 5-5 行")));
    EXPECT_EQ(register_().cell(5, 2).value().asText(), QStringLiteral("电脑"));
    EXPECT_TRUE(register_().protection().isProtected());

    messages_.clear();
    messages_.scriptAnswer(ui::Answer::Yes);
    deleteFixedAssetRows(register_(), 5, 5, kPassword);
    // With 电脑 gone from row 5, 旧车 moves up from row 6, the totals to row 99, and the sum shrinks
    // to end at row 98.
    EXPECT_EQ(register_().cell(5, 2).value().asText(), QStringLiteral("旧车"));
    EXPECT_EQ(register_().cell(99, 15).formula(), QStringLiteral("=SUM(O4:O98)"));
    EXPECT_TRUE(register_().protection().isProtected());

    messages_.clear();
    // Rows 10 to 260 are 251 rows, more than the 200 allowed at once.
    insertFixedAssetRows(register_(), 10, 260, kPassword);
    EXPECT_EQ(messages_.texts().value(0),
              QStringLiteral("固定资产表一次插入空行不可超过200行，如有更多行需要插入，可分开多次操作。"));
    // The request is cut to 200 rows and not dropped: the totals move from row 99 to 299.
    EXPECT_EQ(register_().cell(299, 2).value().asText(), QStringLiteral("合计"));
}

TEST_F(FixedAssetRegisterTest, AWrongPasswordChangesNothingAndTheSheetStaysProtected) {
    // The error has to come before any row is moved, so the totals are still in row 100 and the
    // protection is still on.
    EXPECT_ANY_THROW(insertFixedAssetRows(register_(), 5, 5, QStringLiteral("wrong")));
    EXPECT_TRUE(register_().protection().isProtected());
    EXPECT_EQ(register_().cell(100, 2).value().asText(), QStringLiteral("合计"));
}

}  // namespace
}  // namespace vouchers
