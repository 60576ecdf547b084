#pragma once
// A voucher the program generates (the period-end carry-forward, the depreciation voucher): its lines in
// the order they are written, and the rules both share for where it goes and how it is numbered.

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace vouchers {

struct GeneratedVoucherLine {
    QString summary;
    QString accountCode;  // digits
    std::optional<numeric::Decimal> debit;
    std::optional<numeric::Decimal> credit;

    // Debit minus credit.
    numeric::Decimal net() const;
    friend bool operator==(const GeneratedVoucherLine&, const GeneratedVoucherLine&) = default;
};

// The last voucher row of the month, searching the voucher block from fromRow up to row 3; nothing when
// the month has no line there.
std::optional<int> lastRowOfMonth(const spreadsheet::CellBlockView& vouchers, int fromRow, int year,
                                  int month);

// The last row of the block whose column A is not empty (2 when none).
int lastDatedRow(const spreadsheet::CellBlockView& vouchers);

// The number of the new voucher: the word followed by one more than the number that the anchor row's
// voucher number carries after that word, or 1 when it carries another word. The transfer word matches
// any number beginning with "转".
QString nextVoucherNumber(const spreadsheet::CellValue& anchorNumber, QStringView word);

// The voucher word of the info sheet's C20, "记-" when empty.
QString voucherWordFromInfo(const spreadsheet::CellValue& c20);

// The last day of the month.
QDate monthEnd(int year, int month);

// Whether every line's debits and credits sum to the same amount.
bool isBalanced(const std::vector<GeneratedVoucherLine>& lines);

}  // namespace vouchers
