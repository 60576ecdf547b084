// The report export on the sample account set: a quarterly and a monthly batch give the statements that
// single builds of the same periods give, cell for cell, in one new file beside the account set; the
// account set, its file and the report period stay as they were; a cancel leaves no file; a statement that
// fails is listed and left out.

#include <gtest/gtest.h>

#include <QDir>

#include "export_fixture.h"
#include "platform/ui/message_box.h"
#include "statements/balance_sheets.h"
#include "statements/cash_flow_statements.h"
#include "statements/income_statements.h"
#include "statements/report_export.h"
#include "templates/data/sample_account_set.h"

namespace statements {
namespace {

using testing::BoundSample;

constexpr int Year = templates::SampleYear;

// Lists the folder's files so that a test can compare the listing before and after a run and
// notice any file left behind.
QStringList filesIn(const QTemporaryDir& folder) {
    return QDir(folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

// Builds one statement the way the panel does, on its own copy of the sample.
StatementStatus buildSingle(BoundSample& sample, ExportedStatement statement,
                            const lanhe::ReportPeriod& period) {
    // The builders take no period argument; they get it through the session, so it has to be set
    // before the call.
    sample.session.reportPeriod = period;
    switch (statement) {
        case ExportedStatement::MonthlyBalanceSheet:
            return buildBalanceSheet(sample.session, StatementBuilder::SmallEnterpriseBalanceSheet).status;
        // Monthly and quarterly income statements share one builder, and only the period set above
        // tells them apart. The cash-flow pair below works the same way.
        case ExportedStatement::MonthlyIncome:
        case ExportedStatement::QuarterlyIncome:
            return buildIncomeStatement(sample.session, StatementBuilder::SmallEnterpriseIncomeStatement);
        case ExportedStatement::MonthlyCashFlow:
        case ExportedStatement::QuarterlyCashFlow:
            return buildCashFlowStatement(sample.session, StatementBuilder::CashFlowStatement);
    }
    // Every enumerator named above returns from the switch; this line serves only a value outside
    // them.
    return {};
}

// Each test gets its own copy of the sample, opened and bound, plus a record of its state before
// the export. The tests run an export and then compare the account set with that record.
class ReportExportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // folder and the workbook without checking them again.
        ASSERT_TRUE(folder.isValid());
        path = testing::copyOfSample(folder, QStringLiteral("账套.xlsm"));
        // The hash is taken before the workbook is opened, so it describes the untouched copy on
        // disk.
        hash = testing::fileHash(path);
        sample = std::make_unique<BoundSample>(path);
        ASSERT_NE(sample->workbook, nullptr);
        // May serves as a marker: none of the batches in these tests ends on it. The batch for
        // months 5 to 7, for example, would leave July behind if the export did not restore the
        // period.
        sample->session.reportPeriod = lanhe::monthPeriod(Year, 5);
        sheetsBefore = testing::sheetNames(*sample->workbook);
    }

    // The output path is worked out at each call from the folder and the current time. A test that
    // needs the path afterwards keeps the job, as the quarterly test does, instead of calling this
    // again.
    ReportBatchJob job(ExportSelection selection, int first = 1, int last = 12) const {
        return {
            {Year, first, last}, selection, reportExportPath(folder.path(), QDateTime::currentDateTime())};
    }

    // Looks at the account set in four places: the sheet list and the unsaved flag of the open
    // workbook, the bytes of its file, and the session's report period. It relies on sheetsBefore
    // and hash, so a test that alters the sample on purpose has to renew both first.
    void expectAccountSetUntouched() {
        EXPECT_EQ(testing::sheetNames(*sample->workbook), sheetsBefore);
        EXPECT_FALSE(sample->workbook->hasUnsavedChanges());
        EXPECT_EQ(testing::fileHash(path), hash);
        EXPECT_EQ(sample->session.reportPeriod, lanhe::monthPeriod(Year, 5));
    }

    // Every exported sheet equals a single build of its statement, every cell.
    void expectEqualToSingleBuilds(const ReportExportResult& result, const std::vector<ExportStep>& steps) {
        QTemporaryDir singles;
        // The single builds run on a second copy in a folder of their own, so they neither add
        // sheets to the workbook under test nor change the file count beside it.
        BoundSample single(testing::copyOfSample(singles, QStringLiteral("单张.xlsm")));
        for (const ExportStep& step : steps) {
            SCOPED_TRACE(step.exportedSheet.toStdString());
            // Each build puts its result on the sheet named by builtSheet, and several steps share
            // that name. The comparison therefore has to happen before the next step is built.
            const StatementStatus built = buildSingle(single, step.statement, step.period);
            ASSERT_TRUE(built.built()) << built.message.toStdString();
            // findSheet reports a missing sheet as null, which fails with the step's name in the
            // trace before the pointer is used.
            spreadsheet::Worksheet* exported = result.workbook->findSheet(step.exportedSheet);
            ASSERT_NE(exported, nullptr);
            // firstDifference gives an empty text for equal sheets; otherwise the text appears in
            // the failure output.
            EXPECT_EQ(testing::firstDifference(*exported, single.workbook->sheetNamed(step.builtSheet)),
                      QString());
        }
    }

    // Members are destroyed in reverse order, so the sample goes before the folder that holds its
    // file.
    QTemporaryDir folder;
    QString path;
    QByteArray hash;
    std::unique_ptr<BoundSample> sample;
    QStringList sheetsBefore;
    ui::RecordingMessages messages;
    // Declared after messages so that it is destroyed first: the sink never refers to a recorder
    // that is already gone.
    ui::ScopedMessageSink sink{messages};
};

TEST_F(ReportExportTest, AQuarterlyBatchEqualsSingleBuildsAndLeavesTheAccountSetAsItWas) {
    const ExportSelection quarters{.quarterlyIncome = true, .quarterlyCashFlow = true};
    // Kept in a variable because the path is compared with the result, checked on disk and opened
    // again further down.
    const ReportBatchJob batch = job(quarters);
    QStringList captions;
    // The progress callback records each caption and, through the comma operator, returns true,
    // which lets the batch go on.
    const ReportExportResult result = exportReportBatch(
        sample->session, sample->application, *sample->workbook, batch,
        [&captions](int, int, const QString& caption) { return captions.append(caption), true; });
    // Fatal, because the lines below use result.workbook, which is null after a cancelled batch.
    ASSERT_EQ(result.status, ReportExportStatus::Complete) << reportExportMessage(result).toStdString();
    EXPECT_EQ(testing::sheetNames(*result.workbook),
              QStringList({"利润表Q1", "现金流量表Q1", "利润表Q2", "现金流量表Q2", "利润表Q3", "现金流量表Q3",
                           "利润表Q4", "现金流量表Q4"}));
    EXPECT_EQ(captions.first(), QStringLiteral("正在生成 1 季度利润表..."));
    EXPECT_TRUE(QFile::exists(batch.outputPath));
    EXPECT_EQ(result.path, batch.outputPath);
    expectAccountSetUntouched();
    // The plan is made again from the same year, range and selection as the job, whose default
    // range is months 1 to 12.
    expectEqualToSingleBuilds(result, planReportExport(Year, 1, 12, quarters));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();

    // The saved file reads back with the same sheets; a second export never takes its name.
    embedded::EmbeddedApplication reader;
    // A second application reads the file from disk, so the check does not rest on the workbook
    // still open in memory.
    spreadsheet::Workbook* saved = reader.open(batch.outputPath);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(testing::sheetNames(*saved), testing::sheetNames(*result.workbook));
    // The batch's file exists by now, so asking for a path again has to give a different name.
    EXPECT_NE(reportExportPath(folder.path(), QDateTime::currentDateTime()), batch.outputPath);
}

TEST_F(ReportExportTest, AMonthlyBatchEqualsSingleBuilds) {
    const ExportSelection months{.monthlyBalanceSheet = true, .monthlyIncome = true, .monthlyCashFlow = true};
    // Three statements for each of three months give nine sheets, grouped by month and not by kind
    // of statement. No progress callback is passed, so the export also has to run without one.
    const ReportExportResult result =
        exportReportBatch(sample->session, sample->application, *sample->workbook, job(months, 5, 7));
    ASSERT_EQ(result.status, ReportExportStatus::Complete) << reportExportMessage(result).toStdString();
    EXPECT_EQ(testing::sheetNames(*result.workbook),
              QStringList({"资产负债表5", "利润表5", "现金流量表5", "资产负债表6", "利润表6", "现金流量表6",
                           "资产负债表7", "利润表7", "现金流量表7"}));
    expectAccountSetUntouched();
    expectEqualToSingleBuilds(result, planReportExport(Year, 5, 7, months));
}

TEST_F(ReportExportTest, ACancelledBatchLeavesNoFileAndNoWorkbook) {
    // The account set itself is already open and already in the folder, so the test compares with
    // these earlier values and not with zero.
    const int workbooksBefore = sample->application.workbookCount();
    const QStringList filesBefore = filesIn(folder);
    // The callback returns false once its first argument reaches 3, out of 24 planned statements.
    // The cancel therefore comes in the middle of the batch and not before its first step.
    const ReportExportResult result =
        exportReportBatch(sample->session, sample->application, *sample->workbook,
                          job({.monthlyBalanceSheet = true, .monthlyIncome = true}),
                          [](int done, int, const QString&) { return done < 3; });
    EXPECT_EQ(result.status, ReportExportStatus::Cancelled);
    EXPECT_EQ(result.workbook, nullptr);
    // A cancel is the user's own choice, so there is no closing text to show.
    EXPECT_TRUE(reportExportMessage(result).isEmpty());
    EXPECT_EQ(filesIn(folder), filesBefore);
    EXPECT_EQ(sample->application.workbookCount(), workbooksBefore);
    expectAccountSetUntouched();
}

TEST_F(ReportExportTest, AStatementThatFailsIsListedAndLeftOut) {
    // Without its template the cash-flow statement cannot be built; the income statements still are.
    {
        embedded::EmbeddedApplication editor;
        spreadsheet::Workbook* workbook = editor.open(path);
        workbook->sheetNamed(QStringLiteral("现金流量表模板01")).remove();
        workbook->save();
        workbook->close(false);
    }
    // The fixture's sample was opened before the template was removed and still holds the old
    // sheets, so it is replaced. The period, sheet list and hash are set again because the new
    // sample starts without them and the file has changed.
    sample = std::make_unique<BoundSample>(path);
    sample->session.reportPeriod = lanhe::monthPeriod(Year, 5);
    sheetsBefore = testing::sheetNames(*sample->workbook);
    hash = testing::fileHash(path);

    const ReportExportResult result =
        exportReportBatch(sample->session, sample->application, *sample->workbook,
                          job({.monthlyIncome = true, .monthlyCashFlow = true}, 2, 3));
    // Four statements are planned for months 2 and 3. The two income statements succeed and the
    // two cash-flow statements fail, which gives Incomplete and not Failed.
    ASSERT_EQ(result.status, ReportExportStatus::Incomplete);
    EXPECT_EQ(testing::sheetNames(*result.workbook), QStringList({"利润表2", "利润表3"}));
    ASSERT_EQ(result.failed.size(), 2u);
    EXPECT_EQ(result.failed[0].sheet, QStringLiteral("现金流量表2"));
    EXPECT_TRUE(result.failed[0].reason.contains(QStringLiteral("现金流量表模板01")));
    // The failure list was checked at its first entry; the message is checked for the second,
    // month 3, so both failures have to be reported.
    const QString message = reportExportMessage(result);
    EXPECT_TRUE(message.contains(QStringLiteral("现金流量表3"))) << message.toStdString();
    expectAccountSetUntouched();
}

TEST_F(ReportExportTest, NothingToBuildMakesNoWorkbook) {
    const int workbooksBefore = sample->application.workbookCount();
    // Months 4 and 5 contain no closing month of a quarter, so the plan is empty. That counts as a
    // failure with a reason, not as a complete export of nothing.
    const ReportExportResult result = exportReportBatch(
        sample->session, sample->application, *sample->workbook, job({.quarterlyIncome = true}, 4, 5));
    EXPECT_EQ(result.status, ReportExportStatus::Failed);
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_EQ(sample->application.workbookCount(), workbooksBefore);
    // The one file is the account set's own copy.
    EXPECT_EQ(filesIn(folder).size(), 1);
}

TEST_F(ReportExportTest, CurrentReportsAreCopiedAsTheyAre) {
    // This test builds a statement in the account set itself and moves the period to June, so it
    // renews the sheet list and hash after the build and does not use expectAccountSetUntouched.
    sample->session.reportPeriod = lanhe::monthPeriod(Year, 6);
    ASSERT_TRUE(
        buildIncomeStatement(sample->session, StatementBuilder::SmallEnterpriseIncomeStatement).built());
    sheetsBefore = testing::sheetNames(*sample->workbook);
    hash = testing::fileHash(path);
    const QString output = reportExportPath(folder.path(), QDateTime::currentDateTime());

    // One of the two requested sheets does not exist. The whole request is refused, and no file is
    // written for the one that does.
    const ReportExportResult missing =
        exportCurrentReports(sample->application, *sample->workbook,
                             {QStringLiteral("利润表"), QStringLiteral("科目汇总表")}, output);
    EXPECT_EQ(missing.status, ReportExportStatus::Failed);
    EXPECT_TRUE(reportExportMessage(missing).contains(QStringLiteral("科目汇总表")));
    EXPECT_FALSE(QFile::exists(output));

    // The refused call left the path free, so the same output name is used again.
    const ReportExportResult result =
        exportCurrentReports(sample->application, *sample->workbook, {QStringLiteral("利润表")}, output);
    ASSERT_EQ(result.status, ReportExportStatus::Complete) << reportExportMessage(result).toStdString();
    // A copied report keeps its sheet name, without the month or quarter suffix that batch sheets
    // get.
    EXPECT_EQ(testing::sheetNames(*result.workbook), QStringList({"利润表"}));
    EXPECT_EQ(testing::firstDifference(result.workbook->sheetNamed(QStringLiteral("利润表")),
                                       sample->workbook->sheetNamed(QStringLiteral("利润表"))),
              QString());
    EXPECT_EQ(testing::sheetNames(*sample->workbook), sheetsBefore);
    EXPECT_EQ(testing::fileHash(path), hash);
    EXPECT_TRUE(QFile::exists(output));
}

}  // namespace
}  // namespace statements
