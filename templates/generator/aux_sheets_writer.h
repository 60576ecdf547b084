#pragma once
// The auxiliary-item sheets "项目核算表" (items; an item code's first digit is its class) and
// "项目核算科目期初余额表" (openings per account and item), each with a title, its header in row 2 and
// formatted entry rows from row 3.

#include <span>

#include "platform/spreadsheet/worksheet.h"
#include "templates/data/aux_sheets.h"
#include "templates/data/chart_account.h"

namespace templates::generator {

// The classes every new account set offers for its auxiliary accounts: 客户, 供应商 and 职员.
std::span<const AuxItem> defaultAuxItems();

void writeAuxItemSheet(spreadsheet::Worksheet& sheet, std::span<const AuxItem> items);

// chart and items give the names, directions and classes beside the codes of each opening.
void writeAuxOpeningSheet(spreadsheet::Worksheet& sheet, std::span<const AuxOpening> openings,
                          std::span<const ChartAccount> chart, std::span<const AuxItem> items);

}  // namespace templates::generator
