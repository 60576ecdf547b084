#pragma once
// Rows and columns of an embedded worksheet: structure changes on the in-memory model, with every
// reference in the workbook following them.

#include "platform/spreadsheet/embedded/model/sheet.h"
#include "platform/spreadsheet/sheet_structure.h"

namespace embedded {

class EmbeddedWorksheet;
class EmbeddedWorkbook;
struct StructureShift;

class EmbeddedSheetStructure final : public spreadsheet::SheetStructure {
  public:
    explicit EmbeddedSheetStructure(EmbeddedWorksheet& worksheet) : worksheet_(worksheet) {}

    void insertRows(int at, int count) override;
    void deleteRows(int first, int count) override;
    void insertColumns(int at, int count) override;
    void deleteColumns(int first, int count) override;

    double rowHeight(int row) const override;
    void setRowHeight(int first, int last, double points) override;
    double columnWidth(int column) const override;
    void setColumnWidth(int first, int last, double characters) override;
    bool isRowHidden(int row) const override;
    void setRowsHidden(int first, int last, bool hidden) override;
    bool isColumnHidden(int column) const override;
    void setColumnsHidden(int first, int last, bool hidden) override;

    int rowOutlineLevel(int row) const override;
    void groupRows(int first, int last) override;
    void ungroupRows(int first, int last) override;
    void clearRowOutline() override;
    bool summaryRowsAbove() const override;
    void setSummaryRowsAbove(bool above) override;

    int columnOutlineLevel(int column) const override;
    void groupColumns(int first, int last) override;
    void ungroupColumns(int first, int last) override;
    void showRowLevels(int level) override;
    void showColumnLevels(int level) override;

  private:
    // The model sheet; throws once the sheet is deleted or its workbook closed.
    model::Sheet& sheet() const;
    EmbeddedWorkbook& workbook() const;
    void shift(const StructureShift& shift);

    EmbeddedWorksheet& worksheet_;
};

}  // namespace embedded
