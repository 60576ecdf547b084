/*
 * Compares the edges of two ranges to tell which single side of the source a destination grows
 * from, then cuts the source out of the destination. filledPart relies on fillDirection to reject
 * other shapes, so it has just one edge to move in each case.
 */
#include "platform/spreadsheet/common/fill_direction.h"

#include "platform/spreadsheet/spreadsheet_error.h"

namespace spreadsheet {

FillDirection fillDirection(const RangeAddress& source, const RangeAddress& destination) {
    const bool sameColumns =
        source.firstColumn == destination.firstColumn && source.lastColumn == destination.lastColumn;
    const bool sameRows = source.firstRow == destination.firstRow && source.lastRow == destination.lastRow;
    // Equal ranges pass this test first, because the far edges may coincide; that is what makes
    // them count as Down.
    if (sameColumns && source.firstRow == destination.firstRow && source.lastRow <= destination.lastRow)
        return FillDirection::Down;
    if (sameColumns && source.lastRow == destination.lastRow && source.firstRow >= destination.firstRow)
        return FillDirection::Up;
    if (sameRows && source.firstColumn == destination.firstColumn &&
        source.lastColumn <= destination.lastColumn)
        return FillDirection::Right;
    if (sameRows && source.lastColumn == destination.lastColumn &&
        source.firstColumn >= destination.firstColumn)
        return FillDirection::Left;
    throw SpreadsheetError(QStringLiteral("无法填充：目标区域 %1 必须在同一行或同一列方向上包含源区域 %2。")
                               .arg(a1(destination), a1(source)));
}

std::optional<RangeAddress> filledPart(const RangeAddress& source, const RangeAddress& destination) {
    // Leaves before the switch, where Down would put firstRow one past lastRow and give an
    // inverted range.
    if (destination == source) {
        fillDirection(source, destination);
        return std::nullopt;
    }
    RangeAddress filled = destination;
    switch (fillDirection(source, destination)) {
        case FillDirection::Down:
            // Source rows 1 to 2 inside destination rows 1 to 10 leave rows 3 to 10.
            filled.firstRow = source.lastRow + 1;
            break;
        case FillDirection::Up:
            filled.lastRow = source.firstRow - 1;
            break;
        case FillDirection::Right:
            filled.firstColumn = source.lastColumn + 1;
            break;
        case FillDirection::Left:
            filled.lastColumn = source.firstColumn - 1;
            break;
    }
    return filled;
}

}  // namespace spreadsheet
