#pragma once
// Find, replace and autofill of an embedded worksheet, working on its model sheet.

#include "platform/spreadsheet/embedded/model/sheet.h"
#include "platform/spreadsheet/sheet_editing.h"

namespace spreadsheet {
class FindPattern;
}

namespace embedded {

class EmbeddedWorksheet;

class EmbeddedSheetEditing final : public spreadsheet::SheetEditing {
  public:
    explicit EmbeddedSheetEditing(EmbeddedWorksheet& worksheet) : worksheet_(worksheet) {}

    std::optional<spreadsheet::CellAddress> find(const spreadsheet::RangeAddress& within,
                                                 const spreadsheet::FindOptions& options) override;
    int replace(const spreadsheet::RangeAddress& within, const spreadsheet::FindOptions& options,
                const QString& replacement) override;
    void autofill(const spreadsheet::RangeAddress& source,
                  const spreadsheet::RangeAddress& destination) override;

  private:
    model::Sheet& live() const;
    // The text a cell is searched in: what it shows, or what was entered.
    QString searchedText(spreadsheet::CellAddress cell, const model::Cell& stored,
                         spreadsheet::FindIn lookIn);
    void copyCell(spreadsheet::CellAddress from, spreadsheet::CellAddress to);

    EmbeddedWorksheet& worksheet_;
};

}  // namespace embedded
