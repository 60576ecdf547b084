#pragma once
// Writing a model::Sheet as a worksheet part, produced in runs of rows while the archive is written:
// <dimension> and <cols> from the model, <sheetData> from the cells, carried elements back in their places.

#include <memory>
#include <string>
#include <vector>

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/ooxml/shared_strings.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

// sheet and table must outlive the producer. active marks the tab selected when the file opens. The rows'
// XML is produced on up to threads threads at once (0: as many as the machine has, up to 8); the text is the
// same whatever the count.
// The carried elements of the sheet whose text changes when its tab is shown selected as active says: a
// part copied as read must not leave a second tab selected, which spreadsheets take for a group of sheets
// edited together.
struct ElementChange {
    std::string from;
    std::string to;
};
std::vector<ElementChange> tabSelectionChanges(const model::Sheet& sheet, bool active);

std::unique_ptr<ChunkProducer> worksheetProducer(const model::Sheet& sheet, const SharedStringTable& table,
                                                 bool active, unsigned threads = 0);

}  // namespace embedded::ooxml
