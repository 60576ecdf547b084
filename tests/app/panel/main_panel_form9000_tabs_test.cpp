// The tab switch of the main panel: every tab shows exactly its own controls, marks its own label and
// gives the panel its size; the tabs that need a workbook say so once when there is none.

#include <QLabel>
#include <QSet>

#include "app/panel/panel_colours.h"
#include "app/panel/panel_label.h"
#include "panel_fixture.h"

namespace lanhe {
namespace {

using panel_testing::dateCell;

namespace colours = panel_colours;

// Opens the tabs of the main panel through their click handlers and compares the controls left
// unhidden with lists written out by hand. The expected names come from tabCases, while the
// controls to look at come from the panel's own tab groups, so a control that changes group
// without a change here fails the test. The remaining tests follow state that outlives one switch:
// shared controls that move, the contact picture, the active sheet, and the messages shown when no
// workbook or no action is there.
QSet<QString> names(std::initializer_list<const char*> list) {
    QSet<QString> set;
    for (const char* name : list)
        set.insert(QString::fromUtf8(name));
    return set;
}

// Both ends are included: range("Label", 44, 47) gives Label44, Label45, Label46 and Label47. A
// first number above the last gives an empty set.
QSet<QString> range(const char* prefix, int first, int last) {
    QSet<QString> set;
    for (int number = first; number <= last; ++number)
        set.insert(QStringLiteral("%1%2").arg(prefix).arg(number));
    return set;
}

// A row of the table: the handler that opens the tab, as a member pointer called on the panel, the
// exact set of controls it must leave showing, and the number of messages it may add.
struct TabCase {
    const char* name;
    PanelTab tab;
    void (Form9000::*open)();
    QSet<QString> shown;
    int messages;
};

// The sets may overlap: Label60 belongs to both vouchers and help. The message counts hold for an
// open account set; without a workbook the vouchers tab would give one.
std::vector<TabCase> tabCases() {
    return {
        {"vouchers", PanelTab::Vouchers, &Form9000::Label2_Click,
         names({"Label5", "Label80", "Label41", "Label81", "Label42", "Label82", "Label53", "Label58",
                "Label71", "Label77", "Label60", "Label62", "Label63", "Image6", "Text9", "Text6", "Label78",
                "Label67"}),
         0},
        {"books", PanelTab::Books, &Form9000::Label7_Click,
         // Few voucher lines: the first-use hint shows in its frame.
         names({"List1", "Label49", "Label50", "Label52", "Label59", "Label1", "Label70", "Label39",
                "Label64", "Label69", "Label74", "Text7", "Text8", "Label79", "Line10", "Line11", "Line12",
                "Line13"}),
         0},
        {"reports", PanelTab::Reports, &Form9000::Label6_Click,
         names({"Label12",   "Label13",   "Label4",    "Label9",   "Label10",   "Label11",   "Command2",
                "Command8",  "Command19", "Image3",    "Command4", "Command9",  "Command13", "Command6",
                "Command10", "Command14", "Command22", "Command1", "Command15", "Command17", "Label26",
                "Label27",   "Label28",   "Label48",   "Label65",  "Label66"}) +
             range("Label", 14, 25) + range("Label", 44, 47),
         0},
        {"settings", PanelTab::Settings, &Form9000::Label8_Click,
         names({"Label29", "Label30", "Label31", "Label32", "Text1", "Text2", "Text3", "Text4", "Label75",
                "Command3", "Command5", "Command7", "Text5"}),
         0},
        {"fixed assets", PanelTab::FixedAssets, &Form9000::Label54_Click,
         names({"Label55", "Label56", "Label57"}), 0},
        {"help", PanelTab::Help, &Form9000::Label3_Click,
         names({"Label43", "Label40", "Label51", "Label60", "WebBrowser2"}), 0},
    };
}

class TabSwitchTest : public panel_testing::PanelTest {
  protected:
    // Every control some tab shows, and the progress captions.
    QSet<QString> switchedControls() {
        // The two iterators come from separate calls, so progressCaptions, like tabGroup below,
        // must return the same container each time. If it returned a copy, the pair would not
        // belong together.
        QSet<QString> all(progressCaptions().begin(), progressCaptions().end());
        for (PanelTab tab : AllPanelTabs)
            all += QSet<QString>(tabGroup(tab).begin(), tabGroup(tab).end());
        return all;
    }

    QSet<QString> shownControls() {
        QSet<QString> shown;
        for (const QString& name : switchedControls()) {
            // isHidden reports what was set on the control itself. isVisible would be false for
            // every child here, because the panel is not shown on screen. The name must be the
            // object name of an existing child, since the result is dereferenced unchecked.
            if (!panel().findChild<QWidget*>(name)->isHidden())
                shown.insert(name);
        }
        return shown;
    }
};

TEST_F(TabSwitchTest, EveryTabShowsExactlyItsGroupAndMarksItsLabel) {
    // The first and last voucher years, 2021 and 2024, fill all four year labels of the reports
    // tab, so Label26, Label27, Label28 and Label48 are all expected there. A shorter span would
    // hide some of them.
    openAccountSet({.voucherDates = {{3, dateCell(2021, 1, 5)}, {4, dateCell(2024, 3, 9)}}});
    const std::vector<TabCase> cases = tabCases();
    // Each case is entered from the next one in the table, wrapping at the end: vouchers is opened
    // after books, and help, the sixth case, after vouchers. No tab is therefore tested on top of
    // itself.
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const TabCase& tabCase = cases[index];
        SCOPED_TRACE(tabCase.name);
        // Come from another tab, and from a panel that the books tab may have stretched.
        (panel().*cases[(index + 1) % cases.size()].open)();
        // The height of 7000 differs from the expected 4850, so a tab that does not set the size
        // fails.
        panel().resize(ui::twipsSize(9600, 7000));
        // No expected set lists Label34, so showing it first gives the switch a leftover to hide.
        panel().findChild<QWidget*>("Label34")->show();
        // Clearing here, after the preceding tab was opened, keeps that tab's messages out of the
        // count.
        messages.clear();

        (panel().*tabCase.open)();

        EXPECT_EQ(shownControls(), tabCase.shown);
        EXPECT_EQ(panel().size(), ui::twipsSize(9600, 4850));
        for (const TabLabelLayout& labelLayout : tabLabels()) {
            const auto* label = panel().findChild<PanelLabel*>(labelLayout.name);
            EXPECT_EQ(label->isOpaque(), labelLayout.tab == tabCase.tab) << labelLayout.name.toStdString();
            // The colour is checked only on the marked label, since the others are not opaque.
            if (labelLayout.tab == tabCase.tab) {
                EXPECT_EQ(label->backColor(), colours::SelectedColour);
            }
        }
        EXPECT_EQ(messages.messages().size(), static_cast<std::size_t>(tabCase.messages))
            << messages.texts().join('|').toStdString();
    }
}

// Label60 is one widget used by two tabs, so each tab must place it again when it opens; otherwise
// it would stay where the other tab put it.
TEST_F(TabSwitchTest, TheSharedServiceLinkMovesBetweenVouchersAndHelp) {
    openAccountSet({});
    panel().Label2_Click();
    EXPECT_EQ(panel().Label60->pos(), ui::twips(4620, 950));
    panel().Label3_Click();
    EXPECT_EQ(panel().Label60->pos(), ui::twips(720, 2900));
    EXPECT_EQ(panel().WebBrowser2->geometry(), twipsRect(3800, 850, 5000, 3050));
}

TEST_F(TabSwitchTest, TheContactPictureTakesThePanesPlaceUntilTheHelpTabOpensAgain) {
    panel().Label3_Click();
    EXPECT_TRUE(panel().Image1->isHidden());
    panel().Label40_Click();
    EXPECT_TRUE(panel().WebBrowser2->isHidden());
    EXPECT_FALSE(panel().Image1->isHidden());
    EXPECT_EQ(panel().Image1->pos(), ui::twips(4200, 850));

    panel().Label3_Click();
    EXPECT_FALSE(panel().WebBrowser2->isHidden());
    // Opening help again brings the pane back but does not hide the picture. It moves from the
    // pane's area at (4200, 850) to (720, 3000), and only leaving for another tab hides both.
    EXPECT_FALSE(panel().Image1->isHidden());
    EXPECT_EQ(panel().Image1->pos(), ui::twips(720, 3000));
    panel().Label2_Click();
    EXPECT_TRUE(panel().WebBrowser2->isHidden());
    EXPECT_TRUE(panel().Image1->isHidden());
}

// No workbook is added, so the backend reports no running application. The silent tabs are opened
// first, which makes the single message at the end attributable to the vouchers tab, and that tab
// still shows its controls.
TEST_F(TabSwitchTest, WithoutAWorkbookOnlyTheVouchersTabSaysSo) {
    for (void (Form9000::*open)() : {&Form9000::Label54_Click, &Form9000::Label3_Click,
                                     &Form9000::Label8_Click, &Form9000::Label6_Click}) {
        (panel().*open)();
    }
    EXPECT_TRUE(messages.messages().empty()) << messages.texts().join('|').toStdString();

    panel().Label2_Click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.texts().front(), MissingWorkbookMessage);
    EXPECT_FALSE(panel().Label5->isHidden());
}

TEST_F(TabSwitchTest, TheVouchersTabBringsTheVoucherSheetToTheFront) {
    spreadsheet::Workbook& workbook = openAccountSet({.otherSheets = {"科目设置表"}});
    // The fixture leaves 凭证表 active, so another sheet has to come forward first for the click to
    // have an effect.
    workbook.findSheet("科目设置表")->activate();
    panel().Label2_Click();
    EXPECT_EQ(workbook.activeSheet()->name(), "凭证表");
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(TabSwitchTest, WindowsNotBuiltYetSayTheyComeLaterAndLeaveThePanelInPlace) {
    // The panel must really be on screen, because isVisible is checked below and is false for a
    // window that was never shown.
    panel().show();
    panel().Command15_Click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.texts().front(), "提示：“报表导出”功能将在后续版本中提供。");
    EXPECT_TRUE(panel().isVisible());

    int opened = 0;
    // The action is provided after the panel was built and still takes effect, so the panel looks
    // it up at the click. With an action present the panel hides itself, runs it once and adds no
    // message.
    actions.provide(PanelAction::ReportExport, [&opened] { ++opened; });
    panel().Command15_Click();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(messages.messages().size(), 1u);
}

}  // namespace
}  // namespace lanhe
