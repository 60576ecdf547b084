#pragma once
// Cell formats, merged areas, paste-special and clear of one embedded worksheet.

#include <cstdint>
#include <map>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/model/sheet.h"

namespace embedded {

class EmbeddedWorksheet;

class EmbeddedCellFormatting final : public spreadsheet::CellFormatting {
  public:
    explicit EmbeddedCellFormatting(EmbeddedWorksheet& owner) : owner_(owner) {}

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

    // Gives the cells the workbook's "Hyperlink" style, as a new link does; the caller has checked the edit.
    void applyHyperlinkStyle(const spreadsheet::RangeAddress& address);

  private:
    model::Sheet& sheet() const;
    // The style a cell shows: its own, else its row's or column's.
    std::uint32_t styleAt(int row, int column) const;
    void setStyle(int row, int column, std::uint32_t style);
    // Gives each cell of the range the style from restyle (whole rows and columns through their own styles).
    template <typename Restyle>
    void restyleCells(const spreadsheet::RangeAddress& address, Restyle&& restyle);
    // The own styles of whole rows or columns that the range spans.
    template <typename Restyle>
    void restyleLines(const spreadsheet::RangeAddress& address, Restyle&& restyle);
    void pasteFormats(EmbeddedWorksheet& from, const spreadsheet::RangeAddress& source,
                      const spreadsheet::RangeAddress& target);

    EmbeddedWorksheet& owner_;
};

}  // namespace embedded
