#include "platform/spreadsheet/embedded/workbook_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/spreadsheet/embedded/office_converter.h"
#include "platform/spreadsheet/embedded/ooxml/file_kind.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::SpreadsheetError;

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// Removes a temporary file when the save that made it does not get as far as renaming it into place.
class TemporaryFileGuard {
  public:
    explicit TemporaryFileGuard(QString path) : path_(std::move(path)) {}
    ~TemporaryFileGuard() {
        if (!path_.isEmpty())
            QFile::remove(path_);
    }
    TemporaryFileGuard(const TemporaryFileGuard&) = delete;
    TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;
    const QString& path() const { return path_; }
    void release() { path_.clear(); }

  private:
    QString path_;
};

// A name beside target that no file has: ".账套.xlsm.3f9a1c.lanhe-tmp".
QString temporaryNameBeside(const QString& target) {
    const QFileInfo info(target);
    for (;;) {
        const QString candidate =
            info.dir().filePath(QStringLiteral(".%1.%2.lanhe-tmp")
                                    .arg(info.fileName())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

void flushToDisk(const QString& path, const QString& fileForMessages) {
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool flushed = fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!flushed)
        throw SpreadsheetError(QStringLiteral("提示：保存工作簿“%1”时无法把数据写到磁盘：%2")
                                   .arg(fileForMessages, QString::fromLocal8Bit(std::strerror(error))));
}

void renameOver(const QString& from, const QString& to, const QString& fileForMessages) {
    if (std::rename(encoded(from).constData(), encoded(to).constData()) != 0)
        throw SpreadsheetError(QStringLiteral("提示：保存工作簿“%1”时无法替换文件“%2”：%3")
                                   .arg(fileForMessages, to, QString::fromLocal8Bit(std::strerror(errno))));
}

// The previous version stays as NAME.bak, itself replaced in one rename so that a failed copy never leaves
// a half backup.
void keepBackup(const QString& path) {
    if (!QFileInfo::exists(path))
        return;
    const QString backup = path + QStringLiteral(".bak");
    TemporaryFileGuard copy(temporaryNameBeside(backup));
    if (!QFile::copy(path, copy.path()))
        throw SpreadsheetError(QStringLiteral("提示：保存工作簿“%1”之前无法保留原文件的备份“%2”。")
                                   .arg(fileName(path), fileName(backup)));
    renameOver(copy.path(), backup, fileName(path));
    copy.release();
}

void writePackage(const model::Workbook& workbook, const QString& path, ooxml::FileFormat format,
                  const QString& fileForMessages) {
    QString error;
    if (!ooxml::saveWorkbook(workbook, path, format, &error))
        throw SpreadsheetError(
            error.isEmpty() ? QStringLiteral("提示：无法保存工作簿“%1”。").arg(fileForMessages) : error);
}

// Writes the workbook in format to `temporary` (a name beside the user's file).
void writeFormat(const model::Workbook& workbook, const QString& temporary, WorkbookFormat format,
                 OfficeConverter& converter, const QString& fileForMessages) {
    if (format != WorkbookFormat::Xls) {
        writePackage(workbook, temporary,
                     format == WorkbookFormat::Xlsm ? ooxml::FileFormat::Xlsm : ooxml::FileFormat::Xlsx,
                     fileForMessages);
        return;
    }
    QTemporaryDir work;
    if (!work.isValid())
        throw SpreadsheetError(
            QStringLiteral("提示：无法为保存工作簿“%1”建立临时文件夹。").arg(fileForMessages));
    // A macro project goes over to the .xls through a macro package; the plain package would drop it.
    const bool macros = workbook.hasMacroProject();
    const QString package =
        work.filePath(macros ? QStringLiteral("workbook.xlsm") : QStringLiteral("workbook.xlsx"));
    writePackage(workbook, package, macros ? ooxml::FileFormat::Xlsm : ooxml::FileFormat::Xlsx,
                 fileForMessages);
    const QString converted = converter.convert(package, QStringLiteral("xls"), work.path(), fileForMessages);
    if (!QFile::copy(converted, temporary))
        throw SpreadsheetError(QStringLiteral("提示：无法写入工作簿“%1”的临时文件。").arg(fileForMessages));
}

}  // namespace

FileStamp stampOf(const QString& path) {
    struct stat status {};
    if (::stat(encoded(path).constData(), &status) != 0)
        return {};
    return {static_cast<qint64>(status.st_size),
            static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            static_cast<quint64>(status.st_ino)};
}

std::optional<WorkbookFormat> formatForFileName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return WorkbookFormat::Xlsx;
    if (suffix == QLatin1String("xlsm"))
        return WorkbookFormat::Xlsm;
    if (suffix == QLatin1String("xls"))
        return WorkbookFormat::Xls;
    return std::nullopt;
}

QString lockFileOf(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    QStringList candidates = {QStringLiteral(".~lock.") + name + QLatin1Char('#'),
                              QStringLiteral("~$") + name};
    // Excel shortens its owner file's name by overwriting the first two characters of longer names.
    if (name.size() > 2)
        candidates.append(QStringLiteral("~$") + name.mid(2));
    for (const QString& candidate : candidates) {
        const QString lock = info.dir().filePath(candidate);
        if (QFileInfo::exists(lock))
            return lock;
    }
    return {};
}

LoadedWorkbook loadWorkbookFile(const QString& path, OfficeConverter& converter) {
    const QString name = fileName(path);
    if (!QFileInfo(path).isFile())
        throw SpreadsheetError(QStringLiteral("提示：找不到文件“%1”。").arg(path));
    QString error;
    switch (ooxml::sniffFileKind(path)) {
        case ooxml::FileKind::Package: {
            auto workbook = ooxml::loadWorkbook(path, &error);
            if (!workbook)
                throw SpreadsheetError(error);
            // The extension decides where it can: a spreadsheet refuses an .xlsx holding a macro workbook.
            auto format = formatForFileName(path);
            if (!format || *format == WorkbookFormat::Xls)
                format = workbook->hasMacroProject() ? WorkbookFormat::Xlsm : WorkbookFormat::Xlsx;
            return {std::move(workbook), *format};
        }
        case ooxml::FileKind::LegacyXls: {
            QTemporaryDir work;
            if (!work.isValid())
                throw SpreadsheetError(QStringLiteral("提示：无法为读取文件“%1”建立临时文件夹。").arg(name));
            // The office works on a copy, so that its lock files never appear beside the user's file.
            const QString copy = work.filePath(QStringLiteral("workbook.xls"));
            if (!QFile::copy(path, copy))
                throw SpreadsheetError(QStringLiteral("提示：无法读取文件“%1”。").arg(name));
            // Read through a macro package, so that the file's macro project stays with the workbook.
            const QString converted = converter.convert(copy, QStringLiteral("xlsm"), work.path(), name);
            auto workbook = ooxml::loadWorkbook(converted, &error);
            if (!workbook)
                throw SpreadsheetError(
                    QStringLiteral("提示：文件“%1”经 LibreOffice 转换后仍无法读取：%2").arg(name, error));
            return {std::move(workbook), WorkbookFormat::Xls};
        }
        case ooxml::FileKind::EncryptedPackage:
            throw SpreadsheetError(QStringLiteral("提示：文件“%1”已加密（设有打开密码），本程序无法读取。"
                                                  "请在电子表格程序中取消密码后再打开。")
                                       .arg(name));
        case ooxml::FileKind::Unknown:
            break;
    }
    throw SpreadsheetError(
        QStringLiteral("提示：文件“%1”不是能识别的电子表格文件（.xlsx、.xlsm 或 .xls），或者已损坏。")
            .arg(name));
}

void saveWorkbookFile(const model::Workbook& workbook, const QString& path, WorkbookFormat format,
                      OfficeConverter& converter) {
    const QString name = fileName(path);
    if (const QString lock = lockFileOf(path); !lock.isEmpty())
        throw SpreadsheetError(
            QStringLiteral("提示：工作簿“%1”正被其他程序打开（有锁定文件“%2”），本次的结果没有写入文件，"
                           "仍保留在本程序中。请在其他程序中关闭该工作簿，下次操作结束时会再保存。")
                .arg(name, fileName(lock)));
    TemporaryFileGuard temporary(temporaryNameBeside(path));
    writeFormat(workbook, temporary.path(), format, converter, name);
    flushToDisk(temporary.path(), name);
    keepBackup(path);
    renameOver(temporary.path(), path, name);
    temporary.release();
    // Make the rename itself durable; a folder that cannot be opened for this only loses that guarantee.
    if (const int folder = ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

}  // namespace embedded
