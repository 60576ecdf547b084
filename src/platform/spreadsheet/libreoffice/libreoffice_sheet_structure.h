#pragma once
// Rows and columns of a sheet in the office. Heights and widths convert between the office's hundredths of
// a millimetre and the spreadsheet's points and characters. The office's interfaces neither read outline
// levels nor place summary rows above their details: those answer as the office stands and are reported.

#include "platform/spreadsheet/sheet_structure.h"

#include <com/sun/star/table/XCellRange.hpp>

namespace libreoffice {

class LibreOfficeWorksheet;

class LibreOfficeSheetStructure final : public spreadsheet::SheetStructure {
  public:
    explicit LibreOfficeSheetStructure(LibreOfficeWorksheet& sheet) : sheet_(sheet) {}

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
    bool summaryRowsAbove() const override { return false; }
    void setSummaryRowsAbove(bool above) override;
    // Column outline and outline levels shown: libreoffice_outline_levels.cpp.
    int columnOutlineLevel(int column) const override;
    void groupColumns(int first, int last) override;
    void ungroupColumns(int first, int last) override;
    void showRowLevels(int level) override;
    void showColumnLevels(int level) override;

  private:
    css::uno::Reference<css::table::XCellRange> rows(int first, int last) const;
    css::uno::Reference<css::table::XCellRange> columns(int first, int last) const;

    LibreOfficeWorksheet& sheet_;
};

}  // namespace libreoffice
