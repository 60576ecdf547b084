// The control installer's check and folder button, the service page's routes, and what opening and closing
// each of the other pages does to the program's windows.

#include <QFile>
#include <QTabWidget>

#include "guide_fixture.h"
#include "guides/installation_check.h"
#include "guides/windows/audit_service_form9300.h"
#include "guides/windows/cloud_service_links_form9016.h"
#include "guides/windows/cloud_service_pictures_form9010.h"
#include "guides/windows/control_installer_form9030.h"
#include "guides/windows/first_use_wizard_form9009.h"
#include "guides/windows/guide_windows.h"
#include "guides/windows/help_downloads_form9005.h"
#include "guides/windows/macro_module_prompt_form9006.h"
#include "guides/windows/navigation_guide_form9007.h"
#include "guides/windows/quick_entry_guide_form9901.h"
#include "guides/windows/service_page_form9912.h"
#include "session/session.h"

namespace guides {
namespace {

class PagesTest : public testing::GuidePageTest {
  protected:
    // A templates folder holding the four templates, named by the template server address.
    QString makeTemplatesFolder() {
        const QString templates = folder.filePath(QStringLiteral("templates"));
        EXPECT_TRUE(QDir().mkpath(templates));
        // Empty files under the expected names are enough, because the check asks only whether
        // they are there.
        for (const QString& name : accountSetTemplateFileNames()) {
            QFile file(QDir(templates).filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The address ends in a slash but the returned path does not, so callers can compare that
        // path directly with the folder that is opened.
        EXPECT_TRUE(settings.setTemplateServerAddress(QUrl::fromLocalFile(templates).toString() + "/"));
        return templates;
    }

    // A setup in which the program side is complete. The office lookup is a function that answers
    // with a fixed path, so the result does not depend on whether the computer running the test
    // has an office program.
    InstallationCheckSetup installedWithOffice() {
        return {.programFolder = folder.path(), .libreOfficeBackendBuilt = true, .findOfficeProgram = [] {
                    return QStringLiteral("/usr/bin/soffice");
                }};
    }
};

TEST_F(PagesTest, TheInstallerChecksTheSurroundingsAndRegistersNothing) {
    // Without these files the check would list missing templates and the message below would not
    // be the one for a complete installation.
    makeTemplatesFolder();
    Form9030 page(settings, installedWithOffice(), links);
    page.open();
    page.Command2_Click();
    EXPECT_EQ(messages.texts(), QStringList{InstallationInOrderMessage});
    // Nothing was fetched into the program folder and nothing was started.
    EXPECT_FALSE(QDir(folder.path()).exists(QStringLiteral("控件注册")));
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(page.isVisible());

    InstallationCheckSetup withoutOffice = installedWithOffice();
    // Only the lookup changes from the complete setup; an empty path means no office program was
    // found.
    withoutOffice.findOfficeProgram = [] { return QString(); };
    Form9030 second(settings, withoutOffice, links);
    messages.clear();
    second.Command2_Click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("LibreOffice")));
}

TEST_F(PagesTest, TheInstallerOpensTheTemplatesFolderOnlyWhenItExists) {
    // One page serves all three addresses below, so the button must read the setting at each click
    // and not keep what it found when the page was built.
    Form9030 page(settings, installedWithOffice(), links);
    ASSERT_TRUE(settings.setTemplateServerAddress(QUrl::fromLocalFile(folder.filePath("absent")).toString()));
    page.Command4_Click();
    EXPECT_EQ(messages.texts(), QStringList{FolderMissingMessage});
    ASSERT_TRUE(settings.setTemplateServerAddress(QStringLiteral("https://templates.lanhe.example/")));
    page.Command4_Click();
    // Messages are not cleared between the clicks, so the count of 2 means one for the missing
    // folder and one for the web address, which has no local folder to open.
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_TRUE(opened().isEmpty());

    const QString templates = makeTemplatesFolder();
    page.Command4_Click();
    ASSERT_EQ(browser.opened().size(), 1);
    // The opened URL is turned back into a local path before comparing, so differences in how the
    // URL is written do not matter.
    EXPECT_EQ(browser.opened()[0].toLocalFile(), templates);
}

TEST_F(PagesTest, ClosingTheInstallerEitherWayBringsThePanelBack) {
    Form9030 page(settings, installedWithOffice(), links);
    page.open();
    page.Command1_Click();
    EXPECT_FALSE(page.isVisible());
    page.open();
    page.close();
    // Two closings, two entries: the button and the window's own close each bring Form9000 back
    // once. Should the button's path ever do it twice, a third entry would show up here.
    EXPECT_EQ(handedOver, (QStringList{"Form9000", "Form9000"}));
}

TEST_F(PagesTest, TheServicePageRoutesToTheCheckWindowAndOpensOnItsFirstTab) {
    Form9912 page(settings, links);
    page.open();
    page.Command9_Click();
    EXPECT_EQ(handedOver, (QStringList{"hide Form9000", "Form9200"}));
    EXPECT_TRUE(opened().isEmpty());

    // Leaving a later tab in front before closing gives the first-tab check something to prove, as
    // the page would otherwise be there already.
    page.SSTab1->setCurrentIndex(2);
    page.close();
    // Only the last entry is compared, because the two from the check button are still in the
    // record.
    EXPECT_EQ(handedOver.last(), QStringLiteral("Form9000"));
    page.open();
    EXPECT_EQ(page.SSTab1->currentIndex(), 0);
}

TEST_F(PagesTest, NoPageTellsTheUserToSwitchOffSecuritySoftware) {
    lanhe::Session session;
    GuideWindows pages(session, settings, installedWithOffice(), links);
    // The list is written out by hand, so a page added to GuideWindows is checked only once it is
    // added here too.
    const QList<QWidget*> all = {&pages.form9005(), &pages.form9006(), &pages.form9007(), &pages.form9009(),
                                 &pages.form9010(), &pages.form9016(), &pages.form9030(), &pages.form9300(),
                                 &pages.form9901(), &pages.form9912()};
    for (QWidget* page : all) {
        // The search covers window titles and label texts, hidden labels included, but not the
        // captions of buttons.
        QStringList texts{page->windowTitle()};
        for (const QLabel* label : page->findChildren<QLabel*>())
            texts << label->text();
        for (const QString& text : texts) {
            for (const char* advice :
                 {"卸载杀毒", "关闭或卸载杀毒", "退出安全卫士", "卸载电脑上的360", "注册表"})
                EXPECT_FALSE(text.contains(QString::fromUtf8(advice)))
                    << page->objectName().toStdString() << ": " << text.toStdString();
        }
    }
}

TEST_F(PagesTest, WhatOpeningAndClosingEachPageDoesToTheOtherWindows) {
    // The contact is stored before the page is built, because the last of its ten descriptions
    // must already contain it.
    ASSERT_TRUE(settings.setAuditServiceContact(QStringLiteral("王会计 0571-0000000")));
    Form9300 audit(settings, links);
    EXPECT_EQ(audit.descriptions.size(), 10);
    EXPECT_EQ(audit.descriptions.last()->text(), QStringLiteral("    联系人及电话：王会计 0571-0000000"));
    EXPECT_EQ(audit.Label67->toolTip(), QStringLiteral("点击打开"));
    audit.open();
    audit.close();
    // The list covers opening and closing together, so its single entry also shows that one of the
    // two steps touches no other window.
    EXPECT_EQ(handedOver, QStringList{"Form9000"});

    handedOver.clear();
    Form9901 quickEntry(links);
    quickEntry.open();
    quickEntry.close();
    EXPECT_EQ(handedOver, QStringList{"Form9000"});

    // The cloud pages leave the panel as it was: hidden, or waiting minimised.
    handedOver.clear();
    Form9010 pictures(settings, links);
    pictures.open();
    pictures.close();
    EXPECT_TRUE(handedOver.isEmpty());
    Form9016 cloudLinks(settings, links);
    cloudLinks.open();
    EXPECT_EQ(handedOver, QStringList{"minimise Form9000"});
    cloudLinks.close();
    // The record was not cleared after opening, so the same single entry shows that closing added
    // nothing.
    EXPECT_EQ(handedOver, QStringList{"minimise Form9000"});

    handedOver.clear();
    Form9005 helpDownloads(settings, links);
    helpDownloads.open();
    helpDownloads.Label4_Click();
    EXPECT_EQ(handedOver, QStringList{"Form9006"});
    // The prompt opens beside the help page, which stays where it is. Closing the help page
    // afterwards must leave the record unchanged.
    EXPECT_TRUE(helpDownloads.isVisible());
    helpDownloads.close();
    EXPECT_EQ(handedOver, QStringList{"Form9006"});

    // The macro module prompt brings the floating window up however it closes.
    handedOver.clear();
    Form9006 prompt(settings, links);
    prompt.open();
    prompt.close();
    prompt.open();
    prompt.Command1_Click();
    // One entry for the window's own close and one for the button, so neither way skips the
    // floating window or brings it up twice.
    EXPECT_EQ(handedOver, (QStringList{"Form9001", "Form9001"}));
}

TEST_F(PagesTest, LinksTurnBoldUnderThePointerAndTheGreyedItemTakesNothing) {
    Form9016 cloudLinks(settings, links);
    // The handlers are called directly, so no real pointer is needed and the order of moves is
    // fixed.
    cloudLinks.Label2_MouseMove();
    EXPECT_TRUE(cloudLinks.Label2->isBold());
    cloudLinks.Label3_MouseMove();
    EXPECT_TRUE(cloudLinks.Label2->isBold()) << "stays bold until the pointer is over the background";
    // Leaving one link for another resets nothing by itself; it is the move over the background
    // that clears both.
    cloudLinks.Form_MouseMove();
    EXPECT_FALSE(cloudLinks.Label2->isBold());
    EXPECT_FALSE(cloudLinks.Label3->isBold());

    Form9005 helpDownloads(settings, links);
    EXPECT_FALSE(helpDownloads.Label5->isEnabled());
    // With this attribute mouse events pass through the label to whatever lies behind it, so
    // pointing at Label5 acts like pointing at the page. Being disabled and not underlined, it
    // does not look like a link either.
    EXPECT_TRUE(helpDownloads.Label5->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(helpDownloads.Label5->font().underline());
    EXPECT_TRUE(helpDownloads.Label3->font().underline());
    // This page uses one handler that is told which label is meant, where Form9016 has a handler
    // for each label.
    helpDownloads.linkMouseMove(helpDownloads.Label4);
    EXPECT_TRUE(helpDownloads.Label4->isBold());
    helpDownloads.Form_MouseMove();
    EXPECT_FALSE(helpDownloads.Label4->isBold());

    Form9006 prompt(settings, links);
    prompt.Label10_MouseMove();
    EXPECT_TRUE(prompt.Label10->isBold());
    prompt.Form_MouseMove();
    EXPECT_FALSE(prompt.Label10->isBold());
}

}  // namespace
}  // namespace guides
