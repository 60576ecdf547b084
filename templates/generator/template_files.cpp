/*
 * Produces the folder of downloadable workbooks: builds and saves each .xlsm, converts them to
 * .xls when asked, and ends with a digest list over everything written. A failing step throws
 * SpreadsheetError with a message for the user, and files finished before it stay in the folder.
 * The list of written paths runs through the whole job and is both what gets digested and what the
 * caller receives.
 */
#include "templates/generator/template_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <vector>

#include "platform/os/digest_list.h"
#include "platform/os/program_settings.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/office_converter.h"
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

void replaceFile(const QString& converted, const QString& target) {
    // QFile::copy refuses to overwrite, so an existing target has to be removed first.
    if (QFile::exists(target) && !QFile::remove(target))
        throw SpreadsheetError(QStringLiteral("提示：无法替换文件“%1”。").arg(target));
    if (!QFile::copy(converted, target))
        throw SpreadsheetError(QStringLiteral("提示：无法写入文件“%1”。").arg(target));
}

// The list is written like the workbooks: complete under its final name, or not at all.
void writeDigestList(const QDir& folder, const QStringList& written) {
    os::DigestList digests;
    for (const QString& path : written) {
        const std::optional<QByteArray> digest = os::sha256OfFile(path);
        if (!digest)
            throw SpreadsheetError(QStringLiteral("提示：无法读取文件“%1”。").arg(path));
        // Listed under the bare file name, so the list stays valid wherever the folder is moved or
        // served from.
        digests.add(QFileInfo(path).fileName(), *digest);
    }
    const QString listPath = folder.filePath(DigestListFileName.toString());
    QSaveFile file(listPath);
    // QSaveFile writes to a temporary file and renames it in commit. The conditions run from left
    // to right, so commit is reached only after the text was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(digests.text()) < 0 || !file.commit())
        throw SpreadsheetError(QStringLiteral("提示：无法写入文件“%1”。").arg(listPath));
}

}  // namespace

void convertToXlsFiles(embedded::OfficeConverter& converter, const std::vector<XlsConversion>& conversions) {
    // The folder is deleted with its contents when the function ends, so each result has to be
    // copied out before that.
    QTemporaryDir work;
    if (!work.isValid())
        throw SpreadsheetError(QStringLiteral("提示：无法为转换 .xls 文件建立临时文件夹。"));
    // Sources keep the order of the conversions, because the results are matched to them by index.
    QStringList sources;
    for (const XlsConversion& conversion : conversions)
        sources.push_back(conversion.xlsm);
    // The office spends most of a conversion starting up, and several instances side by side have died
    // under load: one instance converts them all.
    QStringList converted = converter.convertTogether(sources, QStringLiteral("xls"), work.path());
    for (std::size_t i = 0; i < conversions.size(); ++i) {
        const XlsConversion& conversion = conversions[i];
        // A reference, so that a second try puts its path into the same entry that replaceFile
        // reads below.
        QString& output = converted[static_cast<qsizetype>(i)];
        // An empty path marks a file the common run did not convert.
        if (output.isEmpty()) {
            try {
                output =
                    converter.convert(conversion.xlsm, QStringLiteral("xls"), work.path(), conversion.xls);
            } catch (const SpreadsheetError& error) {
                throw SpreadsheetError(QStringLiteral("提示：LibreOffice 两次都未能把“%1”转换为“%2”：%3")
                                           .arg(conversion.xlsm, conversion.xls, error.message()));
            }
        }
        // Targets are replaced one by one: if the third file fails for good, the first two are
        // already new.
        replaceFile(output, conversion.xls);
    }
}

QString defaultFixedAssetPassword() {
    // The settings file is never written here: a missing one reads as the defaults.
    QTemporaryDir folder;
    // The path lies in a fresh temporary folder where no such file exists, which keeps the
    // settings of the machine's user out of the templates.
    return os::ProgramSettings(folder.filePath(QStringLiteral("lanhe.ini"))).fixedAssetSheetPassword();
}

// Keeps the order in which writeTemplateFiles returns its paths: standards, then the sample, first
// as .xlsm and then as .xls. With four standards that is 5 names, or 10 with the .xls files. A
// file added there must be added here as well.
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
    // mkpath on "." makes the folder itself with any missing parents and also succeeds when it
    // already exists.
    if (!folder.mkpath(QStringLiteral(".")))
        throw SpreadsheetError(QStringLiteral("提示：无法建立文件夹“%1”。").arg(request.folder));
    embedded::EmbeddedApplication app;
    QStringList written;
    std::vector<XlsConversion> conversions;
    for (const StandardCode standard : workbook::AllStandardCodes) {
        const QString path = folder.filePath(templateServerFileName(standard, WorkbookFormat::Xlsm));
        spreadsheet::Workbook& workbook =
            buildAccountSetWorkbook(app, standard, {}, request.fixedAssetPassword);
        saveNew(workbook, path);
        // Closed without saving, since saveNew has just written it. The reference must not be used
        // afterwards.
        workbook.close(false);
        written.push_back(path);
        // Noted even when no .xls is wanted; the list is read only under withXls.
        conversions.push_back({path, folder.filePath(templateServerFileName(standard, WorkbookFormat::Xls))});
    }
    const QString sample = folder.filePath(SampleWorkbookFileName.toString());
    spreadsheet::Workbook& workbook = buildSampleWorkbook(app, request.fixedAssetPassword);
    saveNew(workbook, sample);
    workbook.close(false);
    written.push_back(sample);
    conversions.push_back({sample, folder.filePath(SampleServerFileName.toString())});

    if (request.withXls) {
        embedded::OfficeConverter converter;
        convertToXlsFiles(converter, conversions);
        // The .xls paths join the list only after the conversion went through without an
        // exception.
        for (const XlsConversion& conversion : conversions)
            written.push_back(conversion.xls);
    }
    // Comes last because it reads each finished file back from disk.
    writeDigestList(folder, written);
    return written;
}

}  // namespace templates::generator
