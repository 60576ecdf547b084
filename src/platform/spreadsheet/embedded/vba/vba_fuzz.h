#pragma once
// Entry for a libFuzzer target: int LLVMFuzzerTestOneInput(const uint8_t* d, size_t n) { return
// embedded::vba::fuzzVbaProject(d, n); }. Aborts when a reader accepts bytes its own writer cannot
// reproduce; any other input must simply be refused.

#include <cstddef>
#include <cstdint>

namespace embedded::vba {

int fuzzVbaProject(const std::uint8_t* data, std::size_t size);

}  // namespace embedded::vba
