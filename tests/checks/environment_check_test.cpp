// The environment check over the facts it gathers: what applies on this platform, one notice each.

#include <gtest/gtest.h>

#include "check_fixture.h"
#include "checks/environment_check.h"

namespace checks {
namespace {

using spreadsheet::MacroProjectState;

// The starting point of every test but the last: spreadsheet reached, a macro-capable file name, a
// project with code, nothing missing. Each case then changes just the facts it is about.
EnvironmentFacts healthy() {
    return {true, QStringLiteral("账套.xlsm"), MacroProjectState::WithCode, {}, {}};
}

QStringList messages(const EnvironmentVerdict& verdict) {
    QStringList texts;
    for (const CheckFinding& finding : verdict.findings)
        texts << finding.message;
    return texts;
}

TEST(EnvironmentCheck, HealthyWorkbookGivesNoNotice) {
    EXPECT_TRUE(checkEnvironment(healthy()).findings.empty());
    EnvironmentFacts legacy = healthy();
    // The older format, with its extension in capitals, draws no notice either.
    legacy.fileName = QStringLiteral("账套.XLS");
    EXPECT_TRUE(checkEnvironment(legacy).findings.empty());
}

TEST(EnvironmentCheck, MissingMacroCodeLeadsToTheUpgrade) {
    for (MacroProjectState state : {MacroProjectState::Absent, MacroProjectState::WithoutCode}) {
        EnvironmentFacts facts = healthy();
        facts.macroProject = state;
        const EnvironmentVerdict verdict = checkEnvironment(facts);
        // Comparing the whole list pins the count as well as the text: this notice and no other.
        EXPECT_EQ(messages(verdict), QStringList{MacroCodeMissingMessage});
        EXPECT_TRUE(verdict.offerUpgrade);
    }
    // A project that cannot be read counts as holding code.
    EnvironmentFacts locked = healthy();
    locked.macroProject = MacroProjectState::Unreadable;
    EXPECT_TRUE(checkEnvironment(locked).findings.empty());
}

TEST(EnvironmentCheck, FormatWithoutMacroPartIsNamed) {
    EnvironmentFacts facts = healthy();
    facts.fileName = QStringLiteral("账套.xlsx");
    // Absent code alone would lead to the upgrade, as in the test above; with an .xlsx name the
    // format notice takes its place and no upgrade is offered.
    facts.macroProject = MacroProjectState::Absent;
    const EnvironmentVerdict verdict = checkEnvironment(facts);
    ASSERT_EQ(verdict.findings.size(), 1u);
    EXPECT_TRUE(verdict.findings[0].message.contains(QStringLiteral("账套.xlsx 的文件格式不能保存宏代码")));
    EXPECT_FALSE(verdict.offerUpgrade);
}

TEST(EnvironmentCheck, MissingSheetsAndTemplatesAreListed) {
    EnvironmentFacts facts = healthy();
    facts.missingSheets = {QStringLiteral("凭证表")};
    // Two names show the separator and that the given order is kept.
    facts.missingTemplates = {QStringLiteral("利润表模板01"), QStringLiteral("科目余额表模板")};
    const QStringList texts = messages(checkEnvironment(facts));
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("缺少以下工作表：凭证表。")));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("缺少以下模板：利润表模板01、科目余额表模板。")));
}

TEST(EnvironmentCheck, UnreachableSpreadsheetIsTheOnlyNotice) {
    // Facts left at their defaults mean that the spreadsheet was not reached. The size check below
    // shows that the unset facts add no notices of their own.
    EnvironmentFacts facts;
    const QStringList texts = messages(checkEnvironment(facts));
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("未能连接到电子表格程序")));
}

}  // namespace
}  // namespace checks
