// Feeds arbitrary bytes to the package reader: whatever they are, it answers with a workbook or a message,
// never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/spreadsheet/embedded/ooxml/package_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Small limits keep each input's work small; the limits themselves are tested elsewhere.
    embedded::ooxml::InflateLimits limits;
    limits.partBytes = std::uint64_t{64} << 20;
    limits.packageBytes = std::uint64_t{128} << 20;
    limits.ratioFloorBytes = std::uint64_t{1} << 20;
    QString error;
    const auto workbook =
        embedded::ooxml::loadWorkbookFromBytes(bytes, QStringLiteral("fuzz.xlsx"), &error, limits);
    if (!workbook && error.isEmpty())
        __builtin_trap();  // a refusal must always say why
    return 0;
}
