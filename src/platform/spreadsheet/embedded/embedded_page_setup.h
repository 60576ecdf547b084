#pragma once
// Page setup of an embedded worksheet: the print area and title rows as the sheet's own defined names, the
// layout and manual breaks in its carried XML, and the automatic breaks laid out from its rows.

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/embedded/printed_pages.h"
#include "platform/spreadsheet/sheet_page_setup.h"

namespace embedded {

class EmbeddedWorksheet;

class EmbeddedPageSetup final : public spreadsheet::SheetPageSetup {
  public:
    explicit EmbeddedPageSetup(EmbeddedWorksheet& worksheet) : worksheet_(worksheet) {}

    std::optional<spreadsheet::RangeAddress> printArea() const override;
    void setPrintArea(const spreadsheet::RangeAddress& area) override;
    void clearPrintArea() override;

    std::optional<spreadsheet::TitleRows> titleRows() const override;
    void setTitleRows(const spreadsheet::TitleRows& rows) override;
    void clearTitleRows() override;

    spreadsheet::PageLayout layout() const override;
    void setLayout(const spreadsheet::PageLayout& layout) override;

    std::vector<int> manualRowBreaks() const override;
    void addRowBreak(int row) override;
    void removeRowBreak(int row) override;
    void clearRowBreaks() override;

    std::vector<int> horizontalPageBreaks() override;

    // The pages the sheet prints on: its print area (the used range without one) cut as the page setup
    // lays it out. Printing and the print preview paint these.
    PagePlan pagePlan() const;

  private:
    // The model sheet; throws once the sheet is deleted or its workbook closed.
    model::Sheet& sheet() const;
    model::Workbook& book() const;
    // The sheet's own name of that kind ("_xlnm.Print_Area"); nullptr when it has none.
    model::DefinedName* localName(const char* name) const;
    void setLocalName(const char* name, const std::string& refersTo);
    void removeLocalName(const char* name);
    void changed();

    EmbeddedWorksheet& worksheet_;
};

}  // namespace embedded
