#pragma once
// Protecting a worksheet against changes, as the spreadsheet's "Protect Sheet" does: what users may still do
// on the protected sheet and an optional password. Which cells are locked is part of each cell's format.

#include <QString>

namespace spreadsheet {

// What the protection still allows. The defaults are those of the spreadsheet's dialog: selecting cells only.
struct ProtectionOptions {
    bool selectLockedCells = true;
    bool selectUnlockedCells = true;
    bool formatCells = false;
    bool formatColumns = false;
    bool formatRows = false;
    bool insertColumns = false;
    bool insertRows = false;
    bool insertHyperlinks = false;
    bool deleteColumns = false;
    bool deleteRows = false;
    bool sort = false;
    bool autoFilter = false;
    bool pivotTables = false;
    bool editObjects = false;
    bool editScenarios = false;
    friend bool operator==(const ProtectionOptions&, const ProtectionOptions&) = default;
};

class SheetProtection {
  public:
    virtual ~SheetProtection() = default;
    SheetProtection(const SheetProtection&) = delete;
    SheetProtection& operator=(const SheetProtection&) = delete;

    virtual bool isProtected() const = 0;
    // Whether unprotecting asks for a password.
    virtual bool hasPassword() const = 0;
    // The options of the protection in force; the defaults when the sheet is not protected.
    virtual ProtectionOptions options() const = 0;

    // Protects the sheet; an empty password protects without one. On a sheet already protected this
    // changes the options only, and is refused when the password given is not the sheet's.
    virtual void protect(const QString& password, const ProtectionOptions& options = {}) = 0;
    // Removes the protection. A wrong password is refused; on a sheet protected without one, or not
    // protected at all, any password does.
    virtual void unprotect(const QString& password = {}) = 0;

  protected:
    SheetProtection() = default;
};

}  // namespace spreadsheet
