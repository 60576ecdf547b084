#pragma once
// Workbook-level defined names of the in-memory model as the interface shows them.

#include <QString>
#include <optional>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/workbook.h"

namespace embedded {

// The workbook-level name, compared without regard to letter case; nullptr when there is none.
model::DefinedName* findWorkbookName(model::Workbook& workbook, const QString& name);
const model::DefinedName* findWorkbookName(const model::Workbook& workbook, const QString& name);

spreadsheet::DefinedName describeName(const model::DefinedName& name);

// The range the name (sheet-level names of sheetIndex first, then workbook-level) refers to, with the sheet
// named in it (empty when it names none); std::nullopt when the name is missing or is not one range.
std::optional<spreadsheet::SheetRange> namedRange(const model::Workbook& workbook, int sheetIndex,
                                                  const QString& name);

}  // namespace embedded
