/*
 * Works out the opening figures of a ledger and decides whether they make an opening row.
 * openingFigures and keyColumns read either the chart's opening cells or, when itemRows is given,
 * the item's openings, and pass a chart error on to the caller. Their results then go to
 * openingRow, which reads no sheet. Balances follow the account's direction, but key openings
 * follow the requested side, so the two signs can differ within one row.
 */
#include "ledgers/ledger_opening.h"

namespace ledgers {
namespace {

using workbook::BalanceDirection;

// An empty opening cell counts as 0 in sums; where empty and 0 must differ, the optional itself is
// tested.
Decimal valueOf(const OptionalDecimal& value) {
    return value.value_or(Decimal());
}

// Debit minus credit turned into the sense of the account's direction.
Decimal inDirection(const Decimal& netDebit, BalanceDirection direction) {
    return direction == BalanceDirection::Debit ? netDebit : -netDebit;
}

}  // namespace

BalanceSide directionSide(BalanceDirection direction) {
    return direction == BalanceDirection::Debit ? BalanceSide::Debit : BalanceSide::Credit;
}

BalanceSide balanceSide(const Decimal& balance, BalanceDirection direction) {
    // Rounded before the test, so a remainder such as 0.004 is level. A negative balance does not
    // switch sides: -50 on a debit account stays on the debit side with its minus sign.
    if (numeric::roundAmount(balance).isZero())
        return BalanceSide::Level;
    return directionSide(direction);
}

std::variant<OpeningFigures, workbook::DataError> openingFigures(const workbook::SheetView& chart,
                                                                 const LedgerAccount& account,
                                                                 const std::vector<ItemOpeningRow>* itemRows,
                                                                 bool itemHasSubItems) {
    OpeningFigures figures;
    if (itemRows) {
        // Returns before the chart is read: quantity and foreign amount keep their defaults, and
        // amountCellFilled stays false.
        figures.balance = inDirection(itemNetDebit(*itemRows, account.code), account.direction);
        // The one row of a leaf item on a leaf account is its opening, even when it nets to 0.
        const bool exactRow = !account.hasSubAccounts && !itemHasSubItems && !itemRows->empty();
        figures.anyValueNonZero = !figures.balance.isZero() || exactRow;
        return figures;
    }
    auto cells = readChartOpening(chart, account.chartRow);
    if (auto* error = std::get_if<workbook::DataError>(&cells))
        return *error;
    const ChartOpening& opening = std::get<ChartOpening>(cells);
    // On a credit account, debit 200 and credit 500 net to -300 and are turned into a balance of
    // 300.
    figures.balance = inDirection(valueOf(opening.debit) - valueOf(opening.credit), account.direction);
    figures.quantity =
        inDirection(valueOf(opening.quantityDebit) - valueOf(opening.quantityCredit), account.direction);
    figures.foreign =
        inDirection(valueOf(opening.foreignDebit) - valueOf(opening.foreignCredit), account.direction);
    // A cell that holds 0 counts as filled here, although it adds nothing to the balance.
    figures.amountCellFilled = opening.debit.has_value() || opening.credit.has_value();
    // The cells are tested one by one and not by their net: debit 100 and credit 100 give a
    // balance of 0 but still count as an opening.
    for (const OptionalDecimal* cell :
         {&opening.debit, &opening.credit, &opening.quantityDebit, &opening.quantityCredit,
          &opening.foreignDebit, &opening.foreignCredit})
        figures.anyValueNonZero = figures.anyValueNonZero || !valueOf(*cell).isZero();
    return figures;
}

// Keeps the order of the direct sub-accounts. The first chart row that cannot be read ends the
// whole call with its error, so no partial list is returned.
std::variant<std::vector<KeyColumn>, workbook::DataError> keyColumns(
    const workbook::SheetView& chart, const LedgerAccount& account, MultiColumnSide side,
    const std::vector<ItemOpeningRow>* itemRows) {
    std::vector<KeyColumn> keys;
    keys.reserve(account.directSubAccounts.size());
    for (const SubAccount& sub : account.directSubAccounts) {
        Decimal netDebit;
        if (itemRows) {
            netDebit = itemNetDebit(*itemRows, sub.code);
        } else {
            auto cells = readChartOpening(chart, sub.chartRow);
            if (auto* error = std::get_if<workbook::DataError>(&cells))
                return *error;
            const ChartOpening& opening = std::get<ChartOpening>(cells);
            netDebit = valueOf(opening.debit) - valueOf(opening.credit);
        }
        // The sign depends on the side alone: a net debit of 300 becomes -300 when credit details
        // are shown, whatever the account's direction.
        keys.push_back(
            KeyColumn{sub.code, sub.name, side == MultiColumnSide::CreditDetailOnly ? -netDebit : netDebit});
    }
    return keys;
}

std::optional<LedgerRow> openingRow(const OpeningFigures& figures, const std::vector<KeyColumn>& keys,
                                    const LedgerAccount& account, LedgerFormat format,
                                    OpeningPresence presence, int year, int month) {
    const bool quantitySheet = usesQuantitySheet(format);
    // The row is made before the format matters, so every format opens alike: a quantity or foreign amount
    // alone opens a three-column ledger too, at a balance of 0.
    bool anyKeyNonZero = false;
    // One key opening other than 0 shows the row under every presence rule, even when the keys
    // cancel out to a balance of 0.
    for (const KeyColumn& key : keys)
        anyKeyNonZero = anyKeyNonZero || !key.opening.isZero();
    bool shown = anyKeyNonZero;
    switch (presence) {
        case OpeningPresence::AnyValueNonZero:
            shown = shown || figures.anyValueNonZero;
            break;
        case OpeningPresence::AnyAmountCellFilled:
            shown = shown || figures.anyValueNonZero || figures.amountCellFilled;
            break;
        // The narrowest rule: a quantity of 5 at a balance of 0 gives no row here, but does under
        // the other two.
        case OpeningPresence::BalanceNonZero:
            shown = shown || !figures.balance.isZero();
            break;
    }
    if (!shown)
        return std::nullopt;

    LedgerRow row;
    row.kind = LedgerRowKind::Opening;
    row.year = year;
    row.month = month;
    row.day = 1;
    row.balance = figures.balance;
    // Not balanceSide, which would turn an opening of 0 into a level one.
    row.side = directionSide(account.direction);
    // Other formats leave quantities unset, so it must be tested before it is read.
    if (quantitySheet) {
        QuantityFigures quantities;
        quantities.quantityBalance = figures.quantity;
        quantities.foreignBalance = figures.foreign;
        row.quantities = std::make_shared<const QuantityFigures>(quantities);
    }
    // One amount per key in the order of keys, so that a position in keyAmounts names the same
    // column as in keys.
    row.keyAmounts.reserve(keys.size());
    for (const KeyColumn& key : keys)
        row.keyAmounts.emplace_back(key.opening);
    return row;
}

}  // namespace ledgers
