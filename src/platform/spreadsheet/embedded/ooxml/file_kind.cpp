#include "platform/spreadsheet/embedded/ooxml/file_kind.h"

#include <QFile>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace embedded::ooxml {
namespace {

// Reads size bytes at offset into the buffer; false when the source is shorter.
using ReadAt = std::function<bool(std::uint64_t offset, char* buffer, std::size_t size)>;

constexpr unsigned char kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t kKindEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kKindLastRegularSector = 0xFFFFFFFA;
// Bounds every walk through the file's chains, so a crafted loop ends.
constexpr int kKindMaxSectorsWalked = 1 << 16;

std::uint32_t kindLe32(const char* p) {
    std::uint32_t value;
    std::memcpy(&value, p, 4);
    return value;  // compound files are little-endian, as is every platform we build for
}

std::uint16_t kindLe16(const char* p) {
    std::uint16_t value;
    std::memcpy(&value, p, 2);
    return value;
}

bool isZip(const char* head, std::size_t size) {
    if (size < 4 || head[0] != 'P' || head[1] != 'K')
        return false;
    return (head[2] == 3 && head[3] == 4) || (head[2] == 5 && head[3] == 6) || (head[2] == 7 && head[3] == 8);
}

// Looks through the compound file's directory for the streams an encrypted package holds.
bool hasEncryptionStreams(const ReadAt& read) {
    char header[512];
    if (!read(0, header, sizeof header))
        return false;
    const unsigned shift = kindLe16(header + 0x1E);
    if (shift != 9 && shift != 12)
        return false;
    const std::size_t sectorSize = std::size_t{1} << shift;
    const std::size_t entriesPerSector = sectorSize / 4;
    auto sectorOffset = [&](std::uint32_t sector) { return (std::uint64_t{sector} + 1) << shift; };

    // The sectors of the allocation table: 109 listed in the header, the rest in a chain of further lists.
    std::vector<std::uint32_t> tableSectors;
    const std::uint32_t tableSectorCount = kindLe32(header + 0x2C);
    for (int i = 0; i < 109 && tableSectors.size() < tableSectorCount; ++i)
        tableSectors.push_back(kindLe32(header + 0x4C + 4 * i));
    std::uint32_t listSector = kindLe32(header + 0x44);
    std::vector<char> sector(sectorSize);
    for (int walked = 0; listSector <= kKindLastRegularSector && tableSectors.size() < tableSectorCount &&
                         walked < kKindMaxSectorsWalked;
         ++walked) {
        if (!read(sectorOffset(listSector), sector.data(), sectorSize))
            return false;
        for (std::size_t i = 0; i + 1 < entriesPerSector && tableSectors.size() < tableSectorCount; ++i)
            tableSectors.push_back(kindLe32(sector.data() + 4 * i));
        listSector = kindLe32(sector.data() + sectorSize - 4);
    }
    auto nextSector = [&](std::uint32_t current) -> std::uint32_t {
        const std::size_t tableIndex = current / entriesPerSector;
        if (tableIndex >= tableSectors.size())
            return kKindEndOfChain;
        char entry[4];
        if (!read(sectorOffset(tableSectors[tableIndex]) + 4 * (current % entriesPerSector), entry, 4))
            return kKindEndOfChain;
        return kindLe32(entry);
    };

    static const std::u16string wanted[] = {u"EncryptionInfo", u"EncryptedPackage"};
    std::uint32_t directorySector = kindLe32(header + 0x30);
    for (int walked = 0; directorySector <= kKindLastRegularSector && walked < kKindMaxSectorsWalked;
         ++walked) {
        if (!read(sectorOffset(directorySector), sector.data(), sectorSize))
            return false;
        for (std::size_t entry = 0; entry + 128 <= sectorSize; entry += 128) {
            const char* p = sector.data() + entry;
            const std::size_t nameBytes = std::min<std::size_t>(kindLe16(p + 0x40), 64);
            if (nameBytes < 2)
                continue;
            std::u16string name;
            for (std::size_t i = 0; i + 1 < nameBytes - 1; i += 2)
                name += static_cast<char16_t>(kindLe16(p + i));
            for (const std::u16string& streamName : wanted)
                if (name == streamName)
                    return true;
        }
        directorySector = nextSector(directorySector);
    }
    return false;
}

FileKind sniff(const ReadAt& read) {
    char head[8];
    if (!read(0, head, 4))
        return FileKind::Unknown;
    if (isZip(head, 4))
        return FileKind::Package;
    if (!read(0, head, 8) || std::memcmp(head, kCompoundSignature, 8) != 0)
        return FileKind::Unknown;
    return hasEncryptionStreams(read) ? FileKind::EncryptedPackage : FileKind::LegacyXls;
}

}  // namespace

FileKind sniffFileKind(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileKind::Unknown;
    const std::uint64_t fileSize = static_cast<std::uint64_t>(file.size());
    return sniff([&](std::uint64_t offset, char* buffer, std::size_t size) {
        if (offset + size > fileSize || !file.seek(static_cast<qint64>(offset)))
            return false;
        return file.read(buffer, static_cast<qint64>(size)) == static_cast<qint64>(size);
    });
}

FileKind sniffFileKindOfBytes(std::string_view bytes) {
    return sniff([&](std::uint64_t offset, char* buffer, std::size_t size) {
        if (offset > bytes.size() || size > bytes.size() - offset)
            return false;
        std::memcpy(buffer, bytes.data() + offset, size);
        return true;
    });
}

}  // namespace embedded::ooxml
