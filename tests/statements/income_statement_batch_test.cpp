// The batch driver's income statement: its variants and periods, and a run from a file to another file
// that leaves the books' own file untouched.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "statements/income_statement_batch.h"
#include "statements/statement_fixture.h"

namespace statements {
namespace {

// Checks the entry points of a batch run: the texts that choose a form and a period are parsed,
// and a whole run reads one workbook file and writes the statement to another. Text that names no
// known form or no possible period gives an empty optional instead of a default. For the run, one
// application saves the books, a second opens them and builds, and a third reopens both files, so
// the checks see what reached the disk.
TEST(IncomeStatementBatchTest, VariantsAndPeriods) {
    EXPECT_EQ(incomeStatementVariant({}), StatementBuilder::SmallEnterpriseIncomeStatement);
    EXPECT_EQ(incomeStatementVariant(QStringLiteral("04")), StatementBuilder::IncomeStatement04);
    EXPECT_EQ(incomeStatementVariant(QStringLiteral("20")), StatementBuilder::IncomeStatement);
    EXPECT_EQ(incomeStatementVariant(QStringLiteral("11")), StatementBuilder::OldSystemIncomeStatement);
    EXPECT_EQ(incomeStatementVariant(QStringLiteral("Detail")), StatementBuilder::IncomeExpenseDetail);
    EXPECT_FALSE(incomeStatementVariant(QStringLiteral("05")).has_value());

    EXPECT_EQ(batchReportPeriod(QStringLiteral("2024-06")), std::optional(lanhe::monthPeriod(2024, 6)));
    EXPECT_EQ(batchReportPeriod(QStringLiteral("2024Q2")), std::optional(lanhe::quarterPeriod(2024, 2)));
    EXPECT_EQ(batchReportPeriod(QStringLiteral("2024-q4")), std::optional(lanhe::quarterPeriod(2024, 4)));
    // Two levels of optional: an empty text is accepted and gives a value whose inner period is
    // unset, while unreadable text such as 2024-13 gives no value at all.
    const std::optional<std::optional<lanhe::ReportPeriod>> lastVoucherMonth = batchReportPeriod({});
    ASSERT_TRUE(lastVoucherMonth.has_value());
    EXPECT_FALSE(lastVoucherMonth->has_value());
    EXPECT_FALSE(batchReportPeriod(QStringLiteral("2024-13")).has_value());
    EXPECT_FALSE(batchReportPeriod(QStringLiteral("2024Q5")).has_value());
}

TEST(IncomeStatementBatchTest, BuildsIntoTheOutputFileAndLeavesTheInputAsItWas) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = folder.filePath(QStringLiteral("账套.xlsx"));
    const QString output = folder.filePath(QStringLiteral("利润表.xlsx"));
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    {
        embedded::EmbeddedApplication application;
        testing::AccountSet set;
        set.chart = testing::smallEnterpriseChart();
        set.vouchers = testing::smallEnterpriseVouchers();
        set.templates = {QStringLiteral("利润表模板03"), QStringLiteral("利润表模板04")};
        testing::addAccountSet(application, set).saveAs(input);
    }
    {
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook* workbook = application.open(input);
        runIncomeStatementBatch(application, *workbook,
                                {QStringLiteral("03"), QStringLiteral("2024Q2"), output});
        // An unknown form throws. It names the same output file as the run before it, so the
        // checks below also show that this file still holds the statement.
        EXPECT_THROW(runIncomeStatementBatch(application, *workbook, {QStringLiteral("99"), {}, output}),
                     spreadsheet::SpreadsheetError);
    }
    embedded::EmbeddedApplication application;
    EXPECT_EQ(application.open(input)->findSheet(QStringLiteral("利润表")), nullptr);
    spreadsheet::Workbook* built = application.open(output);
    ASSERT_NE(built->findSheet(QStringLiteral("利润表")), nullptr);
    EXPECT_EQ(testing::valueAt(*built, QStringLiteral("利润表"), QStringLiteral("D5")), testing::number(200));
    EXPECT_EQ(testing::valueAt(*built, QStringLiteral("利润表"), QStringLiteral("D4")),
              spreadsheet::CellValue::text(QStringLiteral("本季金额")));
    // Neither the finished run nor the refused one shows a message.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace statements
