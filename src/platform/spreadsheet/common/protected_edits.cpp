#include "platform/spreadsheet/common/protected_edits.h"

namespace spreadsheet {

bool openedByOption(ProtectedEdit edit, const ProtectionOptions& options) {
    switch (edit) {
        case ProtectedEdit::InsertRows:
            return options.insertRows;
        case ProtectedEdit::DeleteRows:
            return options.deleteRows;
        case ProtectedEdit::InsertColumns:
            return options.insertColumns;
        case ProtectedEdit::DeleteColumns:
            return options.deleteColumns;
        case ProtectedEdit::FormatRows:
            return options.formatRows;
        case ProtectedEdit::FormatColumns:
            return options.formatColumns;
        case ProtectedEdit::Formats:
            return options.formatCells;
        case ProtectedEdit::Hyperlinks:
            return options.insertHyperlinks;
        case ProtectedEdit::Contents:
        case ProtectedEdit::Structure:
            return false;
    }
    return false;
}

bool protectionAllows(ProtectedEdit edit, const ProtectionOptions& options,
                      const std::function<bool()>& holdsLockedCell) {
    const bool optionOpens = openedByOption(edit, options);
    switch (edit) {
        case ProtectedEdit::DeleteRows:
        case ProtectedEdit::DeleteColumns:
            // Deleting a locked cell changes it, whatever the options say.
            return optionOpens && !holdsLockedCell();
        case ProtectedEdit::Contents:
        case ProtectedEdit::Formats:
        case ProtectedEdit::Hyperlinks:
            return optionOpens || !holdsLockedCell();
        case ProtectedEdit::InsertRows:
        case ProtectedEdit::InsertColumns:
        case ProtectedEdit::FormatRows:
        case ProtectedEdit::FormatColumns:
        case ProtectedEdit::Structure:
            return optionOpens;
    }
    return false;
}

SpreadsheetError protectedSheetError(const QString& sheetName, const RangeAddress& range) {
    return SpreadsheetError(
        QStringLiteral(
            "您试图更改的单元格或图表位于受保护的工作表“%1”中（%2）。若要进行更改，请先撤销工作表保护。")
            .arg(sheetName, a1(range)));
}

}  // namespace spreadsheet
