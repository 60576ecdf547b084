// A Calc that shows windows, as on a desktop: the account set opens in a window, and showing, selecting and
// activating in it keep the office up. Needs a display server (Xvfb in CI) and the office that draws windows;
// without them it is skipped, and office_safety_test.cpp covers the headless office.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>

#include "platform/spreadsheet/libreoffice/libreoffice_application.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/office_mode.h"
#include "platform/spreadsheet/libreoffice/office_process.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"
#include "platform/spreadsheet/worksheet.h"

namespace libreoffice {
namespace {

// Checks how an office is judged able to draw windows, then drives a real one that does. The first
// test builds a fake installation from empty files and a link. The second starts an office on a
// pipe and profile of its own, saves a workbook, reopens it and checks the window, the selection
// and the active sheet. This helper supports its cleanup: it searches the command lines under
// /proc for the pipe name, passing over entries that are not process ids or cannot be opened.
std::vector<qint64> processesOnPipe(const QString& pipe) {
    std::vector<qint64> found;
    // The closing semicolon keeps one pipe name from matching a longer one: a name ending in _12
    // does not match one ending in _123.
    const QByteArray listening = "pipe,name=" + pipe.toUtf8() + ';';
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 id = entry.toLongLong(&number);
        QFile file(proc.filePath(entry + QStringLiteral("/cmdline")));
        if (number && file.open(QIODevice::ReadOnly) && file.readAll().contains(listening))
            found.push_back(id);
    }
    return found;
}

// The office on the PATH is judged by the display plugins beside its real program, behind the links.
TEST(OfficeVisible, AnOfficeDrawsWindowsWhenAWindowPluginLiesBesideItsProgram) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("office/program")) && root.mkpath(QStringLiteral("bin")));
    const auto touch = [&](const QString& name) {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    // The files are empty, so only their names and places can decide the answer.
    touch(QStringLiteral("office/program/soffice"));
    touch(QStringLiteral("office/program/libvclplug_svplo.so"));
    const QString link = root.filePath(QStringLiteral("bin/soffice"));
    // No plugin lies in bin beside the link, so the right answer depends on following it to
    // office/program.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("office/program/soffice")), link));

    EXPECT_FALSE(officeDrawsWindows(link)) << "only the headless plugin";
    touch(QStringLiteral("office/program/libvclplug_genlo.so"));
    EXPECT_TRUE(officeDrawsWindows(link));
    EXPECT_TRUE(officeDrawsWindows(root.filePath(QStringLiteral("office/program/soffice"))));
}

TEST(OfficeVisible, AccountSetOpensInAWindowAndTheViewAnswers) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no display server (DISPLAY is not set)";
    if (!installedOfficeDrawsWindows())
        GTEST_SKIP() << "the installed office cannot show windows (libreoffice-calc-nogui)";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    OfficeLaunch launch;
    // The process id keeps test runs going on at the same time off each other's pipe.
    launch.pipeName = QStringLiteral("lanhe_test_visible_%1").arg(QCoreApplication::applicationPid());
    launch.profileFolder = folder.filePath(QStringLiteral("profile"));
    launch.emptyDocument = false;
    // Declared before the office starts, so it also cleans up when an assertion ends the test
    // early. Destruction runs in reverse order: the program goes first, then the office is
    // stopped, and last the folder holding its profile is removed.
    struct StopOffice {
        QString pipe;
        ~StopOffice() {
            for (const qint64 id : processesOnPipe(pipe))
                stopProcess(id);
            // A stopped office can leave its pipe's socket file behind in /tmp.
            QFile::remove(QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(::getuid()).arg(pipe));
        }
    } stop{launch.pipeName};

    LibreOfficeApplication program(launch.pipeName);
    program.attach(startOffice(launch));
    EXPECT_FALSE(program.documentsHidden());
    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));
    {
        spreadsheet::Workbook* book = program.addWorkbook();
        book->addSheet(QStringLiteral("科目余额表"));
        book->saveAs(path);
        // Closed here so that the open below reads the saved file and creates the document anew.
        book->close(false);
    }
    auto* book = static_cast<LibreOfficeWorkbook*>(program.open(path));
    EXPECT_FALSE(book->isHidden());
    const bool shown = officeCall(QStringLiteral("读取窗口"), [&] {
        // This query gives an empty reference instead of throwing when the interface is not there,
        // so is() has to come before isVisible().
        const css::uno::Reference<css::awt::XWindow2> window(
            book->model()->getCurrentController()->getFrame()->getContainerWindow(), css::uno::UNO_QUERY);
        return window.is() && window->isVisible();
    });
    EXPECT_TRUE(shown);
    book->activate();
    book->sheetNamed(QStringLiteral("科目余额表")).range("K1:M1").select();
    // Stops the test before an empty selection is dereferenced on the next line.
    ASSERT_TRUE(program.selection().has_value());
    // K to M are columns 11 to 13.
    EXPECT_EQ(program.selection()->address(), (spreadsheet::RangeAddress{1, 11, 1, 13}));
    EXPECT_EQ(program.activeSheet()->name(), QStringLiteral("科目余额表"));
    // Going back to the first sheet shows that the active sheet follows activation and not just
    // the last selection.
    book->sheet(1)->activate();
    EXPECT_EQ(program.activeSheet()->name(), book->sheet(1)->name());
    book->close(false);
    EXPECT_TRUE(program.isAttached());
}

}  // namespace
}  // namespace libreoffice
