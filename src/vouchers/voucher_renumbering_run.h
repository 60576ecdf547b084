#pragma once
// Renumbering as an operation on the bound account set, shared by Form9904 and the batch driver: plan from
// one copy of the voucher sheet, check the locks of column B and the attachment folders, move the folders
// (rolled back whole when one move fails), then write the changed numbers. A refusal changes nothing; a
// failure of the write puts the numbers and the folders back.

#include <QString>
#include <functional>

namespace spreadsheet {
class Workbook;
}

namespace vouchers {

struct RenumberingOutcome {
    bool applied = false;   // the plan went through; the numbers and folders changed
    bool complete = false;  // every selected voucher line was done: "完成。" was shown
    int linesChanged = 0;
    int foldersMoved = 0;
};

// Renames a folder; false when the file system refuses. Tests put in one that fails on cue.
using FolderRename = std::function<bool(const QString& from, const QString& to)>;

// Adds the offset to the voucher numbers of rows firstRow to lastRow of "凭证表" that carry the voucher
// word of info cell C20, and moves their attachment folders under the workbook's folder. Tells the user
// the outcome. Throws SpreadsheetError when the spreadsheet fails.
RenumberingOutcome runVoucherRenumbering(spreadsheet::Workbook& workbook, int firstRow, int lastRow,
                                         int offset, const FolderRename& renameFolder = {});

}  // namespace vouchers
