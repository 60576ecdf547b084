#include "ledgers/ledger_sheet_blocks.h"

#include "ledgers/ledger_sheet_layout.h"

#include <algorithm>

namespace ledgers {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;

// Columns shared by both sheets: A period, B day, C voucher number, D summary.
void writeRowHead(CellBlock& block, int blockRow, const LedgerRow& row, RowKindTextStyle style) {
    block.at(blockRow, 1) = CellValue::text(row.period());
    if (row.day > 0 && row.kind != LedgerRowKind::MonthTotal && row.kind != LedgerRowKind::YearTotal)
        block.at(blockRow, 2) = CellValue::number(row.day);
    if (row.kind == LedgerRowKind::VoucherLine)
        block.at(blockRow, 3) = row.voucherNumber;
    block.at(blockRow, 4) = summaryCell(row, style);
}

CellValue sideCell(const LedgerRow& row) {
    return CellValue::text(balanceSideText(row.side).toString());
}

bool isMarked(const LedgerRow& row) {
    return row.kind != LedgerRowKind::VoucherLine;
}

}  // namespace

spreadsheet::CellValue numberCell(const OptionalDecimal& value) {
    return value ? CellValue::number(value->toDouble()) : CellValue();
}

CellBlock ledgerRowBlock(const std::vector<LedgerRow>& rows) {
    CellBlock block(static_cast<int>(rows.size()), sheet_layout::LedgerColumns);
    int blockRow = 0;
    for (const LedgerRow& row : rows) {
        ++blockRow;
        writeRowHead(block, blockRow, row, RowKindTextStyle::LedgerSheet);
        block.at(blockRow, 5) = numberCell(row.amount.debit);
        block.at(blockRow, 6) = numberCell(row.amount.credit);
        block.at(blockRow, 7) = sideCell(row);
        block.at(blockRow, 8) = numberCell(row.balance);
    }
    return block;
}

CellBlock keyColumnBlock(const std::vector<KeyColumn>& keys, const std::vector<LedgerRow>& rows) {
    const int columns = static_cast<int>(keys.size());
    CellBlock block(static_cast<int>(rows.size()) + 1, columns);
    for (int column = 1; column <= columns; ++column)
        block.at(1, column) = CellValue::text(keys[static_cast<std::size_t>(column - 1)].title);
    int blockRow = 1;
    for (const LedgerRow& row : rows) {
        ++blockRow;
        const int filled = std::min(columns, static_cast<int>(row.keyAmounts.size()));
        for (int column = 1; column <= filled; ++column)
            block.at(blockRow, column) = numberCell(row.keyAmounts[static_cast<std::size_t>(column - 1)]);
    }
    return block;
}

CellBlock quantityRowBlock(const std::vector<LedgerRow>& rows, LedgerFormat format,
                           bool roundOpeningUnitPrice) {
    const bool foreign = format == LedgerFormat::ForeignCurrency;
    CellBlock block(static_cast<int>(rows.size()), sheet_layout::QuantityColumns);
    static const QuantityFigures none;
    int blockRow = 0;
    for (const LedgerRow& row : rows) {
        ++blockRow;
        const QuantityFigures& figures = row.quantities ? *row.quantities : none;
        writeRowHead(block, blockRow, row, RowKindTextStyle::QuantitySheet);
        if (foreign) {
            block.at(blockRow, 5) = numberCell(figures.foreign.debit);
            block.at(blockRow, 6) = numberCell(debitRate(row));
            block.at(blockRow, 8) = numberCell(figures.foreign.credit);
            block.at(blockRow, 9) = numberCell(creditRate(row));
            block.at(blockRow, 12) = numberCell(figures.foreignBalance);
            block.at(blockRow, 13) = numberCell(balanceRate(row));
        } else {
            block.at(blockRow, 5) = numberCell(figures.quantity.debit);
            block.at(blockRow, 6) = numberCell(figures.debitUnitPrice);
            block.at(blockRow, 8) = numberCell(figures.quantity.credit);
            block.at(blockRow, 9) = numberCell(figures.creditUnitPrice);
            block.at(blockRow, 12) = numberCell(figures.quantityBalance);
            OptionalDecimal price = balanceUnitPrice(row);
            if (price && roundOpeningUnitPrice && row.kind == LedgerRowKind::Opening)
                price = numeric::roundQuantity(*price);
            block.at(blockRow, 13) = numberCell(price);
        }
        block.at(blockRow, 7) = numberCell(row.amount.debit);
        block.at(blockRow, 10) = numberCell(row.amount.credit);
        block.at(blockRow, 11) = sideCell(row);
        block.at(blockRow, 14) = numberCell(row.balance);
    }
    return block;
}

std::vector<RowSpan> markedRowSpans(const std::vector<LedgerRow>& rows, int firstRow) {
    std::vector<RowSpan> spans;
    int sheetRow = firstRow;
    for (const LedgerRow& row : rows) {
        if (isMarked(row)) {
            if (!spans.empty() && spans.back().last == sheetRow - 1)
                spans.back().last = sheetRow;
            else
                spans.push_back({sheetRow, sheetRow});
        }
        ++sheetRow;
    }
    return spans;
}

std::vector<QuickJumpEntry> quickJumpEntries(const std::vector<LedgerRow>& rows, int firstRow) {
    std::vector<QuickJumpEntry> entries;
    int sheetRow = firstRow;
    const LedgerRow* previous = nullptr;
    for (const LedgerRow& row : rows) {
        if (!previous || previous->year != row.year || previous->month != row.month)
            entries.push_back({row.period(), sheetRow});
        previous = &row;
        ++sheetRow;
    }
    entries.push_back({sheet_layout::QuickJumpLastEntry.toString(), sheetRow});
    return entries;
}

}  // namespace ledgers
