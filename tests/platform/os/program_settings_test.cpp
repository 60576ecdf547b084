#include "platform/os/program_settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include <gtest/gtest.h>

namespace {

using os::ProgramSettings;
using os::SpreadsheetBackend;

class ProgramSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    QString iniPath() const { return folder_.filePath(QStringLiteral("lanhe.ini")); }

    QTemporaryDir folder_;
};

TEST_F(ProgramSettingsTest, DefaultsWithoutAFile) {
    const ProgramSettings settings(iniPath());
    EXPECT_EQ(settings.filePath(), iniPath());
    const QString server = settings.templateServerAddress();
    EXPECT_TRUE(server.startsWith(QStringLiteral("file:///"))) << server.toStdString();
    EXPECT_TRUE(server.endsWith(QStringLiteral("/share/lanhe/templates/"))) << server.toStdString();
    EXPECT_EQ(server, os::defaultTemplateServerAddress());
    for (const QString& address :
         {settings.homePageAddress(), settings.userGroupAddress(), settings.tutorialArchiveAddress(),
          settings.demoVideoAddress(), settings.voucherPaperShopAddress(), settings.macroGuideAddress(),
          settings.supportContact()}) {
        EXPECT_TRUE(address.isEmpty());
    }
    EXPECT_EQ(settings.fixedAssetSheetPassword(), QStringLiteral("kestroby"));
    EXPECT_EQ(settings.spreadsheetBackend(), SpreadsheetBackend::Embedded);
    EXPECT_FALSE(QFile::exists(iniPath()));  // reading never creates the file
}

TEST_F(ProgramSettingsTest, ValuesRoundTripThroughTheFile) {
    {
        ProgramSettings settings(iniPath());
        EXPECT_TRUE(
            settings.setTemplateServerAddress(QStringLiteral("https://templates.example.com/lanhe/")));
        EXPECT_TRUE(settings.setHomePageAddress(QStringLiteral("https://example.com/")));
        EXPECT_TRUE(settings.setUserGroupAddress(QStringLiteral("https://example.com/group")));
        EXPECT_TRUE(settings.setTutorialArchiveAddress(QStringLiteral("https://example.com/tutorial.zip")));
        EXPECT_TRUE(settings.setDemoVideoAddress(QStringLiteral("https://example.com/demo")));
        EXPECT_TRUE(settings.setVoucherPaperShopAddress(QStringLiteral("https://shop.example.com/")));
        EXPECT_TRUE(settings.setMacroGuideAddress(QStringLiteral("https://example.com/macros")));
        EXPECT_TRUE(settings.setOfficeInstallerPageAddress(QStringLiteral("https://example.com/office")));
        EXPECT_TRUE(settings.setSupportContact(QStringLiteral("客服：王会计 010-12345678")));
        EXPECT_TRUE(settings.setFixedAssetSheetPassword(QStringLiteral("新密码")));
        EXPECT_TRUE(settings.setSpreadsheetBackend(SpreadsheetBackend::LibreOffice));
        // Setters write through: a second reader sees the values while the first is still alive.
        EXPECT_EQ(ProgramSettings(iniPath()).supportContact(), QStringLiteral("客服：王会计 010-12345678"));
    }
    const ProgramSettings settings(iniPath());
    EXPECT_EQ(settings.templateServerAddress(), QStringLiteral("https://templates.example.com/lanhe/"));
    EXPECT_EQ(settings.homePageAddress(), QStringLiteral("https://example.com/"));
    EXPECT_EQ(settings.userGroupAddress(), QStringLiteral("https://example.com/group"));
    EXPECT_EQ(settings.tutorialArchiveAddress(), QStringLiteral("https://example.com/tutorial.zip"));
    EXPECT_EQ(settings.demoVideoAddress(), QStringLiteral("https://example.com/demo"));
    EXPECT_EQ(settings.voucherPaperShopAddress(), QStringLiteral("https://shop.example.com/"));
    EXPECT_EQ(settings.macroGuideAddress(), QStringLiteral("https://example.com/macros"));
    EXPECT_EQ(settings.officeInstallerPageAddress(), QStringLiteral("https://example.com/office"));
    EXPECT_EQ(settings.supportContact(), QStringLiteral("客服：王会计 010-12345678"));
    EXPECT_EQ(settings.fixedAssetSheetPassword(), QStringLiteral("新密码"));
    EXPECT_EQ(settings.spreadsheetBackend(), SpreadsheetBackend::LibreOffice);
}

TEST_F(ProgramSettingsTest, MissingOrUnknownValuesReadAsDefaults) {
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nHomePageAddress=https://example.com/\nSpreadsheetBackend=Gnumeric\n");
    file.close();

    const ProgramSettings settings(iniPath());
    EXPECT_EQ(settings.homePageAddress(), QStringLiteral("https://example.com/"));
    EXPECT_EQ(settings.fixedAssetSheetPassword(), QStringLiteral("kestroby"));
    EXPECT_EQ(settings.templateServerAddress(), os::defaultTemplateServerAddress());
    EXPECT_EQ(settings.spreadsheetBackend(), SpreadsheetBackend::Embedded);
}

TEST_F(ProgramSettingsTest, SetterReportsAFileThatCannotBeWritten) {
    ProgramSettings settings(folder_.filePath(QStringLiteral("no-such-folder/lanhe.ini")));
    ASSERT_TRUE(QFile(folder_.filePath(QStringLiteral("no-such-folder"))).open(QIODevice::WriteOnly));
    EXPECT_FALSE(settings.setSupportContact(QStringLiteral("x")));
}

TEST_F(ProgramSettingsTest, TemplatesFolderIsFoundBesideAnInstalledOrABuildTreeProgram) {
    struct Case {
        const char* name;
        QStringList folders;  // made under the temporary folder
        QString programDir;
        QString expected;  // empty: none found
    };
    const QString installedShare = QStringLiteral("prefix/share/lanhe/templates");
    const QString buildShare = QStringLiteral("build/share/lanhe/templates");
    const std::vector<Case> cases = {
        {"installed: bin beside share",
         {QStringLiteral("prefix/bin"), installedShare},
         QStringLiteral("prefix/bin"),
         installedShare},
        {"build tree: src/app two levels below share",
         {QStringLiteral("build/src/app"), buildShare},
         QStringLiteral("build/src/app"),
         buildShare},
        {"a share beside the program wins over one further up",
         {QStringLiteral("build/src/app"), QStringLiteral("build/src/share/lanhe/templates"), buildShare},
         QStringLiteral("build/src/app"),
         QStringLiteral("build/src/share/lanhe/templates")},
        {"no templates anywhere near",
         {QStringLiteral("elsewhere/bin")},
         QStringLiteral("elsewhere/bin"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        for (const QString& folder : c.folders)
            ASSERT_TRUE(QDir(root.path()).mkpath(folder));
        const QString expected = c.expected.isEmpty() ? QString() : root.filePath(c.expected);
        EXPECT_EQ(os::templatesFolderBeside(root.filePath(c.programDir)), expected);
    }
    EXPECT_TRUE(os::templatesFolderBeside({}).isEmpty());
}

}  // namespace
