#pragma once
// The office's side of sheet protection: which cells of a range are locked, and lifting the protection for
// the length of one edit that the protection's options allow (the office knows nothing of those options and
// would drop the edit without a word).

#include <QString>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/util/XProtectable.hpp>

#include "platform/spreadsheet/address.h"

namespace libreoffice {

// Whether a cell of range (clipped to the office's sheet) is locked.
bool holdsLockedCell(const css::uno::Reference<css::sheet::XSpreadsheet>& sheet,
                     const spreadsheet::RangeAddress& range);

// While one lives the sheet is unprotected; it is protected again with the same password at its end. One
// made without a sheet lifts nothing.
class ProtectionLift {
  public:
    ProtectionLift() = default;
    // Throws the protection's refusal of range when the password no longer opens the sheet.
    ProtectionLift(css::uno::Reference<css::util::XProtectable> sheet, QString password, QString sheetName,
                   const spreadsheet::RangeAddress& range);
    // Throws when protecting again fails and no other error is on its way: a sheet left open must be told.
    ~ProtectionLift() noexcept(false);
    ProtectionLift(const ProtectionLift&) = delete;
    ProtectionLift& operator=(const ProtectionLift&) = delete;

  private:
    css::uno::Reference<css::util::XProtectable> sheet_;
    QString password_;
    QString sheetName_;
    int exceptionsAtStart_ = 0;
};

}  // namespace libreoffice
