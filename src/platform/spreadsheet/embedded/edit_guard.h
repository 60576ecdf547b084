#pragma once
// Every editing operation of an embedded sheet asks here first, before it changes anything, whether the
// sheet's protection lets it through (the rules are in protected_edits.h).

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/common/protected_edits.h"

namespace embedded {

class EmbeddedWorksheet;

using GuardedEdit = spreadsheet::ProtectedEdit;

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
