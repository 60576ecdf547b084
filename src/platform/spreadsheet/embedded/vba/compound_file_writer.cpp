// Writing a compound file. Every chain is laid out in one contiguous run: the FAT first, then its extension
// (DIFAT), the directory, the mini FAT, the mini stream and the large streams.

#include "platform/spreadsheet/embedded/vba/compound_file.h"
#include "platform/spreadsheet/embedded/vba/compound_file_layout.h"
#include "platform/spreadsheet/embedded/vba/directory_tree.h"
#include "platform/spreadsheet/embedded/vba/little_endian.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>

namespace embedded::vba {

namespace {

std::size_t sectorsFor(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit;
}

struct FlatEntry {
    const CompoundEntry* entry = nullptr;
    std::uint32_t left = kNoEntry;
    std::uint32_t right = kNoEntry;
    std::uint32_t child = kNoEntry;
    bool red = false;
    std::uint32_t startSector = kEndOfChain;
    std::uint64_t size = 0;
};

// Entries get their ids in pre-order, children in their stored order; each storage's children are then
// linked into a sibling tree sorted by name.
void flatten(const CompoundEntry& storage, std::uint32_t storageId, std::vector<FlatEntry>& flat) {
    std::vector<std::uint32_t> childIds;
    for (const CompoundEntry& child : storage.children) {
        const auto id = static_cast<std::uint32_t>(flat.size());
        flat.push_back(FlatEntry{&child});
        childIds.push_back(id);
        if (child.isStorage())
            flatten(child, id, flat);
    }
    std::sort(childIds.begin(), childIds.end(), [&flat](std::uint32_t a, std::uint32_t b) {
        return compareEntryNames(flat[a].entry->name, flat[b].entry->name) < 0;
    });
    const SiblingTree tree = layOutSiblingTree(childIds.size());
    for (std::size_t position = 0; position < childIds.size(); ++position) {
        FlatEntry& flatEntry = flat[childIds[position]];
        const TreeNode& node = tree.nodes[position];
        flatEntry.left = node.left == kNoEntry ? kNoEntry : childIds[node.left];
        flatEntry.right = node.right == kNoEntry ? kNoEntry : childIds[node.right];
        flatEntry.red = node.red;
    }
    flat[storageId].child = tree.root == kNoEntry ? kNoEntry : childIds[tree.root];
}

void chainRun(std::vector<std::uint32_t>& table, std::size_t start, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        table[start + i] = i + 1 == count ? kEndOfChain : static_cast<std::uint32_t>(start + i + 1);
}

void writeEntry(std::string& out, std::size_t offset, const FlatEntry& flat, std::uint8_t type) {
    const CompoundEntry& entry = *flat.entry;
    Q_ASSERT(entry.name.size() <= kMaxEntryNameLength);
    const std::size_t nameLength = std::min(entry.name.size(), kMaxEntryNameLength);
    for (std::size_t i = 0; i < nameLength; ++i)
        writeLittleEndian<std::uint16_t>(out, offset + 2 * i, entry.name[i]);
    writeLittleEndian<std::uint16_t>(out, offset + 64, static_cast<std::uint16_t>((nameLength + 1) * 2));
    out[offset + 66] = static_cast<char>(type);
    out[offset + 67] = static_cast<char>(flat.red ? 0 : 1);
    writeLittleEndian<std::uint32_t>(out, offset + 68, flat.left);
    writeLittleEndian<std::uint32_t>(out, offset + 72, flat.right);
    writeLittleEndian<std::uint32_t>(out, offset + 76, flat.child);
    std::memcpy(out.data() + offset + 80, entry.classId.data(), entry.classId.size());
    writeLittleEndian<std::uint32_t>(out, offset + 96, entry.stateBits);
    writeLittleEndian<std::uint64_t>(out, offset + 100, entry.creationTime);
    writeLittleEndian<std::uint64_t>(out, offset + 108, entry.modifiedTime);
    writeLittleEndian<std::uint32_t>(out, offset + 116, flat.startSector);
    writeLittleEndian<std::uint64_t>(out, offset + 120, flat.size);
}

}  // namespace

std::string CompoundFile::write() const {
    Q_ASSERT(majorVersion_ == 3 || majorVersion_ == 4);
    const unsigned sectorShift = majorVersion_ == 4 ? 12 : 9;
    const std::size_t sectorSize = std::size_t{1} << sectorShift;
    const std::size_t idsPerSector = sectorSize / 4;
    const std::size_t entriesPerSector = sectorSize / kDirectoryEntrySize;

    std::vector<FlatEntry> flat{FlatEntry{&root_}};
    flatten(root_, 0, flat);

    // Small streams go to the mini stream in 64-byte pieces; storages and empty streams take no space.
    std::string miniStream;
    std::vector<std::uint32_t> miniFat;
    std::size_t largeSectors = 0;
    for (std::size_t id = 1; id < flat.size(); ++id) {
        const CompoundEntry& entry = *flat[id].entry;
        if (entry.isStorage()) {
            flat[id].startSector = 0;
            continue;
        }
        flat[id].size = entry.data.size();
        if (entry.data.empty())
            continue;
        if (entry.data.size() >= kMiniStreamCutoff) {
            largeSectors += sectorsFor(entry.data.size(), sectorSize);
            continue;
        }
        const std::size_t count = sectorsFor(entry.data.size(), kMiniSectorSize);
        flat[id].startSector = static_cast<std::uint32_t>(miniFat.size());
        miniFat.resize(miniFat.size() + count);
        chainRun(miniFat, miniFat.size() - count, count);
        miniStream += entry.data;
        miniStream.resize(miniFat.size() * kMiniSectorSize, '\0');
    }

    const std::size_t directorySectors = sectorsFor(flat.size(), entriesPerSector);
    const std::size_t miniFatSectors = sectorsFor(miniFat.size() * 4, sectorSize);
    const std::size_t miniStreamSectors = sectorsFor(miniStream.size(), sectorSize);
    const std::size_t dataSectors = directorySectors + miniFatSectors + miniStreamSectors + largeSectors;
    // The FAT must also cover its own sectors and those of the DIFAT, so grow both until they settle.
    std::size_t fatSectors = 1;
    std::size_t difatSectors = 0;
    for (;;) {
        const std::size_t neededFat = sectorsFor(dataSectors + fatSectors + difatSectors, idsPerSector);
        const std::size_t neededDifat = neededFat > kHeaderDifatEntries
                                            ? sectorsFor(neededFat - kHeaderDifatEntries, idsPerSector - 1)
                                            : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors)
            break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }

    std::size_t next = 0;
    const std::size_t firstFat = next;
    next += fatSectors;
    const std::size_t firstDifat = next;
    next += difatSectors;
    const std::size_t firstDirectory = next;
    next += directorySectors;
    const std::size_t firstMiniFat = next;
    next += miniFatSectors;
    const std::size_t firstMiniStream = next;
    next += miniStreamSectors;

    std::vector<std::uint32_t> fat(fatSectors * idsPerSector, kFreeSector);
    std::fill_n(fat.begin() + firstFat, fatSectors, kFatSector);
    std::fill_n(fat.begin() + firstDifat, difatSectors, kDifatSector);
    chainRun(fat, firstDirectory, directorySectors);
    chainRun(fat, firstMiniFat, miniFatSectors);
    chainRun(fat, firstMiniStream, miniStreamSectors);
    const std::size_t totalSectors = fatSectors + difatSectors + dataSectors;
    // The 512-byte header fills the sector before sector 0 (version 4 pads it to 4096 bytes).
    std::string out((totalSectors + 1) * sectorSize, '\0');
    auto sectorOffset = [&](std::size_t id) { return (id + 1) * sectorSize; };

    for (std::size_t id = 1; id < flat.size(); ++id) {
        const CompoundEntry& entry = *flat[id].entry;
        if (entry.isStorage() || entry.data.size() < kMiniStreamCutoff)
            continue;
        const std::size_t count = sectorsFor(entry.data.size(), sectorSize);
        flat[id].startSector = static_cast<std::uint32_t>(next);
        chainRun(fat, next, count);
        std::memcpy(out.data() + sectorOffset(next), entry.data.data(), entry.data.size());
        next += count;
    }
    Q_ASSERT(next == totalSectors);

    flat[0].startSector = miniStream.empty() ? kEndOfChain : static_cast<std::uint32_t>(firstMiniStream);
    flat[0].size = miniStream.size();
    if (!miniStream.empty())
        std::memcpy(out.data() + sectorOffset(firstMiniStream), miniStream.data(), miniStream.size());
    for (std::size_t i = 0; i < miniFat.size(); ++i)
        writeLittleEndian<std::uint32_t>(out, sectorOffset(firstMiniFat) + 4 * i, miniFat[i]);
    // Unused mini FAT slots are free.
    for (std::size_t i = miniFat.size(); i < miniFatSectors * idsPerSector; ++i)
        writeLittleEndian<std::uint32_t>(out, sectorOffset(firstMiniFat) + 4 * i, kFreeSector);

    const std::size_t directoryOffset = sectorOffset(firstDirectory);
    for (std::size_t id = 0; id < directorySectors * entriesPerSector; ++id) {
        const std::size_t offset = directoryOffset + id * kDirectoryEntrySize;
        if (id < flat.size()) {
            const std::uint8_t type = id == 0 ? kRootType : static_cast<std::uint8_t>(flat[id].entry->type);
            writeEntry(out, offset, flat[id], type);
        } else {
            for (std::size_t field : {68, 72, 76})
                writeLittleEndian<std::uint32_t>(out, offset + field, kNoEntry);
        }
    }

    for (std::size_t i = 0; i < fat.size(); ++i)
        writeLittleEndian<std::uint32_t>(out, sectorOffset(firstFat) + 4 * i, fat[i]);
    // The header lists the first 109 FAT sectors, each DIFAT sector 127 more and then the next DIFAT sector.
    std::vector<std::uint32_t> difat((kHeaderDifatEntries + difatSectors * (idsPerSector - 1)), kFreeSector);
    for (std::size_t i = 0; i < fatSectors; ++i)
        difat[i] = static_cast<std::uint32_t>(firstFat + i);
    for (std::size_t i = 0; i < kHeaderDifatEntries; ++i)
        writeLittleEndian<std::uint32_t>(out, 76 + 4 * i, difat[i]);
    for (std::size_t sector = 0; sector < difatSectors; ++sector) {
        const std::size_t offset = sectorOffset(firstDifat + sector);
        for (std::size_t i = 0; i + 1 < idsPerSector; ++i)
            writeLittleEndian<std::uint32_t>(out, offset + 4 * i,
                                             difat[kHeaderDifatEntries + sector * (idsPerSector - 1) + i]);
        const bool last = sector + 1 == difatSectors;
        writeLittleEndian<std::uint32_t>(
            out, offset + sectorSize - 4,
            last ? kEndOfChain : static_cast<std::uint32_t>(firstDifat + sector + 1));
    }

    std::memcpy(out.data(), kCompoundSignature, sizeof kCompoundSignature);
    writeLittleEndian<std::uint16_t>(out, 24, 0x003E);
    writeLittleEndian<std::uint16_t>(out, 26, majorVersion_);
    writeLittleEndian<std::uint16_t>(out, 28, 0xFFFE);
    writeLittleEndian<std::uint16_t>(out, 30, static_cast<std::uint16_t>(sectorShift));
    writeLittleEndian<std::uint16_t>(out, 32, 6);
    if (majorVersion_ == 4)
        writeLittleEndian<std::uint32_t>(out, 40, static_cast<std::uint32_t>(directorySectors));
    writeLittleEndian<std::uint32_t>(out, 44, static_cast<std::uint32_t>(fatSectors));
    writeLittleEndian<std::uint32_t>(out, 48, static_cast<std::uint32_t>(firstDirectory));
    writeLittleEndian<std::uint32_t>(out, 56, kMiniStreamCutoff);
    writeLittleEndian<std::uint32_t>(out, 60,
                                     miniFatSectors ? static_cast<std::uint32_t>(firstMiniFat) : kEndOfChain);
    writeLittleEndian<std::uint32_t>(out, 64, static_cast<std::uint32_t>(miniFatSectors));
    writeLittleEndian<std::uint32_t>(out, 68,
                                     difatSectors ? static_cast<std::uint32_t>(firstDifat) : kEndOfChain);
    writeLittleEndian<std::uint32_t>(out, 72, static_cast<std::uint32_t>(difatSectors));
    return out;
}

}  // namespace embedded::vba
