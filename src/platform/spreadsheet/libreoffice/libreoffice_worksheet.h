#pragma once
// A worksheet of an office document. It is known by its name, which this object follows when the program
// renames the sheet; a sheet deleted or renamed in the office itself is reported, never confused with
// another sheet.

#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <memory>

#include "platform/spreadsheet/common/protected_edits.h"
#include "platform/spreadsheet/libreoffice/protected_cells.h"
#include "platform/spreadsheet/worksheet.h"

namespace libreoffice {

class LibreOfficeWorkbook;

class LibreOfficeWorksheet final : public spreadsheet::Worksheet {
  public:
    LibreOfficeWorksheet(LibreOfficeWorkbook& workbook, QString name);
    ~LibreOfficeWorksheet() override;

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

    spreadsheet::SheetStructure& structure() override;
    spreadsheet::SheetProtection& protection() override;
    spreadsheet::SheetEditing& editing() override;
    spreadsheet::CellFormatting& formatting() override;
    spreadsheet::SheetPageSetup& pageSetup() override;
    spreadsheet::SheetObjects& objects() override;
    spreadsheet::SheetConditionalFormats& conditionalFormats() override;

    void printOut(int copies) override;
    void printPreview() override;
    // The pages printOut would print, written into a PDF file instead.
    void exportPdf(const QString& path);

    // ---- for the workbook ----
    const QString& knownName() const { return name_; }
    bool isRetired() const { return retired_; }
    void retire() { retired_ = true; }
    LibreOfficeWorkbook& officeWorkbook() const { return *workbook_; }
    // Refuses an edit the sheet's protection does not allow; see LibreOfficeSheetProtection::permitEdit.
    [[nodiscard]] ProtectionLift permitEdit(spreadsheet::ProtectedEdit edit,
                                            const spreadsheet::RangeAddress& range);

  protected:
    spreadsheet::CellBlock readValues(const spreadsheet::RangeAddress& address) override;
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
    // The office's sheet; throws SpreadsheetError once it is deleted or its workbook closed.
    css::uno::Reference<css::sheet::XSpreadsheet> live() const;
    css::uno::Reference<css::table::XCellRange> cells(const spreadsheet::RangeAddress& address) const;
    void checkNewName(const QString& name) const;
    int visibleSheetCount() const;
    std::optional<spreadsheet::RangeAddress> formattedArea(
        const css::uno::Reference<css::sheet::XSpreadsheet>& sheet) const;
    void showAnotherSheetIfActive();
    spreadsheet::CellError readError(const css::uno::Reference<css::table::XCell>& cell) const;
    // After a copy within the workbook: references the copy makes to the source sheet by name go to the copy.
    void pointCopyAtItself(const QString& copyName) const;
    // Names the actions in messages: "写入工作表“凭证表”".
    QString action(const QString& verb) const;

    LibreOfficeWorkbook* workbook_;
    QString name_;
    bool retired_ = false;
    std::unique_ptr<spreadsheet::SheetStructure> structure_;
    std::unique_ptr<spreadsheet::SheetProtection> protection_;
    std::unique_ptr<spreadsheet::SheetEditing> editing_;
    std::unique_ptr<spreadsheet::CellFormatting> formatting_;
    std::unique_ptr<spreadsheet::SheetPageSetup> pageSetup_;
    std::unique_ptr<spreadsheet::SheetObjects> objects_;
    std::unique_ptr<spreadsheet::SheetConditionalFormats> conditionalFormats_;
};

}  // namespace libreoffice
