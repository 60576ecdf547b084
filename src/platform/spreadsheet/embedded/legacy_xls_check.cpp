/*
 * Reads a .xls just far enough to tell whether it is whole. A reader callback over the open file
 * feeds the compound file parser, the workbook stream is pulled out of that, and its records are
 * walked from the first one to the end of the globals, counting sheets on the way. The message
 * builder then compares that count and the damage flag with what a reader actually found.
 */
#include "platform/spreadsheet/embedded/legacy_xls_check.h"

#include <QFile>
#include <cstdint>
#include <cstring>

#include "platform/spreadsheet/embedded/ooxml/compound_file.h"

namespace embedded {
namespace {

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::size_t kLargestWorkbookStream = std::size_t{512} << 20;

// Copied with memcpy because a record may start at an odd offset; the bytes are taken in the
// host's order, so this relies on a little-endian host.
std::uint16_t le16(const char* p) {
    std::uint16_t value;
    std::memcpy(&value, p, 2);
    return value;
}

std::uint32_t le32(const char* p) {
    std::uint32_t value;
    std::memcpy(&value, p, 4);
    return value;
}

}  // namespace

LegacyXlsContent inspectLegacyXls(const QString& path) {
    LegacyXlsContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return content;
    const std::uint64_t fileSize = static_cast<std::uint64_t>(file.size());
    const ooxml::CompoundFile compound([&](std::uint64_t offset, char* buffer, std::size_t size) {
        // A range past the end or a short read fails as a whole, so the parser never gets a partly
        // filled buffer.
        if (offset + size > fileSize || !file.seek(static_cast<qint64>(offset)))
            return false;
        return file.read(buffer, static_cast<qint64>(size)) == static_cast<qint64>(size);
    });
    if (!compound.valid()) {
        content.damaged = true;
        return content;
    }
    auto stream = compound.stream(u"Workbook", kLargestWorkbookStream);
    // BIFF8 files name the stream Workbook, BIFF5 files name it Book.
    if (!stream)
        stream = compound.stream(u"Book", kLargestWorkbookStream);
    if (!stream) {
        content.damaged = true;
        return content;
    }
    if (!stream->complete)
        content.damaged = true;
    // The workbook globals come first: BOF, ..., one BOUNDSHEET per sheet, ..., EOF.
    const std::string& bytes = stream->bytes;
    int sheets = 0;
    bool ended = false;
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const std::uint16_t type = le16(bytes.data() + at);
        const std::uint16_t length = le16(bytes.data() + at + 2);
        if (at + 4 + length > bytes.size())
            break;
        const char* data = bytes.data() + at + 4;
        if (at == 0 && type != kBof)
            break;
        // The body starts with a four-byte stream position and a visibility byte; byte 5 is the
        // sheet type, hence the minimum of 6.
        if (type == kBoundSheet && length >= 6) {
            const std::uint32_t position = le32(data);
            const auto kind = static_cast<std::uint8_t>(data[5]);
            if (kind == 0 || kind == 2)
                ++sheets;
            if (position >= bytes.size() && stream->complete)
                content.damaged = true;  // the sheet's data lies past the end of the stream
        } else if (type == kEof) {
            ended = true;
            break;
        }
        at += 4 + length;
    }
    // Reached without EOF when a record overruns the stream or the first one is not BOF; sheets
    // then stays -1, so a partial count is never reported.
    if (!ended) {
        content.damaged = true;
        return content;
    }
    content.sheets = sheets;
    return content;
}

QString legacyXlsRecoveryMessage(const QString& fileName, const LegacyXlsContent& content, int readSheets) {
    // With 5 sheets listed and 3 read the file counts as lossy; an unknown count of -1 never does.
    const bool lost = content.sheets > readSheets;
    if (!content.damaged && !lost)
        return {};
    const QString what =
        lost ? QStringLiteral("文件中有 %1 个工作表，只读出了 %2 个").arg(content.sheets).arg(readSheets)
             : QStringLiteral("文件不完整或已损坏，LibreOffice 只修复读出了其中一部分");
    return QStringLiteral(
               "提示：文件“%1”已损坏：%2。为免丢失数据，本程序不会把结果保存到这个文件上；"
               "请把工作簿另存为其他文件，并从备份中找回完整的原文件。")
        .arg(fileName, what);
}

}  // namespace embedded
