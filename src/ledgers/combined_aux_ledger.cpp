/*
 * Computes the ledger of one auxiliary item from the copied sheets. The request is checked first,
 * then the item's openings are summed and the matching voucher lines are walked in sheet order,
 * with one running balance that feeds the lines, the opening row and the total rows alike. The
 * year limit is applied to the finished rows, and the accounts are looked up after that because
 * they are matched to the rows by position. A cell that cannot be used travels up as a DataError
 * and ends the work, and a decimal overflow is turned into one at the public entry point.
 */
#include "ledgers/combined_aux_ledger.h"

#include "ledgers/aux_item_ledger.h"
#include "ledgers/ledger_cells.h"
#include "ledgers/ledger_headers.h"
#include "ledgers/ledger_periods.h"
#include "ledgers/ledger_range.h"
#include "workbook/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_lines.h"
#include "workbook/voucher_sheet.h"

#include <QSet>

namespace ledgers {
namespace {

using workbook::VoucherColumn;

constexpr QStringView TenBlanks = u"          ";

// An empty amount counts as 0 in the sums, while the ledger row keeps the optional itself, so an
// empty cell is not turned into a written 0.
Decimal valueOf(const OptionalDecimal& value) {
    return value.value_or(Decimal());
}

// Credit is not a result here: a balance of -50 is marked Debit and keeps its minus sign, and only
// an exact zero is Level.
BalanceSide debitSide(const Decimal& balance) {
    return balance.isZero() ? BalanceSide::Level : BalanceSide::Debit;
}

// Reads one amount of a line or an opening; a text that is no number, or an amount beyond the exact cents,
// stops the ledger at its cell.
std::optional<workbook::DataError> readAmount(const workbook::SheetView& view, QStringView sheet, int row,
                                              int column, const QString& caption, OptionalDecimal& value) {
    const spreadsheet::CellValue& cell = view.at(row, column);
    const auto number = workbook::numberFromCell(cell);
    // The result has two layers. An empty outer one means the cell is no number and is an error;
    // an empty inner one means there is no amount, which passes the range check below and leaves
    // the value empty.
    if (!number)
        return cellError(sheet, row, column, caption + notANumberProblem(cell));
    if (*number && !workbook::holdsExactCents(**number))
        return workbook::amountRangeError(sheet, row, column, cell);
    value = *number;
    return std::nullopt;
}

// Accounts that have sub-accounts in the chart: an item opening belongs on the leaf accounts, and one on a
// parent as well would count its amount twice.
QSet<QString> parentAccounts(const workbook::SheetView& chart) {
    QSet<QString> parents;
    const int codeColumn = workbook::columnNumber(workbook::ChartColumn::Code);
    for (int row = workbook::ChartFirstDataRow; row <= chart.lastRow(); ++row) {
        const auto digits = workbook::codeDigitsFromCell(chart.at(row, codeColumn));
        if (!digits)
            continue;
        // Enters each shorter beginning of the code: 100201 adds 1, 10, 100, 1002 and 10020. The
        // chart need not list them, since the set is only asked whether an account has something
        // below it.
        for (qsizetype length = 1; length < digits->size(); ++length)
            parents.insert(digits->left(length));
    }
    return parents;
}

// The item's openings over all its accounts, as one debit-side balance: opening debit minus opening
// credit, whatever the account's direction.
std::variant<Decimal, workbook::DataError> itemOpening(const LedgerSources& sources,
                                                       const QString& itemCode) {
    const workbook::SheetView& openings = sources.auxOpenings;
    const QSet<QString> parents = parentAccounts(sources.chart);
    Decimal balance;
    for (int row = AuxFirstDataRow; row <= openings.lastRow(); ++row) {
        const spreadsheet::CellValue& accountCell = openings.at(row, AuxOpeningAccountColumn);
        // Rows of other items are left before their account and amounts are looked at, so a bad
        // cell there does not stop this item's ledger.
        if (accountCell.isEmpty() || !belongsToCombinedItem(openings.at(row, AuxOpeningItemColumn), itemCode))
            continue;
        const auto account = workbook::codeDigitsFromCell(accountCell);
        if (!account) {
            return cellError(workbook::AuxOpeningSheet, row, AuxOpeningAccountColumn,
                             QStringLiteral("的“%1”不是科目代码").arg(accountCell.asText()));
        }
        // Tested before the amounts are read, so a matching row on a parent account stops the
        // ledger even when its amounts are empty.
        if (parents.contains(*account)) {
            return cellError(
                workbook::AuxOpeningSheet, row, AuxOpeningAccountColumn,
                QStringLiteral("的科目 %1 有下级科目，核算项目期初余额应录在末级科目上").arg(*account));
        }
        OptionalDecimal debit, credit;
        if (auto error = readAmount(openings, workbook::AuxOpeningSheet, row, AuxOpeningDebitColumn,
                                    QStringLiteral("（期初借方）"), debit))
            return *error;
        if (auto error = readAmount(openings, workbook::AuxOpeningSheet, row, AuxOpeningCreditColumn,
                                    QStringLiteral("（期初贷方）"), credit))
            return *error;
        // Accounts offset each other: a debit of 300 on one and a credit of 500 on another give
        // -200.
        balance += valueOf(debit) - valueOf(credit);
    }
    return balance;
}

// One pass over the voucher sheet in sheet order, closing each month with a month-total and a
// year-to-date row. The table grows as it needs: no number of lines is too many.
class CombinedPass {
    // The debit and credit sums of a month or a year.
    struct Sums {
        Decimal debit, credit;

        void add(const Decimal& lineDebit, const Decimal& lineCredit) {
            debit += lineDebit;
            credit += lineCredit;
        }
        void clear() { *this = Sums(); }
    };

  public:
    CombinedPass(const workbook::SheetView& vouchers, const QString& itemCode)
        : vouchers_(vouchers), itemCode_(itemCode) {}

    // Call this before run, which adds its rows behind the opening row and goes on from this
    // balance. The row is dated the first day of the given month, and the period totals start in
    // the same month.
    void open(const Decimal& balance, const lanhe::VoucherDay& month) {
        LedgerRow opening;
        opening.kind = LedgerRowKind::Opening;
        opening.year = month.year;
        opening.month = month.month;
        opening.day = 1;
        opening.balance = balance;
        opening.side = debitSide(balance);
        rows_.push_back(opening);
        balance_ = balance;
        totals_.startAt(month.year, month.month);
    }

    std::optional<workbook::DataError> run() {
        const int itemColumn = workbook::columnNumber(VoucherColumn::AuxItem);
        // The later of the two starts is taken, so header rows are passed over and no row before
        // the view's own first row is asked for.
        const int firstRow = std::max(workbook::VoucherFirstDataRow, vouchers_.firstRow());
        for (int row = firstRow; row <= vouchers_.lastRow(); ++row) {
            if (!belongsToCombinedItem(vouchers_.at(row, itemColumn), itemCode_))
                continue;
            if (std::optional<workbook::DataError> error = takeLine(row))
                return error;
        }
        // The last month has no later line that could close it, so its total rows are requested
        // here, after the loop.
        totals_.finish(rows_, [this](const Sums& sums) { return totalRow(sums); });
        return std::nullopt;
    }

    // Moves the rows out, so call it once and only after run has succeeded.
    std::vector<LedgerRow> takeRows() { return std::move(rows_); }

  private:
    std::optional<workbook::DataError> takeLine(int row) {
        const int dateColumn = workbook::columnNumber(VoucherColumn::Date);
        const spreadsheet::CellValue& dateCell = vouchers_.at(row, dateColumn);
        const std::optional<lanhe::VoucherDay> date = lanhe::voucherDay(dateCell);
        if (!date) {
            return cellError(workbook::VoucherSheet, row, dateColumn,
                             QStringLiteral("的“%1”不是日期").arg(dateCell.asText()));
        }
        LedgerRow line;
        // Both amounts go through the same reading, each straight into its field of the line. The
        // caption carries the column's header text, so a message tells debit from credit.
        for (const auto& [column, value] : {std::pair{VoucherColumn::Debit, &line.amount.debit},
                                            std::pair{VoucherColumn::Credit, &line.amount.credit}}) {
            const QString caption = QStringLiteral("（%1）").arg(workbook::voucherHeaderText(column));
            if (auto error = readAmount(vouchers_, workbook::VoucherSheet, row,
                                        workbook::columnNumber(column), caption, *value))
                return error;
        }

        // Must come before the balance changes and before the line is added, because totalRow
        // reads balance_ when it is called. If January ends at 300 and the first February line
        // debits 50, January's total rows have to show 300; the balance becomes 350 only below.
        totals_.enter(date->year, date->month, rows_, [this](const Sums& sums) { return totalRow(sums); });

        const Decimal debit = valueOf(line.amount.debit);
        const Decimal credit = valueOf(line.amount.credit);
        // Debits add and credits subtract whatever the account: 100 with a credit of 150 becomes
        // -50. Rounding at every line means the next line starts from the rounded balance.
        balance_ = numeric::roundAmount(balance_ + debit - credit);
        totals_.month().add(debit, credit);
        totals_.year().add(debit, credit);
        // Amounts that each fit can still add up beyond the exact cents. Testing after every line
        // lets the error name the voucher row at which that first happens.
        for (const Decimal* sum : {&balance_, &totals_.year().debit, &totals_.year().credit})
            if (!workbook::holdsExactCents(*sum))
                return workbook::sumOverflowError(row);

        line.kind = LedgerRowKind::VoucherLine;
        line.year = date->year;
        line.month = date->month;
        line.day = date->day;
        // The link back to the voucher sheet: lineAccounts uses it to find the account once the
        // range has been applied and positions in the list no longer tell the source row.
        line.voucherRow = row;
        line.voucherNumber = vouchers_.at(row, workbook::columnNumber(VoucherColumn::VoucherNumber));
        line.summary = vouchers_.at(row, workbook::columnNumber(VoucherColumn::Summary));
        line.balance = balance_;
        line.side = debitSide(balance_);
        rows_.push_back(std::move(line));
        return std::nullopt;
    }

    // Serves month and year rows alike; they differ only in the sums passed in. The balance is the
    // running one at the moment of the call, not something derived from the sums.
    LedgerRow totalRow(const Sums& sums) const {
        LedgerRow total;
        total.amount = {sums.debit, sums.credit};
        total.balance = balance_;
        total.side = debitSide(balance_);
        return total;
    }

    const workbook::SheetView& vouchers_;
    // This and the view above are held by reference, so both must outlive the pass; a temporary
    // string given to the constructor would dangle.
    const QString& itemCode_;
    std::vector<LedgerRow> rows_;
    // Debit-positive, and zero from the start unless open sets it.
    Decimal balance_;
    PeriodTotals<Sums> totals_;
};

// Needs the rows as they will be shown, after the range is applied. Entry i belongs to row i, so
// removing or reordering rows later would put accounts beside the wrong lines.
std::vector<LineAccount> lineAccounts(const std::vector<LedgerRow>& rows,
                                      const workbook::SheetView& vouchers) {
    std::vector<LineAccount> accounts(rows.size());
    const int codeColumn = workbook::columnNumber(VoucherColumn::AccountCode);
    const int nameColumn = workbook::columnNumber(VoucherColumn::AccountName);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].kind != LedgerRowKind::VoucherLine)
            continue;
        accounts[i] = {vouchers.at(rows[i].voucherRow, codeColumn),
                       vouchers.at(rows[i].voucherRow, nameColumn)};
    }
    return accounts;
}

CombinedAuxOutcome compute(const CombinedAuxRequest& request, const LedgerSources& sources) {
    const std::optional<CombinedAuxItem> item = combinedAuxItemOfEntry(request.itemEntry);
    if (!item)
        return workbook::generalDataError(
            QStringLiteral("提示：请先在项目列表中选择要查看综合辅助核算明细账的核算项目。"));
    if (request.years.startYear > request.years.endYear)
        return workbook::generalDataError(yearRangeReversedMessage(request.years));

    const auto opening = itemOpening(sources, item->code);
    if (const workbook::DataError* error = std::get_if<workbook::DataError>(&opening))
        return *error;
    // Looked up even when the opening turns out to be zero, so an error from here stops the ledger
    // in that case too.
    const auto month = firstVoucherMonth(sources, request.years.startYear);
    if (const workbook::DataError* error = std::get_if<workbook::DataError>(&month))
        return *error;

    CombinedPass pass(sources.vouchers, item->code);
    const Decimal& openingBalance = std::get<Decimal>(opening);
    // An item without openings starts at 0 on its first line, with no opening row.
    if (!openingBalance.isZero())
        pass.open(openingBalance, std::get<lanhe::VoucherDay>(month));
    if (std::optional<workbook::DataError> error = pass.run())
        return *error;

    CombinedAuxLedger ledger;
    ledger.item = *item;
    const VoucherSpan& span = sources.voucherSpan;
    // Both ends must match exactly. With vouchers from 2021 to 2023, a request for 2020 to 2023
    // covers them all and still is not the full range.
    ledger.fullRange = request.years.startYear == span.firstYear && request.years.endYear == span.lastYear;
    RangeRule rule;
    rule.years = request.years;
    rule.fullRange = ledger.fullRange;
    // The pass knows nothing of the requested years and has walked all the lines, so the balances
    // of the rows handed over already include the lines before the start year.
    ledger.rows = rowsOfRange(pass.takeRows(), rule);
    ledger.accounts = lineAccounts(ledger.rows, sources.vouchers);

    ledger.headers.title = CombinedAuxLedgerTitle.toString();
    ledger.headers.unit = QStringLiteral("核算单位： ") + sources.unitName;
    ledger.headers.item = QStringLiteral("辅助核算项目名称：    ") + item->text;
    ledger.headers.period = ledgerPeriodText(request.years, span);
    ledger.headers.startYear = QStringLiteral("%1年").arg(request.years.startYear);
    return ledger;
}

}  // namespace

std::optional<CombinedAuxItem> combinedAuxItemOfEntry(QStringView entry) {
    // Without a blank indexOf gives -1, for which left returns the whole entry, so a bare code is
    // accepted. An entry that begins with a blank gives an empty code and therefore nothing.
    const QString code = entry.left(entry.indexOf(u' ')).trimmed().toString();
    if (code.isEmpty())
        return std::nullopt;
    QString text = entry.toString();
    text.replace(TenBlanks.toString(), QStringLiteral("  "));
    return CombinedAuxItem{code, text};
}

bool belongsToCombinedItem(const spreadsheet::CellValue& itemCell, QStringView itemCode) {
    const QString code = workbook::itemCodeFromCell(itemCell);
    // An empty item code would be the beginning of every code, so it matches nothing. The length
    // test also settles leading zeros: the code 101 is too short for the item 0101 and is refused
    // before any values are compared.
    if (itemCode.isEmpty() || code.size() < itemCode.size())
        return false;
    const QStringView head = QStringView(code).left(itemCode.size());
    if (head == itemCode)
        return true;
    // Codes are compared by their value: the same number written another way is the same item.
    bool headIsNumber = false;
    bool itemIsNumber = false;
    const double headValue = head.toDouble(&headIsNumber);
    const double itemValue = itemCode.toDouble(&itemIsNumber);
    return headIsNumber && itemIsNumber && headValue == itemValue;
}

// Callers get an overflow as an ordinary DataError. The item code is taken from the entry again
// because the one found in compute is gone by the time the exception arrives here.
CombinedAuxOutcome computeCombinedAuxLedger(const CombinedAuxRequest& request, const LedgerSources& sources) {
    try {
        return compute(request, sources);
    } catch (const numeric::DecimalOverflow&) {
        return workbook::generalDataError(
            QStringLiteral("提示：核算项目 %1 "
                           "的明细账金额超出了可计算的范围，请检查凭证表和项目核算科目期初余额表中的金额。")
                .arg(combinedAuxItemOfEntry(request.itemEntry).value_or(CombinedAuxItem{}).code));
    }
}

}  // namespace ledgers
