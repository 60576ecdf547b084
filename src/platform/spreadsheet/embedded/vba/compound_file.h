#pragma once
// A compound file (the OLE container of vbaProject.bin) held whole in memory as a tree of storages and
// streams. Reading accepts 512- and 4096-byte sectors and refuses every damaged structure with an error
// value; writing keeps the version (3: 512-byte sectors, 4: 4096-byte sectors) and each entry's name, class
// id, state bits, times and its place among its siblings.

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace embedded::vba {

struct CompoundEntry {
    enum class Type : std::uint8_t { Storage = 1, Stream = 2 };

    std::u16string name;
    Type type = Type::Stream;
    std::array<std::uint8_t, 16> classId{};
    std::uint32_t stateBits = 0;
    std::uint64_t creationTime = 0;
    std::uint64_t modifiedTime = 0;
    std::string data;                     // streams only
    std::vector<CompoundEntry> children;  // storages only, in the order of their directory entries

    bool isStorage() const { return type == Type::Storage; }
    // The directory compares names without regard to letter case, so lookups do too.
    CompoundEntry* child(std::u16string_view childName);
    const CompoundEntry* child(std::u16string_view childName) const;
};

struct CompoundReadLimits {
    // Keeps a crafted file from asking for more memory than any real macro project needs.
    std::uint64_t fileBytes = std::uint64_t{256} << 20;
    int storageDepth = 64;
};

class CompoundFile {
  public:
    CompoundFile();

    // nullopt with a reason in *error (when given) for anything that is not a sound compound file.
    static std::optional<CompoundFile> read(std::string_view bytes, QString* error,
                                            CompoundReadLimits limits = {});
    std::string write() const;

    std::uint16_t majorVersion() const { return majorVersion_; }
    void setMajorVersion(std::uint16_t version) { majorVersion_ = version == 4 ? 4 : 3; }

    // The root storage ("Root Entry"); its class id and times are written back too.
    CompoundEntry& root() { return root_; }
    const CompoundEntry& root() const { return root_; }

  private:
    CompoundEntry root_;
    std::uint16_t majorVersion_ = 3;
};

// Names of the directory: at most 31 UTF-16 code units.
constexpr std::size_t kMaxEntryNameLength = 31;

}  // namespace embedded::vba
