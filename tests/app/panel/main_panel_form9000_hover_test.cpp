// Hover feedback: what a move over each kind of control lights, and how a move over the background puts
// it back without touching the selected period or the active tab.

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/panel/panel_colours.h"
#include "app/panel/panel_label.h"
#include "panel_fixture.h"

namespace lanhe {
namespace {

using panel_testing::dateCell;

namespace colours = panel_colours;

// Drives the panel's mouse-move handlers and reads the looks they leave on the labels. A control's
// handler lights it, and Form_MouseMove, the background's handler, restores the resting looks.
// Period selectors light one at a time, whereas tab and menu labels stay lit together until the
// background is reached. Selected selectors and the active tab keep SelectedColour throughout.
// Most tests call the handlers directly; the last one sends real Qt events to check how they are
// routed.
class HoverTest : public panel_testing::PanelTest {
  protected:
    // The name has to belong to a PanelLabel on the panel, because the result of findChild is used
    // without a null check.
    std::int64_t colourOf(const char* label) { return panel().findChild<PanelLabel*>(label)->backColor(); }

    void openReportsWithVouchers(int firstYear, int lastYear, int lastMonth) {
        openAccountSet(
            {.voucherDates = {{3, dateCell(firstYear, 1, 1)}, {4, dateCell(lastYear, lastMonth, 1)}}});
        // Opening the tab selects the month of the last voucher, so lastMonth decides which month
        // label starts out selected: 3 selects Label16 and 1 selects Label14.
        panel().Label6_Click();
    }
};

TEST_F(HoverTest, TheHighlightFollowsTheMouseAlongTheMonthsAndNeverRepaintsTheSelection) {
    openReportsWithVouchers(2024, 2024, 3);

    panel().Label15_MouseMove();
    EXPECT_EQ(colourOf("Label15"), colours::HoverColour);
    // March is the selected month. Moving onto it still has to put Label15 back, but must not
    // paint the hover colour over the selection.
    panel().Label16_MouseMove();
    EXPECT_EQ(colourOf("Label16"), colours::SelectedColour);
    EXPECT_EQ(colourOf("Label15"), colours::NormalColour);
    panel().Label17_MouseMove();
    EXPECT_EQ(colourOf("Label17"), colours::HoverColour);
    EXPECT_EQ(colourOf("Label16"), colours::SelectedColour);

    panel().Form_MouseMove();
    EXPECT_EQ(colourOf("Label17"), colours::NormalColour);
    EXPECT_EQ(colourOf("Label16"), colours::SelectedColour);
    EXPECT_EQ(session.reportPeriod, monthPeriod(2024, 3));
}

TEST_F(HoverTest, AQuarterLightsAndSetsItsMonthsBack) {
    openReportsWithVouchers(2024, 2024, 1);
    panel().Label15_MouseMove();
    panel().Label45_MouseMove();
    // Months and quarters share one highlight: moving to Label44 clears both the month Label15 and
    // the quarter Label45, while the selected Label14 stays as it is.
    panel().Label44_MouseMove();
    EXPECT_EQ(colourOf("Label44"), colours::HoverColour);
    EXPECT_EQ(colourOf("Label14"), colours::SelectedColour);
    EXPECT_EQ(colourOf("Label15"), colours::NormalColour);
    EXPECT_EQ(colourOf("Label16"), colours::NormalColour);
    EXPECT_EQ(colourOf("Label45"), colours::NormalColour);
}

TEST_F(HoverTest, PagingLabelsOfferThemselvesOnlyWhenThereAreYearsToPageTo) {
    struct Case {
        int firstYear;
        bool offered;
    };
    // The year row has four places. Vouchers from 2016 to 2020 span five years, so one is off the
    // row and paging is offered; 2017 to 2020 fills the row exactly, so it is not.
    for (const Case& testCase : {Case{2016, true}, Case{2017, false}}) {
        SCOPED_TRACE(testCase.firstYear);
        openReportsWithVouchers(testCase.firstYear, 2020, 6);
        // Both cases use the same panel, so each round starts from a label that has been reset.
        panel().Form_MouseMove();
        panel().Label65_MouseMove();
        EXPECT_EQ(panel().Label65->text(), testCase.offered ? " <" : "");
        EXPECT_EQ(panel().Label65->isOpaque(), testCase.offered);
        if (testCase.offered) {
            EXPECT_EQ(colourOf("Label65"), colours::HoverColour);
        }
        panel().Form_MouseMove();
        EXPECT_EQ(panel().Label65->text(), "");
        EXPECT_FALSE(panel().Label65->isOpaque());
    }
}

TEST_F(HoverTest, TabLabelsLightUntilTheBackgroundExceptTheActiveOne) {
    panel().Label3_Click();
    panel().Label3_MouseMove();
    EXPECT_EQ(panel().Label3->backColor(), colours::SelectedColour);

    // Moving to a second tab label does not set the first one back; both stay lit until the
    // background handler runs.
    panel().Label6_MouseMove();
    panel().Label7_MouseMove();
    EXPECT_TRUE(panel().Label6->isOpaque());
    EXPECT_EQ(panel().Label6->backColor(), colours::HoverColour);
    EXPECT_EQ(panel().Label7->backColor(), colours::HoverColour);

    panel().Form_MouseMove();
    EXPECT_FALSE(panel().Label6->isOpaque());
    EXPECT_EQ(panel().Label6->backColor(), colours::ButtonFace);
    EXPECT_FALSE(panel().Label7->isOpaque());
    // The reset makes Label7 transparent but leaves its hover colour stored, unlike Label6, which
    // returns to ButtonFace. Being transparent, the label does not show that colour.
    EXPECT_EQ(panel().Label7->backColor(), colours::HoverColour);
    EXPECT_TRUE(panel().Label3->isOpaque());
    EXPECT_EQ(panel().Label3->backColor(), colours::SelectedColour);
}

TEST_F(HoverTest, MenuLabelsTextLinksAndLinkBoxesLightAndGoBack) {
    panel().Label41_MouseMove();
    panel().Label75_MouseMove();
    panel().Label10_MouseMove();
    panel().Label49_MouseMove();
    panel().Label63_MouseMove();
    panel().Label74_MouseMove();
    panel().Image3_MouseMove();
    EXPECT_TRUE(panel().Label41->isBold());
    EXPECT_TRUE(panel().Label75->isBold());
    EXPECT_TRUE(panel().Label10->isBold());
    EXPECT_EQ(panel().Label10->foreColor(), colours::Blue);
    EXPECT_EQ(panel().Label49->foreColor(), colours::Blue);
    EXPECT_EQ(panel().Label63->backColor(), colours::HoverColour);
    EXPECT_EQ(panel().Label74->foreColor(), colours::Blue);
    // The picture link has no colour to change: it takes its lit picture from Image5 and its
    // resting picture from Image4.
    EXPECT_EQ(panel().Image3->pixmap().toImage(), panel().Image5->pixmap().toImage());

    panel().Form_MouseMove();
    EXPECT_FALSE(panel().Label41->isBold());
    EXPECT_FALSE(panel().Label75->isBold());
    EXPECT_FALSE(panel().Label10->isBold());
    EXPECT_EQ(panel().Label10->foreColor(), colours::Black);
    EXPECT_EQ(panel().Label49->foreColor(), colours::Black);
    EXPECT_EQ(panel().Label63->backColor(), colours::Orange);
    EXPECT_EQ(panel().Label60->backColor(), colours::Green);
    EXPECT_EQ(panel().Label74->foreColor(), colours::LightBlue);
    EXPECT_EQ(panel().Image3->pixmap().toImage(), panel().Image4->pixmap().toImage());
}

TEST_F(HoverTest, TheFirstResetGivesTheDesignsLastLooksAway) {
    // These are the looks before any mouse move. The first reset changes them although nothing was
    // lit, so they must be read before Form_MouseMove.
    EXPECT_EQ(panel().Label78->backColor(), colours::Green);
    EXPECT_EQ(panel().Label70->text(), " 帮 助");
    panel().Form_MouseMove();
    EXPECT_EQ(panel().Label78->backColor(), colours::Orange);
    EXPECT_EQ(panel().Label70->text(), "");

    // The books tab's help link names itself only while that tab shows.
    panel().Label70_MouseMove();
    EXPECT_EQ(panel().Label70->text(), "");
    panel().Label7_Click();
    panel().Label70_MouseMove();
    EXPECT_EQ(panel().Label70->text(), "帮 助");
}

TEST_F(HoverTest, AMoveOverALabelStaysWithTheLabelAndAMoveOverTheBackgroundResets) {
    // The bold is set by hand as a marker. If the label let its move event pass on to the panel,
    // the background reset would clear it.
    panel().Label41->setBold(true);
    QMouseEvent overLabel(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(panel().Label5, &overLabel);
    EXPECT_TRUE(panel().Label5->isBold());
    EXPECT_TRUE(panel().Label41->isBold());

    QMouseEvent overBackground(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
    // The same kind of event sent to the panel itself runs the reset, which clears the label lit
    // by the event above and the marker.
    QCoreApplication::sendEvent(&panel(), &overBackground);
    EXPECT_FALSE(panel().Label5->isBold());
    EXPECT_FALSE(panel().Label41->isBold());
}

}  // namespace
}  // namespace lanhe
