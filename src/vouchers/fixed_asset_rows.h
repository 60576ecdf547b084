#pragma once
// The row tools of the fixed-asset sheet "固定资产表": inserting empty asset rows that take the per-asset
// formulas of the row above and rebuilding the totals, and deleting asset rows after a warning. The sheet
// is protected against direct edits; each tool unprotects it for its change and protects it again with the
// program's password however the change ends.

#include <QString>

#include "platform/spreadsheet/sheet_protection.h"

namespace spreadsheet {
class Worksheet;
}

namespace vouchers {

inline constexpr int FixedAssetInsertMaxRows = 200;
inline constexpr int FixedAssetFirstInsertRow = 5;
// Row 4, the first asset row, stays: the totals begin there and new rows copy formulas from above.
inline constexpr int FixedAssetFirstDeletableRow = 5;

// Unprotects the sheet with the password and protects it again when the scope ends, however it ends.
class FixedAssetSheetUnprotected {
  public:
    FixedAssetSheetUnprotected(spreadsheet::Worksheet& sheet, QString password);
    ~FixedAssetSheetUnprotected();
    FixedAssetSheetUnprotected(const FixedAssetSheetUnprotected&) = delete;
    FixedAssetSheetUnprotected& operator=(const FixedAssetSheetUnprotected&) = delete;

  private:
    spreadsheet::Worksheet& sheet_;
    QString password_;
    spreadsheet::ProtectionOptions options_;
};

// The rows first to last of the selection. Shows the refusals and questions; spreadsheet failures
// propagate as SpreadsheetError after the sheet is protected again.
void insertFixedAssetRows(spreadsheet::Worksheet& sheet, int firstRow, int lastRow, const QString& password);
void deleteFixedAssetRows(spreadsheet::Worksheet& sheet, int firstRow, int lastRow, const QString& password);

// The total row's formulas for a total row at totalRow: J and N to R sum rows 4 to the row above.
void writeFixedAssetTotals(spreadsheet::Worksheet& sheet, int totalRow);

QString fixedAssetInsertFailureMessage();
QString fixedAssetDeleteFailureMessage();
QString fixedAssetDeleteQuestion(int firstRow, int lastRow);
inline const QString FixedAssetDeleteQuestionTitle = QStringLiteral("      警告提示：");

}  // namespace vouchers
