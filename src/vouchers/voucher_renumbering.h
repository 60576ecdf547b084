#pragma once
// Renumbering the selected voucher lines by one offset: a line whose voucher number is the account set's
// voucher word followed by digits gets the word followed by that number plus the offset, and the voucher's
// attachment folder follows it. The plan is computed whole from a copy of the voucher sheet before anything
// changes: a renumbering that would give a number below 1, or a number that another voucher of the month
// keeps, is refused as a whole.

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_value.h"

namespace vouchers {

inline const QString RenumberingDoneMessage = QStringLiteral("完成。");

struct RenumberingRequest {
    int firstRow = 0;  // the selected rows of "凭证表", inclusive
    int lastRow = 0;
    QString prefix;  // info cell C20; empty matches every number of digits
    int offset = 0;
};

struct VoucherNumberChange {
    int row = 0;
    QString oldNumber;
    QString newNumber;
    spreadsheet::CellValue newValue;  // a number where the cell held one, else text
};

// One voucher's attachment folder to rename, by its period and its numbers as column B holds them.
struct AttachmentFolderMove {
    int year = 0;
    int month = 0;
    QString oldNumber;
    QString newNumber;
    friend bool operator==(const AttachmentFolderMove&, const AttachmentFolderMove&) = default;
};

// A selected line that carries the voucher word but no number after it.
struct SkippedVoucherRow {
    int row = 0;
    QString number;
};

struct RenumberingPlan {
    std::vector<VoucherNumberChange> changes;  // rows ascending; lines already right are left out
    // One per voucher, ordered so that each folder's new name has been left by the time it is taken.
    std::vector<AttachmentFolderMove> folderMoves;
    std::vector<SkippedVoucherRow> skipped;
};

// The offset typed or chosen in the list, rounded half to even; nothing for text that is no number.
std::optional<int> renumberingOffset(const QString& text);

// vouchers: "凭证表" from A1, columns A and B at least. A refusal gives its one message.
std::variant<RenumberingPlan, QString> planVoucherRenumbering(const spreadsheet::CellBlockView& vouchers,
                                                              const RenumberingRequest& request);

// The closing message: "完成。" when every selected voucher line was done, else the lines left unchanged.
QString renumberingClosingMessage(const RenumberingPlan& plan);

}  // namespace vouchers
