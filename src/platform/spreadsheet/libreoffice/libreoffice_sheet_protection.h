#pragma once
// Protecting a sheet of an office document. The office protects with or without a password through its
// interfaces but keeps what a protected sheet still allows out of their reach: the options given here are
// remembered for the sheet while the program runs, and a sheet protected before reads with the defaults.

#include <optional>

#include "platform/spreadsheet/sheet_protection.h"

namespace libreoffice {

class LibreOfficeWorksheet;

class LibreOfficeSheetProtection final : public spreadsheet::SheetProtection {
  public:
    explicit LibreOfficeSheetProtection(LibreOfficeWorksheet& sheet) : sheet_(sheet) {}

    bool isProtected() const override;
    bool hasPassword() const override;
    spreadsheet::ProtectionOptions options() const override;
    void protect(const QString& password, const spreadsheet::ProtectionOptions& options) override;
    void unprotect(const QString& password) override;

    // A copy of the sheet is protected as the sheet is, with the same options.
    void takeOptionsOf(const LibreOfficeSheetProtection& original) { options_ = original.options_; }

  private:
    LibreOfficeWorksheet& sheet_;
    std::optional<spreadsheet::ProtectionOptions> options_;
};

}  // namespace libreoffice
