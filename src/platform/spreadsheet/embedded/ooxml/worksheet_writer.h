#pragma once
// Writing a model::Sheet as a worksheet part, produced in runs of rows while the archive is written:
// <dimension> and <cols> from the model, <sheetData> from the cells, carried elements back in their places.

#include <memory>

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/ooxml/shared_strings.h"
#include "platform/spreadsheet/embedded/ooxml/zip_package.h"

namespace embedded::ooxml {

// sheet and table must outlive the producer. active marks the tab selected when the file opens. The rows'
// XML is produced on up to threads threads at once (0: as many as the machine has, up to 8); the text is the
// same whatever the count.
std::unique_ptr<ChunkProducer> worksheetProducer(const model::Sheet& sheet, const SharedStringTable& table,
                                                 bool active, unsigned threads = 0);

}  // namespace embedded::ooxml
