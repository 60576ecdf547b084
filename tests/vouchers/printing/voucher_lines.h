#pragma once
// Voucher sheets for the printing tests, built from a short list of vouchers: each voucher has a month, a
// number and a number of lines, whose debits are 1, 2, 3, ... and whose credits are 0.5, 1, 1.5, ...

#include <QString>
#include <vector>

#include "platform/spreadsheet/cell_block.h"
#include "support/account_set_builder.h"

namespace vouchers::testing {

struct PrintVoucher {
    int month;
    const char16_t* number;
    int lines;
};

// The voucher sheet from A1 (title and header rows empty), columns A to U.
inline spreadsheet::CellBlock voucherBlock(const std::vector<PrintVoucher>& vouchers, int year = 2024) {
    int total = 0;
    for (const PrintVoucher& voucher : vouchers)
        total += voucher.lines;
    spreadsheet::CellBlock block(2 + total, 21);
    int row = 3;
    for (const PrintVoucher& voucher : vouchers) {
        for (int line = 1; line <= voucher.lines; ++line, ++row) {
            block.at(row, 1) = lanhe::testing::dateCell(year, voucher.month, 9);
            block.at(row, 2) = lanhe::testing::text(voucher.number);
            block.at(row, 3) = lanhe::testing::text(QStringLiteral("摘要%1").arg(line));
            block.at(row, 4) = lanhe::testing::number(1001);
            block.at(row, 5) = lanhe::testing::text(u"库存现金");
            block.at(row, 6) = lanhe::testing::number(line);
            block.at(row, 7) = lanhe::testing::number(line * 0.5);
        }
    }
    return block;
}

}  // namespace vouchers::testing
