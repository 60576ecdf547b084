// The first-use wizard: each step unlocks the next, only the second skip link unlocks step three, every
// opening starts again, and closing returns to the welcome window unless step three was taken.

#include "guides/windows/first_use_wizard_form9009.h"
#include "guide_fixture.h"

namespace guides {
namespace {

// Saves both addresses and opens the wizard before each test body runs. The base class is
// constructed first, so the links already record their window names when the wizard receives them.
class Form9009Test : public testing::GuidePageTest {
  protected:
    Form9009Test() {
        EXPECT_TRUE(settings.setDemoVideoAddress(QStringLiteral("https://lanhe.example/demo")));
        EXPECT_TRUE(settings.setTutorialArchiveAddress(QStringLiteral("https://lanhe.example/jc.rar")));
        wizard.open();
    }

    QList<bool> enabled() const {
        return {wizard.Command1->isEnabled(), wizard.Command2->isEnabled(), wizard.Command3->isEnabled()};
    }

    Form9009 wizard{settings, links};
};

TEST_F(Form9009Test, StepsUnlockInOrderAndOnlyTheSecondSkipUnlocksStepThree) {
    EXPECT_EQ(enabled(), (QList<bool>{true, false, false}));
    wizard.Command1_Click();
    EXPECT_EQ(enabled(), (QList<bool>{true, true, false}));
    wizard.Command2_Click();
    EXPECT_EQ(enabled(), (QList<bool>{true, true, false}))
        << "downloading the tutorial does not unlock step three";
    EXPECT_EQ(opened(), (QStringList{"https://lanhe.example/demo", "https://lanhe.example/jc.rar"}));
    wizard.Label3_Click();
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true}));

    // The exact list also shows that leaving through step three hides the wizard without handing
    // over to the welcome window as well.
    wizard.Command3_Click();
    EXPECT_EQ(wizard.x134, 1);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(handedOver, QStringList{"Form9003"});
}

// Skipping step one must not start the browser, so the recorded addresses stay empty.
TEST_F(Form9009Test, TheFirstSkipUnlocksStepTwo) {
    wizard.Label2_Click();
    EXPECT_EQ(enabled(), (QList<bool>{true, true, false}));
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(Form9009Test, ALaterOpeningStartsAgainAndClosingReturnsToTheWelcomeWindow) {
    wizard.Label2_Click();
    wizard.Label3_Click();
    wizard.Command3_Click();
    // Drops the Form9003 entry left by step three, so the final comparison sees only what closing
    // hands over.
    handedOver.clear();

    wizard.open();
    // Opening must put x134 back from 1 to 0 along with the buttons, so the earlier pass through
    // step three no longer affects what closing does.
    EXPECT_EQ(wizard.x134, 0);
    EXPECT_EQ(enabled(), (QList<bool>{true, false, false}));
    wizard.close();
    EXPECT_EQ(handedOver, QStringList{"Form9002"});
}

}  // namespace
}  // namespace guides
