#pragma once
// Find, replace and autofill on a sheet in the office. Find and replace read the cells and match them with
// the spreadsheet's own wildcard rules (the office's search differs in wildcards and order); autofill copies
// the source block outwards with the office's copy, which moves relative references as the fill handle does
// without continuing numbers as a series.

#include <vector>

#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/sheet_editing.h"

namespace spreadsheet {
class FindPattern;
}

namespace libreoffice {

class LibreOfficeWorksheet;

class LibreOfficeSheetEditing final : public spreadsheet::SheetEditing {
  public:
    explicit LibreOfficeSheetEditing(LibreOfficeWorksheet& sheet) : sheet_(sheet) {}

    std::optional<spreadsheet::CellAddress> find(const spreadsheet::RangeAddress& within,
                                                 const spreadsheet::FindOptions& options) override;
    int replace(const spreadsheet::RangeAddress& within, const spreadsheet::FindOptions& options,
                const QString& replacement) override;
    void autofill(const spreadsheet::RangeAddress& source,
                  const spreadsheet::RangeAddress& destination) override;

  private:
    struct SearchedCell {
        spreadsheet::CellAddress address;
        spreadsheet::CellValue value;
        bool hasFormula = false;
    };
    // The cells of within that hold something, by rows.
    std::vector<SearchedCell> cellsByRows(const spreadsheet::RangeAddress& within) const;
    QString searchedText(const SearchedCell& cell, spreadsheet::FindIn lookIn) const;
    void copyCells(const spreadsheet::RangeAddress& from, spreadsheet::CellAddress to);

    LibreOfficeWorksheet& sheet_;
};

}  // namespace libreoffice
