// Every income statement of the small-enterprise reports tab built on the sample account set: whatever the
// form, its net profit, computed by the template's formulas from the lines the builder wrote, is the year's
// profit and loss of the vouchers, carry-forward vouchers left out.

#include <gtest/gtest.h>

#include "platform/spreadsheet/dates.h"
#include "platform/ui/message_box.h"
#include "statements/income_statements.h"
#include "statements/sample_workbook.h"
#include "statements/statement_fixture.h"
#include "templates/data/sample_account_set.h"
#include "workbook/account_category.h"
#include "workbook/account_code.h"

#include <set>

namespace statements {
namespace {

using numeric::Decimal;
using workbook::StandardCode;

// The year's result as the vouchers give it: credits less debits of the profit-and-loss accounts from
// January to the end month, without the vouchers that carry the result to 本年利润.
double profitOfVouchers(int endMonth) {
    const std::span<const templates::VoucherLine> vouchers = templates::sampleVouchers();
    std::set<std::pair<int, QString>> carryForward;
    for (const templates::VoucherLine& line : vouchers) {
        if (line.accountName.startsWith(QStringLiteral("本年利润")))
            carryForward.insert({line.date.month(), line.number});
    }
    Decimal profit;
    for (const templates::VoucherLine& line : vouchers) {
        if (line.date.month() > endMonth || carryForward.count({line.date.month(), line.number}))
            continue;
        const templates::ChartAccount* account = templates::findAccount(
            templates::sampleChart(), line.accountCode.left(workbook::FirstLevelCodeDigits));
        if (account != nullptr && account->category == workbook::AccountCategory::ProfitAndLoss)
            profit += line.credit - line.debit;
    }
    return profit.toDouble();
}

struct NetProfitCell {
    StatementBuilder builder;
    const char* yearCell;  // the net profit's year-to-date cell of the form
};

TEST(SampleStatementsTest, EveryFormShowsTheVouchersProfitForAQuarterAndTheYear) {
    embedded::EmbeddedApplication application;
    lanhe::Session session;
    testing::registerSpreadsheet(session, application);
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    spreadsheet::Workbook& workbook = testing::addSampleAccountSet(application);

    const NetProfitCell forms[] = {
        {StatementBuilder::SmallEnterpriseIncomeStatement, "C36"},
        {StatementBuilder::IncomeStatement, "D21"},
        {StatementBuilder::OldSystemIncomeStatement, "D20"},
        {StatementBuilder::IncomeStatement04, "D26"},
    };
    for (const lanhe::ReportPeriod& period :
         {lanhe::quarterPeriod(templates::SampleYear, 3), lanhe::monthPeriod(templates::SampleYear, 12)}) {
        session.reportPeriod = period;
        const double expected = profitOfVouchers(period.reportEndMonth);
        ASSERT_NE(expected, 0);
        for (const NetProfitCell& form : forms) {
            SCOPED_TRACE(form.yearCell);
            const StatementStatus status = buildIncomeStatement(session, form.builder);
            ASSERT_TRUE(status.built()) << status.message.toStdString();
            const spreadsheet::CellValue profit =
                testing::valueAt(workbook, QStringLiteral("利润表"), form.yearCell);
            ASSERT_TRUE(profit.isNumber());
            EXPECT_NEAR(profit.toNumber(), expected, 0.005);
        }
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace statements
