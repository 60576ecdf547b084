// The income statements on the workbooks the build generates: every statement each standard's reports
// tab offers builds on its empty template workbook, and on the sample account set the tab's buttons give
// every form the profit of the year's vouchers.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "statements/income_statements.h"
#include "support/account_set_builder.h"
#include "templates/data/sample_account_set.h"
#include "workbook/account_code.h"

namespace statements {
namespace {

using workbook::StandardCode;

// A copy of a generated file: the statements save what they change, and the build's files stay as built.
QString copyOfGenerated(const QTemporaryDir& folder, const QString& name) {
    const QString copy = folder.filePath(name);
    // QFile::copy does not overwrite an existing file, so a name can be copied only once into a
    // given folder. The callers use a different name for each copy.
    QFile::copy(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/") + name, copy);
    // The copy takes over the permissions of its source, so owner write access is set explicitly
    // for the statements to be able to save.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

// One row of the test table: the file to open, the standard the binding must report for it, and
// the builders to run on it in the listed order.
struct TemplateWorkbook {
    const char* file;
    StandardCode standard;
    std::vector<StatementBuilder> builders;
};

TEST(GeneratedWorkbooksStatementsTest, EveryStatementOfTheTabBuildsOnEachEmptyTemplateWorkbook) {
    using enum StatementBuilder;
    const TemplateWorkbook workbooks[] = {
        {"01lanheshujubiao2010.xlsm",
         StandardCode::SmallEnterprise,
         {IncomeStatement, OldSystemIncomeStatement, SmallEnterpriseIncomeStatement, IncomeStatement04}},
        {"11lanheshujubiao2010.xlsm",
         StandardCode::NonProfit,
         {IncomeStatement, OldSystemIncomeStatement, SmallEnterpriseIncomeStatement}},
        {"21lanheshujubiao2010.xlsm", StandardCode::Government2019, {IncomeStatement}},
        {"31lanheshujubiao2010.xlsm",
         StandardCode::VillageCollective,
         {IncomeStatement, OldSystemIncomeStatement, SmallEnterpriseIncomeStatement, IncomeExpenseDetail}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    // Messages shown while the sink is in scope land in the recorder, which is declared first so
    // that it outlives the sink.
    ui::ScopedMessageSink sink(messages);
    for (const TemplateWorkbook& entry : workbooks) {
        SCOPED_TRACE(entry.file);
        // A new application and session for each workbook keep the binding of one standard from
        // carrying over to the next.
        embedded::EmbeddedApplication application;
        lanhe::Session session;
        lanhe::testing::registerSpreadsheet(session, application);
        spreadsheet::Workbook* workbook =
            application.open(copyOfGenerated(folder, QString::fromUtf8(entry.file)));
        // Attaching must come first: the standard checked below and the year of the report period
        // are both read from the binding.
        ASSERT_TRUE(lanhe::AttachWorkbook(session));
        ASSERT_EQ(session.binding.currentStandard, workbook::codeNumber(entry.standard));
        session.reportPeriod = lanhe::quarterPeriod(session.binding.lastVoucherYear, 1);
        for (const StatementBuilder builder : entry.builders) {
            // The builders of a row share one open workbook, so each later statement is built on
            // what the earlier ones left there.
            const StatementStatus status = buildIncomeStatement(session, builder);
            EXPECT_TRUE(status.built()) << status.message.toStdString();
            // The output sheet depends on the standard as well as the builder, and the build must
            // leave that sheet active.
            const QString output =
                statementChoice(builder, workbook::codeNumber(entry.standard)).outputSheet.toString();
            EXPECT_EQ(workbook->activeSheet()->name(), output);
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
        // Cleared so that a message from one workbook is not reported again under the next.
        messages.clear();
    }
}

// The year's result of the sample's vouchers, carry-forward vouchers left out.
double profitOfSampleVouchers() {
    // Keyed by month and number, because a number such as 记-1 can recur in another month. A first
    // pass collects the keys, since the 本年利润 line may come after the income lines of its voucher.
    std::set<std::pair<int, QString>> carryForward;
    for (const templates::VoucherLine& line : templates::sampleVouchers()) {
        if (line.accountName.startsWith(QStringLiteral("本年利润")))
            carryForward.insert({line.date.month(), line.number});
    }
    numeric::Decimal profit;
    for (const templates::VoucherLine& line : templates::sampleVouchers()) {
        // A sub-account is classified by its first-level account; a line whose code has none in
        // the chart is skipped by the null check below.
        const templates::ChartAccount* account = templates::findAccount(
            templates::sampleChart(), line.accountCode.left(workbook::FirstLevelCodeDigits));
        // Credit less debit adds income and subtracts expense: 1000 credited to income and 400
        // debited to a cost give 600.
        if (!carryForward.count({line.date.month(), line.number}) && account != nullptr &&
            account->category == workbook::AccountCategory::ProfitAndLoss)
            profit += line.credit - line.debit;
    }
    return profit.toDouble();
}

TEST(GeneratedWorkbooksStatementsTest, TheReportsTabButtonsBuildOnTheSampleAccountSet) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    lanhe::ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))),
                                  folder.path());
    spreadsheet::Workbook* workbook =
        program.embeddedApplication().open(copyOfGenerated(folder, QStringLiteral("shilizhangtao.xlsm")));
    ASSERT_EQ(program.start(), lanhe::StartupPath::MainPanel);
    lanhe::Form9000& panel = program.form9000();
    // This click sets the period to December, so the year-to-date column spans the whole year, as
    // the expected profit does.
    panel.Label6_Click();
    ASSERT_EQ(program.session().reportPeriod, lanhe::monthPeriod(templates::SampleYear, 12));

    struct Button {
        void (lanhe::Form9000::*click)();
        const char* netProfitCell;  // year to date
    };
    const Button buttons[] = {
        {&lanhe::Form9000::Command14_Click, "C36"},
        {&lanhe::Form9000::Command6_Click, "D21"},
        {&lanhe::Form9000::Command10_Click, "D20"},
        {&lanhe::Form9000::Command22_Click, "D26"},
    };
    const double expected = profitOfSampleVouchers();
    // With a profit of zero, a form that summed nothing would pass too.
    ASSERT_NE(expected, 0);
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.netProfitCell);
        (panel.*button.click)();
        // The four forms share the sheet 利润表, so the cell is read before the next click rebuilds
        // it.
        const spreadsheet::CellValue profit = workbook->sheetNamed(QStringLiteral("利润表"))
                                                  .range(QString::fromUtf8(button.netProfitCell))
                                                  .value();
        ASSERT_TRUE(profit.isNumber());
        // The tolerance is half a cent: against 100.00, a cell of 100.004 passes and 100.01 fails.
        EXPECT_NEAR(profit.toNumber(), expected, 0.005);
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace statements
