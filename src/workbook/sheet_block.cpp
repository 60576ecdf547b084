#include "workbook/sheet_block.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace workbook {

namespace {

// A1 to the last used row and the given last column (0: the last used one); none on an empty sheet.
std::optional<spreadsheet::RangeAddress> sheetBlockAddress(spreadsheet::Worksheet& sheet, int lastColumn) {
    const int lastRow = sheet.lastUsedRow();
    if (lastRow == 0)
        return std::nullopt;
    if (lastColumn == 0)
        lastColumn = sheet.usedRange().lastColumn();
    return spreadsheet::RangeAddress{1, 1, lastRow, lastColumn};
}

}  // namespace

spreadsheet::CellBlock readSheetBlock(spreadsheet::Worksheet& sheet, int lastColumn) {
    const std::optional<spreadsheet::RangeAddress> block = sheetBlockAddress(sheet, lastColumn);
    return block ? sheet.range(*block).values() : spreadsheet::CellBlock{};
}

std::optional<spreadsheet::CellBlock> readSheetBlock(const spreadsheet::Workbook& workbook,
                                                     QStringView sheetName, int lastColumn) {
    spreadsheet::Worksheet* sheet = workbook.findSheet(sheetName.toString());
    if (sheet == nullptr)
        return std::nullopt;
    return readSheetBlock(*sheet, lastColumn);
}

spreadsheet::CellBlockView viewSheetBlock(spreadsheet::Worksheet& sheet, int lastColumn) {
    const std::optional<spreadsheet::RangeAddress> block = sheetBlockAddress(sheet, lastColumn);
    return block ? sheet.range(*block).view() : spreadsheet::CellBlockView{};
}

std::optional<spreadsheet::CellBlockView> viewSheetBlock(const spreadsheet::Workbook& workbook,
                                                         QStringView sheetName, int lastColumn) {
    spreadsheet::Worksheet* sheet = workbook.findSheet(sheetName.toString());
    if (sheet == nullptr)
        return std::nullopt;
    return viewSheetBlock(*sheet, lastColumn);
}

}  // namespace workbook
