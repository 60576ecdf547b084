#pragma once
// Hyperlinks, list objects and embedded controls of an embedded worksheet.

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/sheet_objects.h"

namespace embedded {

class EmbeddedWorksheet;

class EmbeddedSheetObjects final : public spreadsheet::SheetObjects {
  public:
    explicit EmbeddedSheetObjects(EmbeddedWorksheet& worksheet) : worksheet_(worksheet) {}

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
    // The model sheet; throws once the sheet is deleted or its workbook closed.
    model::Sheet& sheet() const;
    model::Workbook& book() const;
    // The control's shape id and the VML part that draws it; throws when either is missing.
    std::pair<int, std::string> controlShape(const QString& name) const;

    EmbeddedWorksheet& worksheet_;
};

}  // namespace embedded
