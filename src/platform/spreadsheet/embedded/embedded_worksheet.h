#pragma once
// A worksheet of the embedded spreadsheet: the sheet object callers hold, bound to one sheet of the
// in-memory model. It follows its model sheet when the workbook is reloaded or the sheet moves to another
// workbook, and refuses every operation once the sheet is deleted or its workbook closed.

#include "platform/spreadsheet/embedded/edit_guard.h"
#include "platform/spreadsheet/embedded/embedded_cell_formatting.h"
#include "platform/spreadsheet/embedded/embedded_conditional_formats.h"
#include "platform/spreadsheet/embedded/embedded_page_setup.h"
#include "platform/spreadsheet/embedded/embedded_sheet_editing.h"
#include "platform/spreadsheet/embedded/embedded_sheet_objects.h"
#include "platform/spreadsheet/embedded/embedded_sheet_protection.h"
#include "platform/spreadsheet/embedded/embedded_sheet_structure.h"
#include "platform/spreadsheet/embedded/model/sheet.h"
#include "platform/spreadsheet/worksheet.h"

namespace embedded {

class EmbeddedWorkbook;

class EmbeddedWorksheet final : public spreadsheet::Worksheet {
  public:
    EmbeddedWorksheet(EmbeddedWorkbook& workbook, model::Sheet& sheet)
        : workbook_(&workbook), sheet_(&sheet) {}

    spreadsheet::Workbook& workbook() const override;
    QString name() const override;
    void setName(const QString& name) override;
    int index() const override;

    spreadsheet::SheetVisibility visibility() const override;
    void setVisibility(spreadsheet::SheetVisibility visibility) override;

    spreadsheet::Worksheet* copy(spreadsheet::Worksheet& anchor, spreadsheet::Placement placement) override;
    spreadsheet::Worksheet* move(spreadsheet::Worksheet& anchor, spreadsheet::Placement placement) override;
    void remove() override;
    void activate() override;
    bool isActive() const override;

    spreadsheet::Range usedRange() override;
    int lastUsedRow() const override;
    int lastUsedRow(int column) const override;
    spreadsheet::SheetStructure& structure() override { return structure_; }

    spreadsheet::SheetProtection& protection() override { return protection_; }
    spreadsheet::SheetEditing& editing() override { return editing_; }
    spreadsheet::CellFormatting& formatting() override { return formatting_; }
    spreadsheet::SheetPageSetup& pageSetup() override { return pageSetup_; }
    spreadsheet::SheetObjects& objects() override { return objects_; }
    spreadsheet::SheetConditionalFormats& conditionalFormats() override { return conditionalFormats_; }

    // Through the printer the application's window registers (see sheet_printer.h).
    void printOut(int copies) override;
    void printPreview() override;

    // ---- for the workbook ----
    model::Sheet* modelSheet() const { return sheet_; }
    EmbeddedWorkbook& embeddedWorkbook() const { return *workbook_; }
    void rebind(EmbeddedWorkbook& workbook, model::Sheet& sheet) {
        workbook_ = &workbook;
        sheet_ = &sheet;
    }
    void retire() { sheet_ = nullptr; }
    // What the sheet's window has selected, as kept in the sheet's view (A1 where it keeps none).
    spreadsheet::RangeAddress selectionAddress() const;
    // One cell's value as a block read gives it; for views that read the sheet in place.
    spreadsheet::CellValue valueAt(int row, int column) const;
    // What the sheet's protection allows; every edit asks it first.
    EditGuard& editGuard() { return guard_; }

  protected:
    spreadsheet::CellBlock readValues(const spreadsheet::RangeAddress& address) override;
    spreadsheet::CellBlockView viewValues(const spreadsheet::RangeAddress& address) override;
    void writeValues(const spreadsheet::RangeAddress& address, const spreadsheet::CellBlock& block) override;
    void fillValue(const spreadsheet::RangeAddress& address, const spreadsheet::CellValue& value) override;
    void clearContents(const spreadsheet::RangeAddress& address) override;
    QString readDisplayText(spreadsheet::CellAddress cell) override;
    std::optional<QString> readFormula(spreadsheet::CellAddress cell) override;
    void writeFormula(spreadsheet::CellAddress cell, const QString& a1Formula) override;
    QString readNumberFormat(spreadsheet::CellAddress cell) override;
    void writeNumberFormat(const spreadsheet::RangeAddress& address, const QString& code) override;
    void select(const spreadsheet::RangeAddress& address) override;
    std::optional<spreadsheet::RangeAddress> namedRangeOnSheet(const QString& name) const override;

  private:
    // The model sheet; throws SpreadsheetError once the sheet is deleted or its workbook closed.
    model::Sheet& live() const;
    void recalculateBefore(const spreadsheet::RangeAddress& address);
    void checkNewName(const QString& name) const;
    void setColumnsNumberFormat(int first, int last, const QString& code);

    EmbeddedWorkbook* workbook_;
    model::Sheet* sheet_;
    // The selection read from the sheet's view, and the view's XML it was read from: the viewer asks for
    // it once per cell it paints.
    mutable spreadsheet::RangeAddress selection_{1, 1, 1, 1};
    mutable std::string selectionSource_;
    EditGuard guard_{*this};
    EmbeddedSheetStructure structure_{*this};
    EmbeddedSheetProtection protection_{*this};
    EmbeddedSheetEditing editing_{*this};
    EmbeddedCellFormatting formatting_{*this};
    EmbeddedPageSetup pageSetup_{*this};
    EmbeddedSheetObjects objects_{*this};
    EmbeddedConditionalFormats conditionalFormats_{*this};
};

}  // namespace embedded
