#pragma once
// Protecting a sheet of an office document. The office protects with or without a password through its
// interfaces but keeps what a protected sheet still allows out of their reach: the options given here are
// remembered for the sheet while the program runs, and a sheet protected before reads with the defaults.

#include <optional>

#include "platform/spreadsheet/common/protected_edits.h"
#include "platform/spreadsheet/libreoffice/protected_cells.h"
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
    void takeOptionsOf(const LibreOfficeSheetProtection& original) {
        options_ = original.options_;
        password_ = original.password_;
    }

    // Every write of the sheet asks here first: throws the spreadsheet's refusal when the protection does
    // not allow the edit of range, as the office would drop it silently. An edit that only an option allows
    // gets the office's protection lifted while the returned lift lives.
    [[nodiscard]] ProtectionLift permitEdit(spreadsheet::ProtectedEdit edit,
                                            const spreadsheet::RangeAddress& range);

  private:
    LibreOfficeWorksheet& sheet_;
    std::optional<spreadsheet::ProtectionOptions> options_;
    // The password the program protected the sheet with, kept to lift the protection for allowed edits.
    QString password_;
};

}  // namespace libreoffice
