// The balance sheets on the workbooks the build generates: every form each standard's reports tab offers
// builds on its empty template workbook, and the sample account set's balance sheets balance when the
// tab's buttons build them.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <QFile>
#include <QTemporaryDir>

#include "app/panel/main_panel_form9000.h"
#include "app/program_context.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/binding.h"
#include "session/session.h"
#include "statements/balance_sheets.h"
#include "support/account_set_builder.h"
#include "templates/data/sample_account_set.h"

namespace statements {
namespace {

using workbook::StandardCode;

// The closing grand totals of a written balance sheet, as the spreadsheet computes them: the value beside
// the last item of each half that reads "…总计". Nothing for a half without one.
struct GrandTotals {
    // Optional, so that a total label that was not found stays distinct from a total of zero,
    // which an empty template may well have.
    std::optional<double> assets;
    std::optional<double> claims;
};

// Searches the label columns of both halves and reads the closing value in the row of each hit.
// With left values in columns 3 and 4 and right values in 7 and 8, columns 1 and 2 are searched
// for the assets label and 5 and 6 for the claims label. A later hit replaces an earlier one, so
// the lowest total in each half counts.
GrandTotals grandTotals(spreadsheet::Worksheet& sheet, const ValueColumns& columns) {
    // The totals are formulas, so they are calculated before any value is read.
    sheet.workbook().calculate();
    GrandTotals totals;
    // The opening and closing columns may stand in either order, so the smaller of the two marks
    // where the values of a half begin.
    const int leftValues = std::min(columns.openingLeft, columns.closingLeft);
    const int rightValues = std::min(columns.openingRight, columns.closingRight);
    for (int row = 1; row <= sheet.lastUsedRow(); ++row) {
        for (int column = 1; column < rightValues; ++column) {
            // Skips the left half's value columns, which lie between the two label areas.
            if (column >= leftValues && column <= std::max(columns.openingLeft, columns.closingLeft))
                continue;
            if (!sheet.cell(row, column).value().asText().contains(QStringLiteral("总计")))
                continue;
            // A label left of the first value column belongs to the assets half; one found beyond
            // those columns belongs to the claims half.
            const bool assets = column < leftValues;
            (assets ? totals.assets : totals.claims) =
                sheet.cell(row, assets ? columns.closingLeft : columns.closingRight).value().toNumber();
        }
    }
    return totals;
}

// QFile::copy carries the source's permissions over, so write access is granted explicitly in case
// the generated file is read-only. It also does not overwrite, which fits here because each name
// is copied once per folder.
QString copyOfGenerated(const QTemporaryDir& folder, const QString& name) {
    const QString copy = folder.filePath(name);
    QFile::copy(QStringLiteral(LANHE_BINARY_DIR "/share/lanhe/templates/") + name, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

TEST(GeneratedBalanceSheetsTest, EveryBalanceSheetOfTheTabBuildsOnEachEmptyTemplateWorkbook) {
    using enum StatementBuilder;
    struct TemplateWorkbook {
        const char* file;
        StandardCode standard;
        std::vector<StatementBuilder> builders;
    };
    // Lists for each template workbook its accounting standard and the forms to build on it.
    // Government2019 has a single form, the other standards two or three.
    const TemplateWorkbook workbooks[] = {
        {"01lanheshujubiao2010.xlsm",
         StandardCode::SmallEnterprise,
         {BalanceSheet, OldSystemBalanceSheet, SmallEnterpriseBalanceSheet}},
        {"11lanheshujubiao2010.xlsm", StandardCode::NonProfit, {BalanceSheet, SmallEnterpriseBalanceSheet}},
        {"21lanheshujubiao2010.xlsm", StandardCode::Government2019, {BalanceSheet}},
        {"31lanheshujubiao2010.xlsm",
         StandardCode::VillageCollective,
         {BalanceSheet, OldSystemBalanceSheet, SmallEnterpriseBalanceSheet}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    for (const TemplateWorkbook& entry : workbooks) {
        SCOPED_TRACE(entry.file);
        // Application and session are created anew for each workbook, so no binding or period
        // carries over from one standard to the next.
        embedded::EmbeddedApplication application;
        lanhe::Session session;
        // AttachWorkbook receives only the session, so the application has to be registered there
        // and the workbook opened before it is called.
        lanhe::testing::registerSpreadsheet(session, application);
        spreadsheet::Workbook* workbook =
            application.open(copyOfGenerated(folder, QString::fromUtf8(entry.file)));
        ASSERT_TRUE(lanhe::AttachWorkbook(session));
        // Set after attaching and before building, since the builders read the period from the
        // session.
        session.reportPeriod = lanhe::monthPeriod(2024, 6);
        // The forms of one standard are built one after another in the same workbook, all on
        // 资产负债表, so each is checked before the next one is built.
        for (const StatementBuilder builder : entry.builders) {
            const BalanceSheetStatus status = buildBalanceSheet(session, builder);
            EXPECT_TRUE(status.built()) << status.status.message.toStdString();
            // Read off the sheet: only the small-enterprise form's run compares its totals itself.
            const GrandTotals totals =
                grandTotals(workbook->sheetNamed(QStringLiteral("资产负债表")),
                            statementChoice(builder, session.binding.currentStandard).columns);
            // Stops the test if either label was not found; reading an empty optional would be
            // undefined.
            ASSERT_TRUE(totals.assets && totals.claims);
            EXPECT_NEAR(*totals.assets, *totals.claims, 0.001);
            EXPECT_EQ(workbook->activeSheet()->name(), QStringLiteral("资产负债表"));
        }
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
        // Cleared so that a message from one workbook is not reported again under the next one.
        messages.clear();
    }
}

TEST(GeneratedBalanceSheetsTest, TheSampleAccountSetBalancesThroughTheTabsButtons) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    // The settings file is placed in the temporary folder, so the run neither reads nor changes
    // the user's own settings.
    lanhe::ProgramContext program(os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))),
                                  folder.path());
    // The account set is opened before start(), which is then expected to take the path to the
    // main panel.
    spreadsheet::Workbook* workbook =
        program.embeddedApplication().open(copyOfGenerated(folder, QStringLiteral("shilizhangtao.xlsm")));
    ASSERT_EQ(program.start(), lanhe::StartupPath::MainPanel);
    lanhe::Form9000& panel = program.form9000();
    panel.Label6_Click();

    struct Button {
        // A pointer to the panel's click handler, so one loop can press three different buttons.
        void (lanhe::Form9000::*click)();
        const char* assets;  // the grand totals, closing balance
        const char* claims;
    };
    // Each form has its own layout, so the cells of the two grand totals differ from button to
    // button.
    const Button buttons[] = {
        {&lanhe::Form9000::Command13_Click, "C36", "G36"},
        {&lanhe::Form9000::Command4_Click, "D37", "H37"},
        {&lanhe::Form9000::Command9_Click, "D36", "H36"},
    };
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.assets);
        (panel.*button.click)();
        spreadsheet::Worksheet& sheet = workbook->sheetNamed(QStringLiteral("资产负债表"));
        const spreadsheet::CellValue assets = sheet.range(QString::fromUtf8(button.assets)).value();
        const spreadsheet::CellValue claims = sheet.range(QString::fromUtf8(button.claims)).value();
        // A blank, text or error cell fails here with its content shown, before it is compared as
        // a number.
        ASSERT_TRUE(assets.isNumber()) << assets.asText().toStdString();
        // Balance alone is not enough: two totals of zero would agree as well, so the assets have
        // to be above zero.
        EXPECT_GT(assets.toNumber(), 0);
        // The tolerance is half a cent: it absorbs floating-point noise, while a real difference
        // of 0.01 still fails.
        EXPECT_NEAR(assets.toNumber(), claims.toNumber(), 0.005);
    }
    EXPECT_TRUE(program.session().trialBalanceOptions.showAuxDetail);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

}  // namespace
}  // namespace statements
