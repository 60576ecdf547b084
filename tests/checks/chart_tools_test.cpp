// The report-line reset, the used-account marking and the template removal on the account-set workbooks
// the template generator builds for each standard: they change only what they are for, ask where the
// user may lose something, and say what they did.

#include <gtest/gtest.h>

#include "check_fixture.h"
#include "checks/chart_tools.h"
#include "checks/check_cells.h"
#include "checks/environment_check.h"
#include "checks/report_line_plan.h"
#include "checks/template_removal.h"
#include "checks/used_account_plan.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "support/account_set_builder.h"
#include "templates/generator/account_set_workbook.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/standard_code.h"

namespace checks {
namespace {

using namespace checks::testing;
using spreadsheet::CellBlock;
using spreadsheet::RangeAddress;
using spreadsheet::Worksheet;
using workbook::StandardCode;

// Tests build a workbook through open or openSample, which also bind the session to it; the tools
// then receive the session alone. What they ask or report lands in messages, so a test scripts its
// answers before the run and reads the texts after it.
class ChartToolsTest : public ::testing::Test {
  protected:
    // sink_ is declared after messages, so the recorder exists before the sink takes hold of it
    // and is destroyed after it. Swapping the two members would break both.
    ChartToolsTest() : sink_(messages) { lanhe::testing::registerSpreadsheet(session, application); }

    void open(StandardCode standard) {
        workbook =
            &templates::generator::buildAccountSetWorkbook(application, standard, {}, QStringLiteral("x"));
        bind();
    }
    void openSample() {
        workbook = &templates::generator::buildSampleWorkbook(application, QStringLiteral("x"));
        bind();
    }
    // AttachWorkbook is handed no workbook, so the wanted one is made active first. A failing
    // ASSERT leaves this helper but not the test that called open, so further failures in that
    // test may merely follow from this one.
    void bind() {
        workbook->activate();
        const lanhe::AttachResult attached = lanhe::AttachWorkbook(session);
        ASSERT_TRUE(attached.bound()) << attached.message.toStdString();
    }

    Worksheet& sheet(QStringView name) const { return workbook->sheetNamed(name.toString()); }
    // The block starts at A1, so its indices are the sheet's own: at(3, 22) is cell V3. The last
    // row is taken from the used range at each call, so a later call also covers a row appended in
    // between.
    CellBlock block(QStringView name, int columns) const {
        Worksheet& each = sheet(name);
        return each.range(RangeAddress{1, 1, each.usedRange().lastRow(), columns}).values();
    }

    embedded::EmbeddedApplication application;
    lanhe::Session session;
    ui::RecordingMessages messages;
    spreadsheet::Workbook* workbook = nullptr;

  private:
    ui::ScopedMessageSink sink_;
};

// Under each standard, lines scrambled by copying give way to the template's, and a first-level account
// the template lacks is set by the rules; sub-accounts and everything outside the line columns stay.
TEST_F(ChartToolsTest, ReportLineResetRestoresTheTemplatesLinesUnderEachStandard) {
    for (const StandardCode standard : {StandardCode::SmallEnterprise, StandardCode::NonProfit,
                                        StandardCode::Government2019, StandardCode::VillageCollective}) {
        SCOPED_TRACE(static_cast<int>(standard));
        open(standard);
        Worksheet& chart = sheet(workbook::ChartSheet);
        const CellBlock original = block(workbook::ChartSheet, 29);
        int firstLevel = 0;
        // Row 2 holds the headers, so lastRow stays there if the chart has no account. The loop
        // ends at the first empty code, which leaves lastRow + 1 free for the extra account.
        int lastRow = 2;
        for (int row = 3; row <= original.rows() && !original.at(row, 1).isEmpty(); ++row) {
            lastRow = row;
            if (original.at(row, 2).toNumber() == 1 && firstLevel == 0)
                firstLevel = row;
            // The same marker goes into first-level and sub-account rows alike, so a 999 found
            // afterwards means the reset left that cell alone.
            for (int column : ReportLineColumns)
                chart.cell(row, column).setValue(999);
        }
        // Without a first-level account the comparison below would expect 999 in each line column
        // and pass with nothing restored.
        ASSERT_GT(firstLevel, 0);
        // The template has no account 9901, so its lines cannot be copied from there and have to
        // come from the rules.
        chart.cell(lastRow + 1, 1).setValue(9901);
        chart.cell(lastRow + 1, 2).setValue(1);
        chart.cell(lastRow + 1, 3).setValue("微信零钱");
        // A formula rather than a value in column 29: writing the sheet back as plain values would
        // keep the 2 but lose the formula, which the hasFormula check below catches.
        chart.cell(lastRow + 1, 29).setFormula(QStringLiteral("=1+1"));
        messages.scriptAnswer(ui::Answer::Yes);

        runReportLineReset(session);

        ASSERT_EQ(messages.messages().size(), 2u);
        EXPECT_EQ(messages.messages()[0].title, ReportLineResetTitle);
        EXPECT_TRUE(messages.texts()[1].startsWith(ReportLinesResetMessage));
        const CellBlock after = block(workbook::ChartSheet, 29);
        const auto isLineColumn = [](int column) {
            return std::find(std::begin(ReportLineColumns), std::end(ReportLineColumns), column) !=
                   std::end(ReportLineColumns);
        };
        for (int row = 3; row <= lastRow; ++row) {
            const bool firstLevelRow = original.at(row, 2).toNumber() == 1;
            for (int column = 1; column <= 29; ++column) {
                // The starting point is the value before scrambling. For example, column 22 of a
                // first-level row must be back at its original value, column 22 of a sub-account
                // stays 999, and column 3 is compared with the original in both.
                CellValue expected = original.at(row, column);
                // Sub-accounts keep what they held, and so does an AB the template leaves empty.
                if (isLineColumn(column) && (!firstLevelRow || (column == 28 && expected.isEmpty())))
                    expected = num(999);
                EXPECT_EQ(after.at(row, column).asText(), expected.asText()) << row << "," << column;
            }
        }
        // The extra account started with empty line cells, so the 1 in columns 22 and 26 was
        // written by the reset, while column 28 is left empty.
        EXPECT_EQ(after.at(lastRow + 1, 22).toNumber(), 1);
        EXPECT_EQ(after.at(lastRow + 1, 26).toNumber(), 1);
        EXPECT_TRUE(after.at(lastRow + 1, 28).isEmpty());
        EXPECT_TRUE(chart.cell(lastRow + 1, 29).hasFormula());
        // The next standard counts its messages from zero again, and open then points workbook at
        // a new one, so this one is closed while the pointer still reaches it.
        messages.clear();
        workbook->close(false);
    }
}

// Covers the two ways the reset must leave the chart alone: a declined question and a missing
// template. The 555 in V3 stands for a line set by the user and has to survive both.
TEST_F(ChartToolsTest, ReportLineResetAsksFirstAndNeedsItsTemplate) {
    open(StandardCode::SmallEnterprise);
    const CellBlock before = block(workbook::ChartSheet, 29);
    sheet(workbook::ChartSheet).cell(3, 22).setValue(555);
    messages.scriptEnter();  // Enter keeps the report lines the user has set
    runReportLineReset(session);
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(sheet(workbook::ChartSheet).cell(3, 22).value().toNumber(), 555);

    // With the template sheet gone even a Yes changes nothing. The question still comes first, so
    // two messages are expected, the second naming the missing sheet.
    sheet(u"科目设置表模板01").remove();
    messages.clear();
    messages.scriptAnswer(ui::Answer::Yes);
    runReportLineReset(session);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[1].contains(QStringLiteral("科目设置表模板01")));
    EXPECT_EQ(sheet(workbook::ChartSheet).cell(3, 22).value().toNumber(), 555);
}

// Works out the expected marks from the voucher sheet itself instead of a fixed list, so the test
// holds when the sample's bookings change.
TEST_F(ChartToolsTest, UsedAccountMarkingMarksTheSamplesAccountsAndTheirParents) {
    openSample();
    int shown = 0;
    // The callback has to run exactly once in a run; the count would show a skipped or repeated
    // call.
    runUsedAccountMarking(session, [&] { ++shown; });

    EXPECT_EQ(shown, 1);
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[0], usedAccountMarkingNotice());
    EXPECT_TRUE(messages.texts()[1].startsWith(UsedAccountsMarkedMessage));
    const CellBlock chart = block(workbook::ChartSheet, 27);
    const CellBlock vouchers = block(workbook::VoucherSheet, 4);
    EXPECT_EQ(chart.at(2, 27).asText(), UsedMarkHeader);
    QSet<QString> booked;
    // Rows without a usable code are skipped, and the set folds repeated bookings of one account
    // together. Comparing keys rather than cell values keeps both sheets' codes in one form.
    for (int row = 3; row <= vouchers.rows(); ++row)
        if (const auto key = codeKey(vouchers.at(row, 4)))
            booked.insert(*key);
    int marked = 0;
    for (int row = 3; row <= chart.rows(); ++row) {
        const auto key = codeKey(chart.at(row, 1));
        if (!key)
            continue;
        const bool isMarked = chart.at(row, 27).asText() == UsedMark;
        marked += isMarked ? 1 : 0;
        if (booked.contains(*key)) {
            EXPECT_TRUE(isMarked) << key->toStdString();
        }
        // A parent of a booked account is marked too.
        for (const QString& code : booked)
            if (code.startsWith(*key)) {
                // Parents are found by code prefix: a booking on 100201 requires a mark on 1002 as
                // well as on 100201 itself.
                EXPECT_TRUE(isMarked) << key->toStdString();
            }
    }
    // Guards against a run in which no chart row was marked at all.
    EXPECT_GT(marked, 0);
}

// Runs the removal three times on one workbook: declined, accepted, and again with nothing left to
// remove.
TEST_F(ChartToolsTest, TemplateRemovalAsksKeepsTheOwnChartTemplateAndIsRepeatable) {
    open(StandardCode::VillageCollective);
    const int sheetsBefore = workbook->sheets().size();
    messages.scriptEnter();  // Enter removes nothing
    runTemplateRemoval(session);
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(static_cast<int>(workbook->sheets().size()), sheetsBefore);

    messages.clear();
    messages.scriptAnswer(ui::Answer::Yes);
    runTemplateRemoval(session);
    ASSERT_EQ(messages.texts().size(), 2);
    // The question has to name the sheets about to go, so the user can judge before answering.
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("资产负债表模板02")))
        << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[1].startsWith(TemplatesRemovedMessage));
    EXPECT_EQ(workbook->findSheet(QStringLiteral("资产负债表模板02")), nullptr);
    // The ending 30 alone does not protect a sheet: this one goes, while the chart template with
    // the same ending stays.
    EXPECT_EQ(workbook->findSheet(QStringLiteral("项目核算表模板30")), nullptr);
    EXPECT_NE(workbook->findSheet(QStringLiteral("科目设置表模板30")), nullptr);
    for (const char* kept :
         {"收支明细表模板30", "资产负债表模板30", "利润表模板30", "凭证表模板", "备忘录模板"})
        if (workbook->findSheet(QString::fromUtf8(kept)) == nullptr)
            ADD_FAILURE() << kept << " went";
    // The slimmed file still passes the environment check.
    EXPECT_EQ(environmentFacts(workbook, session.binding.currentStandard).missingTemplates, QStringList());

    // No answer is scripted for this run, because with nothing left to remove it reports straight
    // away without asking.
    messages.clear();
    runTemplateRemoval(session);
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith(TemplatesRemovedMessage));
}

}  // namespace
}  // namespace checks
