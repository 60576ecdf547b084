// Rebuilding an output sheet from its template: the previous sheet goes only once its successor exists,
// a leftover copy of an interrupted run is never written into, and the template always ends hidden.

#include <gtest/gtest.h>

#include "session/rebuild_from_template.h"
#include "support/account_set_builder.h"

namespace lanhe {
namespace {

using spreadsheet::Placement;
using spreadsheet::SheetVisibility;
using testing::AccountSetLayout;
using testing::addAccountSet;

// Exercises RebuildFromTemplate on workbooks holding an output sheet, a template or both, and
// reads back sheet names, positions, visibility and cell texts. Marker texts in B2 tell the
// template's content from the previous result, so a test can see which sheet now stands under a
// name. Requests start from one shared builder and are altered where a case needs it. A refusal
// comes back as a false result with a text, and the sheet list from before is compared with the
// one after.
const QString kOutput = QStringLiteral("科目余额表");
const QString kTemplate = QStringLiteral("科目余额表模板");

class RebuildFromTemplateTest : public ::testing::Test {
  protected:
    // Each call adds another workbook to the same application, so the loops below start every case
    // with fresh sheets. The previous output and the template get different texts in B2.
    spreadsheet::Workbook& workbookWith(bool previousOutput, bool withTemplate,
                                        SheetVisibility templateVisibility = SheetVisibility::Hidden) {
        AccountSetLayout layout;
        if (previousOutput)
            layout.otherSheets.emplace_back(kOutput, SheetVisibility::Visible);
        if (withTemplate)
            layout.otherSheets.emplace_back(kTemplate, templateVisibility);
        spreadsheet::Workbook& workbook = addAccountSet(application, layout);
        if (withTemplate)
            workbook.sheetNamed(kTemplate).range(QStringLiteral("B2")).setValue(QStringLiteral("模板内容"));
        if (previousOutput)
            workbook.sheetNamed(kOutput).range(QStringLiteral("B2")).setValue(QStringLiteral("上次结果"));
        return workbook;
    }

    static RebuildRequest request() {
        return {kOutput, kTemplate, Placement::After, {QStringLiteral("凭证表")}};
    }

    // Keeps the order of sheets(), so comparing two lists also catches a moved sheet, not just an
    // added or missing one.
    static QStringList sheetNames(const spreadsheet::Workbook& workbook) {
        QStringList names;
        for (const spreadsheet::Worksheet* sheet : workbook.sheets())
            names << sheet->name();
        return names;
    }

    embedded::EmbeddedApplication application;
};

TEST_F(RebuildFromTemplateTest, ReplacesThePreviousSheetWithAFreshCopyBesideTheActiveSheet) {
    for (const bool previousExists : {true, false}) {
        SCOPED_TRACE(previousExists ? "previous sheet exists" : "first time");
        spreadsheet::Workbook& workbook = workbookWith(previousExists, true);
        // Held by reference because the rebuild can shift positions by removing one sheet and
        // adding another; index() is therefore read again afterwards.
        spreadsheet::Worksheet& active = *workbook.activeSheet();

        const RebuildResult result = RebuildFromTemplate(workbook, request());
        ASSERT_TRUE(result) << result.failure.toStdString();
        EXPECT_TRUE(result.failure.isEmpty());
        EXPECT_EQ(result.sheet->name(), kOutput);
        EXPECT_EQ(result.sheet->index(), active.index() + 1);
        EXPECT_EQ(result.sheet->visibility(), SheetVisibility::Visible);
        EXPECT_EQ(result.sheet->range(QStringLiteral("B2")).value().asText(), QStringLiteral("模板内容"));
        EXPECT_EQ(workbook.sheetNamed(kTemplate).visibility(), SheetVisibility::Hidden);
        EXPECT_EQ(sheetNames(workbook).count(kOutput), 1);
        // A copied sheet first carries the template's name with a number; finding none shows that
        // the copy itself was renamed to the output name.
        EXPECT_EQ(workbook.findSheet(kTemplate + QStringLiteral(" (2)")), nullptr);
    }
}

TEST_F(RebuildFromTemplateTest, PlacesTheCopyBeforeTheActiveSheetWhenAsked) {
    spreadsheet::Workbook& workbook = workbookWith(false, true);
    spreadsheet::Worksheet& active = *workbook.activeSheet();
    RebuildRequest before = request();
    before.placement = Placement::Before;
    const RebuildResult result = RebuildFromTemplate(workbook, before);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.sheet->index() + 1, active.index());
}

TEST_F(RebuildFromTemplateTest, MissingTemplateOrDataSheetKeepsThePreviousSheet) {
    struct Case {
        const char* name;
        bool withTemplate;
        QStringList required;
        QString named;
    };
    // The second case has its template but asks for a sheet the workbook lacks, so the check on
    // required sheets is what has to refuse.
    const std::vector<Case> cases = {
        {"missing template", false, {QStringLiteral("凭证表")}, kTemplate},
        {"missing data sheet", true, {QStringLiteral("科目设置表")}, QStringLiteral("科目设置表")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spreadsheet::Workbook& workbook = workbookWith(true, c.withTemplate);
        const QStringList namesBefore = sheetNames(workbook);
        RebuildRequest rebuild = request();
        rebuild.requiredSheets = c.required;

        const RebuildResult result = RebuildFromTemplate(workbook, rebuild);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.failure.contains(c.named)) << result.failure.toStdString();
        EXPECT_EQ(sheetNames(workbook), namesBefore);
        // The name alone could belong to a new copy; the old text in B2 shows that the previous
        // sheet itself is still there.
        EXPECT_EQ(workbook.sheetNamed(kOutput).range(QStringLiteral("B2")).value().asText(),
                  QStringLiteral("上次结果"));
        if (c.withTemplate) {
            EXPECT_EQ(workbook.sheetNamed(kTemplate).visibility(), SheetVisibility::Hidden);
        }
    }
}

TEST_F(RebuildFromTemplateTest, RemovesALeftoverCopyInsteadOfWritingIntoIt) {
    spreadsheet::Workbook& workbook = workbookWith(true, true);
    // Takes the name a copy of the template would normally get, so the new copy has to be told
    // apart from it.
    spreadsheet::Worksheet* leftover = workbook.addSheet(kTemplate + QStringLiteral(" (2)"));
    leftover->range(QStringLiteral("B2")).setValue(QStringLiteral("中断时写了一半"));
    leftover->range(QStringLiteral("C9")).setValue(QStringLiteral("残留"));

    const RebuildResult result = RebuildFromTemplate(workbook, request());
    ASSERT_TRUE(result) << result.failure.toStdString();
    EXPECT_EQ(result.sheet->range(QStringLiteral("B2")).value().asText(), QStringLiteral("模板内容"));
    // The template has nothing in C9, so any content here would have come from the leftover.
    EXPECT_TRUE(result.sheet->range(QStringLiteral("C9")).value().isEmpty());
    // Matches the prefix with an open bracket rather than (2), as a copy made beside the leftover
    // could be numbered (3).
    for (const QString& name : sheetNames(workbook))
        EXPECT_FALSE(name.startsWith(kTemplate + QStringLiteral(" (")));
}

TEST_F(RebuildFromTemplateTest, TemplateEndsHiddenHoweverItWasFound) {
    struct Case {
        SheetVisibility found;
        SheetVisibility expected;
    };
    // Only a visible template changes state; VeryHidden must not be weakened to Hidden.
    for (const Case& c : {Case{SheetVisibility::Visible, SheetVisibility::Hidden},
                          Case{SheetVisibility::Hidden, SheetVisibility::Hidden},
                          Case{SheetVisibility::VeryHidden, SheetVisibility::VeryHidden}}) {
        spreadsheet::Workbook& workbook = workbookWith(false, true, c.found);
        ASSERT_TRUE(RebuildFromTemplate(workbook, request()));
        EXPECT_EQ(workbook.sheetNamed(kTemplate).visibility(), c.expected);
    }
}

TEST_F(RebuildFromTemplateTest, OutputNameTheSpreadsheetRefusesChangesNothing) {
    spreadsheet::Workbook& workbook = workbookWith(true, true);
    RebuildRequest rebuild = request();
    // A colon is not allowed in a sheet name. The previous 科目余额表 is in the workbook too, so an
    // unchanged list means that it stayed and that no copy was left behind.
    rebuild.outputSheet = QStringLiteral("科目:余额表");
    const QStringList namesBefore = sheetNames(workbook);
    const RebuildResult result = RebuildFromTemplate(workbook, rebuild);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.failure.isEmpty());
    EXPECT_EQ(sheetNames(workbook), namesBefore);
    EXPECT_EQ(workbook.sheetNamed(kTemplate).visibility(), SheetVisibility::Hidden);
}

}  // namespace
}  // namespace lanhe
