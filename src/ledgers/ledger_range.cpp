#include "ledgers/ledger_range.h"

#include "ledgers/ledger_opening.h"

#include <algorithm>

namespace ledgers {
namespace {

bool carriesBalance(const LedgerRow& row) {
    if (!row.balance.isZero())
        return true;
    return row.quantities &&
           (!row.quantities->quantityBalance.isZero() || !row.quantities->foreignBalance.isZero());
}

LedgerRow broughtForward(const LedgerRow& last, int year, int month, const RangeRule& rule) {
    LedgerRow opening;
    opening.kind = LedgerRowKind::Opening;
    opening.year = year;
    opening.month = month;
    opening.day = 1;
    opening.side = directionSide(rule.direction);
    opening.balance = last.balance;
    if (last.quantities) {
        QuantityFigures figures;
        figures.quantityBalance = last.quantities->quantityBalance;
        figures.foreignBalance = last.quantities->foreignBalance;
        opening.quantities = std::make_shared<const QuantityFigures>(figures);
    }
    opening.keyAmounts.assign(rule.keyCount, std::nullopt);
    return opening;
}

}  // namespace

std::vector<LedgerRow> rowsOfRange(std::vector<LedgerRow> rows, const RangeRule& rule) {
    const int startYear = rule.years.startYear;
    if (!rule.fullRange) {
        std::optional<LedgerRow> opening;
        const LedgerRow* lastBefore = nullptr;
        const LedgerRow* firstInRange = nullptr;
        for (const LedgerRow& row : rows) {
            if (row.year < startYear)
                lastBefore = &row;
            else if (rule.years.contains(row.year) && !firstInRange)
                firstInRange = &row;
        }
        if (lastBefore && carriesBalance(*lastBefore)) {
            const bool inFirstMonthOfStartYear = firstInRange && firstInRange->year == startYear &&
                                                 rule.openingPeriod == OpeningPeriod::FirstVoucherMonth;
            opening = broughtForward(*lastBefore, startYear,
                                     inFirstMonthOfStartYear ? firstInRange->month : 1, rule);
        }
        // In place: the table is large and already has its room.
        std::erase_if(rows, [&rule](const LedgerRow& row) { return !rule.years.contains(row.year); });
        if (opening)
            rows.insert(rows.begin(), std::move(*opening));
    }
    // The earlier builder dates every opening at the start of the range, its own opening row included.
    if (rule.openingPeriod == OpeningPeriod::StartOfRange && !rows.empty() &&
        rows.front().kind == LedgerRowKind::Opening) {
        rows.front().year = startYear;
        rows.front().month = 1;
    }
    return rows;
}

std::vector<LedgerRow> generalLedgerRows(std::vector<LedgerRow> rows) {
    std::erase_if(rows, [](const LedgerRow& row) { return row.kind == LedgerRowKind::VoucherLine; });
    return rows;
}

}  // namespace ledgers
