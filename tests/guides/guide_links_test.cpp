// Every link of the guide, help and service pages opens exactly its configured address, once per click; a
// link whose address is not set says so and opens nothing; an address that is not http or https is
// refused. The windows a link hands over to are the same either way.

#include <QApplication>

#include "guide_fixture.h"
#include "guides/windows/audit_service_form9300.h"
#include "guides/windows/cloud_service_links_form9016.h"
#include "guides/windows/cloud_service_pictures_form9010.h"
#include "guides/windows/control_installer_form9030.h"
#include "guides/windows/first_use_wizard_form9009.h"
#include "guides/windows/help_downloads_form9005.h"
#include "guides/windows/macro_module_prompt_form9006.h"
#include "guides/windows/navigation_guide_form9007.h"
#include "guides/windows/service_page_form9912.h"
#include "platform/ui/configured_address.h"
#include "session/session.h"

namespace guides {
namespace {

using Setter = bool (os::ProgramSettings::*)(const QString&);
using Click = std::function<void(os::ProgramSettings&, const GuideLinks&, lanhe::Session&)>;

// Page and handler are template arguments, so the returned lambda captures nothing and a table row
// can name its click in one expression. Page must be constructible from the settings and the links
// alone; the two pages that take more have their own makers below.
template <typename Page, auto handler>
Click click() {
    return [](os::ProgramSettings& settings, const GuideLinks& links, lanhe::Session&) {
        // The page is built inside the click, after the test has set or left out the address, so
        // it makes no difference whether a page reads its address when built or when clicked. It
        // is destroyed when the lambda returns, and no page state reaches the next row.
        Page page(settings, links);
        (page.*handler)();
    };
}

// Form9007 also takes the session, as its first argument, so it cannot go through click(). The
// other makers ignore the session they are passed, which lets every row share one Click signature.
template <auto handler>
Click clickNavigation() {
    return [](os::ProgramSettings& settings, const GuideLinks& links, lanhe::Session& session) {
        Form9007 page(session, settings, links);
        (page.*handler)();
    };
}

Click clickInstaller() {
    return [](os::ProgramSettings& settings, const GuideLinks& links, lanhe::Session&) {
        // The empty braces are a default InstallationCheckSetup. That is enough here, because only
        // the link button is clicked.
        Form9030 page(settings, {}, links);
        page.Command3_Click();
    };
}

// One row ties a link to the setting that holds its address, the click that follows it and the
// windows it brings up. Several rows may share a setter: the tutorial archive address serves four
// of them.
struct LinkCase {
    // Serves both as the trace label of a failing row and as the end of its test address, so it
    // has to differ from row to row.
    const char* link;
    Setter setAddress;
    Click click;
    // What the fixture records for the click, in order: Form9912.Command8 must hide Form9000
    // before it shows Form9001. Both table tests expect this same list, with or without an
    // address.
    QStringList handedOver;
};

// The table is built on the first call, not before main, and then shared by the tests that walk
// it. A new link needs one row here to be covered by both of them.
const std::vector<LinkCase>& linkCases() {
    static const std::vector<LinkCase> cases = {
        {"Form9030.Command3", &os::ProgramSettings::setSolutionsArchiveAddress, clickInstaller(), {}},
        {"Form9007.Label10",
         &os::ProgramSettings::setAuxAccountingGuideAddress,
         clickNavigation<&Form9007::Label10_Click>(),
         {}},
        {"Form9007.Label11",
         &os::ProgramSettings::setAttachmentFeaturePageAddress,
         clickNavigation<&Form9007::Label11_Click>(),
         {}},
        {"Form9007.Label9",
         &os::ProgramSettings::setTutorialArchiveAddress,
         clickNavigation<&Form9007::Label9_Click>(),
         {"Form9001"}},
        {"Form9009.Command1",
         &os::ProgramSettings::setDemoVideoAddress,
         click<Form9009, &Form9009::Command1_Click>(),
         {}},
        {"Form9009.Command2",
         &os::ProgramSettings::setTutorialArchiveAddress,
         click<Form9009, &Form9009::Command2_Click>(),
         {}},
        {"Form9005.Label3",
         &os::ProgramSettings::setTutorialArchiveAddress,
         click<Form9005, &Form9005::Label3_Click>(),
         {}},
        {"Form9005.Label1",
         &os::ProgramSettings::setOfficeInstallerPageAddress,
         click<Form9005, &Form9005::Label1_Click>(),
         {}},
        {"Form9006.Label10",
         &os::ProgramSettings::setMacroModuleInstallerAddress,
         click<Form9006, &Form9006::Label10_Click>(),
         {}},
        {"Form9912.Command7",
         &os::ProgramSettings::setDemoVideoAddress,
         click<Form9912, &Form9912::Command7_Click>(),
         {}},
        {"Form9912.Command8",
         &os::ProgramSettings::setTutorialArchiveAddress,
         click<Form9912, &Form9912::Command8_Click>(),
         {"hide Form9000", "Form9001"}},
        {"Form9912.Command11",
         &os::ProgramSettings::setSharePageAddress,
         click<Form9912, &Form9912::Command11_Click>(),
         {}},
        {"Form9300.Label67",
         &os::ProgramSettings::setAuditOfficePageAddress,
         click<Form9300, &Form9300::Label67_Click>(),
         {}},
        {"Form9010.Image2",
         &os::ProgramSettings::setCloudServiceIntroAddress,
         click<Form9010, &Form9010::Image2_Click>(),
         {"Form9001"}},
        {"Form9010.Image3",
         &os::ProgramSettings::setCloudServiceSignUpAddress,
         click<Form9010, &Form9010::Image3_Click>(),
         {"Form9001"}},
        {"Form9016.Label2",
         &os::ProgramSettings::setCloudServiceSignUpAddress,
         click<Form9016, &Form9016::Label2_Click>(),
         {}},
        {"Form9016.Label3",
         &os::ProgramSettings::setCloudServiceLoginAddress,
         click<Form9016, &Form9016::Label3_Click>(),
         {}},
    };
    return cases;
}

class GuideLinksTest : public testing::GuidePageTest {
  protected:
    lanhe::Session session;
};

TEST_F(GuideLinksTest, EachLinkOpensItsConfiguredAddressOncePerClick) {
    for (const LinkCase& link : linkCases()) {
        SCOPED_TRACE(link.link);
        // The address ends in the row's own link name, so the four rows that share the tutorial
        // archive setting still expect four different addresses.
        const QString address = QStringLiteral("https://lanhe.example/") + QString::fromLatin1(link.link);
        ASSERT_TRUE((settings.*link.setAddress)(address));
        // The record of opened addresses keeps growing through the loop, unlike the two records
        // cleared below, so its length before the click marks where this click's entries start.
        const qsizetype before = opened().size();
        handedOver.clear();
        messages.clear();

        link.click(settings, links, session);

        // Everything opened since the mark is compared with a list of one, so the check fails when
        // nothing opens, when the wrong address opens and when one click opens it twice.
        EXPECT_EQ(opened().mid(before), QStringList{address});
        EXPECT_EQ(handedOver, link.handedOver);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('\n')).toStdString();
        // Emptying the setting again means a later link that reads the wrong setting finds nothing
        // there, rather than an address left by an earlier row.
        ASSERT_TRUE((settings.*link.setAddress)(QString()));
    }
}

TEST_F(GuideLinksTest, ALinkWithoutAnAddressSaysItIsNotConfiguredAndOpensNothing) {
    for (const LinkCase& link : linkCases()) {
        SCOPED_TRACE(link.link);
        handedOver.clear();
        messages.clear();

        link.click(settings, links, session);

        // This has to be an ASSERT, since the next line reads the first message and an empty list
        // would have none.
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].startsWith(QStringLiteral("提示：本机尚未设置")));
        // The missing address must not stop the handover: Form9010.Image2 still brings up Form9001
        // after its message.
        EXPECT_EQ(handedOver, link.handedOver);
    }
    // One check after the loop covers every row, because the record of opened addresses is not
    // cleared in between.
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(GuideLinksTest, OnlyWebAddressesReachTheBrowser) {
    // Both setters accept these values and return true, so the refusal tested here happens at the
    // click and not when the setting is stored.
    ASSERT_TRUE(settings.setSharePageAddress(QStringLiteral("file:///etc/passwd")));
    ASSERT_TRUE(settings.setCloudServiceSignUpAddress(QStringLiteral("javascript:alert(1)")));
    Form9912 servicePage(settings, links);
    servicePage.Command11_Click();
    Form9016 cloudPage(settings, links);
    cloudPage.Label2_Click();
    EXPECT_TRUE(opened().isEmpty());
    // One message per refused click, from two different pages.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("不是 http 或 https 网址")));
}

// The program's new version comes from its release page: no workbook macro runs and the program goes on.
TEST_F(GuideLinksTest, TheProgramUpgradeOpensTheReleasePageAndEndsNothing) {
    ASSERT_TRUE(settings.setProgramReleasePageAddress(QStringLiteral("https://lanhe.example/releases")));
    Form9912 page(settings, links);
    // The page is shown first so that the visibility check after the click can tell whether the
    // upgrade closed it.
    page.show();
    page.Command10_Click();
    EXPECT_EQ(messages.texts(), QStringList{ProgramUpgradeMessage});
    EXPECT_EQ(opened(), QStringList{QStringLiteral("https://lanhe.example/releases")});
    EXPECT_TRUE(handedOver.isEmpty());
    EXPECT_TRUE(page.isVisible());

    // Without a release page the user hears only that it is not set.
    ASSERT_TRUE(settings.setProgramReleasePageAddress(QString()));
    messages.clear();
    page.Command10_Click();
    // Comparing the whole list also shows that the upgrade message is left out when there is no
    // page to open.
    EXPECT_EQ(messages.texts(),
              QStringList{ui::addressNotConfiguredMessage(QStringLiteral("澜禾软件发布页面"))});
    // The one entry is from the first click; the second added none.
    EXPECT_EQ(opened().size(), 1);
}

}  // namespace
}  // namespace guides
