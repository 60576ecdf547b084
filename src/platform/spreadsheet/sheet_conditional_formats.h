#pragma once
// Conditional formats of a worksheet: rules that give cells a format while a formula holds for them, as the
// spreadsheet's FormatConditions collection keeps them.

#include <QString>
#include <optional>
#include <vector>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_formatting.h"

namespace spreadsheet {

struct ConditionalRule {
    RangeAddress range;  // the first area the rule applies to
    // With its "=", written for the range's top-left cell: relative references move along the range.
    QString formula;
    std::optional<Color> fillColor;
    std::optional<Color> fontColor;
    friend bool operator==(const ConditionalRule&, const ConditionalRule&) = default;
};

class SheetConditionalFormats {
  public:
    virtual ~SheetConditionalFormats() = default;
    SheetConditionalFormats(const SheetConditionalFormats&) = delete;
    SheetConditionalFormats& operator=(const SheetConditionalFormats&) = delete;

    // Adds an expression rule ahead of every other rule of the sheet (first priority). The format may set
    // the font (colour, bold), the fill and the borders; a number format or alignment is refused, as the
    // spreadsheet offers none for these rules here.
    virtual void addExpressionRule(const RangeAddress& range, const QString& formula,
                                   const FormatChange& format) = 0;
    // In priority order, the first applying first.
    virtual std::vector<ConditionalRule> rules() const = 0;
    virtual void deleteAll() = 0;

  protected:
    SheetConditionalFormats() = default;
};

}  // namespace spreadsheet
