#pragma once
// Sheet protection of the embedded spreadsheet, kept in the sheet's <sheetProtection> element.

#include <optional>

#include "platform/spreadsheet/sheet_protection.h"

namespace embedded {

class EmbeddedWorksheet;
struct SheetProtectionRecord;

class EmbeddedSheetProtection final : public spreadsheet::SheetProtection {
  public:
    explicit EmbeddedSheetProtection(EmbeddedWorksheet& worksheet) : worksheet_(worksheet) {}

    bool isProtected() const override;
    bool hasPassword() const override;
    spreadsheet::ProtectionOptions options() const override;
    void protect(const QString& password, const spreadsheet::ProtectionOptions& options) override;
    void unprotect(const QString& password) override;

  private:
    // The protection in force; nullopt when the sheet is not protected.
    std::optional<SheetProtectionRecord> current() const;
    void checkPassword(const SheetProtectionRecord& record, const QString& password) const;

    EmbeddedWorksheet& worksheet_;
};

}  // namespace embedded
