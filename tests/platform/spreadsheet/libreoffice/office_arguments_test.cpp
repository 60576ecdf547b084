// The office's command line: a visible office started for a workbook the program opens itself gets no
// empty "Untitled" document beside it; one started without a workbook opens Calc for the user.

#include <gtest/gtest.h>

#include "platform/spreadsheet/libreoffice/office_process.h"

namespace libreoffice {
namespace {

TEST(OfficeArguments, EmptyCalcDocumentOnlyWhenNoWorkbookFollows) {
    struct Case {
        const char* what;
        bool headless;
        bool emptyDocument;
        QString documentPath;
        QStringList present;
        QStringList absent;
    };
    const QString calc = QStringLiteral("--calc");
    const QString noDefault = QStringLiteral("--nodefault");
    const QString workbook = QStringLiteral("/tmp/账套.xlsx");
    const std::vector<Case> cases = {
        {"visible, nothing to open", false, true, {}, {calc}, {noDefault}},
        {"visible, the program opens the workbook", false, false, {}, {noDefault}, {calc}},
        {"visible with a document on the command line", false, true, workbook, {workbook}, {calc, noDefault}},
        {"headless", true, true, {}, {noDefault, QStringLiteral("--headless")}, {calc}},
    };
    for (const Case& each : cases) {
        OfficeLaunch launch;
        launch.pipeName = QStringLiteral("lanhe_arguments");
        launch.profileFolder = QStringLiteral("/tmp/lanhe-profile");
        launch.headless = each.headless;
        launch.emptyDocument = each.emptyDocument;
        launch.documentPath = each.documentPath;
        const QStringList arguments = officeArguments(launch);
        for (const QString& argument : each.present)
            EXPECT_TRUE(arguments.contains(argument)) << each.what << ": " << argument.toStdString();
        for (const QString& argument : each.absent)
            EXPECT_FALSE(arguments.contains(argument)) << each.what << ": " << argument.toStdString();
        EXPECT_TRUE(arguments.contains(
            QStringLiteral("--accept=pipe,name=lanhe_arguments;urp;StarOffice.ComponentContext")))
            << each.what;
    }
}

}  // namespace
}  // namespace libreoffice
