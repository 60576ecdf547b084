#pragma once
// Hyperlinks, tables and controls of a sheet in the office: links are URL fields in the cells' text, tables
// are the document's named database ranges on the sheet, and controls are the control shapes of its draw
// page.

#include "platform/spreadsheet/sheet_objects.h"

namespace libreoffice {

class LibreOfficeWorksheet;

class LibreOfficeSheetObjects final : public spreadsheet::SheetObjects {
  public:
    explicit LibreOfficeSheetObjects(LibreOfficeWorksheet& sheet) : sheet_(sheet) {}

    void addHyperlink(const spreadsheet::RangeAddress& anchor, const QString& address,
                      const QString& subAddress, const QString& screenTip) override;
    std::vector<spreadsheet::Hyperlink> hyperlinks() const override;
    void removeHyperlinks(const spreadsheet::RangeAddress& within) override;

    std::vector<spreadsheet::ListObject> listObjects() const override;
    std::optional<spreadsheet::ListObject> listObjectAt(spreadsheet::CellAddress cell) const override;
    void resizeListObject(const QString& name, const spreadsheet::RangeAddress& range) override;

    QStringList controlNames() const override;
    bool isControlVisible(const QString& name) const override;
    void setControlVisible(const QString& name, bool visible) override;

  private:
    QString action(const QString& what) const;
    void removeLinksIn(const spreadsheet::RangeAddress& within) const;

    LibreOfficeWorksheet& sheet_;
};

}  // namespace libreoffice
