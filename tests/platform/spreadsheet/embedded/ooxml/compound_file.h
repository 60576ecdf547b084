#pragma once
// A minimal compound file (the container of .xls files and of password-protected packages) whose directory
// lists the given streams; enough for telling file kinds apart.

#include <string>
#include <utility>
#include <vector>

namespace embedded::ooxml::testing {

std::string compoundFile(const std::vector<std::u16string>& streamNames);

// A compound file holding the given streams in 512-byte sectors. Each stream must be at least 4096 bytes,
// so that it lives in regular sectors and no mini stream is needed.
std::string compoundFileWithStreams(const std::vector<std::pair<std::u16string, std::string>>& streams);

}  // namespace embedded::ooxml::testing
