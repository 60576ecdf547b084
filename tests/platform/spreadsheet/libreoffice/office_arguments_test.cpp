// The office's command line: a visible office started for a workbook the program opens itself gets no
// empty "Untitled" document beside it; one started without a workbook opens Calc for the user.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/spreadsheet/libreoffice/office_process.h"
#include "platform/spreadsheet/spreadsheet_error.h"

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

// An office on the PATH that exits at once (here a script standing for a broken installation): the message
// says it ended instead of blaming a slow answer, and the office never sees this process's URE_BOOTSTRAP,
// which points at the office the program was built against.
TEST(OfficeArguments, AnOfficeThatExitsAtOnceIsToldAndStartsWithoutOurBootstrap) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString seen = folder.filePath(QStringLiteral("environment.txt"));
    QFile script(folder.filePath(QStringLiteral("soffice")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nenv > '%1'\nexit 1\n").arg(seen).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.path().toUtf8() + ':' + path);
    ::setenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:/elsewhere/fundamentalrc", 1);

    OfficeLaunch launch;
    launch.pipeName = QStringLiteral("lanhe_exits_at_once");
    launch.profileFolder = folder.filePath(QStringLiteral("profile"));
    launch.timeout = std::chrono::seconds(30);
    QString message;
    try {
        startOffice(launch);
    } catch (const spreadsheet::SpreadsheetError& error) {
        message = error.message();
    }
    qputenv("PATH", path);
    EXPECT_TRUE(message.contains(QStringLiteral("随即退出"))) << message.toStdString();
    QFile environment(seen);
    ASSERT_TRUE(environment.open(QIODevice::ReadOnly));
    const QByteArray variables = environment.readAll();
    EXPECT_TRUE(variables.contains("PATH=")) << "the script ran";
    EXPECT_FALSE(variables.contains("URE_BOOTSTRAP"));
}

}  // namespace
}  // namespace libreoffice
