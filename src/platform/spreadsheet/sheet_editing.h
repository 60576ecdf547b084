#pragma once
// Find, replace and autofill on one worksheet, behaving as the spreadsheet's Find and Replace dialog and
// its fill handle do.

#include <QString>
#include <cstdint>
#include <optional>

#include "platform/spreadsheet/address.h"

namespace spreadsheet {

// Where a pattern is looked for: the texts the cells show, or what was entered (a formula's text with its
// "=", a constant as typed).
enum class FindIn : std::uint8_t { Values, Formulas };
enum class FindMatch : std::uint8_t { Part, Whole };

// The pattern takes the spreadsheet's wildcards: * any run of characters, ? one character, ~ before *, ? or
// ~ takes that character literally.
struct FindOptions {
    QString pattern;
    FindIn lookIn = FindIn::Formulas;
    FindMatch lookAt = FindMatch::Part;
    bool matchCase = false;
    // The search begins at the cell after this one, by rows, and wraps round to it; without it, after the
    // top-left cell of the searched range, so that cell is looked at last.
    std::optional<CellAddress> after;
};

class SheetEditing {
  public:
    virtual ~SheetEditing() = default;
    SheetEditing(const SheetEditing&) = delete;
    SheetEditing& operator=(const SheetEditing&) = delete;

    // The first matching cell of within in search order; std::nullopt when none matches.
    virtual std::optional<CellAddress> find(const RangeAddress& within, const FindOptions& options) = 0;
    // Replaces every match in within and returns how many cells changed. In a formula the match is looked for
    // in its text after the "=", which stays: the cell remains a formula and is recalculated. Formulas are
    // only touched when options.lookIn is Formulas. A text value stays text even when the result begins
    // with "=" (user text never becomes a formula); a number whose new text reads as a number stays a number,
    // otherwise it becomes that text. The replacement is taken literally.
    virtual int replace(const RangeAddress& within, const FindOptions& options,
                        const QString& replacement) = 0;
    // Fills destination from source, which is its first rows (filling down), last rows (up), first columns
    // (right) or last columns (left), repeating the source: values and formats are copied, and formulas'
    // relative references move with the cell while absolute ones stay. A reference moved off the sheet
    // becomes #REF!. Numbers are copied, never continued as a series.
    virtual void autofill(const RangeAddress& source, const RangeAddress& destination) = 0;

  protected:
    SheetEditing() = default;
};

}  // namespace spreadsheet
