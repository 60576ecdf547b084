#include "ledgers/ledger_pass.h"

#include "ledgers/ledger_periods.h"
#include "workbook/cell_readers.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_lines.h"
#include "workbook/voucher_sheet.h"

#include <QHash>
#include <algorithm>

namespace ledgers {
namespace {

using workbook::VoucherColumn;

Decimal valueOf(const OptionalDecimal& value) {
    return value.value_or(Decimal());
}

OptionalDecimal quotient(const OptionalDecimal& amount, const OptionalDecimal& divisor) {
    if (!divisor || divisor->isZero())
        return std::nullopt;
    return valueOf(amount) / *divisor;
}

// The six sums of a month or a year, and those of each key column; plain sums of the figures as read.
struct Sums {
    Decimal debit, credit, quantityDebit, quantityCredit, foreignDebit, foreignCredit;
    std::vector<Decimal> keys;

    void add(const Movement& amount, const Movement& quantity, const Movement& foreign) {
        debit += valueOf(amount.debit);
        credit += valueOf(amount.credit);
        quantityDebit += valueOf(quantity.debit);
        quantityCredit += valueOf(quantity.credit);
        foreignDebit += valueOf(foreign.debit);
        foreignCredit += valueOf(foreign.credit);
    }
    void clear() {
        std::vector<Decimal> emptyKeys(keys.size(), Decimal());
        *this = Sums();
        keys = std::move(emptyKeys);
    }
};

class VoucherPass {
  public:
    VoucherPass(const workbook::SheetView& vouchers, const PassSetup& setup)
        : vouchers_(vouchers),
          setup_(setup),
          account_(*setup.account),
          matcher_(account_.code),
          keyCount_(setup.keys ? setup.keys->size() : 0) {
        for (std::size_t k = 0; k < keyCount_; ++k)
            keyIndex_.insert((*setup.keys)[k].code, static_cast<int>(k));
        totals_.month().keys.assign(keyCount_, Decimal());
        totals_.year().keys.assign(keyCount_, Decimal());
        balance_ = setup.openingFigures.balance;
        quantity_ = setup.openingFigures.quantity;
        foreign_ = setup.openingFigures.foreign;
        if (setup.opening) {
            const LedgerRow& opening = *setup.opening;
            rows_.push_back(opening);
            totals_.startAt(opening.year, opening.month);
        }
    }

    // The ledger's rows: the opening, the account's lines and the totals closing each month.
    std::variant<std::vector<LedgerRow>, workbook::DataError> run() {
        const int itemColumn = workbook::columnNumber(VoucherColumn::AuxItem);
        const int codeColumn = workbook::columnNumber(VoucherColumn::AccountCode);
        const int firstRow = std::max(workbook::VoucherFirstDataRow, vouchers_.firstRow());
        // The account's lines first, so that the table has its room before the rows are written: growing a
        // large table as it fills costs more than the pass itself. Each line is followed by at most two
        // totals.
        std::vector<int> foundRows;
        if (setup_.accountRows == nullptr) {
            for (int row = firstRow; row <= vouchers_.lastRow(); ++row) {
                if (matcher_.matches(vouchers_.at(row, codeColumn)))
                    foundRows.push_back(row);
            }
        }
        const std::vector<int>& accountRows = setup_.accountRows ? *setup_.accountRows : foundRows;
        rows_.reserve(rows_.size() + 3 * accountRows.size());

        for (const int row : accountRows) {
            if (!setup_.itemCode.isEmpty() &&
                !workbook::isItemOrSubItem(workbook::itemCodeFromCell(vouchers_.at(row, itemColumn)),
                                           setup_.itemCode))
                continue;
            if (std::optional<workbook::DataError> error = takeLine(row))
                return *error;
        }
        totals_.finish(rows_, [this](const Sums& sums) { return totalRow(sums); });
        return std::move(rows_);
    }

  private:
    spreadsheet::CellValue cell(int row, VoucherColumn column) const {
        return vouchers_.at(row, workbook::columnNumber(column));
    }

    std::optional<workbook::DataError> readFigure(int row, VoucherColumn column,
                                                  OptionalDecimal& value) const {
        const spreadsheet::CellValue& figure = cell(row, column);
        const auto number = workbook::numberFromCell(figure);
        if (!number) {
            return cellError(workbook::VoucherSheet, row, workbook::columnNumber(column),
                             QStringLiteral("（%1）").arg(workbook::voucherHeaderText(column)) +
                                 notANumberProblem(figure));
        }
        value = *number;
        return std::nullopt;
    }

    std::optional<workbook::DataError> takeLine(int row) {
        const spreadsheet::CellValue& dateCell = cell(row, VoucherColumn::Date);
        const std::optional<lanhe::VoucherDay> date = lanhe::voucherDay(dateCell);
        if (!date) {
            return cellError(workbook::VoucherSheet, row, workbook::columnNumber(VoucherColumn::Date),
                             QStringLiteral("的“%1”不是日期").arg(dateCell.asText()));
        }

        LedgerRow line;
        QuantityFigures figures;
        const std::pair<VoucherColumn, OptionalDecimal*> cells[] = {
            {VoucherColumn::Debit, &line.amount.debit},
            {VoucherColumn::Credit, &line.amount.credit},
            {VoucherColumn::ForeignDebit, &figures.foreign.debit},
            {VoucherColumn::ForeignCredit, &figures.foreign.credit},
            {VoucherColumn::QuantityDebit, &figures.quantity.debit},
            {VoucherColumn::QuantityCredit, &figures.quantity.credit},
        };
        for (const auto& [column, value] : cells) {
            if (std::optional<workbook::DataError> error = readFigure(row, column, *value))
                return error;
            if (column != VoucherColumn::QuantityDebit && column != VoucherColumn::QuantityCredit && *value &&
                !workbook::holdsExactCents(**value))
                return workbook::voucherAmountRangeError(row, workbook::columnNumber(column),
                                                         cell(row, column));
        }
        if (std::optional<workbook::DataError> error = setUnitPrices(row, line.amount, figures))
            return error;
        const std::optional<std::size_t> key = keyCount_ > 0 ? keyOfLine(row) : std::nullopt;

        totals_.enter(date->year, date->month, rows_, [this](const Sums& sums) { return totalRow(sums); });

        const Decimal netAmount = valueOf(line.amount.debit) - valueOf(line.amount.credit);
        const Decimal netQuantity = valueOf(figures.quantity.debit) - valueOf(figures.quantity.credit);
        const Decimal netForeign = valueOf(figures.foreign.debit) - valueOf(figures.foreign.credit);
        const bool debitSide = account_.direction == workbook::BalanceDirection::Debit;
        balance_ += debitSide ? netAmount : -netAmount;
        if (setup_.roundRunningBalance)
            balance_ = numeric::roundAmount(balance_);
        quantity_ = numeric::roundQuantity(quantity_ + (debitSide ? netQuantity : -netQuantity));
        foreign_ = numeric::roundAmount(foreign_ + (debitSide ? netForeign : -netForeign));
        totals_.month().add(line.amount, figures.quantity, figures.foreign);
        totals_.year().add(line.amount, figures.quantity, figures.foreign);
        // A balance or sum a cell cannot show to the cent would be written with cents lost.
        for (const Decimal* sum : {&balance_, &foreign_, &totals_.year().debit, &totals_.year().credit})
            if (!workbook::holdsExactCents(*sum))
                return workbook::sumOverflowError(row);

        line.kind = LedgerRowKind::VoucherLine;
        line.year = date->year;
        line.month = date->month;
        line.day = date->day;
        line.voucherRow = row;
        line.voucherNumber = cell(row, VoucherColumn::VoucherNumber);
        line.summary = cell(row, VoucherColumn::Summary);
        setBalances(line, std::move(figures));
        if (keyCount_ > 0)
            line.keyAmounts.assign(keyCount_, std::nullopt);
        if (key) {
            // value_or: GCC 12 takes *key for possibly unset here (-Wmaybe-uninitialized) in Release.
            const std::size_t column = key.value_or(0);
            const OptionalDecimal amount = keyAmount(line.amount);
            line.keyAmounts[column] = amount;
            totals_.month().keys[column] += valueOf(amount);
            totals_.year().keys[column] += valueOf(amount);
        }
        rows_.push_back(std::move(line));
        return std::nullopt;
    }

    // A line's unit price is its price column when it has one, else amount / quantity; the price column is
    // read only where a quantity asks for it.
    std::optional<workbook::DataError> setUnitPrices(int row, const Movement& amount,
                                                     QuantityFigures& figures) const {
        const bool debitQuantity = figures.quantity.debit && !figures.quantity.debit->isZero();
        const bool creditQuantity = figures.quantity.credit && !figures.quantity.credit->isZero();
        OptionalDecimal price;
        if (debitQuantity || creditQuantity) {
            if (std::optional<workbook::DataError> error = readFigure(row, VoucherColumn::UnitPrice, price))
                return error;
        }
        if (debitQuantity)
            figures.debitUnitPrice = price ? price : quotient(amount.debit, figures.quantity.debit);
        if (creditQuantity)
            figures.creditUnitPrice = price ? price : quotient(amount.credit, figures.quantity.credit);
        return std::nullopt;
    }

    // The key column a line counts in; none for a line booked on the account itself or on a code below it
    // that the chart does not hold: such a line shows in the ledger's own columns only.
    std::optional<std::size_t> keyOfLine(int row) const {
        const auto digits = workbook::codeDigitsFromCell(cell(row, VoucherColumn::AccountCode));
        const qsizetype keyLength = account_.code.size() + workbook::DigitsPerSubLevel;
        if (digits && digits->size() >= keyLength) {
            const auto key = keyIndex_.constFind(digits->left(keyLength));
            if (key != keyIndex_.cend())
                return static_cast<std::size_t>(*key);
        }
        return std::nullopt;
    }

    OptionalDecimal keyAmount(const Movement& amount) const {
        switch (setup_.side) {
            case MultiColumnSide::DebitDetailOnly:
                return amount.debit;
            case MultiColumnSide::CreditDetailOnly:
                return amount.credit;
            case MultiColumnSide::BothSidesCreditNegative:
                if ((amount.debit && !amount.debit->isZero()) || !amount.credit)
                    return amount.debit;
                return -*amount.credit;
        }
        return amount.debit;
    }

    // The running balances after the row; the quantity figures are kept only where the format shows them.
    void setBalances(LedgerRow& row, QuantityFigures figures) const {
        row.balance = balance_;
        row.side = balanceSide(balance_, account_.direction);
        if (setup_.quantityFigures) {
            figures.quantityBalance = quantity_;
            figures.foreignBalance = foreign_;
            row.quantities = std::make_shared<const QuantityFigures>(std::move(figures));
        }
    }

    LedgerRow totalRow(const Sums& sums) const {
        LedgerRow total;
        total.amount = {sums.debit, sums.credit};
        QuantityFigures figures;
        figures.quantity = {sums.quantityDebit, sums.quantityCredit};
        figures.foreign = {sums.foreignDebit, sums.foreignCredit};
        figures.debitUnitPrice = quotient(sums.debit, sums.quantityDebit);
        figures.creditUnitPrice = quotient(sums.credit, sums.quantityCredit);
        setBalances(total, std::move(figures));
        total.keyAmounts.assign(sums.keys.begin(), sums.keys.end());
        return total;
    }

    const workbook::SheetView& vouchers_;
    const PassSetup& setup_;
    const LedgerAccount& account_;
    AccountCodeMatcher matcher_;
    std::size_t keyCount_ = 0;
    QHash<QString, int> keyIndex_;

    std::vector<LedgerRow> rows_;
    Decimal balance_, quantity_, foreign_;
    PeriodTotals<Sums> totals_;
};

}  // namespace

std::variant<std::vector<LedgerRow>, workbook::DataError> ledgerWorkRows(const workbook::SheetView& vouchers,
                                                                         const PassSetup& setup) {
    return VoucherPass(vouchers, setup).run();
}

}  // namespace ledgers
