#include "platform/os/desktop_office.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using os::OfficeLookup;
using os::ProgramLaunch;

// A computer with the given programs on the PATH and, for workbooks, the given desktop default.
OfficeLookup computer(QStringList programs, QString workbookHandler) {
    return {.defaultHandler =
                [workbookHandler](const QString& mimeType) {
                    return mimeType.contains(QStringLiteral("sheet")) ||
                                   mimeType.contains(QStringLiteral("excel"))
                               ? workbookHandler
                               : QString();
                },
            .findProgram =
                [programs](const QString& name) {
                    return programs.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
                },
            .officeDrawsWindows = {}};
}

TEST(SpreadsheetLaunch, TheDesktopsChoiceFirstThenAnInstalledOfficeElseNone) {
    const QString file = QStringLiteral("/home/u/账套.xlsm");
    EXPECT_EQ(os::spreadsheetLaunchFor(file, computer({"xdg-open", "et"}, "wps-office-et.desktop")),
              (ProgramLaunch{"/usr/bin/xdg-open", {file}}));
    // xdg-open alone, with nothing for workbooks, fails with rc 3: an installed office is started instead.
    EXPECT_EQ(os::spreadsheetLaunchFor(file, computer({"xdg-open", "soffice"}, "")),
              (ProgramLaunch{"/usr/bin/soffice", {file}}));
    EXPECT_EQ(os::spreadsheetLaunchFor(file, computer({"xdg-open"}, "")), std::nullopt);
    EXPECT_EQ(os::spreadsheetLaunchFor(file, computer({}, "libreoffice-calc.desktop")), std::nullopt);
}

TEST(SpreadsheetLaunch, AnOfficeWithoutWindowsIsNoSpreadsheetToOpenAFileIn) {
    const QString file = QStringLiteral("/home/u/账套.xlsm");
    const auto headlessOffice = [](QStringList programs, QString handler) {
        OfficeLookup lookup = computer(std::move(programs), std::move(handler));
        lookup.officeDrawsWindows = [](const QString&) { return false; };
        return lookup;
    };
    EXPECT_EQ(
        os::spreadsheetLaunchFor(file, headlessOffice({"xdg-open", "soffice"}, "libreoffice-calc.desktop")),
        std::nullopt);
    EXPECT_EQ(os::spreadsheetLaunchFor(file, headlessOffice({"xdg-open", "libreoffice", "et"}, "")),
              (ProgramLaunch{"/usr/bin/et", {file}}));
    EXPECT_EQ(
        os::spreadsheetLaunchFor(file, headlessOffice({"xdg-open", "soffice"}, "wps-office-et.desktop")),
        (ProgramLaunch{"/usr/bin/xdg-open", {file}}));
}

TEST(SpreadsheetLaunch, AMissingFileIsNotHandedOn) {
    EXPECT_FALSE(os::openWithDesktopSpreadsheet(QStringLiteral("/nonexistent/账套.xlsm")));
    EXPECT_FALSE(os::openWithDesktopSpreadsheet(QString()));
}

}  // namespace
