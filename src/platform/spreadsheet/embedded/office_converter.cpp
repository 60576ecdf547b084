#include "platform/spreadsheet/embedded/office_converter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::SpreadsheetError;

QString filterFor(const QString& extension) {
    if (extension == QLatin1String("xls"))
        return QStringLiteral("xls:MS Excel 97");
    // The VBA filter carries an .xls file's macro project over (and back); the plain one drops it.
    if (extension == QLatin1String("xlsm"))
        return QStringLiteral("xlsm:Calc MS Excel 2007 VBA XML");
    return QStringLiteral("xlsx:Calc MS Excel 2007 XML");
}

}  // namespace

QString findOfficeOnPath() {
    for (const char* name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

OfficeConverter::OfficeConverter() : locate_(findOfficeOnPath) {}
OfficeConverter::~OfficeConverter() = default;

QString OfficeConverter::officeProgram(const QString& fileForMessages) const {
    const QString found = locate_ ? locate_() : QString();
    if (found.isEmpty())
        throw SpreadsheetError(
            QStringLiteral("提示：文件“%1”是 Excel 97-2003 格式（.xls），读写它需要 LibreOffice，"
                           "但本机没有安装 LibreOffice。请安装 LibreOffice，或在电子表格程序中"
                           "把它另存为 .xlsx 或 .xlsm 后再打开。")
                .arg(fileForMessages));
    return found;
}

QStringList OfficeConverter::officeArguments(const QString& extension, const QString& outputFolder,
                                             const QString& fileForMessages) {
    if (!profile_) {
        profile_ = std::make_unique<QTemporaryDir>();
        if (!profile_->isValid()) {
            profile_.reset();
            throw SpreadsheetError(
                QStringLiteral("提示：无法为转换文件“%1”建立临时文件夹。").arg(fileForMessages));
        }
    }
    return {
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile_->path()).toString(),
        QStringLiteral("--headless"),
        QStringLiteral("--invisible"),
        QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"),
        QStringLiteral("--norestore"),
        QStringLiteral("--convert-to"),
        filterFor(extension),
        QStringLiteral("--outdir"),
        outputFolder,
    };
}

QStringList OfficeConverter::convertTogether(const QStringList& sources, const QString& extension,
                                             const QString& outputFolder) {
    if (sources.isEmpty())
        return {};
    const QString office = officeProgram(sources.front());
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(office, officeArguments(extension, outputFolder, sources.front()) + sources);
    if (!run.waitForStarted())
        throw SpreadsheetError(QStringLiteral("提示：无法启动 LibreOffice（%1）来转换文件“%2”：%3")
                                   .arg(office, sources.join(QStringLiteral("”“")), run.errorString()));
    // Each file may take the whole timeout; a run that overstays is stopped and its missing files failed.
    if (!run.waitForFinished(static_cast<int>(timeout_.count() * sources.size()))) {
        run.kill();
        run.waitForFinished();
    }
    // The caller hands a fresh folder, so a file there is one this run wrote.
    QStringList converted;
    for (const QString& source : sources) {
        const QString output =
            QDir(outputFolder).filePath(QFileInfo(source).completeBaseName() + QLatin1Char('.') + extension);
        converted.push_back(QFileInfo::exists(output) ? output : QString());
    }
    return converted;
}

QString OfficeConverter::convert(const QString& source, const QString& extension, const QString& outputFolder,
                                 const QString& fileForMessages) {
    const QString program = officeProgram(fileForMessages);
    const QStringList arguments =
        officeArguments(extension, outputFolder, fileForMessages) + QStringList{source};
    QProcess office;
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(program, arguments);
    if (!office.waitForStarted())
        throw SpreadsheetError(QStringLiteral("提示：无法启动 LibreOffice（%1）来转换文件“%2”：%3")
                                   .arg(program, fileForMessages, office.errorString()));
    if (!office.waitForFinished(static_cast<int>(timeout_.count()))) {
        office.kill();
        office.waitForFinished();
        throw SpreadsheetError(QStringLiteral("提示：LibreOffice 转换文件“%1”超过 %2 秒仍未完成，已停止。")
                                   .arg(fileForMessages)
                                   .arg(timeout_.count() / 1000));
    }
    const QString output =
        QDir(outputFolder).filePath(QFileInfo(source).completeBaseName() + QLatin1Char('.') + extension);
    if (office.exitStatus() != QProcess::NormalExit || office.exitCode() != 0 || !QFileInfo::exists(output)) {
        const QString said = QString::fromLocal8Bit(office.readAll()).trimmed();
        throw SpreadsheetError(QStringLiteral("提示：LibreOffice 未能转换文件“%1”（退出码 %2）。%3")
                                   .arg(fileForMessages)
                                   .arg(office.exitCode())
                                   .arg(said));
    }
    return output;
}

}  // namespace embedded
