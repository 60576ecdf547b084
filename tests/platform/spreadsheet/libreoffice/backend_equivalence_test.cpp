// The same account set through both backends: the blocks the balance computations read are equal, and so are
// the trial balance computed from them and the report and ledger sheets written into the workbook.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "balances/account_set_blocks.h"
#include "balances/balance_fixture.h"
#include "balances/trial_balance.h"
#include "balances/trial_balance_sheet.h"
#include "ledgers/ledger_sheet_build.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/report_period.h"
#include "session/session.h"
#include "statements/balance_sheets.h"
#include "statements/cash_flow_statements.h"
#include "templates/generator/account_set_workbook.h"
#include "test_office.h"
#include "workbook/sheet_catalogue.h"

namespace libreoffice {
namespace {

using namespace balances::testing;

// A year of vouchers on five accounts, with amounts down to the cent and halves of a cent that rounding
// meets.
balances::AccountSetBlocks yearOfVouchers() {
    // Each pass adds a balanced pair, one line with the amount in the first figure column and one
    // with it in the second, which makes 480 lines, 40 to a month. Account 6602 gets none, so the
    // chart also holds an account without movement.
    std::vector<VoucherRow> lines;
    for (int n = 0; n < 240; ++n) {
        // Integer division fills the months evenly: n = 0 to 19 gives month 1, and n = 220 to 239
        // gives month 12.
        const int month = 1 + n / 20;  // in date order, as the voucher sheet must be
        // For n = 1 this is 100 + 3.125 + 0.01 = 103.135, an amount with half a cent that binary
        // floating point cannot hold exactly. The seven-step term keeps the cents from following
        // the same pattern as the eighths.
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

// Writes the blocks into a new workbook of the application. The sheets take their names from the
// catalogue, because the reader is later handed nothing but the workbook. Nothing is returned: the
// test reaches the workbook as the application's active one.
void writeAccountSet(spreadsheet::Application& application, const balances::AccountSetBlocks& blocks) {
    spreadsheet::Workbook* book = application.addWorkbook();
    spreadsheet::Worksheet* chart = book->sheet(1);
    chart->setName(workbook::ChartSheet.toString());
    // The single cell is first widened to the block's own size, so that the range and the values
    // written to it match in rows and columns.
    chart->range("A1").resize(blocks.chart.rows(), blocks.chart.columns()).setValues(blocks.chart.toBlock());
    spreadsheet::Worksheet* vouchers = book->addSheet(workbook::VoucherSheet.toString(), chart);
    vouchers->range("A1")
        .resize(blocks.vouchers.rows(), blocks.vouchers.columns())
        .setValues(blocks.vouchers.toBlock());
}

// Computes September 2024, which lies inside the voucher year: n = 160 to 179 fall in the month,
// earlier lines precede it and later ones must not disturb it. A failed computation is recorded as
// a test failure and gives an empty balance, so the caller can go on without reading a missing
// result.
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
    // Both results are dereferenced from here on, so a failed reading has to end the test at this
    // point.
    ASSERT_TRUE(fromEmbedded.ok());
    ASSERT_TRUE(fromOffice.ok());
    // The blocks are compared before anything is computed from them, so that a difference in
    // reading shows up as such and not only as a wrong balance further down.
    EXPECT_EQ(fromOffice->chart.toBlock(), fromEmbedded->chart.toBlock());
    EXPECT_EQ(fromOffice->vouchers.toBlock(), fromEmbedded->vouchers.toBlock());

    const balances::TrialBalance expected = trialBalanceOf(*fromEmbedded);
    const balances::TrialBalance actual = trialBalanceOf(*fromOffice);
    // The loop below indexes both balances by the expected count, so unequal sizes must stop the
    // test first. The check after it keeps two empty balances from passing as equal.
    ASSERT_EQ(actual.rows.size(), expected.rows.size());
    ASSERT_FALSE(expected.rows.empty());
    for (std::size_t i = 0; i < expected.rows.size(); ++i) {
        SCOPED_TRACE(expected.rows[i].name.toStdString());
        EXPECT_EQ(actual.rows[i].key, expected.rows[i].key);
        EXPECT_EQ(actual.rows[i].name, expected.rows[i].name);
        // The figures are compared without a tolerance: the same function computed both sides, and
        // no sum made by a spreadsheet engine enters into them.
        EXPECT_EQ(actual.rows[i].periodDebit, expected.rows[i].periodDebit);
        EXPECT_EQ(actual.rows[i].yearCredit, expected.rows[i].yearCredit);
        EXPECT_EQ(actual.rows[i].closingDebit, expected.rows[i].closingDebit);
        EXPECT_EQ(actual.rows[i].closingCredit, expected.rows[i].closingCredit);
    }
    EXPECT_EQ(actual.totals.closingDebit, expected.totals.closingDebit);
    EXPECT_EQ(actual.totals.yearDebit, expected.totals.yearDebit);
}

// What one backend produced, taken out of the workbook as values. The comparisons run after the
// office's workbook is closed, so whatever they need has to be in here.
struct WrittenReports {
    spreadsheet::CellBlock trialBalance;
    spreadsheet::CellBlock ledger;
    spreadsheet::CellBlock balanceSheet;
    bool balanceSheetTotalsAgree = false;
    statements::StatementStatus cashFlow;
    spreadsheet::CellBlock cashFlowStatement;
    spreadsheet::CellBlock cashFlowItems;  // voucher column Q after the statement
};

// Binds the workbook as the program does, then writes the trial balance of the last voucher month and the
// detail ledger of 1002 (bank deposits, with a foreign-currency sub-account) into it, and the cash-flow
// statement with every cash-flow item identified afresh.
WrittenReports writeReports(spreadsheet::Application& application, spreadsheet::Workbook& workbook) {
    // The checks in this function are EXPECT and not ASSERT, since ASSERT can only be used in a
    // function that returns nothing. A failed step is therefore recorded and the following ones
    // still run.
    lanhe::Session session;
    // Either backend is registered under the one name, and both callbacks hand back the
    // application passed in. The embedded run thus takes the same path through the binding as the
    // office run.
    session.spreadsheetBackends.add({
        .name = lanhe::LibreOfficeBackendName,
        .running = [&application]() -> spreadsheet::Application* { return &application; },
        .start = [&application]() -> spreadsheet::Application* { return &application; },
    });
    // The attach call below receives only the session, not the workbook, so the workbook meant
    // must be the active one before it.
    workbook.activate();
    const lanhe::AttachResult attached = lanhe::AttachWorkbook(session);
    EXPECT_TRUE(attached) << attached.message.toStdString();
    const lanhe::BindingState& binding = session.binding;

    balances::BalanceReportInput input;
    input.unitName = binding.currentUnitName;
    input.period = lanhe::monthPeriod(binding.lastVoucherYear, binding.lastVoucherMonth);
    EXPECT_TRUE(balances::produceTrialBalanceSheet(workbook, input).written());

    ledgers::LedgerSheetJob job;
    job.request.accountCode = QStringLiteral("1002");
    // The request spans the years from the first voucher to the last, while the trial balance
    // above covers a single month.
    job.request.years = {binding.firstVoucherYear, binding.lastVoucherYear};
    job.voucherSpan = {binding.firstVoucherYear, binding.lastVoucherYear, binding.lastVoucherMonth};
    job.unitName = binding.currentUnitName;
    const ledgers::LedgerSheetOutcome ledger = ledgers::buildLedgerSheet(workbook, job);
    EXPECT_TRUE(ledger.failure.isEmpty()) << ledger.failure.toStdString();

    // The small-enterprise balance sheet of the same month; its grand totals are the sheet's own formulas,
    // computed by each backend's engine.
    session.reportPeriod = input.period;
    // The builder gets no period argument, so the session's report period must be set before this
    // call.
    const statements::BalanceSheetStatus balanceSheet =
        statements::buildBalanceSheet(session, statements::StatementBuilder::SmallEnterpriseBalanceSheet);
    EXPECT_TRUE(balanceSheet.built()) << balanceSheet.status.message.toStdString();

    // The statement sums the items it has just written into the voucher sheet: with column Q emptied, none
    // of them is in the sheet as the identification read it.
    spreadsheet::Worksheet& vouchers = workbook.sheetNamed(workbook::VoucherSheet.toString());
    // The last row is taken before the column is emptied and fixes the range for both uses: with a
    // last row of 500 it is Q3:Q500, cleared now and read back at the end.
    const int lastVoucherRow = vouchers.lastUsedRow();
    const spreadsheet::Range items = vouchers.range(QStringLiteral("Q3:Q%1").arg(lastVoucherRow));
    items.clearContents();
    const statements::StatementStatus cashFlow =
        statements::buildCashFlowStatement(session, statements::StatementBuilder::CashFlowStatement, false);
    // Looked up in a way that allows for a missing sheet, unlike the others: if the statement was
    // not built, the block stays empty and the status goes to the caller, which judges it.
    spreadsheet::Worksheet* cashFlowSheet = workbook.findSheet(workbook::CashFlowSheet.toString());

    // The sheets are read only after every report has been written, so a later step that disturbed
    // an earlier sheet would show in the comparison.
    return {workbook.sheetNamed(QStringLiteral("科目余额表")).usedRange().values(),
            workbook.sheetNamed(QStringLiteral("明细账")).usedRange().values(),
            workbook.sheetNamed(QStringLiteral("资产负债表")).usedRange().values(),
            balanceSheet.totalsAgree,
            cashFlow,
            cashFlowSheet ? cashFlowSheet->usedRange().values() : spreadsheet::CellBlock(),
            items.values()};
}

void expectSameCells(const spreadsheet::CellBlock& actual, const spreadsheet::CellBlock& expected) {
    // The sizes must agree before cells are addressed by the expected size. A failed ASSERT leaves
    // only this helper, and the calling test carries on with its next sheet.
    ASSERT_EQ(actual.rows(), expected.rows());
    ASSERT_EQ(actual.columns(), expected.columns());
    for (int row = 1; row <= expected.rows(); ++row)
        for (int column = 1; column <= expected.columns(); ++column)
            EXPECT_EQ(actual.at(row, column), expected.at(row, column))
                << "row " << row << " column " << column << ": "
                << actual.at(row, column).asText().toStdString() << " / "
                << expected.at(row, column).asText().toStdString();
}

// As expectSameCells, but numbers the engines sum themselves (totals) need only agree to far below a cent.
void expectSameFigures(const spreadsheet::CellBlock& actual, const spreadsheet::CellBlock& expected) {
    ASSERT_EQ(actual.rows(), expected.rows());
    ASSERT_EQ(actual.columns(), expected.columns());
    for (int row = 1; row <= expected.rows(); ++row) {
        for (int column = 1; column <= expected.columns(); ++column) {
            const spreadsheet::CellValue& want = expected.at(row, column);
            const spreadsheet::CellValue& got = actual.at(row, column);
            // The tolerance applies only where both cells are numbers. Sums that differ in the
            // last binary digits pass, a difference of 0.01 fails, and a number against a text or
            // an empty cell goes to the exact comparison.
            if (want.isNumber() && got.isNumber())
                EXPECT_NEAR(got.toNumber(), want.toNumber(), 1e-6) << "row " << row << " column " << column;
            else
                EXPECT_EQ(got, want) << "row " << row << " column " << column << ": "
                                     << got.asText().toStdString() << " / " << want.asText().toStdString();
        }
    }
}

TEST(BackendEquivalence, SampleReportAndLedgerSheetsAreTheSameThroughTheOffice) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("示例账套.xlsm"));
    {
        // The maker lives only in this block, so it is gone before either backend opens the saved
        // file.
        embedded::EmbeddedApplication maker;
        templates::generator::buildSampleWorkbook(maker, QStringLiteral("x")).saveAs(path);
    }
    // Messages raised by the report code go to this recorder while the sink lives. The sink refers
    // to the recorder and so must be declared after it, to be destroyed first.
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);

    embedded::EmbeddedApplication embeddedApplication;
    // The reports go into the opened workbook and are not saved here, so the office below starts
    // from the same file as this run did.
    const WrittenReports expected = writeReports(embeddedApplication, *embeddedApplication.open(path));
    const auto office = testing::attachToTestOffice();
    spreadsheet::Workbook* opened = office->open(path);
    ASSERT_NE(opened, nullptr);
    const WrittenReports actual = writeReports(*office, *opened);
    // Closed before the comparisons, because a failing ASSERT returns from the test and would
    // leave the workbook open in the office.
    opened->close(false);

    // Two nearly empty sheets would also compare equal, so the expected ones must first prove to
    // have real content.
    ASSERT_GT(expected.trialBalance.rows(), 20);
    ASSERT_GT(expected.ledger.rows(), 10);
    {
        SCOPED_TRACE("科目余额表");
        expectSameCells(actual.trialBalance, expected.trialBalance);
    }
    {
        SCOPED_TRACE("明细账");
        expectSameCells(actual.ledger, expected.ledger);
    }
    {
        SCOPED_TRACE("资产负债表");
        EXPECT_TRUE(expected.balanceSheetTotalsAgree);
        EXPECT_TRUE(actual.balanceSheetTotalsAgree);
        // Row 36 is addressed directly below, so the sheet must reach that far.
        ASSERT_GE(expected.balanceSheet.rows(), 36);
        // Row 36 holds the grand totals of both halves: C and G at the end of the month, D and H at its
        // start.
        EXPECT_TRUE(expected.balanceSheet.at(36, 3).isNumber());
        // Two zero totals would agree as well, hence the demand for a positive one before the
        // halves are compared to within half a cent.
        EXPECT_GT(expected.balanceSheet.at(36, 3).toNumber(), 0);
        EXPECT_NEAR(expected.balanceSheet.at(36, 3).toNumber(), expected.balanceSheet.at(36, 7).toNumber(),
                    0.005);
        expectSameFigures(actual.balanceSheet, expected.balanceSheet);
    }
    {
        SCOPED_TRACE("现金流量表");
        ASSERT_TRUE(expected.cashFlow.built()) << expected.cashFlow.message.toStdString();
        EXPECT_EQ(actual.cashFlow.outcome, expected.cashFlow.outcome)
            << actual.cashFlow.message.toStdString();
        // Column Q was emptied before the identification, so two columns left blank would match.
        // Counting the numeric cells shows that items were really assigned.
        int identified = 0;
        for (int row = 1; row <= expected.cashFlowItems.rows(); ++row)
            identified += expected.cashFlowItems.at(row, 1).isNumber() ? 1 : 0;
        EXPECT_GT(identified, 0);
        // The items are written by the program and must match exactly, while the statement may
        // hold sums of the engines and is compared with the tolerance.
        expectSameCells(actual.cashFlowItems, expected.cashFlowItems);
        expectSameFigures(actual.cashFlowStatement, expected.cashFlowStatement);
    }
}

}  // namespace
}  // namespace libreoffice
