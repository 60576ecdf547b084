#pragma once
// Reading a worksheet part (xl/worksheets/sheetN.xml) into a model::Sheet. <sheetData> is scanned as it
// inflates, cell by cell without a tree; the elements around it go through pugixml: columns into the model,
// everything else (views, merges, validations, print setup, drawings, ...) carried in Sheet::preserved().

#include <cstddef>
#include <cstdint>

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

struct WorksheetReadContext {
    model::StringPool& strings;
    std::uint32_t sharedStringBase = 0;   // pool index of the file's shared string 0
    std::uint32_t sharedStringCount = 0;  // how many the file's table holds
};

struct WorksheetReadOptions {
    // Threads parsing pieces of the rows while the part inflates; 0 reads the rows in one go on the calling
    // thread; below 0 chooses by the part's size and the machine.
    int threads = -1;
    std::size_t pieceBytes = std::size_t{512} << 10;  // of row XML per piece
    bool plainCellShortcut = true;                    // <c ...><v>text</v></c> read in one step
};

// How many threads parse a large sheet's rows on this machine.
int defaultRowParseThreads();

// Fills sheet (named already) from the part. Throws PackageError naming the sheet and cell at fault.
void readWorksheet(PartStream& stream, model::Sheet& sheet, const WorksheetReadContext& context,
                   WorksheetReadOptions options = {});

}  // namespace embedded::ooxml
