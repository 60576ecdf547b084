// The reports tab's balance commands end to end: the question on unbalanced totals and the chain of checks
// under CheckBatchMode, the cumulative option that serves one run, the previous report that survives a
// failed run, leftovers of interrupted runs, and the upgrade offer of a workbook without its template.

#include "balances/balance_report_commands.h"
#include "report_fixture.h"

namespace balances {
namespace {

using namespace balances::testing;
using lanhe::monthPeriod;

// Year-opening debits with no credits to match: every pair of totals but the period's differs.
AccountSetBlocks unbalanced() {
    // The period's own 10 and 10 match, so the difference comes from the opening of 100 alone and
    // carries on into the closing totals.
    return accountSet({{1001, u"库存现金", u"借", 100}, closingAccount()}, {{2024, 1, 1001, 10, 10}});
}

// Opening 100 against 100 and January 10 against 10, so the totals agree and no question is due.
AccountSetBlocks balanced() {
    return accountSet({{1001, u"库存现金", u"借", 100}, {3001, u"实收资本", u"贷", 0, 100}, closingAccount()},
                      {{2024, 1, 1001, 10, 0}, {2024, 1, 3001, 0, 10}});
}

// Two chart rows share the code 1001, which makes the computation stop with an error before a
// report is written.
AccountSetBlocks duplicateChartCode() {
    return accountSet({{1001, u"库存现金"}, {1001, u"现金"}}, {{2024, 1, 1001, 10, 10}});
}

// The callbacks of the links and the handler that brings the spreadsheet to the front append to
// one shared list, events. A test can therefore check not only what was called but in which order.
class BalanceCommandTest : public ReportSheetTest {
  protected:
    BalanceCommandTest() {
        links.stepAside = [this] { events << QStringLiteral("step aside"); };
        links.openWorkbookUpgrade = [this] { events << QStringLiteral("upgrade"); };
        application.setBringToFrontHandler([this] { events << QStringLiteral("spreadsheet in front"); });
    }

    // Opens an account set and makes the given period the session's report period. The names in
    // without are templates the workbook is to lack.
    void bindAt(const AccountSetBlocks& blocks, const lanhe::ReportPeriod& period,
                const QStringList& without = {}) {
        openAccountSet(blocks, without);
        session.reportPeriod = period;
    }

    // Checks that record their caption and whether the batch mode was on while they ran.
    void recordChecks() {
        // Captions are trimmed, so the tests compare their wording and not the spaces around it.
        links.checks.showProgress = [this](const QString& caption) { events << caption.trimmed(); };
        links.checks.closeProgress = [this] { events << QStringLiteral("progress closed"); };
        // Builds a check that reads the batch flag when it runs, not when it is created. The
        // "(batch)" suffix thus shows the state during the chain. The name is kept as a bare
        // pointer, which is fine for the string literals passed below but would dangle for a
        // temporary string.
        const auto check = [this](const char* name) {
            return [this, name] {
                events << QString::fromUtf8(name) +
                              (session.checkBatchMode.chainRunning ? QStringLiteral(" (batch)") : QString());
            };
        };
        // The labels do not follow the running order: the chart's format repair is Command2 and
        // comes before its data check, Command1.
        links.checks.chartFormatRepair = check("Command2");
        links.checks.chartDataCheck = check("Command1");
        links.checks.voucherFormatRepair = check("Command3");
        links.checks.voucherDataCheck = check("Command4");
        links.checks.voucherBalanceCheck = check("Command5");
    }

    // A previous report with a mark of its own, to tell it from a fresh one.
    void previousReport(QStringView name) {
        spreadsheet::Worksheet* previous = workbook->addSheet(name.toString());
        // The mark sits in column Z of row 1, and previousReportKept looks for it in the same
        // cell. The two must change together.
        previous->cell(1, 26).setValue(QStringLiteral("上次的报表"));
    }
    // False both when the sheet is gone and when a sheet of that name exists without the mark, so
    // a replaced report counts as not kept.
    bool previousReportKept(QStringView name) {
        spreadsheet::Worksheet* kept = sheet(name);
        return kept != nullptr && kept->cell(1, 26).value().asText() == QStringLiteral("上次的报表");
    }

    // The checks start out unset. A test that does not call recordChecks runs with none of them
    // available.
    BalanceReportLinks links;
    QStringList events;
};

TEST_F(BalanceCommandTest, UnbalancedTotalsAskAndYesRunsTheFiveChecksInOrderUnderBatchMode) {
    bindAt(unbalanced(), monthPeriod(2024, 1));
    recordChecks();
    // The answer must be scripted before the run, because the question is asked inside it.
    messages.scriptAnswer(ui::Answer::Yes);

    runTrialBalanceSheet(session, links);

    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, unbalancedQuestion());
    EXPECT_EQ(messages.messages()[0].title, QStringLiteral("错误提示"));
    EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
    // Each caption must appear before its check, the progress display closes once after the fifth,
    // and the spreadsheet returns to the front last.
    EXPECT_EQ(events,
              QStringList({"step aside", "正在进行科目设置表格式修复...", "Command2 (batch)",
                           "正在进科目设置表数据检查...", "Command1 (batch)", "正在进行凭证表格式修复...",
                           "Command3 (batch)", "正在进行凭证表数据检查...", "Command4 (batch)",
                           "正在进行凭证表平衡检查...", "Command5 (batch)", "progress closed",
                           "spreadsheet in front"}));
    // The flag must be off again after the chain; left on, it would make a check started later on
    // its own behave as part of a batch.
    EXPECT_FALSE(session.checkBatchMode.chainRunning);
    // Unbalanced totals do not hold back the report: the sheet is written all the same.
    EXPECT_NE(sheet(workbook::TrialBalanceSheet), nullptr);
}

TEST_F(BalanceCommandTest, AnsweringNoRunsNoCheck) {
    bindAt(unbalanced(), monthPeriod(2024, 1));
    recordChecks();
    messages.scriptAnswer(ui::Answer::No);
    runTrialBalanceSheet(session, links);
    EXPECT_EQ(messages.texts(), QStringList{unbalancedQuestion()});
    // Without a Yes there is neither a check nor a progress caption, only the two window steps of
    // an ordinary run.
    EXPECT_EQ(events, QStringList({"step aside", "spreadsheet in front"}));
    EXPECT_FALSE(session.checkBatchMode.chainRunning);
}

// recordChecks is left out on purpose, so all five checks are unset. One message must cover them
// together, and the batch flag must still end up off.
TEST_F(BalanceCommandTest, ChecksNotBuiltYetAreSkippedWithOneMessage) {
    bindAt(unbalanced(), monthPeriod(2024, 1));
    messages.scriptAnswer(ui::Answer::Yes);
    runTrialBalanceSheet(session, links);
    EXPECT_EQ(messages.texts(), QStringList({unbalancedQuestion(), checksNotYetAvailableMessage()}));
    EXPECT_FALSE(session.checkBatchMode.chainRunning);
}

TEST_F(BalanceCommandTest, BalancedTotalsAskNothingAndAnEmptyResultIsNeverCalledBalanced) {
    bindAt(balanced(), monthPeriod(2024, 1));
    runTrialBalanceSheet(session, links);
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();

    // No opening and no voucher up to the period: no row at all, so the zero totals prove nothing.
    bindAt(accountSet({{1001, u"库存现金"}, closingAccount()}, {{2024, 1, 1001, 10, 10}}),
           monthPeriod(2023, 6));
    runTrialBalanceSheet(session, links);
    EXPECT_EQ(messages.texts(), QStringList{emptyTrialBalanceMessage()});
}

// The option is used up by any run that starts, even one that stops on an error or a missing
// template. Only the twelve-month command without its template leaves it on, because there the
// command ends before a run begins.
TEST_F(BalanceCommandTest, TheCumulativeOptionServesOneRunHoweverItEnds) {
    struct Case {
        const char* name;
        AccountSetBlocks blocks;
        QStringList withoutTemplates;
        bool monthly;
        bool optionLeftOn;
    };
    const Case cases[] = {
        {"a written trial balance", balanced(), {}, false, false},
        {"a stopped computation", duplicateChartCode(), {}, false, false},
        {"a missing template", balanced(), {workbook::TrialBalanceTemplate.toString()}, false, false},
        {"a written twelve-month table", balanced(), {}, true, false},
        {"no twelve-month template: nothing ran",
         balanced(),
         {workbook::MonthlyTrialBalanceTemplate.toString()},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bindAt(c.blocks, monthPeriod(2024, 1), c.withoutTemplates);
        // Both options are set afresh for each case, since the previous run may have switched one
        // off. showAuxDetail is on as a control: it must survive while the cumulative option is
        // reset.
        session.trialBalanceOptions = {.showAuxDetail = true, .cumulativeAcrossYears = true};
        if (c.monthly)
            runMonthlyTrialBalanceSheet(session, links);
        else
            runTrialBalanceSheet(session, links);
        EXPECT_EQ(session.trialBalanceOptions.cumulativeAcrossYears, c.optionLeftOn);
        EXPECT_TRUE(session.trialBalanceOptions.showAuxDetail);
        // The cases share one message recorder, so it is emptied between them.
        messages.clear();
    }
}

// Two failures at different points, an absent template and a computation that stops, must both end
// with one message and an untouched old report.
TEST_F(BalanceCommandTest, AFailedRunLeavesThePreviousReportInPlace) {
    struct Case {
        const char* name;
        AccountSetBlocks blocks;
        QStringList withoutTemplates;
        QString message;
    };
    const Case cases[] = {
        {"missing template",
         balanced(),
         {workbook::TrialBalanceTemplate.toString()},
         QStringLiteral("提示：账套文件中缺少模板表“科目余额表模板”，无法生成“科目余额表”。原有的“科目余额表”"
                        "保持不变。")},
        {"stopped computation",
         duplicateChartCode(),
         {},
         QStringLiteral("提示，计算过程遇到错误，可能以下科目代码 在科目设置表中的第一列 有重复：    "
                        "1001（【科目设置表】第 "
                        "4 行 A 列）")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bindAt(c.blocks, monthPeriod(2024, 1), c.withoutTemplates);
        previousReport(workbook::TrialBalanceSheet);
        // Counted after the old report is added, so an equal count after the run shows that no
        // half-built sheet stayed behind.
        const int sheets = workbook->sheetCount();
        runTrialBalanceSheet(session, links);
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        EXPECT_TRUE(previousReportKept(workbook::TrialBalanceSheet));
        EXPECT_EQ(workbook->sheetCount(), sheets);
        messages.clear();
    }
}

TEST_F(BalanceCommandTest, LeftoversOfAnInterruptedRunAreRemovedNeverWrittenInto) {
    bindAt(balanced(), monthPeriod(2024, 1));
    previousReport(workbook::AccountSummarySheet);
    // One leftover bears the report's name with a suffix, the other looks like a copied template.
    // Both hold text in row 6, column 1, where the first account key belongs, so writing into
    // either would be noticeable.
    for (const QString& leftover : {QStringLiteral("科目汇总表axys"), QStringLiteral("科目汇总表模板 (2)")})
        workbook->addSheet(leftover)->cell(6, 1).setValue(QStringLiteral("半成品"));

    runAccountSummarySheet(session, links);

    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(sheet(u"科目汇总表axys"), nullptr);
    EXPECT_EQ(sheet(u"科目汇总表模板 (2)"), nullptr);
    spreadsheet::Worksheet* summary = sheet(workbook::AccountSummarySheet);
    ASSERT_NE(summary, nullptr);
    // After a successful run the mark is gone: the old sheet was replaced, not kept beside the new
    // one.
    EXPECT_FALSE(previousReportKept(workbook::AccountSummarySheet));
    EXPECT_EQ(summary->cell(6, 1).value().toText(), QStringLiteral(" 1001"));
    EXPECT_EQ(events, QStringList({"step aside", "spreadsheet in front"}));
}

TEST_F(BalanceCommandTest, AWorkbookWithoutTheTwelveMonthTemplateIsOfferedTheUpgrade) {
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        bindAt(balanced(), monthPeriod(2024, 1), {workbook::MonthlyTrialBalanceTemplate.toString()});
        const int sheets = workbook->sheetCount();
        // Both answers run in one fixture, so events and messages of the first pass must not count
        // in the second.
        events.clear();
        messages.clear();
        messages.scriptAnswer(answer);
        runMonthlyTrialBalanceSheet(session, links);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].title, UpgradeQuestionTitle);
        EXPECT_EQ(messages.messages()[0].buttons, ui::Buttons::YesNo);
        EXPECT_TRUE(
            messages.messages()[0].text.endsWith(QStringLiteral("是否转到升级面进行excel数据文件升级？")));
        // There is no "step aside" and no "spreadsheet in front" here: the question comes before
        // the run's window steps. Yes leads to the upgrade alone and No to nothing.
        EXPECT_EQ(events, answer == ui::Answer::Yes ? QStringList{"upgrade"} : QStringList{});
        EXPECT_EQ(workbook->sheetCount(), sheets);
    }
}

}  // namespace
}  // namespace balances
