#pragma once
// The "dir" stream of a macro project (after decompression): the project's code page and, in their order,
// its modules with their names, stream names, where their source starts and their type.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace embedded::vba {

struct DirModule {
    std::string name;  // in the project's code page
    std::optional<std::u16string> unicodeName;
    std::string streamName;
    std::optional<std::u16string> unicodeStreamName;
    std::uint32_t sourceOffset = 0;        // the compressed source follows a cache of this many bytes
    std::size_t sourceOffsetPosition = 0;  // where that number sits in the decompressed dir stream
    bool procedural = true;                // a standard module; otherwise a document, class or form
};

struct DirStream {
    std::uint16_t codePage = 1252;
    std::string projectName;
    std::vector<DirModule> modules;
};

// Throws FormatError when the records do not follow each other as they must.
DirStream parseDirStream(std::string_view decompressed);

// Rewrites a module's source offset in place; every other record keeps its bytes.
void setSourceOffset(std::string& decompressed, const DirModule& module, std::uint32_t offset);

}  // namespace embedded::vba
