#pragma once
// A minimal compound file (the container of .xls files and of password-protected packages) whose directory
// lists the given streams; enough for telling file kinds apart.

#include <string>
#include <vector>

namespace embedded::ooxml::testing {

std::string compoundFile(const std::vector<std::u16string>& streamNames);

}  // namespace embedded::ooxml::testing
