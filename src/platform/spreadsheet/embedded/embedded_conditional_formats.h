#pragma once
// Conditional formats of an embedded worksheet: <conditionalFormatting> elements of the sheet (also the
// newer kinds in its extension list) with their formats in the style sheet's dxfs.

#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/sheet_conditional_formats.h"

namespace embedded {

class EmbeddedWorksheet;

class EmbeddedConditionalFormats final : public spreadsheet::SheetConditionalFormats {
  public:
    explicit EmbeddedConditionalFormats(EmbeddedWorksheet& worksheet) : worksheet_(worksheet) {}

    void addExpressionRule(const spreadsheet::RangeAddress& range, const QString& formula,
                           const spreadsheet::FormatChange& format) override;
    std::vector<spreadsheet::ConditionalRule> rules() const override;
    void deleteAll() override;

  private:
    model::Sheet& sheet() const;

    EmbeddedWorksheet& worksheet_;
};

}  // namespace embedded
