// The trial-balance options window: its boxes mirror the session's options and write them at once, and the
// main panel leaves the topmost layer while it is open and goes back however it closes.

#include "balances/windows/trial_balance_options_form9026.h"
#include "platform/ui/units.h"
#include "platform/ui/window_layer.h"
#include "session/session.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace balances {
namespace {

class Form9026Test : public ::testing::Test {
  protected:
    Form9026Test() {
        panel.setGeometry(100, 80, 640, 320);
        panel.show();
        ui::SetFormTopmost(&panel, -1);
    }

    lanhe::Session session;
    QWidget panel;
    Form9026 window{session, [this] { return &panel; }};
};

TEST_F(Form9026Test, TheBoxesShowTheOptionsAsTheWindowLoads) {
    struct Case {
        bool cumulative;
        bool showAuxDetail;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        session.trialBalanceOptions = {.showAuxDetail = c.showAuxDetail,
                                       .cumulativeAcrossYears = c.cumulative};
        window.showOptions();
        EXPECT_EQ(window.Check1->isChecked(), c.cumulative);
        EXPECT_EQ(window.Check2->isChecked(), !c.showAuxDetail);
        // Loading reads the options and changes none of them.
        EXPECT_EQ(session.trialBalanceOptions.cumulativeAcrossYears, c.cumulative);
        EXPECT_EQ(session.trialBalanceOptions.showAuxDetail, c.showAuxDetail);
        window.close();
    }
    EXPECT_EQ(window.windowTitle(), QStringLiteral(" 科目余额表设置"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("本页设置不长期保存，软件重启后即恢复默认值。"));
}

TEST_F(Form9026Test, EachClickWritesItsOptionAtOnce) {
    session.trialBalanceOptions = {.showAuxDetail = true, .cumulativeAcrossYears = false};
    window.showOptions();
    window.Check1->click();
    EXPECT_TRUE(session.trialBalanceOptions.cumulativeAcrossYears);
    window.Check2->click();
    EXPECT_FALSE(session.trialBalanceOptions.showAuxDetail);
    window.Check1->click();
    window.Check2->click();
    EXPECT_EQ(session.trialBalanceOptions, workbook::TrialBalanceOptions({.showAuxDetail = true}));
    // Closing by the window's own button keeps what the last clicks set.
    window.Check2->click();
    window.close();
    EXPECT_FALSE(session.trialBalanceOptions.showAuxDetail);
}

TEST_F(Form9026Test, ThePanelLeavesTheTopmostLayerWhileTheWindowIsOpen) {
    // Closed by "确定", by the window's close button and by the panel's options picture.
    const std::function<void()> closers[] = {
        [this] { window.Command1->click(); },
        [this] { window.close(); },
        [this] { window.toggle(); },
    };
    for (const auto& closeWindow : closers) {
        window.toggle();
        ASSERT_TRUE(window.isVisible());
        EXPECT_FALSE(ui::isTopmost(&panel));
        EXPECT_EQ(window.pos(), panel.pos() + ui::twips(6100, 2500));
        closeWindow();
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(ui::isTopmost(&panel));
    }
}

}  // namespace
}  // namespace balances
