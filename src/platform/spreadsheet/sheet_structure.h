#pragma once
// Rows and columns of one worksheet: inserting and deleting them (everything that refers to cells follows,
// as in the spreadsheet application), their heights, widths and visibility, and the row outline.
// Rows and columns are 1-based; every operation throws SpreadsheetError on a position off the sheet.

namespace spreadsheet {

class SheetStructure {
  public:
    virtual ~SheetStructure() = default;
    SheetStructure(const SheetStructure&) = delete;
    SheetStructure& operator=(const SheetStructure&) = delete;

    // Inserted rows come before row `at`; formulas on every sheet, defined names (the print area among
    // them), merges, conditional formats and hyperlinks follow the cells, and a range that spans the
    // insertion point grows. Refused when cells would be pushed off the sheet.
    virtual void insertRows(int at, int count) = 0;
    // References into deleted cells become #REF!; a range that loses only some rows shrinks.
    virtual void deleteRows(int first, int count) = 0;
    virtual void insertColumns(int at, int count) = 0;
    virtual void deleteColumns(int first, int count) = 0;

    // Points; 0 means the sheet's default height.
    virtual double rowHeight(int row) const = 0;
    virtual void setRowHeight(int first, int last, double points) = 0;
    // Characters of the default font; 0 means the sheet's default width.
    virtual double columnWidth(int column) const = 0;
    virtual void setColumnWidth(int first, int last, double characters) = 0;
    virtual bool isRowHidden(int row) const = 0;
    virtual void setRowsHidden(int first, int last, bool hidden) = 0;
    virtual bool isColumnHidden(int column) const = 0;
    virtual void setColumnsHidden(int first, int last, bool hidden) = 0;

    // Row outline: grouping adds one level (at most 7) to each row, ungrouping takes one away.
    virtual int rowOutlineLevel(int row) const = 0;
    virtual void groupRows(int first, int last) = 0;
    virtual void ungroupRows(int first, int last) = 0;
    // Every row back to level 0.
    virtual void clearRowOutline() = 0;
    // Where the summary row of a group stands: below its detail rows (the default) or above them. A
    // spreadsheet that knows only one placement keeps it and reads back what it does.
    virtual bool summaryRowsAbove() const = 0;
    virtual void setSummaryRowsAbove(bool above) = 0;

    // Column outline, as for rows: grouping adds one level (at most 7) to each column.
    virtual int columnOutlineLevel(int column) const = 0;
    virtual void groupColumns(int first, int last) = 0;
    virtual void ungroupColumns(int first, int last) = 0;
    // Shows the outline down to a level (1 to 8), as the spreadsheet's outline buttons do: rows (columns)
    // whose level is that level or deeper are hidden and their groups collapsed, the others are shown.
    virtual void showRowLevels(int level) = 0;
    virtual void showColumnLevels(int level) = 0;

  protected:
    SheetStructure() = default;
};

}  // namespace spreadsheet
