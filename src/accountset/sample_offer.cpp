/*
 * Finds the installed sample workbook and gives the user a writable copy of it. The path from
 * installedSamplePath, which may be empty, serves as the source for userSampleCopy.
 */
#include "accountset/sample_offer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/os/program_settings.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace lanhe {

QString installedSamplePath(const QString& programFolder) {
    const QString templates = os::templatesFolderBeside(programFolder);
    if (templates.isEmpty())
        return {};
    const QString sample = QDir(templates).filePath(QStringLiteral("shilizhangtao.xlsm"));
    return QFileInfo::exists(sample) ? sample : QString();
}

QString userSampleCopy(const QString& installedSample, const QString& folder) {
    const QString copy = QDir(folder).filePath(SampleAccountSetTitle.toString() + QStringLiteral(".xlsm"));
    // Tested before the source, so an existing copy is returned even when installedSample is
    // empty.
    if (QFileInfo::exists(copy))
        return copy;
    // Evaluated left to right: the folder, parents included, exists before copying starts, and
    // failure of any step ends in the same message.
    if (installedSample.isEmpty() || !QDir().mkpath(folder) || !QFile::copy(installedSample, copy))
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：无法在文件夹“%1”中建立示例账套，请检查这个文件夹是否可以写入。")
                .arg(QDir::toNativeSeparators(folder)));
    // The installed file may be read-only; the user's copy is theirs to change.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return copy;
}

}  // namespace lanhe
