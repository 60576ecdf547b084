// The office's command line: a visible office started for a workbook the program opens itself gets no
// empty "Untitled" document beside it; one started without a workbook opens Calc for the user. Each home's
// office listens on a pipe of its own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>

#include "platform/spreadsheet/libreoffice/libreoffice_application.h"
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

// The home the program runs under, as the office profile and its pipe are found from it; the previous one
// comes back when the object goes.
class HomeFolder {
  public:
    explicit HomeFolder(const QString& folder)
        : home_(qgetenv("HOME")),
          dataHome_(qgetenv("XDG_DATA_HOME")),
          hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        QDir().mkpath(folder);
        qputenv("HOME", folder.toUtf8());
        qputenv("XDG_DATA_HOME", QDir(folder).filePath(QStringLiteral(".local/share")).toUtf8());
    }
    ~HomeFolder() {
        qputenv("HOME", home_);
        if (hadDataHome_)
            qputenv("XDG_DATA_HOME", dataHome_);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

  private:
    QByteArray home_;
    QByteArray dataHome_;
    bool hadDataHome_;
};

// Two homes, two profiles, two pipes: the program started under one home never finds the office another
// home's program started, where it would open its workbook and work on whatever workbook is active.
TEST(OfficeArguments, EachHomesOfficeListensOnItsOwnPipe) {
    QTemporaryDir homes;
    ASSERT_TRUE(homes.isValid());
    QString first;
    {
        const HomeFolder home(homes.filePath(QStringLiteral("one")));
        first = programPipeName();
        const OfficeLaunch launch;
        EXPECT_EQ(launch.pipeName, first);
        EXPECT_EQ(officePipeName(launch.profileFolder), first);
        EXPECT_EQ(programPipeName(), first) << "one home keeps its pipe";
    }
    const HomeFolder home(homes.filePath(QStringLiteral("two")));
    EXPECT_NE(programPipeName(), first);
    EXPECT_NE(officePipeName(homes.filePath(QStringLiteral("one/.local/share/lanhe/libreoffice-profile"))),
              programPipeName());
}

// The same, with the office running: what one home's program started answers it, and a program under
// another home finds no office of its own to attach to.
TEST(OfficeArguments, AProgramUnderAnotherHomeDoesNotAttachToThisHomesOffice) {
    QTemporaryDir homes;
    ASSERT_TRUE(homes.isValid());
    std::unique_ptr<OfficeConnection> office;
    QString profile;
    {
        const HomeFolder home(homes.filePath(QStringLiteral("one")));
        OfficeLaunch launch;
        launch.headless = true;
        profile = launch.profileFolder;
        // Never an office on a pipe other programs may be listening for.
        ASSERT_NE(launch.pipeName, QStringLiteral("lanhe_office"));
        office = startOffice(launch);
        ASSERT_NE(office, nullptr);
        LibreOfficeApplication mine;
        EXPECT_TRUE(mine.attach());
    }
    {
        const HomeFolder home(homes.filePath(QStringLiteral("two")));
        LibreOfficeApplication another;
        EXPECT_FALSE(another.attach()) << "attached to the office another home started";
    }
    const QString pipe = office->pipeName();
    try {
        office->desktop()->terminate();
    } catch (...) {
        // The office may drop the connection as it ends.
    }
    office.reset();
    // The profile goes with the temporary folder once the office has let go of it.
    for (int i = 0; i < 300 && (QFile::exists(QDir(profile).filePath(QStringLiteral(".lock"))) ||
                                OfficeConnection::connect(pipe) != nullptr);
         ++i)
        QThread::msleep(100);
}

}  // namespace
}  // namespace libreoffice
