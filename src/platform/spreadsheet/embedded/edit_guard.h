#pragma once
// What a protected sheet refuses, as the spreadsheet refuses it: changes to locked cells, and the row,
// column and format operations its protection options do not allow. Every editing operation of an embedded
// sheet asks here first, before it changes anything.

#include "platform/spreadsheet/address.h"

namespace embedded {

class EmbeddedWorksheet;

enum class GuardedEdit {
    Contents,  // values, formulas, clearing: locked cells refuse
    Formats,   // cell formats: locked cells refuse unless formatting cells is allowed
    InsertRows,
    DeleteRows,  // allowed rows must also hold no locked cell
    InsertColumns,
    DeleteColumns,
    FormatRows,     // heights, hiding
    FormatColumns,  // widths, hiding
    Hyperlinks,     // locked cells refuse unless inserting hyperlinks is allowed
    Structure,      // outline, merged cells, tables: never on a protected sheet
};

class EditGuard {
  public:
    explicit EditGuard(EmbeddedWorksheet& worksheet) : worksheet_(worksheet) {}

    // Throws SpreadsheetError, naming the sheet and the range, when the sheet's protection refuses the edit.
    void check(GuardedEdit edit, const spreadsheet::RangeAddress& range) const;

    // While one lives, the sheet's own follow-up changes of an edit already allowed (formulas a table copies
    // into inserted rows, the text of a new link) pass unchecked.
    class FollowUp {
      public:
        explicit FollowUp(EditGuard& guard) : guard_(guard) { ++guard_.followUps_; }
        ~FollowUp() { --guard_.followUps_; }
        FollowUp(const FollowUp&) = delete;
        FollowUp& operator=(const FollowUp&) = delete;

      private:
        EditGuard& guard_;
    };

  private:
    bool holdsLockedCell(const spreadsheet::RangeAddress& range) const;

    EmbeddedWorksheet& worksheet_;
    int followUps_ = 0;
};

}  // namespace embedded
