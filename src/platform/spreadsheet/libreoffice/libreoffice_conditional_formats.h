#pragma once
// Conditional formats of a sheet in the office. Each rule's look is a cell style of its own; the office
// keeps rules in the order they were made and cannot move one ahead of the others, so a new rule is added
// last there and the rules are listed newest first.

#include "platform/spreadsheet/sheet_conditional_formats.h"

namespace libreoffice {

class LibreOfficeWorksheet;

class LibreOfficeConditionalFormats final : public spreadsheet::SheetConditionalFormats {
  public:
    explicit LibreOfficeConditionalFormats(LibreOfficeWorksheet& sheet) : sheet_(sheet) {}

    void addExpressionRule(const spreadsheet::RangeAddress& range, const QString& formula,
                           const spreadsheet::FormatChange& format) override;
    std::vector<spreadsheet::ConditionalRule> rules() const override;
    void deleteAll() override;

  private:
    QString action(const QString& what) const;

    LibreOfficeWorksheet& sheet_;
};

}  // namespace libreoffice
