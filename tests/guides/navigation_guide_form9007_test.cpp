// The first-use navigation page: its links take the user to the sheet, cell, tab or window they name,
// minimising the page; the quantity link sets the chart's four column widths on every click; the pointer
// colours the link under it.

#include "guides/windows/navigation_guide_form9007.h"
#include "guide_fixture.h"
#include "platform/ui/units.h"
#include "session/binding.h"
#include "session/session.h"
#include "support/account_set_builder.h"

namespace guides {
namespace {

constexpr int ColumnI = 9;
constexpr int ColumnL = 12;

// GoogleTest builds a new fixture for each test, so widths changed or sheets removed in one test
// do not reach another.
class Form9007Test : public testing::GuidePageTest {
  protected:
    Form9007Test() {
        // The order of these steps matters: the session must know the application, and the
        // application must hold the account set, before AttachWorkbook can bind them.
        lanhe::testing::registerSpreadsheet(session, application);
        lanhe::testing::AccountSetLayout layout;
        // The chart sheet is added by name because the chart, quantity and settings links all look
        // for it; one test removes it again to see what happens without it.
        layout.otherSheets = {{QStringLiteral("科目设置表"), spreadsheet::SheetVisibility::Visible}};
        workbook = &lanhe::testing::addAccountSet(application, layout);
        workbook->sheetNamed(QStringLiteral("凭证表")).activate();
        const lanhe::AttachResult attached = lanhe::AttachWorkbook(session);
        // EXPECT rather than ASSERT, because an ASSERT returns from its function with a value and
        // does not compile in a constructor.
        EXPECT_TRUE(attached.bound()) << attached.message.toStdString();
        page.open();
    }

    QString activeSheet() const { return application.activeSheet()->name(); }
    // With false the address comes without dollar signs, as in C7.
    QString selectedCell() const { return application.selection()->addressText(false); }

    embedded::EmbeddedApplication application;
    spreadsheet::Workbook* workbook = nullptr;
    lanhe::Session session;
    // The page is built from the session, so it is declared after it. Members are destroyed in
    // reverse order, which removes the page before the session and the session before the
    // application.
    Form9007 page{session, settings, links};
};

TEST_F(Form9007Test, SheetLinksSelectTheirSheetAndCellAndMinimiseThePage) {
    spreadsheet::Worksheet& chart = workbook->sheetNamed(QStringLiteral("科目设置表"));
    chart.activate();
    // C7 is neither the first cell nor one that a link selects. Leaving the sheet afterwards makes
    // the click do a real switch and shows whether it keeps the selection.
    chart.range(QStringLiteral("C7")).select();
    workbook->sheetNamed(QStringLiteral("凭证表")).activate();

    page.Label3_Click();
    EXPECT_TRUE(page.isMinimized());
    EXPECT_EQ(activeSheet(), QStringLiteral("科目设置表"));
    EXPECT_EQ(selectedCell(), QStringLiteral("C7")) << "the chart link leaves the cell selection as it was";

    // The chart sheet is in front at this point, so the result can come only from this click.
    page.Label2_Click();
    EXPECT_EQ(activeSheet(), QStringLiteral("凭证表"));

    page.Label4_Click();
    EXPECT_EQ(activeSheet(), QStringLiteral("科目设置表"));
    EXPECT_EQ(selectedCell(), QStringLiteral("P3"));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(handedOver.isEmpty());
}

TEST_F(Form9007Test, TheQuantityLinkSetsTheFourWidthsOnEveryClick) {
    spreadsheet::SheetStructure& columns = workbook->sheetNamed(QStringLiteral("科目设置表")).structure();
    page.Label5_Click();
    EXPECT_EQ(activeSheet(), QStringLiteral("科目设置表"));
    EXPECT_EQ(selectedCell(), QStringLiteral("K3"));
    const std::vector<double> expected = {12, 12, 8, 8};
    // Runs over both ends, columns 9 to 12, and the widths read 12, 12, 8, 8 for I, J, K and L.
    for (int column = ColumnI; column <= ColumnL; ++column)
        EXPECT_DOUBLE_EQ(columns.columnWidth(column), expected[column - ColumnI]) << column;

    // A user who narrowed column K in between sees it at 8 again.
    columns.setColumnWidth(11, 11, 2);
    page.Label5_Click();
    EXPECT_DOUBLE_EQ(columns.columnWidth(11), 8);
}

TEST_F(Form9007Test, AMissingSheetIsReportedAndNothingElseChanges) {
    // The voucher sheet was made active in the fixture, so finding it still active at the end
    // shows that the failed link moved nothing.
    workbook->sheetNamed(QStringLiteral("科目设置表")).remove();
    page.Label4_Click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("科目设置表")));
    EXPECT_EQ(activeSheet(), QStringLiteral("凭证表"));
}

TEST_F(Form9007Test, WithoutAnAccountSetTheLinkSaysSo) {
    // A session of its own, never attached to a workbook, since the fixture's session is already
    // bound.
    lanhe::Session unbound;
    Form9007 lonely(unbound, settings, links);
    lonely.Label2_Click();
    EXPECT_EQ(messages.texts(), QStringList{lanhe::MissingWorkbookMessage});
}

TEST_F(Form9007Test, PanelAndSettingsLinksShowTheirWindows) {
    struct Case {
        void (Form9007::*click)();
        QStringList handedOver;
    };
    // The label numbers cross over between the two windows: Label6 here leads to Label7_Click on
    // Form9000, and Label7 to Label6_Click. Form9000 is shown before its click is sent.
    const Case cases[] = {
        {&Form9007::Label6_Click, {"Form9000", "Form9000.Label7_Click"}},
        {&Form9007::Label7_Click, {"Form9000", "Form9000.Label6_Click"}},
        {&Form9007::Label8_Click, {"Form9900"}},
    };
    for (const Case& c : cases) {
        // Each click minimises the page, so it is opened again first; otherwise the check at the
        // end could pass on the state left by the round before.
        page.open();
        handedOver.clear();
        (page.*c.click)();
        EXPECT_EQ(handedOver, c.handedOver);
        EXPECT_TRUE(page.isMinimized());
    }
}

TEST_F(Form9007Test, ThePointerColoursTheLinkUnderItUntilItMovesOverTheBackground) {
    // The palette's highlight colour is what a link shows at rest, not what it shows under the
    // pointer.
    const QColor highlight = page.palette().color(QPalette::Highlight);
    page.linkMouseMove(page.Label6);
    // The number is in Visual Basic order, with blue in the highest byte, so 0xFF0000 is blue and
    // not red.
    EXPECT_EQ(page.Label6->foreColor(), ui::vbColor(0xFF0000));
    page.linkMouseMove(page.Label9);
    EXPECT_EQ(page.Label9->foreColor(), ui::vbColor(0xFF0000));
    EXPECT_EQ(page.Label6->foreColor(), ui::vbColor(0xFF0000))
        << "stays blue until the background hears the pointer";
    page.Form_MouseMove();
    // Goes through all the links, including those the pointer never touched, so that the reset is
    // seen to leave every one at its resting colour.
    for (LinkLabel* link : page.linkLabels())
        EXPECT_EQ(link->foreColor(), highlight) << link->objectName().toStdString();
}

TEST_F(Form9007Test, ClosingThePageLeavesTheMainPanelAsItWas) {
    page.Command1_Click();
    EXPECT_FALSE(page.isVisible());
    // Unlike several other pages, this one brings no window up when it closes.
    EXPECT_TRUE(handedOver.isEmpty());
}

}  // namespace
}  // namespace guides
