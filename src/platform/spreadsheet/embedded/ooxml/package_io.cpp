#include "platform/spreadsheet/embedded/ooxml/package_io.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <new>

#include "platform/spreadsheet/embedded/ooxml/compound_file.h"
#include "platform/spreadsheet/embedded/ooxml/encrypted_package.h"
#include "platform/spreadsheet/embedded/ooxml/file_kind.h"
#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/package_reader.h"
#include "platform/spreadsheet/embedded/ooxml/package_writer.h"

namespace embedded::ooxml {
namespace {

// Refusals that the file's first bytes already tell.
std::optional<QString> refusalFor(FileKind kind) {
    switch (kind) {
        case FileKind::Package:
        case FileKind::EncryptedPackage:  // opened when its password is the default one
            return std::nullopt;
        case FileKind::LegacyXls:
            return QStringLiteral("这是旧版 Excel（.xls）格式的文件，不是 .xlsx/.xlsm 工作簿。");
        case FileKind::Unknown:
            break;
    }
    return QStringLiteral("它不是 Excel 工作簿（.xlsx/.xlsm）文件。");
}

template <typename OpenZip>
std::unique_ptr<model::Workbook> load(const QString& name, QString* error, OpenZip&& openZip) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("无法打开文件“%1”：%2").arg(name, reason);
        return nullptr;
    };
    try {
        std::unique_ptr<ZipReader> zip = openZip();
        return readPackage(*zip);
    } catch (const PackageError& failure) {
        return fail(failure.reason());
    } catch (const std::bad_alloc&) {
        return fail(QStringLiteral("内存不足，文件过大。"));
    }
}

// An encrypted package is decrypted into memory and read like any other. Saving it writes a normal,
// unencrypted package: the default password protected nothing, and the original stays in NAME.bak.
template <typename ReadAt>
std::unique_ptr<model::Workbook> loadEncrypted(const QString& name, QString* error, ReadAt&& readAt,
                                               const InflateLimits& limits) {
    std::string package;
    try {
        package = decryptWithDefaultPassword(CompoundFile(std::forward<ReadAt>(readAt)));
    } catch (const PackageError& failure) {
        if (error)
            *error = QStringLiteral("无法打开文件“%1”：%2").arg(name, failure.reason());
        return nullptr;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("无法打开文件“%1”：内存不足，文件过大。").arg(name);
        return nullptr;
    }
    return load(name, error, [&] { return ZipReader::openBytes(package, limits); });
}

}  // namespace

std::unique_ptr<model::Workbook> loadWorkbook(const QString& path, QString* error) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.exists() || !info.isFile()) {
        if (error)
            *error = QStringLiteral("无法打开文件“%1”：文件不存在。").arg(name);
        return nullptr;
    }
    const FileKind kind = sniffFileKind(path);
    if (const auto refusal = refusalFor(kind)) {
        if (error) {
            *error = info.isReadable() ? QStringLiteral("无法打开文件“%1”：%2").arg(name, *refusal)
                                       : QStringLiteral("无法打开文件“%1”：没有读取权限。").arg(name);
        }
        return nullptr;
    }
    if (kind == FileKind::EncryptedPackage) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("无法打开文件“%1”：没有读取权限。").arg(name);
            return nullptr;
        }
        auto readAt = [&file](std::uint64_t offset, char* buffer, std::size_t size) {
            return file.seek(static_cast<qint64>(offset)) &&
                   file.read(buffer, static_cast<qint64>(size)) == static_cast<qint64>(size);
        };
        return loadEncrypted(name, error, readAt, {});
    }
    return load(name, error, [&] { return ZipReader::openFile(path); });
}

std::unique_ptr<model::Workbook> loadWorkbookFromBytes(const std::string& bytes,
                                                       const QString& nameForMessages, QString* error,
                                                       const InflateLimits& limits) {
    const FileKind kind = sniffFileKindOfBytes(bytes);
    if (const auto refusal = refusalFor(kind)) {
        if (error)
            *error = QStringLiteral("无法打开文件“%1”：%2").arg(nameForMessages, *refusal);
        return nullptr;
    }
    if (kind == FileKind::EncryptedPackage) {
        auto readAt = [&bytes](std::uint64_t offset, char* buffer, std::size_t size) {
            if (offset > bytes.size() || size > bytes.size() - offset)
                return false;
            std::memcpy(buffer, bytes.data() + offset, size);
            return true;
        };
        return loadEncrypted(nameForMessages, error, readAt, limits);
    }
    return load(nameForMessages, error, [&] { return ZipReader::openBytes(bytes, limits); });
}

bool saveWorkbook(const model::Workbook& workbook, const QString& path, FileFormat format, QString* error,
                  const QString& nameForMessages) {
    const QString name = nameForMessages.isEmpty() ? QFileInfo(path).fileName() : nameForMessages;
    try {
        writePackage(workbook, path, format);
        return true;
    } catch (const PackageError& failure) {
        if (error)
            *error = QStringLiteral("无法保存文件“%1”：%2").arg(name, failure.reason());
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("无法保存文件“%1”：内存不足。").arg(name);
    }
    return false;
}

}  // namespace embedded::ooxml
