// The indicator table on the sample account set: its statements are built beside it in one new file, the
// indicators are those of the formulas over the statements' totals as the spreadsheet computes them, and
// the account set, its file and the report period stay as they were.

#include <gtest/gtest.h>

#include <QDir>

#include "export_fixture.h"
#include "platform/ui/message_box.h"
#include "statements/financial_indicator_table.h"
#include "statements/financial_indicators.h"
#include "templates/data/sample_account_set.h"

namespace statements {
namespace {

// Runs buildFinancialIndicatorTable on a private copy of the sample account set and compares the
// outcome with figures worked out here from the statements in the same result workbook. The
// fixture copies and hashes the file, opens it in a bound session and sets a report period, so
// that each test can tell whether the run left traces. The tests cover a full run, one reaching
// back to earlier years, two refusals and a cancel.
constexpr int Year = templates::SampleYear;

double at(spreadsheet::Workbook& workbook, const QString& sheet, const char* cell) {
    return workbook.sheetNamed(sheet).range(QString::fromLatin1(cell)).value().toNumber();
}

// Ties go to the even digit, so 0.125 at 2 places gives 0.12, not 0.13. The conversion result is
// dereferenced unchecked, so callers must pass a value that Decimal can represent.
double rounded(double value, int places) {
    return numeric::Decimal::fromDouble(value)->roundHalfEven(places).toDouble();
}

class FinancialIndicatorTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = testing::copyOfSample(folder, QStringLiteral("账套.xlsm"));
        // The hash is taken before the application opens the file, so later comparisons cover
        // opening as well as building.
        hash = testing::fileHash(path);
        sample = std::make_unique<testing::BoundSample>(path);
        ASSERT_NE(sample->workbook, nullptr);
        // The second quarter serves as a recognizable setting: a build that left its own period in
        // the session would show up against it.
        sample->session.reportPeriod = lanhe::quarterPeriod(Year, 2);
    }

    // Members are destroyed in reverse order, so the open sample goes before its folder, and the
    // sink before the messages it refers to.
    QTemporaryDir folder;
    QString path;
    QByteArray hash;
    std::unique_ptr<testing::BoundSample> sample;
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink{messages};
};

using numeric::Decimal;

TEST_F(FinancialIndicatorTableTest, TheTableFollowsItsFormulasOverTheStatementsItBuilt) {
    const lanhe::BindingState& binding = sample->session.binding;
    // The dashes expected for earlier years further down depend on the vouchers starting in this
    // very year.
    ASSERT_EQ(binding.firstVoucherYear, Year);
    const QStringList sheetsBefore = testing::sheetNames(*sample->workbook);
    // With true in second place the cash flow statement is built and D10 gets a figure; the next
    // test passes false and gets neither.
    IndicatorJob job{Year, true, 0, indicatorTablePath(folder.path(), QDateTime::currentDateTime())};
    const IndicatorResult result =
        buildFinancialIndicatorTable(sample->session, sample->application, *sample->workbook, job);
    ASSERT_EQ(result.status, ReportExportStatus::Complete) << indicatorTableMessage(result).toStdString();
    const int month = binding.lastVoucherMonth;
    // The month is not padded: year 2025 and month 6 would give "2025-6".
    const QString suffix = QStringLiteral("%1-%2").arg(Year).arg(month);
    EXPECT_EQ(testing::sheetNames(*result.workbook),
              QStringList({"财务指标分析", "资产负债表" + suffix, "利润表" + suffix, "现金流量表" + suffix}));
    EXPECT_TRUE(QFile::exists(job.outputPath));
    // Three places could have been changed by the run, and each is compared: the open workbook,
    // the file on disk and the session's period.
    EXPECT_EQ(testing::sheetNames(*sample->workbook), sheetsBefore);
    EXPECT_EQ(testing::fileHash(path), hash);
    EXPECT_EQ(sample->session.reportPeriod, lanhe::quarterPeriod(Year, 2));

    spreadsheet::Workbook& out = *result.workbook;
    const QString table = IndicatorSheet;
    const QString balance = QStringLiteral("资产负债表") + suffix;
    const QString income = QStringLiteral("利润表") + suffix;
    const QString cash = QStringLiteral("现金流量表") + suffix;
    // This total divides both D8 and D10, so it must not be 0.
    const double liabilities = at(out, balance, "G16");
    ASSERT_NE(liabilities, 0);
    EXPECT_DOUBLE_EQ(at(out, table, "D8"), rounded(at(out, balance, "C20") / liabilities, 2));
    EXPECT_DOUBLE_EQ(at(out, table, "D10"), rounded(at(out, cash, "C12") / liabilities, 2));
    EXPECT_DOUBLE_EQ(at(out, table, "D13"), rounded(at(out, balance, "G23") / at(out, balance, "C36"), 4));
    // Closing and opening assets are averaged: 2000 and 1600 would give a divisor of 1800.
    const double averageAssets = (at(out, balance, "C36") + at(out, balance, "D36")) / 2;
    EXPECT_DOUBLE_EQ(at(out, table, "D30"), rounded(at(out, income, "C36") / averageAssets, 4));
    // With a profit of 0 the check of D30 would compare 0 with 0 and prove nothing.
    EXPECT_NE(at(out, income, "C36"), 0);
    // Owners' equity is read from the row of line 52, wherever the template puts it.
    spreadsheet::Worksheet& balanceSheet = out.sheetNamed(balance);
    // 0 means not found, as no sheet row has that number; the loop ends at the first match. Line
    // numbers stand in column 6 and their closing amounts in column 7.
    int equityRow = 0;
    for (int row = 5; row <= 40 && equityRow == 0; ++row) {
        if (balanceSheet.cell(row, 6).value() == spreadsheet::CellValue::number(52))
            equityRow = row;
    }
    ASSERT_NE(equityRow, 0);
    const double equity = balanceSheet.cell(equityRow, 7).value().toNumber();
    ASSERT_NE(equity, 0);
    EXPECT_DOUBLE_EQ(at(out, table, "D14"), rounded(at(out, balance, "G23") / equity, 4));
    // One year of vouchers: no year before, no three years before.
    for (const char* dash : {"D39", "D43", "D44"})
        EXPECT_EQ(out.sheetNamed(table).range(QString::fromLatin1(dash)).value().asText(), NotApplicable)
            << dash;
    EXPECT_EQ(out.sheetNamed(table).range(QStringLiteral("A4")).value().asText(),
              indicatorUnitCaption(binding.currentUnitName));
    EXPECT_EQ(out.sheetNamed(table).range(QStringLiteral("I4")).value().asText(),
              indicatorPeriodCaption(Year, binding.lastVoucherYear, month));
}

TEST_F(FinancialIndicatorTableTest, EarlierYearsAreBuiltAndTheirZeroDivisorsLeaveCellsEmpty) {
    // Vouchers counted from three years before: the income statement of the year before and both
    // statements of three years before are built. Without vouchers there the earlier revenue and profit
    // are 0, so their ratios divide by zero; the earlier equity is the chart's opening, so D44 is computed.
    sample->session.binding.firstVoucherYear = Year - 3;
    IndicatorJob job{Year, false, 0, indicatorTablePath(folder.path(), QDateTime::currentDateTime())};
    const IndicatorResult result =
        buildFinancialIndicatorTable(sample->session, sample->application, *sample->workbook, job);
    ASSERT_EQ(result.status, ReportExportStatus::Complete) << indicatorTableMessage(result).toStdString();
    // The statements of the analysed year end at the last voucher month, whereas those of earlier
    // years below end at month 12.
    const QString end = QStringLiteral("%1-%2").arg(Year).arg(sample->session.binding.lastVoucherMonth);
    // The order of the sheets is part of the expectation, as the lists are compared element by
    // element.
    EXPECT_EQ(
        testing::sheetNames(*result.workbook),
        QStringList(
            {"财务指标分析", "资产负债表" + end, "利润表" + end, QStringLiteral("利润表%1-12").arg(Year - 1),
             QStringLiteral("资产负债表%1-12").arg(Year - 3), QStringLiteral("利润表%1-12").arg(Year - 3)}));
    spreadsheet::Worksheet& table = result.workbook->sheetNamed(IndicatorSheet);
    EXPECT_EQ(table.range(QStringLiteral("D10")).value().asText(), NotApplicable);
    // Empty differs from the dash: the earlier statements exist here, but their zero figures make
    // the division impossible.
    for (const char* empty : {"D39", "D43"})
        EXPECT_TRUE(table.range(QString::fromLatin1(empty)).value().isEmpty()) << empty;
    EXPECT_TRUE(table.range(QStringLiteral("D44")).value().isNumber());
    EXPECT_EQ(sample->session.reportPeriod, lanhe::quarterPeriod(Year, 2));
}

TEST_F(FinancialIndicatorTableTest, RefusesBeforeAnythingRuns) {
    // Counted before either refusal, so the one comparison at the end covers both attempts.
    const int workbooksBefore = sample->application.workbookCount();
    // The year after the sample's lies outside the years that have vouchers.
    IndicatorJob job{Year + 1, false, 0, indicatorTablePath(folder.path(), QDateTime::currentDateTime())};
    IndicatorResult result =
        buildFinancialIndicatorTable(sample->session, sample->application, *sample->workbook, job);
    EXPECT_EQ(result.failure, QStringLiteral("年度值录入有误"));

    sample->workbook->sheetNamed(IndicatorTemplateSheet).remove();
    // The year is made valid again so that the missing template sheet is the only reason left to
    // refuse.
    job.year = Year;
    result = buildFinancialIndicatorTable(sample->session, sample->application, *sample->workbook, job);
    EXPECT_EQ(result.failure, indicatorTemplateMissingMessage());
    EXPECT_EQ(sample->application.workbookCount(), workbooksBefore);
    EXPECT_FALSE(QFile::exists(job.outputPath));
}

// The callback's return value decides whether to go on. It agrees while done is 0 and declines
// from 1, so the run is stopped after it has begun, not before.
TEST_F(FinancialIndicatorTableTest, ACancelLeavesNoFile) {
    IndicatorJob job{Year, false, 0, indicatorTablePath(folder.path(), QDateTime::currentDateTime())};
    const IndicatorResult result =
        buildFinancialIndicatorTable(sample->session, sample->application, *sample->workbook, job,
                                     [](int done, int, const QString&) { return done < 1; });
    EXPECT_EQ(result.status, ReportExportStatus::Cancelled);
    EXPECT_FALSE(QFile::exists(job.outputPath));
    EXPECT_EQ(testing::fileHash(path), hash);
}

}  // namespace
}  // namespace statements
