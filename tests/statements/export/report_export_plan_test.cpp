// The plan of a report-export batch and the checks of its entries: which statements, in which order, under
// which names, and which entries are refused before anything runs.

#include <gtest/gtest.h>

#include "statements/report_export_plan.h"

namespace statements {
namespace {

// Reduces a plan to its exported sheet names in plan order, so one list comparison checks both the
// choice and the sequence.
QStringList names(const std::vector<ExportStep>& steps) {
    QStringList list;
    for (const ExportStep& step : steps)
        list.append(step.exportedSheet);
    return list;
}

TEST(ReportExportPlanTest, NamesAndOrdersTheStatementsOfTheRange) {
    struct Case {
        int first, last;
        ExportSelection selection;
        QStringList expected;
    };
    // A quarterly statement belongs to the month that closes its quarter: 5 to 7 contains month 6
    // and gives Q2, although April is outside the range, while 4 to 5 contains no closing month
    // and gives nothing. A range that runs backwards, 7 to 6, gives an empty plan. The
    // all-selected case for month 12 fixes the order within one month, each quarterly statement
    // following its monthly one.
    const Case cases[] = {
        {4, 6, {.quarterlyIncome = true}, {"利润表Q2"}},
        {5, 7, {.quarterlyIncome = true, .quarterlyCashFlow = true}, {"利润表Q2", "现金流量表Q2"}},
        {3, 3, {.monthlyBalanceSheet = true, .quarterlyIncome = true}, {"资产负债表3", "利润表Q1"}},
        {12,
         12,
         {true, true, true, true, true},
         {"资产负债表12", "利润表12", "利润表Q4", "现金流量表12", "现金流量表Q4"}},
        {4, 5, {.quarterlyIncome = true}, {}},
        {7, 6, {.monthlyIncome = true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(names(planReportExport(2025, c.first, c.last, c.selection)), c.expected);
    }
}

TEST(ReportExportPlanTest, TheDefaultBatchMakesTwentyEightStatementsWithTheirPeriods) {
    const std::vector<ExportStep> steps = planReportExport(
        2025, 1, 12, {.monthlyBalanceSheet = true, .monthlyIncome = true, .quarterlyIncome = true});
    // Twelve months with two monthly statements each make 24, and four quarterly income statements
    // bring it to 28. The assertion is fatal because the lines below index into the vector.
    ASSERT_EQ(steps.size(), 28u);
    EXPECT_EQ(steps[0].exportedSheet, QStringLiteral("资产负债表1"));
    EXPECT_EQ(steps[0].builtSheet, QStringLiteral("资产负债表"));
    EXPECT_EQ(steps[0].caption, QStringLiteral("正在生成 1 月份资产负债表..."));
    EXPECT_EQ(steps[0].period, lanhe::monthPeriod(2025, 1));
    // January and February fill indexes 0 to 3 and March's two monthly statements 4 and 5, so the
    // first quarterly statement is at index 6.
    const ExportStep& q1 = steps[6];
    EXPECT_EQ(q1.exportedSheet, QStringLiteral("利润表Q1"));
    EXPECT_EQ(q1.caption, QStringLiteral("正在生成 1 季度利润表..."));
    EXPECT_EQ(q1.period, lanhe::quarterPeriod(2025, 1));
    EXPECT_EQ(steps.back().exportedSheet, QStringLiteral("利润表Q4"));
}

TEST(ReportExportPlanTest, EntriesAreCheckedBeforeAnythingRuns) {
    struct Case {
        const char* year;
        const char* first;
        const char* last;
        bool accepted;
    };
    // The check is called with 2024 and 2025 as the accepted years, so 2023 and 2026 fall just
    // outside. Blanks around a number are tolerated, but trailing letters, fractions, months
    // outside 1 to 12 and a first month after the last are refused.
    const Case cases[] = {
        {"2025", "1", "12", true},   {" 2024 ", "3", "3", true}, {"2026", "1", "12", false},
        {"2023", "1", "12", false},  {"", "1", "12", false},     {"2025x", "1", "12", false},
        {"2025", "0", "12", false},  {"2025", "1", "13", false}, {"2025", "7", "6", false},
        {"2025", "1.5", "6", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year + std::string(" ") + c.first + "-" + c.last);
        const ExportEntriesCheck check = checkExportEntries(
            QString::fromUtf8(c.year), QString::fromUtf8(c.first), QString::fromUtf8(c.last), 2024, 2025);
        // Exactly one of the two results is filled: accepted entries come without a message, and a
        // refusal comes with one and without entries.
        EXPECT_EQ(check.entries.has_value(), c.accepted);
        EXPECT_EQ(check.message.isEmpty(), c.accepted);
    }
}

}  // namespace
}  // namespace statements
