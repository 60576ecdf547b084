/*
 * Turns short tables of rows into the four cell blocks that the balance computations read. In each
 * block rows 1 and 2 stay empty and the data starts in row 3, so the first table entry is sheet
 * row 3 and the block has two rows more than the table. accountSet returns the finished set for
 * computing, while accountSetCells keeps the blocks open to changes and converts them when a
 * computation is called.
 */
#pragma once
// Account sets for the balance tests, built from small tables: chart rows, voucher lines, auxiliary
// items and their openings, laid out in blocks exactly where the sheets hold them.

#include "balances/account_set_blocks.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/dates.h"
#include "support/account_set_builder.h"

#include <QDate>
#include <QString>
#include <string>
#include <vector>

namespace balances::testing {

using lanhe::testing::dateCell;
using lanhe::testing::dec;
using lanhe::testing::number;
using lanhe::testing::text;

// The defaults come last, so {1001, u"库存现金"} is enough for a debit account without openings or
// items.
struct ChartRow {
    double code;
    const char16_t* name;
    const char16_t* direction = u"借";
    double openingDebit = 0;
    double openingCredit = 0;
    const char16_t* auxClass = u"";     // column G
    spreadsheet::CellValue line1 = {};  // column V
    const char16_t* category = u"资产类";
};

// The lines must be listed by rising month, because they keep their order in the sheet and the
// computations refuse a date earlier than the one above it.
struct VoucherRow {
    int year;
    int month;
    double code;
    double debit = 0;
    double credit = 0;
    double item = 0;  // column M; 0 leaves it empty
};

struct AuxItemRow {
    double code;
    double level;
    const char16_t* name;
    bool servesEveryClass = false;
};

// Amounts left at 0 are written as the number 0 here, unlike those of the chart and voucher rows,
// which stay empty.
struct AuxOpeningRow {
    double account;
    double item;
    double debit = 0;
    double credit = 0;
};

inline spreadsheet::CellBlock chartBlock(const std::vector<ChartRow>& rows) {
    spreadsheet::CellBlock block(static_cast<int>(rows.size()) + 2, 29);
    int row = 3;
    for (const ChartRow& account : rows) {
        block.at(row, 1) = number(account.code);
        block.at(row, 3) = text(account.name);
        block.at(row, 4) = text(account.category);
        block.at(row, 5) = text(account.direction);
        // Looks at the first character, so the default empty string leaves column G an empty cell
        // instead of one holding empty text.
        if (*account.auxClass != 0)
            block.at(row, 7) = text(account.auxClass);
        if (account.openingDebit != 0)
            block.at(row, 16) = number(account.openingDebit);
        if (account.openingCredit != 0)
            block.at(row, 17) = number(account.openingCredit);
        // Written without a test, since the default value is itself an empty cell.
        block.at(row, 22) = account.line1;
        block.at(row, 24) = number(row);  // X and Z: something to carry along
        block.at(row, 26) = number(100 + row);
        ++row;
    }
    return block;
}

inline spreadsheet::CellBlock voucherBlock(const std::vector<VoucherRow>& lines) {
    spreadsheet::CellBlock block(static_cast<int>(lines.size()) + 2, 21);
    int row = 3;
    for (const VoucherRow& line : lines) {
        // The day is fixed at 15, so lines of one month share a date and never count as out of
        // order.
        block.at(row, 1) = dateCell(line.year, line.month, 15);
        block.at(row, 2) = text(u"记-1");
        block.at(row, 4) = number(line.code);
        // A zero amount leaves its cell empty; a negative one is written.
        if (line.debit != 0)
            block.at(row, 6) = number(line.debit);
        if (line.credit != 0)
            block.at(row, 7) = number(line.credit);
        if (line.item != 0)
            block.at(row, 13) = number(line.item);
        ++row;
    }
    return block;
}

inline spreadsheet::CellBlock auxItemBlock(const std::vector<AuxItemRow>& items) {
    spreadsheet::CellBlock block(static_cast<int>(items.size()) + 2, 4);
    int row = 3;
    for (const AuxItemRow& item : items) {
        block.at(row, 1) = number(item.code);
        block.at(row, 2) = number(item.level);
        block.at(row, 3) = text(item.name);
        // Column D is filled only when the flag is set and is otherwise left empty.
        if (item.servesEveryClass)
            block.at(row, 4) = text(u"是");
        ++row;
    }
    return block;
}

inline spreadsheet::CellBlock auxOpeningBlock(const std::vector<AuxOpeningRow>& openings) {
    spreadsheet::CellBlock block(static_cast<int>(openings.size()) + 2, 9);
    int row = 3;
    for (const AuxOpeningRow& opening : openings) {
        // The gaps between the columns are those of the sheet: account in A, item in F, debit in H
        // and credit in I.
        block.at(row, 1) = number(opening.account);
        block.at(row, 6) = number(opening.item);
        block.at(row, 8) = number(opening.debit);
        block.at(row, 9) = number(opening.credit);
        ++row;
    }
    return block;
}

// An account set a test changes cell by cell; the computations read it through views of its blocks.
struct AccountSetCells {
    spreadsheet::CellBlock chart;
    spreadsheet::CellBlock vouchers;
    spreadsheet::CellBlock auxItems;
    spreadsheet::CellBlock auxOpenings;
    // Implicit, so a changed set can be passed straight to a computation. Each call converts the
    // blocks as they are at that moment.
    operator AccountSetBlocks() const { return AccountSetBlocks{chart, vouchers, auxItems, auxOpenings}; }
};

// Tables left out still give blocks of two blank rows, not blocks without rows.
inline AccountSetCells accountSetCells(const std::vector<ChartRow>& chart,
                                       const std::vector<VoucherRow>& vouchers,
                                       const std::vector<AuxItemRow>& items = {},
                                       const std::vector<AuxOpeningRow>& openings = {}) {
    return AccountSetCells{chartBlock(chart), voucherBlock(vouchers), auxItemBlock(items),
                           auxOpeningBlock(openings)};
}

// Takes the same tables as accountSetCells, for tests that do not change single cells afterwards.
inline AccountSetBlocks accountSet(const std::vector<ChartRow>& chart,
                                   const std::vector<VoucherRow>& vouchers,
                                   const std::vector<AuxItemRow>& items = {},
                                   const std::vector<AuxOpeningRow>& openings = {}) {
    return AccountSetBlocks{chartBlock(chart), voucherBlock(vouchers), auxItemBlock(items),
                            auxOpeningBlock(openings)};
}

}  // namespace balances::testing
