#pragma once
// Reading streams out of a compound file (the container of .xls workbooks and of password-protected
// packages). Every walk is bounded, so a crafted file ends in a refusal, never a loop.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace embedded::ooxml {

class CompoundFile {
  public:
    // Reads size bytes at offset into the buffer; false when the source is shorter.
    using ReadAt = std::function<bool(std::uint64_t offset, char* buffer, std::size_t size)>;

    explicit CompoundFile(ReadAt read);
    // False when the header or the directory cannot be read.
    bool valid() const { return valid_; }

    struct Stream {
        std::string bytes;
        // False when the stream's sectors run past the end of the file (a truncated file) or its chain
        // breaks off before its size.
        bool complete = true;
    };
    // The stream of that name in the root storage (names compare without regard to ASCII case), at most
    // maxBytes of it; std::nullopt when there is none.
    std::optional<Stream> stream(std::u16string_view name, std::size_t maxBytes) const;

  private:
    struct Entry {
        std::u16string name;
        std::uint8_t type = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };
    std::uint32_t next(const std::vector<std::uint32_t>& table, std::uint32_t sector) const;
    Stream readChain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t size,
                     std::size_t maxBytes, bool mini) const;

    ReadAt read_;
    bool valid_ = false;
    unsigned shift_ = 9;
    std::vector<std::uint32_t> table_;
    std::vector<std::uint32_t> miniTable_;
    std::vector<Entry> entries_;
    Stream miniStream_;
};

}  // namespace embedded::ooxml
