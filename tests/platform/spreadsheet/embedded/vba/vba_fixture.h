#pragma once
// Macro projects built in code for the tests, and small edits of their streams.

#include "platform/spreadsheet/embedded/vba/compound_file.h"
#include "platform/spreadsheet/embedded/vba/vba_project_builder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace embedded::vba::testing {

struct ExpectedComponent {
    QString name;
    ComponentKind kind;
    int lineCount;
};

// ThisWorkbook, Module1 and a class with a national name, with national text in names and code.
NewVbaProject sampleProject(std::uint16_t codePage);
std::vector<ExpectedComponent> expectedComponents(const NewVbaProject& project);

CompoundFile readCompound(const std::string& bytes);
// The entry at a path of names from the root; fails the test when it is missing.
CompoundEntry& entryAt(CompoundFile& file, const std::vector<std::u16string>& path);
std::string streamAt(const std::string& bytes, const std::vector<std::u16string>& path);

// The file with one stream's bytes changed by edit.
template <typename Edit>
std::string editStream(const std::string& bytes, const std::vector<std::u16string>& path, Edit edit) {
    CompoundFile file = readCompound(bytes);
    edit(entryAt(file, path).data);
    return file.write();
}

// The decompressed dir stream of a project and the project with it replaced.
std::string dirOf(const std::string& bytes);
std::string withDir(const std::string& bytes, const std::string& decompressedDir);

// Removes the first record with this id and body from a decompressed dir stream.
void removeRecord(std::string& dir, std::uint16_t id, std::string_view body);
std::string utf16Bytes(const QString& text);

}  // namespace embedded::vba::testing
