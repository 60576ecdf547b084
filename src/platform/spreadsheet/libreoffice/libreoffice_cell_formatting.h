#pragma once
// Cell formats of a sheet in the office: fonts, fills, borders, alignment and the locked flag as cell
// properties, merged areas, paste-special and clear. The office keeps colours as RGB values: a theme colour
// given here is stored as the RGB of the standard theme with its tint, and reads back as that RGB. Fills
// are none or solid; a pattern reads back as solid.

#include <com/sun/star/table/XCellRange.hpp>

#include <vector>

#include "platform/spreadsheet/cell_formatting.h"

namespace libreoffice {

class LibreOfficeWorksheet;

class LibreOfficeCellFormatting final : public spreadsheet::CellFormatting {
  public:
    explicit LibreOfficeCellFormatting(LibreOfficeWorksheet& sheet) : sheet_(sheet) {}

    spreadsheet::CellFormat format(spreadsheet::CellAddress cell) override;
    void applyFormat(const spreadsheet::RangeAddress& address,
                     const spreadsheet::FormatChange& change) override;
    void applyNamedStyle(const spreadsheet::RangeAddress& address, const QString& name) override;
    void merge(const spreadsheet::RangeAddress& address) override;
    void unmerge(const spreadsheet::RangeAddress& address) override;
    std::optional<spreadsheet::RangeAddress> mergeArea(spreadsheet::CellAddress cell) override;
    std::vector<spreadsheet::RangeAddress> mergedAreas() override;
    void pasteSpecial(const spreadsheet::Range& source, spreadsheet::CellAddress destination,
                      spreadsheet::PasteKind kind) override;
    void clear(const spreadsheet::RangeAddress& address) override;

    // The cells of the range grouped by format: every cell lies in one range of one group, and the cells
    // of a group have one format.
    std::vector<std::vector<spreadsheet::RangeAddress>> formatGroups(
        const spreadsheet::RangeAddress& address) const;

  private:
    css::uno::Reference<css::table::XCellRange> cells(const spreadsheet::RangeAddress& address) const;

    LibreOfficeWorksheet& sheet_;
};

}  // namespace libreoffice
