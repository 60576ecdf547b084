#pragma once
// The extent of the voucher sheet "凭证表": how far it is used, where the last dated line is, and the years
// and month of its first and last vouchers. Binding and the reports tab both measure it by this one rule
// and assign the result as a whole, so the shared state never mixes two measurements.

#include <QDate>
#include <QString>
#include <cstdint>
#include <variant>

namespace spreadsheet {
class Worksheet;
}

namespace lanhe {

struct VoucherExtent {
    std::int32_t voucherUsedRows = 0;
    std::int32_t lastDatedRow = 2;
    std::int32_t voucherLastRow = 0;
    std::int32_t firstVoucherYear = 0;
    std::int32_t lastVoucherYear = 0;
    std::int32_t lastVoucherMonth = 0;

    friend bool operator==(const VoucherExtent&, const VoucherExtent&) = default;
};

// Measures the sheet: its last used row, column A read in one block from row 1. `today` stands in for the
// years and month when there are no vouchers (A3 empty). Returns the message for the user when the sheet
// is empty or a date cell that decides the years holds no date; that message names the sheet, row and cell.
std::variant<VoucherExtent, QString> measureVoucherSheet(spreadsheet::Worksheet& voucherSheet,
                                                         const QDate& today);

}  // namespace lanhe
