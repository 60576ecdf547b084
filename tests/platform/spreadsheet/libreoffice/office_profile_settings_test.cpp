// The program's office profile: the Chinese interface and no file-format question are added once, a value
// the user set in the office stays, and a configuration file we cannot read is left as it is.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/spreadsheet/libreoffice/office_profile_settings.h"

namespace libreoffice {
namespace {

// Runs addMissingProfileSettings on throwaway profile folders and checks the text it leaves in
// user/registrymodifications.xcu. The starting states are no file, a well-formed file that already
// holds one of the program's settings, and a file cut off in the middle. Where a starting file is
// needed, the writing helper puts it in place first, and the reading helper then fetches the
// result. A file that cannot be opened reads as an empty string, so a missing file shows up as a
// failed text check.
QString registryText(const QTemporaryDir& profile) {
    QFile file(QDir(profile.path()).filePath(QStringLiteral("user/registrymodifications.xcu")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A failed ASSERT here leaves only this helper, and the calling test carries on. The file closes
// when it goes out of scope, so the text is on disk before the settings are added.
void writeRegistry(const QTemporaryDir& profile, const QByteArray& text) {
    ASSERT_TRUE(QDir(profile.path()).mkpath(QStringLiteral("user")));
    QFile file(QDir(profile.path()).filePath(QStringLiteral("user/registrymodifications.xcu")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(OfficeProfileSettings, ANewProfileSpeaksChineseAndKeepsTheWorkbookFormat) {
    QTemporaryDir profile;
    ASSERT_TRUE(addMissingProfileSettings(profile.path(), programOfficeSettings()));
    const QString text = registryText(profile);
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"UILocale\" "
        "oor:op=\"fuse\"><value>zh-CN</value></prop></item>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<item oor:path=\"/org.openoffice.Office.Common/Save/Document\"><prop oor:name=\"WarnAlienFormat\" "
        "oor:op=\"fuse\"><value>false</value></prop></item>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("xmlns:oor=\"http://openoffice.org/2001/registry\"")));
    // A second start adds nothing more.
    ASSERT_TRUE(addMissingProfileSettings(profile.path(), programOfficeSettings()));
    // The whole text is compared, so a rewrite that only reordered the entries would fail as well
    // as a duplicated item.
    EXPECT_EQ(registryText(profile), text);
}

TEST(OfficeProfileSettings, TheUsersOwnChoiceStaysAndOtherEntriesAreKept) {
    QTemporaryDir profile;
    writeRegistry(profile,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
                  "xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
                  "<item oor:path=\"/org.openoffice.Office.Linguistic/General\"><prop oor:name=\"UILocale\" "
                  "oor:op=\"fuse\"><value>en-US</value></prop></item>\n"
                  "<item oor:path=\"/org.openoffice.Office.Calc/Grid\"><prop oor:name=\"ShowGrid\" "
                  "oor:op=\"fuse\"><value>false</value></prop></item>\n</oor:items>\n");
    ASSERT_TRUE(addMissingProfileSettings(profile.path(), programOfficeSettings()));
    const QString text = registryText(profile);
    EXPECT_TRUE(text.contains(QStringLiteral("<value>en-US</value>")));
    // The program's value must not stand as a second item beside the user's either.
    EXPECT_FALSE(text.contains(QStringLiteral("zh-CN")));
    EXPECT_TRUE(text.contains(QStringLiteral("ShowGrid")));
    // This setting was not in the file, so it is still added: one setting already present does not
    // hold back the others.
    EXPECT_TRUE(text.contains(QStringLiteral("WarnAlienFormat")));
}

TEST(OfficeProfileSettings, AFileTheOfficeCouldNotReadIsLeftAlone) {
    QTemporaryDir profile;
    const QByteArray broken = "<oor:items><item oor:path=";
    writeRegistry(profile, broken);
    // Leaving a broken file alone counts as success for the caller, not as a failure.
    ASSERT_TRUE(addMissingProfileSettings(profile.path(), programOfficeSettings()));
    EXPECT_EQ(registryText(profile).toUtf8(), broken);
}

}  // namespace
}  // namespace libreoffice
