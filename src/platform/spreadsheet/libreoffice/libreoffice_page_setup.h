#pragma once
// Page setup of a sheet of an office document. The office keeps the print area, title rows and breaks on the
// sheet, and paper, margins, scaling and header and footer in a page style that sheets may share: a sheet
// whose style others use gets a style of its own before its layout changes, so that no other sheet moves.

#include <com/sun/star/beans/XPropertySet.hpp>

#include "platform/spreadsheet/sheet_page_setup.h"

namespace libreoffice {

class LibreOfficeWorksheet;

class LibreOfficePageSetup final : public spreadsheet::SheetPageSetup {
  public:
    explicit LibreOfficePageSetup(LibreOfficeWorksheet& sheet) : sheet_(sheet) {}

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

  private:
    QString action(const QString& what) const;
    css::uno::Reference<css::beans::XPropertySet> pageStyle() const;
    // The sheet's page style, made its own first when other sheets share it.
    css::uno::Reference<css::beans::XPropertySet> ownPageStyle();
    void setRowStartsPage(int row, bool starts);

    LibreOfficeWorksheet& sheet_;
};

}  // namespace libreoffice
