#pragma once
// The formatting of a block of cells as the office hands it over in one call: the cells come in groups that
// share a format, and from the groups each cell's number kind (plain, date, truth value), its number format
// and whether it wraps its text are known without asking the office cell by cell.

#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <cstdint>
#include <vector>

#include "platform/spreadsheet/address.h"

namespace libreoffice {

class NumberFormatTable;

enum class NumberKind : std::uint8_t { Plain, Date, Boolean };

class CellFormatGroups {
  public:
    // range is the office's range at address (sheet coordinates, 1-based).
    CellFormatGroups(const css::uno::Reference<css::table::XCellRange>& range,
                     const spreadsheet::RangeAddress& address, NumberFormatTable& formats);

    // row and column are 1-based within the range.
    NumberKind kindAt(int row, int column) const { return groups_[groupAt(row, column)].kind; }
    sal_Int32 numberFormatAt(int row, int column) const { return groups_[groupAt(row, column)].key; }
    // The parts of the range (1-based within it) whose cells wrap their text.
    const std::vector<spreadsheet::RangeAddress>& wrappedAreas() const { return wrapped_; }

  private:
    struct Group {
        sal_Int32 key = 0;
        NumberKind kind = NumberKind::Plain;
    };
    std::size_t groupAt(int row, int column) const {
        return groupOfCell_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(address_.columns()) +
                            static_cast<std::size_t>(column - 1)];
    }

    spreadsheet::RangeAddress address_;
    // Group 0 stands for cells no group lists (the office lists every cell; this is only a guard).
    std::vector<Group> groups_{Group{}};
    std::vector<std::uint32_t> groupOfCell_;
    std::vector<spreadsheet::RangeAddress> wrapped_;
};

// Cells gathered per column into runs of rows, so that a column of dates is one range.
class CellRuns {
  public:
    explicit CellRuns(int columns) : columns_(static_cast<std::size_t>(columns)) {}
    // row and column are 1-based within the block.
    void add(int row, int column);
    bool empty() const;
    // The runs as the office's addresses on the sheet at that index, where the block starts at origin.
    std::vector<css::table::CellRangeAddress> officeRanges(sal_Int16 sheet,
                                                           spreadsheet::CellAddress origin) const;

  private:
    struct Run {
        int firstRow;
        int lastRow;
    };
    std::vector<std::vector<Run>> columns_;
};

}  // namespace libreoffice
