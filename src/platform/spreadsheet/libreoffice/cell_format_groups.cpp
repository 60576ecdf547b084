/*
 * Turns one bulk answer from the office into a lookup table. The constructor walks the office's
 * format groups, stores each group's number format and kind once, and writes the group's index
 * into a row-by-row array with one entry per cell, from which the header's accessors answer
 * without a further call. Areas that wrap their text are collected on the way. The runs class is
 * separate: it gathers single cells into vertical stretches and turns these into sheet addresses.
 */
#include "platform/spreadsheet/libreoffice/cell_format_groups.h"

#include <algorithm>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XUniqueCellFormatRangesSupplier.hpp>

#include "platform/spreadsheet/libreoffice/number_format_table.h"

namespace libreoffice {

using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::RangeAddress;

CellFormatGroups::CellFormatGroups(const Reference<css::table::XCellRange>& range,
                                   const RangeAddress& address, NumberFormatTable& formats)
    : address_(address), groupOfCell_(static_cast<std::size_t>(address.cellCount()), 0) {
    const Reference<css::container::XIndexAccess> groups =
        Reference<css::sheet::XUniqueCellFormatRangesSupplier>(range, UNO_QUERY_THROW)
            ->getUniqueCellFormatRanges();
    // Names in the office's alphabetical order, as a multi-property call wants them.
    const rtl::OUString sortedNames[] = {"IsTextWrapped", "NumberFormat"};
    const Sequence<rtl::OUString> names(sortedNames, 2);
    for (sal_Int32 i = 0; i < groups->getCount(); ++i) {
        const Reference<css::sheet::XSheetCellRanges> group(groups->getByIndex(i), UNO_QUERY_THROW);
        const Sequence<css::uno::Any> values =
            Reference<css::beans::XMultiPropertySet>(group, UNO_QUERY_THROW)->getPropertyValues(names);
        const bool wraps = values[0].get<bool>();
        Group described{values[1].get<sal_Int32>(), NumberKind::Plain};
        described.kind = formats.isBoolean(described.key) ? NumberKind::Boolean
                         : formats.isDate(described.key)  ? NumberKind::Date
                                                          : NumberKind::Plain;
        // Taken before the push, so it is the position the group is about to get. The first group
        // gets 1, because groups_ already holds group 0.
        const auto index = static_cast<std::uint32_t>(groups_.size());
        groups_.push_back(described);
        for (const css::table::CellRangeAddress& each : group->getRangeAddresses()) {
            // Sheet coordinates, 0-based, clipped to the range; then 1-based within it.
            const RangeAddress within{
                std::max<int>(each.StartRow + 1, address.firstRow) - address.firstRow + 1,
                std::max<int>(each.StartColumn + 1, address.firstColumn) - address.firstColumn + 1,
                std::min<int>(each.EndRow + 1, address.lastRow) - address.firstRow + 1,
                std::min<int>(each.EndColumn + 1, address.lastColumn) - address.firstColumn + 1};
            // A group may also list areas outside the range; clipping turns these inside out and
            // they are skipped. With a range of rows 5 to 10, office rows 2 to 6 (0-based) become
            // 1 to 3 within it.
            if (within.firstRow > within.lastRow || within.firstColumn > within.lastColumn)
                continue;
            if (wraps)
                wrapped_.push_back(within);
            for (int r = within.firstRow; r <= within.lastRow; ++r) {
                // Cells lie row by row, as groupAt reads them. With 4 columns, row 3 starts at 8,
                // and columns 2 to 3 fill entries 9 and 10.
                const auto rowStart =
                    static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(address.columns());
                std::fill(
                    groupOfCell_.begin() + static_cast<std::ptrdiff_t>(rowStart + within.firstColumn - 1),
                    groupOfCell_.begin() + static_cast<std::ptrdiff_t>(rowStart + within.lastColumn), index);
            }
        }
    }
}

// Only the column's last run can grow, so rows must come in ascending order to be joined: 3, 4, 6
// give the runs 3 to 4 and 6 to 6.
void CellRuns::add(int row, int column) {
    std::vector<Run>& runs = columns_[static_cast<std::size_t>(column - 1)];
    if (!runs.empty() && runs.back().lastRow + 1 == row)
        runs.back().lastRow = row;
    else
        runs.push_back({row, row});
}

bool CellRuns::empty() const {
    return std::all_of(columns_.begin(), columns_.end(), [](const auto& runs) { return runs.empty(); });
}

// Origin and runs are both 1-based and the office's addresses 0-based, hence two subtractions:
// origin row 5 with run 1 to 3 gives 4 to 6.
std::vector<css::table::CellRangeAddress> CellRuns::officeRanges(sal_Int16 sheet,
                                                                 spreadsheet::CellAddress origin) const {
    std::vector<css::table::CellRangeAddress> ranges;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const auto column = static_cast<sal_Int32>(origin.column - 1 + static_cast<int>(c));
        for (const Run& run : columns_[c])
            ranges.emplace_back(sheet, column, origin.row - 1 + run.firstRow - 1, column,
                                origin.row - 1 + run.lastRow - 1);
    }
    return ranges;
}

}  // namespace libreoffice
