#pragma once
// One worksheet of a workbook. The application owns it; callers hold plain pointers and references, which
// stay valid while the sheet's workbook is open. After the sheet is deleted, every operation on it throws.

#include <QString>
#include <optional>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/application_settings.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/sheet_conditional_formats.h"
#include "platform/spreadsheet/sheet_editing.h"
#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/sheet_page_setup.h"
#include "platform/spreadsheet/sheet_protection.h"
#include "platform/spreadsheet/sheet_structure.h"

namespace spreadsheet {

class Workbook;

class Worksheet {
  public:
    virtual ~Worksheet() = default;
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    virtual Workbook& workbook() const = 0;
    virtual QString name() const = 0;
    // Refuses, as the spreadsheet does, an empty name, more than 31 characters, any of : \ / ? * [ ], a
    // leading or trailing apostrophe, and a name another sheet of the workbook has (in any letter case).
    // Formulas and names that refer to the sheet follow it.
    virtual void setName(const QString& name) = 0;
    // The position in the workbook, 1-based.
    virtual int index() const = 0;

    virtual SheetVisibility visibility() const = 0;
    // Hiding the last visible sheet of a workbook is refused.
    virtual void setVisibility(SheetVisibility visibility) = 0;

    // Copies the sheet (values, formulas, formats, row and column settings, merges, print setup) before or
    // after anchor, which may be in another workbook, and returns the copy. The copy is named as the
    // spreadsheet names it: "科目余额表模板 (2)", or its own name in another workbook where that is free.
    virtual Worksheet* copy(Worksheet& anchor, Placement placement) = 0;
    // Moves the sheet before or after anchor, in the same or another workbook. Returns the sheet in its new
    // place (use it rather than the old pointer, which some backends retire).
    virtual Worksheet* move(Worksheet& anchor, Placement placement) = 0;
    // Deletes the sheet without asking. The last visible sheet cannot be deleted.
    virtual void remove() = 0;
    virtual void activate() = 0;
    virtual bool isActive() const = 0;

    // The rectangle of cells that hold a value, formula or format ("A1" on an empty sheet).
    virtual Range usedRange() = 0;
    // The last row that holds a value or formula, in any column or in one column; 0 when none.
    virtual int lastUsedRow() const = 0;
    virtual int lastUsedRow(int column) const = 0;

    // Rows and columns: insert, delete, heights, widths, hiding and the row outline.
    virtual SheetStructure& structure() = 0;

    virtual SheetProtection& protection() = 0;
    // Find, replace and autofill.
    virtual SheetEditing& editing() = 0;
    // Fonts, fills, borders, alignment, merges, paste-special and clear.
    virtual CellFormatting& formatting() = 0;
    // Print area, title rows, paper, scaling, margins, header and footer, and page breaks.
    virtual SheetPageSetup& pageSetup() = 0;
    // Hyperlinks, list objects (tables) and embedded controls.
    virtual SheetObjects& objects() = 0;
    virtual SheetConditionalFormats& conditionalFormats() = 0;

    // Prints the sheet's print area (its used range without one) as its page setup lays it out, on the
    // spreadsheet's current printer with that printer's settings; returns when the job is handed over.
    // Throws SpreadsheetError when there is no printer or the spreadsheet cannot print.
    virtual void printOut(int copies) = 0;
    // Shows the spreadsheet's print preview of the sheet; the preview may stay open after this returns.
    virtual void printPreview() = 0;

    // "B3", "A2:U9", "$A:$C", "2:5", or a defined name that refers to a range of this sheet. Throws on
    // anything else.
    Range range(const QString& reference);
    // "R2C1:R9C21"; relative parts ("R[1]C") count from A1.
    Range rangeR1C1(const QString& reference);
    Range range(const RangeAddress& address);
    Range cell(int row, int column);

  protected:
    Worksheet() = default;

    // The cell operations behind Range. Addresses are checked to lie on the sheet before they get here.
    friend class Range;
    virtual CellBlock readValues(const RangeAddress& address) = 0;
    // A read-only view of the values; a backend that keeps its cells in memory reads them in place, this
    // one copies them.
    virtual CellBlockView viewValues(const RangeAddress& address);
    virtual void writeValues(const RangeAddress& address, const CellBlock& block) = 0;
    virtual void fillValue(const RangeAddress& address, const CellValue& value) = 0;
    virtual void clearContents(const RangeAddress& address) = 0;
    virtual QString readDisplayText(CellAddress cell) = 0;
    // The A1 formula with its leading "=", std::nullopt when the cell holds none.
    virtual std::optional<QString> readFormula(CellAddress cell) = 0;
    virtual void writeFormula(CellAddress cell, const QString& a1Formula) = 0;
    virtual QString readNumberFormat(CellAddress cell) = 0;
    virtual void writeNumberFormat(const RangeAddress& address, const QString& code) = 0;
    virtual void select(const RangeAddress& address) = 0;
    // The range a defined name gives when it refers to this sheet; std::nullopt otherwise.
    virtual std::optional<RangeAddress> namedRangeOnSheet(const QString& name) const = 0;
};

// Throws SpreadsheetError unless name is a sheet name the spreadsheet accepts (not checking uniqueness).
void checkSheetName(const QString& name);

}  // namespace spreadsheet
