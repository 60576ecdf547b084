// The check behind the control installer page: what it finds missing around the program and what it tells
// the user, and how it reads the computer.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "guides/installation_check.h"

namespace guides {
namespace {

// The starting point from which every case departs by one circumstance. The templates folder has
// to be one that really exists, since a path that does not is itself reported as a problem; the
// temporary folder always serves. The backend and the list of missing templates keep their
// defaults.
InstallationFacts everythingInPlace() {
    InstallationFacts facts;
    facts.libreOfficeBackendBuilt = true;
    facts.officeProgram = QStringLiteral("/usr/bin/soffice");
    facts.chineseFontInstalled = true;
    facts.templatesFolder = QDir::tempPath();
    facts.programFolder = QStringLiteral("/opt/lanhe");
    facts.programFolderWritable = true;
    return facts;
}

TEST(InstallationProblemsTest, EachMissingPieceIsOneSentenceSayingWhatToDo) {
    struct Case {
        const char* name;
        std::function<void(InstallationFacts&)> change;
        const char* mentions;  // empty: no problem
    };
    const Case cases[] = {
        {"all in place", [](InstallationFacts&) {}, ""},
        {"embedded without office", [](InstallationFacts& f) { f.officeProgram.clear(); }, ".xls"},
        {"LibreOffice chosen, not installed",
         [](InstallationFacts& f) {
             // The backend is changed along with the program because the advice depends on both.
             // With the default backend a missing office program yields the sentence about .xls
             // files; with LibreOffice chosen it asks the user to install it.
             f.backend = os::SpreadsheetBackend::LibreOffice;
             f.officeProgram.clear();
         },
         "请安装 LibreOffice Calc"},
        {"LibreOffice chosen, not built",
         [](InstallationFacts& f) {
             // The office program stays in place here, so the one problem left is that this build
             // lacks the backend.
             f.backend = os::SpreadsheetBackend::LibreOffice;
             f.libreOfficeBackendBuilt = false;
         },
         "不支持 LibreOffice"},
        {"no Chinese font", [](InstallationFacts& f) { f.chineseFontInstalled = false; }, "中文字体"},
        {"templates folder gone",
         [](InstallationFacts& f) { f.templatesFolder = QStringLiteral("/nonexistent/t"); },
         "未找到账套模板文件夹"},
        {"a template missing",
         [](InstallationFacts& f) { f.missingTemplates = {QStringLiteral("21lanheshujubiao2010.xlsm")}; },
         "21lanheshujubiao2010.xlsm"},
        {"templates on a web server",
         [](InstallationFacts& f) {
             // An empty folder is no problem when the templates come from a web server, so the
             // flag and the cleared path belong together.
             f.templatesFolder.clear();
             f.templatesOnWebServer = true;
         },
         ""},
        {"program folder read-only", [](InstallationFacts& f) { f.programFolderWritable = false; },
         "不能写入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew in each round, so that one case's change does not carry over into the next.
        InstallationFacts facts = everythingInPlace();
        c.change(facts);
        const QStringList problems = installationProblems(facts);
        // Looks at the first character, because an empty literal is still a valid pointer and not
        // null.
        if (*c.mentions == '\0') {
            EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
            EXPECT_EQ(installationReport(problems), InstallationInOrderMessage);
        } else {
            // Exactly one sentence is expected, so a fault that set off a second complaint would
            // fail here. The ASSERT also guards the reads of problems[0] below.
            ASSERT_EQ(problems.size(), 1) << problems.join('\n').toStdString();
            EXPECT_TRUE(problems[0].contains(QString::fromUtf8(c.mentions))) << problems[0].toStdString();
            // The report numbers its problems from 1, each on a line of its own, so with a single
            // problem the numbered sentence is the end of the text.
            EXPECT_TRUE(installationReport(problems).endsWith(QStringLiteral("\n1、") + problems[0]));
        }
    }
}

TEST(InstallationFactsTest, ReadsTheTemplatesFolderOfTheServerAddressAndTheProgramFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString templates = folder.filePath(QStringLiteral("share/templates"));
    ASSERT_TRUE(QDir().mkpath(templates));
    const QStringList names = accountSetTemplateFileNames();
    // The order matters as well as the names: the first three files are created below and the
    // fourth is the one expected to be missing.
    ASSERT_EQ(names, (QStringList{"01lanheshujubiao2010.xlsm", "11lanheshujubiao2010.xlsm",
                                  "21lanheshujubiao2010.xlsm", "31lanheshujubiao2010.xlsm"}));
    // The files are created empty, so only their presence counts, not their content.
    for (const QString& name : names.mid(0, 3)) {
        QFile file(QDir(templates).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    os::ProgramSettings settings(folder.filePath(QStringLiteral("lanhe.ini")));
    // The setting holds a file URL with a slash at the end, while the facts must give back the
    // plain path without it.
    ASSERT_TRUE(settings.setTemplateServerAddress(QUrl::fromLocalFile(templates).toString() + "/"));

    InstallationFacts facts = gatherInstallationFacts(settings, folder.path(), false, {});
    EXPECT_EQ(facts.templatesFolder, templates);
    EXPECT_EQ(facts.missingTemplates, QStringList{"31lanheshujubiao2010.xlsm"});
    EXPECT_TRUE(facts.programFolderWritable);
    // Whether the folder can be written to is found out by writing a probe file. Hidden files are
    // listed too, so that a leftover does not escape the check.
    EXPECT_TRUE(QDir(folder.path()).entryList({"lanhe-write-check*"}, QDir::Files | QDir::Hidden).isEmpty())
        << "the probe file is removed";

    ASSERT_TRUE(settings.setTemplateServerAddress(QStringLiteral("https://templates.lanhe.example/")));
    // The program folder named here was never created, so nothing can be written into it. The
    // template list stays empty because a web address gives no local folder to look in.
    facts = gatherInstallationFacts(settings, folder.filePath(QStringLiteral("absent")), false, {});
    EXPECT_TRUE(facts.templatesOnWebServer);
    EXPECT_TRUE(facts.missingTemplates.isEmpty());
    EXPECT_FALSE(facts.programFolderWritable);
}

}  // namespace
}  // namespace guides
