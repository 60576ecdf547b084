#pragma once
// What the program needs around it on this platform, checked for the control installer page. The grid,
// tree and tab controls are part of the program itself, so nothing is downloaded or registered: the page
// looks at the spreadsheet backend the settings choose, the fonts for Chinese texts, the templates of new
// account sets and the program folder, and tells the user what to put right.

#include <QString>
#include <QStringList>

#include "platform/os/program_settings.h"

namespace guides {

struct InstallationFacts {
    os::SpreadsheetBackend backend = os::SpreadsheetBackend::Embedded;
    bool libreOfficeBackendBuilt = false;  // this build of the program can drive LibreOffice Calc
    QString officeProgram;                 // the LibreOffice program found on the PATH; empty when none
    bool chineseFontInstalled = false;     // a font that draws Simplified Chinese
    // The templates folder the template server address names (file://); empty for a web server.
    QString templatesFolder;
    bool templatesOnWebServer = false;
    QStringList missingTemplates;  // template workbooks missing from the local folder
    QString programFolder;
    bool programFolderWritable = false;
};

// The four macro-enabled templates a new account set starts from: "01lanheshujubiao2010.xlsm" ...
QStringList accountSetTemplateFileNames();

// The local folder a template server address names: the path of a file:// address, else empty.
QString localTemplatesFolder(const QString& templateServerAddress);

// Looks at the computer. officeProgram is what the program found when it looked for LibreOffice.
InstallationFacts gatherInstallationFacts(const os::ProgramSettings& settings, const QString& programFolder,
                                          bool libreOfficeBackendBuilt, const QString& officeProgram);

// One sentence per problem, in the order the page lists them; empty when everything is in place.
QStringList installationProblems(const InstallationFacts& facts);

// The page's one closing message.
QString installationReport(const QStringList& problems);

inline const QString InstallationInOrderMessage = QStringLiteral(
    "检查完成，未发现问题：表格、树形列表和选项卡控件已包含在本软件中，无需另外下载或注册控件。"
    "请关闭本页，重新打开之前有问题的页面即可。");

}  // namespace guides
