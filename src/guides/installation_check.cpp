/*
 * Separates looking from telling: gatherInstallationFacts reads settings, fonts and folders into
 * one struct, installationProblems turns that into sentences, and installationReport numbers them
 * for display. An empty problem list is the sign of success along the way. The templates are
 * examined only when the server address names a local folder.
 */
#include "guides/installation_check.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTemporaryFile>
#include <QUrl>

#include "workbook/account_set_file.h"
#include "workbook/standard_code.h"

namespace guides {
namespace {

// Writable means a file can really be made there: the folder's permission bits alone do not say so.
bool canCreateFilesIn(const QString& folder) {
    // QDir takes an empty path as the current directory, so without this test the probe would
    // answer for the wrong folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // The X's are replaced by a unique ending, so no existing file is touched. The file is made by
    // open() and removed again when the probe goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("lanhe-write-check-XXXXXX")));
    return probe.open();
}

}  // namespace

QStringList accountSetTemplateFileNames() {
    QStringList names;
    for (const workbook::StandardCode standard : workbook::AllStandardCodes) {
        names << workbook::workbookTemplateCode(standard, workbook::WorkbookFormat::Xlsm) +
                     QStringLiteral("lanheshujubiao2010") +
                     workbook::workbookExtension(workbook::WorkbookFormat::Xlsm).toString();
    }
    return names;
}

QString localTemplatesFolder(const QString& templateServerAddress) {
    const QUrl url(templateServerAddress.trimmed());
    if (!url.isLocalFile())
        return {};
    return QDir::cleanPath(url.toLocalFile());
}

InstallationFacts gatherInstallationFacts(const os::ProgramSettings& settings, const QString& programFolder,
                                          bool libreOfficeBackendBuilt, const QString& officeProgram) {
    InstallationFacts facts;
    facts.backend = settings.spreadsheetBackend();
    facts.libreOfficeBackendBuilt = libreOfficeBackendBuilt;
    facts.officeProgram = officeProgram;
    facts.chineseFontInstalled = !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();

    const QString address = settings.templateServerAddress();
    facts.templatesFolder = localTemplatesFolder(address);
    // An empty address also lands here as a web server, and then no template is looked for.
    facts.templatesOnWebServer = facts.templatesFolder.isEmpty();
    if (!facts.templatesOnWebServer) {
        const QDir folder(facts.templatesFolder);
        for (const QString& name : accountSetTemplateFileNames()) {
            // isFile turns down a folder that happens to bear a template's name. If the templates
            // folder itself is absent, every name is listed as missing.
            if (!QFileInfo(folder.filePath(name)).isFile())
                facts.missingTemplates << name;
        }
    }
    facts.programFolder = programFolder;
    facts.programFolderWritable = canCreateFilesIn(programFolder);
    return facts;
}

QStringList installationProblems(const InstallationFacts& facts) {
    QStringList problems;
    // At most one sentence comes from this choice. A build without LibreOffice support is tested
    // first, because installing LibreOffice would not help there; with the embedded backend a
    // missing LibreOffice matters only for .xls files.
    if (facts.backend == os::SpreadsheetBackend::LibreOffice) {
        if (!facts.libreOfficeBackendBuilt) {
            problems << QStringLiteral(
                "设置中选择了 LibreOffice 作为表格程序，但当前版本的本软件不支持 LibreOffice，"
                "请在设置中改用内置表格程序。");
        } else if (facts.officeProgram.isEmpty()) {
            problems << QStringLiteral(
                "设置中选择了 LibreOffice 作为表格程序，但本机没有安装 LibreOffice，"
                "请安装 LibreOffice Calc，或在设置中改用内置表格程序。");
        }
    } else if (facts.officeProgram.isEmpty()) {
        problems << QStringLiteral(
            "本机没有安装 LibreOffice：内置表格程序可以正常使用 .xlsm 账套文件，"
            "但打开 .xls 格式的账套文件需要先安装 LibreOffice Calc。");
    }
    if (!facts.chineseFontInstalled) {
        problems << QStringLiteral(
            "本机没有可以显示简体中文的字体，窗体中的文字可能显示为方框，"
            "请安装中文字体（如 Noto CJK 字体）。");
    }
    if (!facts.templatesOnWebServer) {
        // Looks at the disk again instead of relying on the facts alone. An absent folder is
        // reported by itself, not followed by the list of every template in it.
        if (!QFileInfo(facts.templatesFolder).isDir()) {
            problems << QStringLiteral("未找到账套模板文件夹“%1”，新建账套时无法取得模板，请重新安装本软件。")
                            .arg(QDir::toNativeSeparators(facts.templatesFolder));
        } else if (!facts.missingTemplates.isEmpty()) {
            // Both values go into one arg call, so a "%2" inside the folder path is not taken for
            // the second placeholder.
            problems << QStringLiteral("账套模板文件夹“%1”中缺少模板文件：%2，请重新安装本软件。")
                            .arg(QDir::toNativeSeparators(facts.templatesFolder),
                                 facts.missingTemplates.join(QStringLiteral("、")));
        }
    }
    if (!facts.programFolderWritable) {
        problems << QStringLiteral(
                        "本软件所在文件夹“%1”不能写入，新建或下载的账套文件无法保存，"
                        "请检查该文件夹的权限。")
                        .arg(QDir::toNativeSeparators(facts.programFolder));
    }
    return problems;
}

QString installationReport(const QStringList& problems) {
    if (problems.isEmpty())
        return InstallationInOrderMessage;
    QString report = QStringLiteral("提示：检查发现以下问题，请按说明处理后重新打开之前有问题的页面：");
    // Numbers start at 1, each problem on its own line: two problems give "1、..." and "2、..."
    // below the heading.
    for (qsizetype index = 0; index < problems.size(); ++index)
        report += QStringLiteral("\n%1、%2").arg(index + 1).arg(problems[index]);
    return report;
}

}  // namespace guides
