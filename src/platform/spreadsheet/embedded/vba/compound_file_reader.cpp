// Reading a compound file. Every sector id is checked against the file and every sector may belong to one
// chain only, so a cycle, a shared chain or an id past the end is an error found in a single pass, and the
// memory used never exceeds the size of the file.

#include "platform/spreadsheet/embedded/vba/compound_file.h"
#include "platform/spreadsheet/embedded/vba/compound_file_layout.h"
#include "platform/spreadsheet/embedded/vba/directory_tree.h"
#include "platform/spreadsheet/embedded/vba/format_error.h"
#include "platform/spreadsheet/embedded/vba/little_endian.h"

#include <algorithm>
#include <cstring>

namespace embedded::vba {

namespace {

struct RawEntry {
    std::u16string name;
    std::uint8_t type = 0;
    std::uint32_t left = kNoEntry;
    std::uint32_t right = kNoEntry;
    std::uint32_t child = kNoEntry;
    std::array<std::uint8_t, 16> classId{};
    std::uint32_t stateBits = 0;
    std::uint64_t creationTime = 0;
    std::uint64_t modifiedTime = 0;
    std::uint32_t startSector = 0;
    std::uint64_t size = 0;
};

QString reasonText(const char* text) {
    return QString::fromUtf8(text);
}

class CompoundReader {
  public:
    CompoundReader(std::string_view bytes, CompoundReadLimits limits) : bytes_(bytes), limits_(limits) {}

    CompoundEntry read() {
        readHeader();
        readFat();
        readDirectory();
        readMiniStream();
        CompoundEntry root;
        const RawEntry& raw = entries_[0];
        root.name = raw.name;
        root.type = CompoundEntry::Type::Storage;
        root.classId = raw.classId;
        root.stateBits = raw.stateBits;
        root.creationTime = raw.creationTime;
        root.modifiedTime = raw.modifiedTime;
        visited_.assign(entries_.size(), false);
        visited_[0] = true;
        readChildren(raw.child, root, 1);
        return root;
    }

    std::uint16_t majorVersion() const { return majorVersion_; }

  private:
    void readHeader() {
        if (bytes_.size() < kHeaderSize)
            throw FormatError(reasonText("文件太短，不是复合文件"));
        if (bytes_.size() > limits_.fileBytes)
            throw FormatError(reasonText("文件过大"));
        if (std::memcmp(bytes_.data(), kCompoundSignature, sizeof kCompoundSignature) != 0)
            throw FormatError(reasonText("不是复合文件（文件头签名不对）"));
        if (readU16(bytes_, 28, "字节序标记") != 0xFFFE)
            throw FormatError(reasonText("复合文件头的字节序标记不对"));
        const std::uint16_t major = readU16(bytes_, 26, "版本号");
        const std::uint16_t sectorShift = readU16(bytes_, 30, "扇区大小");
        if (!((major == 3 && sectorShift == 9) || (major == 4 && sectorShift == 12)))
            throw FormatError(
                QStringLiteral("不支持的复合文件版本 %1（扇区位移 %2）").arg(major).arg(sectorShift));
        if (readU16(bytes_, 32, "小扇区大小") != 6)
            throw FormatError(reasonText("复合文件的小扇区大小不是 64 字节"));
        if (readU32(bytes_, 56, "小流界限") != kMiniStreamCutoff)
            throw FormatError(reasonText("复合文件的小流界限不是 4096 字节"));
        majorVersion_ = major;
        sectorSize_ = std::size_t{1} << sectorShift;
        if (bytes_.size() < sectorSize_)
            throw FormatError(reasonText("文件太短，不是复合文件"));
        sectorCount_ = (bytes_.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_;
        owned_.assign(sectorCount_, false);
        fatSectorCount_ = readU32(bytes_, 44, "FAT 扇区数");
        firstDirectorySector_ = readU32(bytes_, 48, "目录起始扇区");
        firstMiniFatSector_ = readU32(bytes_, 60, "小扇区表起始扇区");
        firstDifatSector_ = readU32(bytes_, 68, "DIFAT 起始扇区");
        if (fatSectorCount_ == 0 || fatSectorCount_ > sectorCount_)
            throw FormatError(QStringLiteral("FAT 扇区数 %1 与文件大小不符").arg(fatSectorCount_));
    }

    // A sector's bytes; a last sector cut short by the end of the file reads as padded with zeros.
    void appendSector(std::string& out, std::uint32_t id, std::size_t count) const {
        const std::size_t offset = (std::size_t{id} + 1) * sectorSize_;
        const std::size_t available = std::min(count, bytes_.size() - offset);
        out.append(bytes_.substr(offset, available));
        out.append(count - available, '\0');
    }

    void claimSector(std::uint32_t id, const QString& owner) {
        if (id >= sectorCount_)
            throw FormatError(QStringLiteral("%1指向文件之外的扇区 %2").arg(owner).arg(id));
        if (owned_[id])
            throw FormatError(
                QStringLiteral("%1的扇区链出现循环或与其他数据重叠（扇区 %2）").arg(owner).arg(id));
        owned_[id] = true;
    }

    void readFat() {
        std::vector<std::uint32_t> fatSectors;
        for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatSectorCount_; ++i)
            fatSectors.push_back(readU32(bytes_, 76 + 4 * i, "DIFAT"));
        const std::size_t perSector = sectorSize_ / 4;
        std::uint32_t next = firstDifatSector_;
        while (fatSectors.size() < fatSectorCount_) {
            if (next == kEndOfChain || next == kFreeSector)
                throw FormatError(reasonText("DIFAT 列出的 FAT 扇区少于文件头所说"));
            claimSector(next, reasonText("DIFAT"));
            std::string sector;
            appendSector(sector, next, sectorSize_);
            for (std::size_t i = 0; i + 1 < perSector && fatSectors.size() < fatSectorCount_; ++i)
                fatSectors.push_back(readU32(sector, 4 * i, "DIFAT"));
            next = readU32(sector, sectorSize_ - 4, "DIFAT");
        }
        std::string fatBytes;
        fatBytes.reserve(fatSectors.size() * sectorSize_);
        for (std::uint32_t id : fatSectors) {
            claimSector(id, reasonText("FAT"));
            appendSector(fatBytes, id, sectorSize_);
        }
        fat_.resize(fatBytes.size() / 4);
        for (std::size_t i = 0; i < fat_.size(); ++i)
            fat_[i] = readU32(fatBytes, 4 * i, "FAT");
    }

    // Follows a chain of regular sectors; needed == 0 follows it to its end.
    std::vector<std::uint32_t> followChain(std::uint32_t start, std::size_t needed, const QString& owner,
                                           bool toEnd) {
        std::vector<std::uint32_t> chain;
        std::uint32_t current = start;
        while (toEnd || chain.size() < needed) {
            if (toEnd && current == kEndOfChain)
                break;
            if (current >= fat_.size())
                throw FormatError(QStringLiteral("%1指向无效的扇区 %2").arg(owner).arg(current));
            claimSector(current, owner);
            chain.push_back(current);
            current = fat_[current];
        }
        return chain;
    }

    std::string readRegular(std::uint32_t start, std::uint64_t size, const QString& owner) {
        if (size > bytes_.size())
            throw FormatError(QStringLiteral("%1的大小 %2 超出了文件").arg(owner).arg(size));
        const std::size_t needed = (static_cast<std::size_t>(size) + sectorSize_ - 1) / sectorSize_;
        std::string data;
        data.reserve(needed * sectorSize_);
        for (std::uint32_t id : followChain(start, needed, owner, false))
            appendSector(data, id, sectorSize_);
        data.resize(static_cast<std::size_t>(size));
        return data;
    }

    std::string readToEnd(std::uint32_t start, const QString& owner) {
        std::string data;
        for (std::uint32_t id : followChain(start, 0, owner, true))
            appendSector(data, id, sectorSize_);
        return data;
    }

    void readDirectory() {
        const std::string directory = readToEnd(firstDirectorySector_, reasonText("目录"));
        const std::size_t count = directory.size() / kDirectoryEntrySize;
        if (count == 0)
            throw FormatError(reasonText("复合文件没有目录"));
        entries_.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            entries_[i] =
                parseEntry(std::string_view(directory).substr(i * kDirectoryEntrySize, kDirectoryEntrySize));
        if (entries_[0].type != kRootType)
            throw FormatError(reasonText("复合文件目录的第一项不是根存储"));
    }

    RawEntry parseEntry(std::string_view bytes) const {
        RawEntry entry;
        entry.type = static_cast<std::uint8_t>(bytes[66]);
        if (entry.type == 0)
            return entry;
        if (entry.type != 1 && entry.type != 2 && entry.type != kRootType)
            throw FormatError(QStringLiteral("目录项的类型 %1 无效").arg(entry.type));
        const std::uint16_t nameBytes = readU16(bytes, 64, "目录项名称长度");
        if (nameBytes > 64 || nameBytes % 2 != 0)
            throw FormatError(QStringLiteral("目录项名称长度 %1 无效").arg(nameBytes));
        for (std::size_t i = 0; i + 1 < nameBytes / 2u; ++i) {
            const char16_t unit = readU16(bytes, 2 * i, "目录项名称");
            if (unit == 0)
                break;
            entry.name.push_back(unit);
        }
        entry.left = readU32(bytes, 68, "目录项");
        entry.right = readU32(bytes, 72, "目录项");
        entry.child = readU32(bytes, 76, "目录项");
        std::memcpy(entry.classId.data(), bytes.data() + 80, entry.classId.size());
        entry.stateBits = readU32(bytes, 96, "目录项");
        entry.creationTime = readU64(bytes, 100, "目录项");
        entry.modifiedTime = readU64(bytes, 108, "目录项");
        entry.startSector = readU32(bytes, 116, "目录项");
        entry.size = readU64(bytes, 120, "目录项");
        // Version 3 files may carry garbage in the upper half of the size.
        if (majorVersion_ == 3)
            entry.size &= 0xFFFFFFFFu;
        return entry;
    }

    void readMiniStream() {
        const RawEntry& root = entries_[0];
        if (root.size > 0)
            miniStream_ = readRegular(root.startSector, root.size, reasonText("小流容器"));
        if (firstMiniFatSector_ == kEndOfChain || miniStream_.empty())
            return;
        const std::string miniFatBytes = readToEnd(firstMiniFatSector_, reasonText("小扇区表"));
        miniFat_.resize(miniFatBytes.size() / 4);
        for (std::size_t i = 0; i < miniFat_.size(); ++i)
            miniFat_[i] = readU32(miniFatBytes, 4 * i, "小扇区表");
        miniOwned_.assign(miniFat_.size(), false);
    }

    std::string readMini(std::uint32_t start, std::uint64_t size, const QString& owner) {
        const std::size_t miniSectorCount = (miniStream_.size() + kMiniSectorSize - 1) / kMiniSectorSize;
        const std::size_t needed = (static_cast<std::size_t>(size) + kMiniSectorSize - 1) / kMiniSectorSize;
        std::string data;
        data.reserve(needed * kMiniSectorSize);
        std::uint32_t current = start;
        for (std::size_t i = 0; i < needed; ++i) {
            if (current >= miniFat_.size() || current >= miniSectorCount)
                throw FormatError(QStringLiteral("%1指向无效的小扇区 %2").arg(owner).arg(current));
            if (miniOwned_[current])
                throw FormatError(QStringLiteral("%1的小扇区链出现循环或与其他数据重叠").arg(owner));
            miniOwned_[current] = true;
            const std::size_t offset = std::size_t{current} * kMiniSectorSize;
            data.append(std::string_view(miniStream_).substr(offset, kMiniSectorSize));
            current = miniFat_[current];
        }
        data.resize(static_cast<std::size_t>(size), '\0');
        return data;
    }

    // The ids of one storage's children, gathered from their sibling tree without recursion.
    std::vector<std::uint32_t> siblingIds(std::uint32_t top) {
        std::vector<std::uint32_t> ids;
        std::vector<std::uint32_t> pending;
        if (top != kNoEntry)
            pending.push_back(top);
        while (!pending.empty()) {
            const std::uint32_t id = pending.back();
            pending.pop_back();
            if (id >= entries_.size() || entries_[id].type == 0 || entries_[id].type == kRootType)
                throw FormatError(QStringLiteral("目录树指向无效的目录项 %1").arg(id));
            if (visited_[id])
                throw FormatError(QStringLiteral("目录树出现循环（目录项 %1）").arg(id));
            visited_[id] = true;
            ids.push_back(id);
            for (std::uint32_t next : {entries_[id].left, entries_[id].right})
                if (next != kNoEntry)
                    pending.push_back(next);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    void readChildren(std::uint32_t top, CompoundEntry& storage, int depth) {
        if (depth > limits_.storageDepth)
            throw FormatError(reasonText("存储嵌套过深"));
        for (std::uint32_t id : siblingIds(top)) {
            const RawEntry& raw = entries_[id];
            CompoundEntry entry;
            entry.name = raw.name;
            entry.type = raw.type == 1 ? CompoundEntry::Type::Storage : CompoundEntry::Type::Stream;
            entry.classId = raw.classId;
            entry.stateBits = raw.stateBits;
            entry.creationTime = raw.creationTime;
            entry.modifiedTime = raw.modifiedTime;
            const QString owner = QStringLiteral("流“%1”").arg(QString::fromStdU16String(raw.name));
            if (entry.isStorage())
                readChildren(raw.child, entry, depth + 1);
            else if (raw.size < kMiniStreamCutoff)
                entry.data = readMini(raw.startSector, raw.size, owner);
            else
                entry.data = readRegular(raw.startSector, raw.size, owner);
            storage.children.push_back(std::move(entry));
        }
    }

    std::string_view bytes_;
    CompoundReadLimits limits_;
    std::uint16_t majorVersion_ = 3;
    std::size_t sectorSize_ = 512;
    std::size_t sectorCount_ = 0;
    std::uint32_t fatSectorCount_ = 0;
    std::uint32_t firstDirectorySector_ = kEndOfChain;
    std::uint32_t firstMiniFatSector_ = kEndOfChain;
    std::uint32_t firstDifatSector_ = kEndOfChain;
    std::vector<bool> owned_;
    std::vector<std::uint32_t> fat_;
    std::vector<RawEntry> entries_;
    std::vector<bool> visited_;
    std::string miniStream_;
    std::vector<std::uint32_t> miniFat_;
    std::vector<bool> miniOwned_;
};

}  // namespace

CompoundFile::CompoundFile() {
    root_.name = u"Root Entry";
    root_.type = CompoundEntry::Type::Storage;
}

std::optional<CompoundFile> CompoundFile::read(std::string_view bytes, QString* error,
                                               CompoundReadLimits limits) {
    try {
        CompoundFile file;
        CompoundReader reader(bytes, limits);
        file.root_ = reader.read();
        file.majorVersion_ = reader.majorVersion();
        return file;
    } catch (const FormatError& failure) {
        if (error)
            *error = failure.reason();
        return std::nullopt;
    }
}

namespace {

// Serves the const and the mutable lookup alike.
template <typename Children>
auto findChild(Children& children, std::u16string_view name) -> decltype(&children.front()) {
    for (auto& entry : children)
        if (sameEntryName(entry.name, name))
            return &entry;
    return nullptr;
}

}  // namespace

CompoundEntry* CompoundEntry::child(std::u16string_view childName) {
    return findChild(children, childName);
}

const CompoundEntry* CompoundEntry::child(std::u16string_view childName) const {
    return findChild(children, childName);
}

}  // namespace embedded::vba
