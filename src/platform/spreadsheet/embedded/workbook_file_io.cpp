#include "platform/spreadsheet/embedded/workbook_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

#include "platform/spreadsheet/embedded/backup_generations.h"
#include "platform/spreadsheet/embedded/legacy_xls_check.h"
#include "platform/spreadsheet/embedded/office_converter.h"
#include "platform/spreadsheet/embedded/ooxml/file_kind.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"
#include "platform/spreadsheet/embedded/save_temporaries.h"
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
        throw SpreadsheetError(
            QStringLiteral("提示：保存工作簿“%1”时无法替换文件“%2”：%3")
                .arg(fileForMessages, fileName(to), QString::fromLocal8Bit(std::strerror(errno))));
}

// The new file gets the rights of the one it replaces: a private workbook stays private. The group is
// kept where the user may set it; a file the user could not give that group keeps the user's own.
void keepRights(const QString& written, const struct stat& original) {
    const QByteArray name = encoded(written);
    if (::chown(name.constData(), static_cast<uid_t>(-1), original.st_gid) != 0) {
        // Not a member of the file's group: the mode alone still keeps others out.
    }
    ::chmod(name.constData(), original.st_mode & 07777);
}

// The previous version stays as NAME.bak, itself replaced in one rename so that a failed copy never leaves
// a half backup.
void keepBackup(const QString& path, const struct stat* original) {
    if (!original)
        return;
    const QString backup = path + QStringLiteral(".bak");
    TemporaryFileGuard copy(temporaryNameBeside(backup));
    if (!QFile::copy(path, copy.path()))
        throw SpreadsheetError(QStringLiteral("提示：保存工作簿“%1”之前无法保留原文件的备份“%2”。")
                                   .arg(fileName(path), fileName(backup)));
    keepRights(copy.path(), *original);
    renameOver(copy.path(), backup, fileName(path));
    copy.release();
}

// Beside NAME.bak, the previous versions stay as dated copies in a "备份" folder beside the file, as many
// as the generations keep. NAME.bak already holds the version, so a copy that cannot be made stops nothing.
void keepDatedCopy(const QString& path, const struct stat& original, const BackupGenerations& keep) {
    if (keep.none())
        return;
    const QFileInfo info(path);
    QDir folder(info.dir());
    if (!folder.mkpath(QStringLiteral("备份")) || !folder.cd(QStringLiteral("备份")))
        return;
    const QString stem = info.completeBaseName();
    const QString suffix = info.suffix();
    const QDateTime now = QDateTime::currentDateTime();
    const QString named = datedCopyName(stem, suffix, now);
    // Saves within one second each keep their copy: the later ones are numbered "-1", "-2", ….
    QString copy = folder.filePath(named);
    for (int number = 1; QFileInfo::exists(copy) && number < 1000; ++number)
        copy = folder.filePath(named.chopped(suffix.isEmpty() ? 0 : suffix.size() + 1) +
                               QStringLiteral("-%1").arg(number) +
                               (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
    if (QFileInfo::exists(copy) || !QFile::copy(path + QStringLiteral(".bak"), copy))
        return;
    keepRights(copy, original);
    for (const QString& pruned : backupsToPrune(folder.entryList(QDir::Files), stem, suffix, now, keep))
        folder.remove(pruned);
}

void writePackage(const model::Workbook& workbook, const QString& path, ooxml::FileFormat format,
                  const QString& fileForMessages) {
    QString error;
    if (!ooxml::saveWorkbook(workbook, path, format, &error, fileForMessages))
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

QString skippedNotice(const QString& name, const model::Workbook& workbook) {
    const std::vector<std::string>& skipped = workbook.packageInfo().skippedOnRead;
    if (skipped.empty())
        return {};
    QStringList lines;
    for (const std::string& line : skipped)
        lines.append(QString::fromStdString(line));
    return QStringLiteral(
               "提示：文件“%1”中有以下内容无法读取，已略过，其余内容照常读出：\n%2\n保存时不会写回这些内容。")
        .arg(name, lines.join(QLatin1Char('\n')));
}

// Whether the file at path is not the one read: a file since removed holds nothing to lose.
bool changedSince(const QString& path, const FileIdentity& read) {
    const FileStamp now = stampOf(path);
    return now.size >= 0 && (now != read.stamp || identityOf(path).digest != read.digest);
}

QString changedOnDiskMessage(const QString& name) {
    return QStringLiteral(
               "提示：工作簿“%1”的文件在本程序读取之后被其他程序（或本程序的另一次运行）修改过，"
               "本程序不会覆盖别人写入的内容。本次的结果没有写入文件，仍保留在本程序中。"
               "请关闭并重新打开该工作簿后再操作，或把结果另存为其他文件。")
        .arg(name);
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

FileIdentity identityOf(const QString& path) {
    FileIdentity identity{stampOf(path), {}};
    QFile file(path);
    if (identity.stamp.size < 0 || !file.open(QIODevice::ReadOnly))
        return identity;
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    // A zip package ends with its directory, which holds every part's checksum and place: a change
    // anywhere shows there, so a large package is known by its head and tail. Other files are read whole.
    constexpr qint64 kHead = qint64{64} << 10;
    constexpr qint64 kTail = qint64{1} << 20;
    const QByteArray head = file.read(kHead);
    hash.addData(head);
    if (!head.startsWith("PK") || identity.stamp.size <= kHead + kTail) {
        if (!hash.addData(&file))
            return identity;
    } else if (!file.seek(identity.stamp.size - kTail) || !hash.addData(&file)) {
        return identity;
    }
    identity.digest = hash.result();
    return identity;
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

LoadedWorkbook loadWorkbookFile(const QString& path, OfficeConverter& converter) {
    const QString name = fileName(path);
    if (!QFileInfo(path).isFile())
        throw SpreadsheetError(QStringLiteral("提示：找不到文件“%1”。").arg(path));
    // Taken before reading: a change made while the file is read is a change since it was read.
    FileIdentity source = identityOf(path);
    QString error;
    switch (ooxml::sniffFileKind(path)) {
        case ooxml::FileKind::Package:
        // Encrypted with the default password: read decrypted; it is saved as a normal package.
        case ooxml::FileKind::EncryptedPackage: {
            auto workbook = ooxml::loadWorkbook(path, &error);
            if (!workbook)
                throw SpreadsheetError(error);
            // The extension decides where it can: a spreadsheet refuses an .xlsx holding a macro workbook.
            auto format = formatForFileName(path);
            if (!format || *format == WorkbookFormat::Xls)
                format = workbook->hasMacroProject() ? WorkbookFormat::Xlsm : WorkbookFormat::Xlsx;
            QString notice = skippedNotice(name, *workbook);
            return {std::move(workbook), *format, std::move(source), {}, std::move(notice)};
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
            // The office repairs what it can of a damaged file without saying so: the file's own list of
            // sheets tells a whole reading from a partial one.
            const int readSheets =
                static_cast<int>(workbook->sheets().size() + workbook->packageInfo().foreignSheets.size());
            QString warning = legacyXlsRecoveryMessage(name, inspectLegacyXls(copy), readSheets);
            QString notice = skippedNotice(name, *workbook);
            return {std::move(workbook), WorkbookFormat::Xls, std::move(source), std::move(warning),
                    std::move(notice)};
        }
        case ooxml::FileKind::Unknown:
            break;
    }
    throw SpreadsheetError(
        QStringLiteral("提示：文件“%1”不是能识别的电子表格文件（.xlsx、.xlsm 或 .xls），或者已损坏。")
            .arg(name));
}

FileIdentity saveWorkbookFile(const model::Workbook& workbook, const QString& path, WorkbookFormat format,
                              OfficeConverter& converter, const SaveOptions& options) {
    const QString name = fileName(path);
    if (const std::optional<WorkbookLock> lock = findWorkbookLock(path)) {
        const bool removed = lock->stale && options.removeStaleLock && options.removeStaleLock(*lock) &&
                             QFile::remove(lock->path);
        if (!removed && lock->stale)
            throw SpreadsheetError(
                QStringLiteral("提示：工作簿“%1”旁有锁定文件“%2”%3，但打开它的程序已不在运行，"
                               "这是程序异常退出时留下的。本次的结果没有写入文件，仍保留在本程序中。"
                               "确认没有人打开该工作簿后，删除这个锁定文件，下次操作结束时会再保存。")
                    .arg(name, fileName(lock->path),
                         lock->holder.isEmpty() ? QString() : QStringLiteral("（%1）").arg(lock->holder)));
        if (!removed)
            throw SpreadsheetError(
                QStringLiteral(
                    "提示：工作簿“%1”正被其他程序打开（有锁定文件“%2”%3），本次的结果没有写入文件，"
                    "仍保留在本程序中。请在其他程序中关闭该工作簿，下次操作结束时会再保存。")
                    .arg(name, fileName(lock->path),
                         lock->holder.isEmpty() ? QString()
                                                : QStringLiteral("，由 %1 打开").arg(lock->holder)));
    }
    struct stat original {};
    const bool exists = ::stat(encoded(path).constData(), &original) == 0;
    if (exists && (::access(encoded(path).constData(), W_OK) != 0 || (original.st_mode & 0222) == 0))
        throw SpreadsheetError(
            QStringLiteral(
                "提示：工作簿“%1”是只读文件，本程序不会替换它。本次的结果没有写入文件，仍保留在本程序中。"
                "请在文件属性中允许写入，或另存为其他文件。")
                .arg(name));
    removeStaleTemporaries(path);
    // What stands on disk now is what this save may replace: the file as read, or, once the user agreed,
    // the version another program wrote since.
    FileStamp replaceable = stampOf(path);
    if (options.readFrom && changedSince(path, *options.readFrom)) {
        if (!options.replaceChangedFile || !options.replaceChangedFile())
            throw SpreadsheetError(changedOnDiskMessage(name));
        replaceable = stampOf(path);
    }
    TemporaryFileGuard temporary(temporaryNameBeside(path));
    writeFormat(workbook, temporary.path(), format, converter, name);
    if (exists)
        keepRights(temporary.path(), original);
    flushToDisk(temporary.path(), name);
    FileIdentity written = identityOf(temporary.path());
    // Another program may have written the file while the new one was being written.
    if (options.readFrom && stampOf(path) != replaceable)
        throw SpreadsheetError(changedOnDiskMessage(name));
    keepBackup(path, exists ? &original : nullptr);
    if (exists)
        keepDatedCopy(path, original, options.datedCopies);
    renameOver(temporary.path(), path, name);
    temporary.release();
    // Make the rename itself durable; a folder that cannot be opened for this only loses that guarantee.
    if (const int folder = ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return written;
}

}  // namespace embedded
