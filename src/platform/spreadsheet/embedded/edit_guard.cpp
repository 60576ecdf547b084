#include "platform/spreadsheet/embedded/edit_guard.h"

#include <algorithm>
#include <map>

#include "platform/spreadsheet/embedded/cell_format_xml.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/sheet_protection_xml.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace embedded {
namespace {

using spreadsheet::RangeAddress;

class LockedStyles {
  public:
    explicit LockedStyles(const model::Styles& styles) : styles_(styles) {}
    bool locked(std::uint32_t style) {
        if (auto it = known_.find(style); it != known_.end())
            return it->second;
        spreadsheet::CellFormat format;
        if (style < styles_.cellFormats().size())
            readAlignmentAndProtection(styles_.cellFormats()[style], format);
        return known_[style] = format.locked;
    }

  private:
    const model::Styles& styles_;
    std::map<std::uint32_t, bool> known_;
};

}  // namespace

bool EditGuard::holdsLockedCell(const RangeAddress& range) const {
    const model::Sheet& sheet = *worksheet_.modelSheet();
    LockedStyles styles(worksheet_.embeddedWorkbook().model().styles());
    // Whether a cell of the range without a cell or row style of its own would show a locked column style
    // (the default style where no column has one).
    bool columnsLocked = false;
    int next = range.firstColumn;
    std::vector<model::ColumnSettings> columns = sheet.columns();
    std::sort(columns.begin(), columns.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const model::ColumnSettings& entry : columns) {
        if (entry.last < range.firstColumn || entry.first > range.lastColumn)
            continue;
        columnsLocked =
            columnsLocked || styles.locked(entry.style) || (entry.first > next && styles.locked(0));
        next = entry.last + 1;
    }
    columnsLocked = columnsLocked || (next <= range.lastColumn && styles.locked(0));

    const int lastStored = std::min(range.lastRow, sheet.rowCount());
    for (int row = range.firstRow; row <= lastStored; ++row) {
        int stored = 0;
        bool locked = false;
        sheet.forEachCellInRow(row, [&](int column, const model::Cell& cell) {
            if (column < range.firstColumn || column > range.lastColumn)
                return;
            ++stored;
            locked = locked || styles.locked(cell.style);
        });
        if (locked)
            return true;
        if (stored == range.columns())
            continue;
        const model::RowSettings& settings = sheet.rowSettings(row);
        if (settings.hasStyle ? styles.locked(settings.style) : columnsLocked)
            return true;
    }
    return range.lastRow > lastStored && columnsLocked;
}

void EditGuard::check(GuardedEdit edit, const RangeAddress& range) const {
    if (followUps_ > 0)
        return;
    const QString sheetName = worksheet_.name();  // throws once the sheet is gone
    const std::optional<SheetProtectionRecord> protection =
        readSheetProtection(worksheet_.modelSheet()->preserved(), sheetName);
    if (!protection || !protection->sheetProtected)
        return;
    if (!spreadsheet::protectionAllows(edit, protection->options, [&] { return holdsLockedCell(range); }))
        throw spreadsheet::protectedSheetError(sheetName, range);
}

}  // namespace embedded
