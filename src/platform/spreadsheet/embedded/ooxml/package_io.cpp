#include "platform/spreadsheet/embedded/ooxml/package_io.h"

#include <QFileInfo>
#include <new>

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
            return std::nullopt;
        case FileKind::EncryptedPackage:
            return QStringLiteral("文件已加密（设有打开密码）。请先在 Excel 中取消密码，另存后再打开。");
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
    return load(name, error, [&] { return ZipReader::openFile(path); });
}

std::unique_ptr<model::Workbook> loadWorkbookFromBytes(const std::string& bytes,
                                                       const QString& nameForMessages, QString* error,
                                                       const InflateLimits& limits) {
    if (const auto refusal = refusalFor(sniffFileKindOfBytes(bytes))) {
        if (error)
            *error = QStringLiteral("无法打开文件“%1”：%2").arg(nameForMessages, *refusal);
        return nullptr;
    }
    return load(nameForMessages, error, [&] { return ZipReader::openBytes(bytes, limits); });
}

bool saveWorkbook(const model::Workbook& workbook, const QString& path, FileFormat format, QString* error) {
    try {
        writePackage(workbook, path, format);
        return true;
    } catch (const PackageError& failure) {
        if (error)
            *error = QStringLiteral("无法保存文件“%1”：%2").arg(QFileInfo(path).fileName(), failure.reason());
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("无法保存文件“%1”：内存不足。").arg(QFileInfo(path).fileName());
    }
    return false;
}

}  // namespace embedded::ooxml
