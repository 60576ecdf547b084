#include "templates/generator/template_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <future>
#include <vector>

#include "platform/os/program_settings.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "templates/generator/account_set_workbook.h"

namespace templates::generator {
namespace {

using spreadsheet::SpreadsheetError;
using workbook::StandardCode;
using workbook::WorkbookFormat;

// Replaces the file by the workbook: an old file goes first, so no backup copy is left beside it.
void saveNew(spreadsheet::Workbook& workbook, const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path))
        throw SpreadsheetError(QStringLiteral("提示：无法替换文件“%1”。").arg(path));
    workbook.saveAs(path);
}

void convertToXls(embedded::OfficeConverter& converter, const QString& xlsm, const QString& xls) {
    QTemporaryDir work;
    if (!work.isValid())
        throw SpreadsheetError(QStringLiteral("提示：无法为转换文件“%1”建立临时文件夹。").arg(xls));
    const QString converted = converter.convert(xlsm, QStringLiteral("xls"), work.path(), xls);
    if (QFile::exists(xls) && !QFile::remove(xls))
        throw SpreadsheetError(QStringLiteral("提示：无法替换文件“%1”。").arg(xls));
    if (!QFile::copy(converted, xls))
        throw SpreadsheetError(QStringLiteral("提示：无法写入文件“%1”。").arg(xls));
}

}  // namespace

QString templateServerFileName(StandardCode standard, WorkbookFormat format) {
    const QStringView rest = format == WorkbookFormat::Xls ? QStringView(u"lanheshujubiao2003")
                                                           : QStringView(u"lanheshujubiao2010");
    QString name = workbook::workbookTemplateCode(standard, format);
    return name.append(rest).append(workbook::workbookExtension(format));
}

QString defaultFixedAssetPassword() {
    // The settings file is never written here: a missing one reads as the defaults.
    QTemporaryDir folder;
    return os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))).fixedAssetSheetPassword();
}

QStringList templateFileNames(bool withXls) {
    QStringList names;
    for (const StandardCode standard : workbook::AllStandardCodes)
        names.push_back(templateServerFileName(standard, WorkbookFormat::Xlsm));
    names.push_back(SampleWorkbookFileName.toString());
    if (withXls) {
        for (const StandardCode standard : workbook::AllStandardCodes)
            names.push_back(templateServerFileName(standard, WorkbookFormat::Xls));
        names.push_back(SampleServerFileName.toString());
    }
    return names;
}

QStringList writeTemplateFiles(const TemplateFilesRequest& request) {
    QDir folder(request.folder);
    if (!folder.mkpath(QStringLiteral(".")))
        throw SpreadsheetError(QStringLiteral("提示：无法建立文件夹“%1”。").arg(request.folder));
    embedded::EmbeddedApplication app;
    QStringList written;
    struct Conversion {
        QString xlsm;
        QString xls;
    };
    std::vector<Conversion> conversions;
    for (const StandardCode standard : workbook::AllStandardCodes) {
        const QString path = folder.filePath(templateServerFileName(standard, WorkbookFormat::Xlsm));
        spreadsheet::Workbook& workbook =
            buildAccountSetWorkbook(app, standard, {}, request.fixedAssetPassword);
        saveNew(workbook, path);
        workbook.close(false);
        written.push_back(path);
        conversions.push_back({path, folder.filePath(templateServerFileName(standard, WorkbookFormat::Xls))});
    }
    const QString sample = folder.filePath(SampleWorkbookFileName.toString());
    spreadsheet::Workbook& workbook = buildSampleWorkbook(app, request.fixedAssetPassword);
    saveNew(workbook, sample);
    workbook.close(false);
    written.push_back(sample);
    conversions.push_back({sample, folder.filePath(SampleServerFileName.toString())});

    if (request.withXls) {
        // LibreOffice spends most of a conversion starting up; one instance per file, each with its own
        // profile, run side by side.
        std::vector<std::future<void>> running;
        for (const Conversion& conversion : conversions) {
            running.push_back(std::async(std::launch::async, [conversion] {
                embedded::OfficeConverter converter;
                convertToXls(converter, conversion.xlsm, conversion.xls);
            }));
        }
        for (std::future<void>& conversion : running)
            conversion.get();
        for (const Conversion& conversion : conversions)
            written.push_back(conversion.xls);
    }
    return written;
}

}  // namespace templates::generator
