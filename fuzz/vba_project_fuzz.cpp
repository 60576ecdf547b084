// Feeds arbitrary bytes to the macro-project reader: it must refuse what it cannot read, never crash.
#include <cstddef>
#include <cstdint>

#include "platform/spreadsheet/embedded/vba/vba_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return embedded::vba::fuzzVbaProject(data, size);
}
