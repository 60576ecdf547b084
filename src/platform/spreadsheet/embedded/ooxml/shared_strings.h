#pragma once
// The shared-string part (xl/sharedStrings.xml): the texts that cells of type "s" point to by number.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

// Appends every text of the table to pool in file order, so that the file's number n is pool index
// (pool size before) + n. Rich texts are read as their plain text. Returns how many texts the table holds.
std::uint32_t readSharedStrings(PartStream& stream, model::StringPool& pool);

// The numbering of the texts that cells use, assigned in the order the sheets are written.
struct SharedStringTable {
    static constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();
    const model::StringPool* pool = nullptr;
    std::vector<std::uint32_t> fileIndexOfPoolIndex;  // kUnused for texts no cell uses
    std::vector<std::uint32_t> poolIndexes;           // the table in file order
    std::uint64_t references = 0;                     // cells that use the table
    bool referencesCounted = true;                    // false when some sheets were not looked at
};

// keepFileTable: the file's table comes first, number for number, for carried parts and sheets copied as
// read that point into it. Sheets marked in skipSheets are not looked at (their texts are in the file's
// table).
SharedStringTable collectSharedStrings(const model::Workbook& workbook, bool keepFileTable = false,
                                       const std::vector<bool>& skipSheets = {});
std::string writeSharedStrings(const SharedStringTable& table);

}  // namespace embedded::ooxml
