/*
 * Asks the ledger engine for one account's ledger and answers the grid's questions about it by row
 * and column. gridLedgerRequest builds the request, computeGridLedger runs it and keeps the rows
 * and the two captions, and the remaining functions read that GridLedger without changing it. Row
 * numbers past the ledger's end are valid input and stand for the filler rows.
 */
#include "browsers/account_browser/grid_ledger.h"

namespace browsers {

using ledgers::LedgerRow;
using ledgers::LedgerRowKind;

BrowserLedgerMode browserLedgerModeFromCaption(QStringView caption) {
    return caption == GeneralModeCaption ? BrowserLedgerMode::General : BrowserLedgerMode::Detail;
}

ledgers::LedgerRequest gridLedgerRequest(const QString& accountCode, BrowserLedgerMode mode,
                                         const ledgers::LedgerYearRange& years) {
    ledgers::LedgerRequest request;
    request.accountCode = accountCode;
    request.format = ledgers::LedgerFormat::ThreeColumn;
    request.type =
        mode == BrowserLedgerMode::General ? ledgers::LedgerType::General : ledgers::LedgerType::Detail;
    request.years = years;
    request.auxMode = ledgers::AuxLedgerMode::NoAuxLedger;
    request.variant = ledgers::LedgerVariant::accountBrowserGrid();
    return request;
}

// Moves the rows and headings out of the engine's result instead of copying them; an error passes
// through unchanged.
std::variant<GridLedger, workbook::DataError> computeGridLedger(const ledgers::LedgerRequest& request,
                                                                const ledgers::LedgerSources& sources) {
    ledgers::LedgerOutcome outcome = ledgers::computeLedger(request, sources);
    if (auto* error = std::get_if<workbook::DataError>(&outcome))
        return std::move(*error);
    auto& result = std::get<ledgers::LedgerResult>(outcome);
    GridLedger ledger;
    ledger.rows = std::move(result.rows);
    ledger.title = std::move(result.headers.title);
    ledger.accountCaption = std::move(result.headers.account);
    return ledger;
}

// A ledger of 12 rows gives 16 grid rows. Rows 12 to 15 have no LedgerRow behind them, which is
// why the functions below test the row against the ledger's size.
int gridRowCount(const GridLedger& ledger) {
    return static_cast<int>(ledger.rows.size()) + GridFillerRows;
}

namespace {

QString amountText(const ledgers::OptionalDecimal& amount) {
    if (!amount || amount->isZero())
        return {};
    return standardAmountText(*amount);
}

// Total rows show no day even if one is set, and a day of 0 or less counts as no day.
QString dayText(const LedgerRow& row) {
    if (row.kind == LedgerRowKind::MonthTotal || row.kind == LedgerRowKind::YearTotal || row.day <= 0)
        return {};
    return QString::number(row.day);
}

}  // namespace

QString gridCellText(const GridLedger& ledger, int row, int column) {
    // Stands before the range check so that filler rows get their number too: row 12 of a 12-row
    // ledger shows 13.
    if (column == 0)
        return QString::number(row + 1);
    if (row < 0 || row >= static_cast<int>(ledger.rows.size()))
        return {};
    const LedgerRow& line = ledger.rows[static_cast<std::size_t>(row)];
    switch (column) {
        case 1:
            return line.period();
        case 2:
            return dayText(line);
        case 3:
            return line.kind == LedgerRowKind::VoucherLine ? line.voucherNumber.asText() : QString();
        case 4:
            return ledgers::summaryCell(line).asText();
        case 5:
            return amountText(line.amount.debit);
        case 6:
            return amountText(line.amount.credit);
        case 7:
            return ledgers::balanceSideText(line.side).toString();
        case 8:
            // The balance is kept exactly; one that is 0 to the cent shows empty, as a level one does.
            return numeric::roundAmount(line.balance).isZero() ? QString() : standardAmountText(line.balance);
        default:
            return {};
    }
}

bool isTotalRow(const GridLedger& ledger, int row) {
    if (row < 0 || row >= static_cast<int>(ledger.rows.size()))
        return false;
    const LedgerRowKind kind = ledger.rows[static_cast<std::size_t>(row)].kind;
    return kind == LedgerRowKind::MonthTotal || kind == LedgerRowKind::YearTotal;
}

// The row may be -1, as from a grid without a current cell. A voucher line without a number or
// with an impossible date gives nothing as well, so a returned voucher has a valid date and a
// non-empty number.
std::optional<GridVoucher> voucherOfGridRow(const GridLedger& ledger, int row) {
    if (row < 0 || row >= static_cast<int>(ledger.rows.size()))
        return std::nullopt;
    const LedgerRow& line = ledger.rows[static_cast<std::size_t>(row)];
    if (line.kind != LedgerRowKind::VoucherLine)
        return std::nullopt;
    const QString number = line.voucherNumber.asText();
    const QDate date(line.year, line.month, line.day);
    if (number.isEmpty() || !date.isValid())
        return std::nullopt;
    return GridVoucher{date, number};
}

}  // namespace browsers
