#include "statements/cash_flow_items.h"
#include "workbook/cell_readers.h"
#include "workbook/data_error.h"

#include "balances/cell_readers.h"
#include "statements/cash_flow_keywords.h"
#include "statements/income_voucher_walk.h"
#include "workbook/code_cell.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_group.h"
#include "workbook/voucher_sheet.h"

#include <algorithm>
#include <cmath>

namespace statements {
namespace {

using balances::cellAt;
using numeric::Decimal;
using workbook::columnNumber;
using workbook::VoucherColumn;

// The farthest a counterpart may stand from its cash line.
constexpr int SearchReach = 200;
constexpr std::size_t ShownSkippedCells = 10;

// Amounts are kept in cents (as exact decimals), so that the common amount of whole cents converts without
// the general decimal parser and rounding the balance to the cent is rounding to a whole number.
Decimal centsOf(const Decimal& amount) {
    return amount * Decimal::fromInteger(100);
}
Decimal fromCents(const Decimal& cents) {
    static const Decimal oneCent = *Decimal::fromString("0.01");
    return cents * oneCent;
}

std::optional<Decimal> amountInCents(const spreadsheet::CellValue& cell) {
    if (cell.isNumber()) {
        const double value = cell.toNumber();
        if (std::fabs(value) < 1e13) {
            const double cents = std::nearbyint(value * 100.0);
            if (cents / 100.0 == value)
                return Decimal::fromInteger(static_cast<long long>(cents));
        }
    }
    const std::optional<Decimal> exact = workbook::exactAmountFromCell(cell);
    if (!exact)
        return std::nullopt;
    return centsOf(*exact);
}

// Empty is a cell holding nothing or the empty text; a 0 or a blank is a value.
bool isEmptyCell(const spreadsheet::CellValue& cell) {
    return cell.isEmpty() || (cell.isText() && cell.toText().isEmpty());
}

// a / b < 0.2 for positive a and b, without dividing.
bool underAFifth(const Decimal& a, const Decimal& b) {
    return a + a + a + a + a < b;
}

using workbook::cellText;

// The first four digits of a code cell, read as a number, as the cash-line test takes them.
workbook::ParseResult<int, workbook::AccountCodeError> codePrefix(const spreadsheet::CellValue& cell) {
    if (cell.isNumber()) {
        const double value = cell.toNumber();
        if (value >= 1000 && value < 1e15 && value == std::floor(value)) {
            auto whole = static_cast<long long>(value);
            while (whole >= 10000)
                whole /= 10;
            return static_cast<int>(whole);
        }
    }
    const workbook::ParseResult<QString, workbook::AccountCodeError> digits =
        workbook::codeDigitsFromCell(cell);
    if (!digits)
        return digits.error();
    return digits->left(workbook::FirstLevelCodeDigits).toInt();
}

struct VoucherRow {
    int voucher = -1;  // consecutive lines of one voucher share it; -1 for a line of none
    bool usable = false;
    bool cashLine = false;
    bool debitEmpty = true;
    bool creditEmpty = true;
    bool itemEmpty = true;
    Decimal debit;  // in cents
    Decimal credit;
};

enum class Direction { Up, Down };

class Identification {
  public:
    Identification(const spreadsheet::CellBlockView& vouchers, CashFlowStandard standard)
        : vouchers_(vouchers), standard_(standard), lastRow_(vouchers.rows()) {}

    CashFlowIdentification run();

  private:
    void readRows();
    const VoucherRow& at(int row) const {
        return rows_[static_cast<std::size_t>(row - workbook::VoucherFirstDataRow)];
    }
    bool sameVoucher(int a, int b) const {
        if (a < workbook::VoucherFirstDataRow || b < workbook::VoucherFirstDataRow || a > dataEnd_ ||
            b > dataEnd_)
            return false;
        const int voucher = at(a).voucher;
        return voucher >= 0 && voucher == at(b).voucher;
    }
    bool firstOfVoucher(int row) const { return !sameVoucher(row - 1, row); }
    bool lastOfVoucher(int row) const { return !sameVoucher(row, row + 1); }
    QString name(int row) const {
        return cellText(cellAt(vouchers_, row, columnNumber(VoucherColumn::AccountName)));
    }

    void smallEnterprisePayments();
    void smallEnterpriseReceipts();
    void nonProfitPayments();
    void nonProfitReceipts();
    std::optional<int> searchPayment(int row, Direction direction, bool reversals) const;
    std::optional<int> searchReceipt(int row, Direction direction, bool reversals) const;
    void fill(int row, int item) { fills_.push_back({row, item}); }

    const spreadsheet::CellBlockView& vouchers_;
    CashFlowStandard standard_;
    int lastRow_;
    // The last data row: the one above the first line without a date.
    int dataEnd_ = workbook::VoucherFirstDataRow - 1;
    std::vector<VoucherRow> rows_;
    std::vector<CashFlowItemFill> fills_;
    std::vector<workbook::DataError> skipped_;
};

void Identification::readRows() {
    const int dateColumn = columnNumber(VoucherColumn::Date);
    for (int row = workbook::VoucherFirstDataRow; row <= lastRow_; ++row) {
        if (balances::endsData(cellAt(vouchers_, row, dateColumn)))
            break;
        dataEnd_ = row;
    }
    rows_.resize(static_cast<std::size_t>(std::max(0, dataEnd_ - workbook::VoucherFirstDataRow + 1)));

    int voucher = -1;
    std::optional<workbook::VoucherLineKey> previous;
    // The lines of one day follow each other: their month is read once.
    std::optional<spreadsheet::CellValue> previousDate;
    std::optional<lanhe::VoucherMonth> month;
    for (int row = workbook::VoucherFirstDataRow; row <= dataEnd_; ++row) {
        VoucherRow& line = rows_[static_cast<std::size_t>(row - workbook::VoucherFirstDataRow)];
        const spreadsheet::CellValue& dateCell = cellAt(vouchers_, row, dateColumn);
        if (!previousDate || !(dateCell == *previousDate)) {
            month = lanhe::voucherMonth(dateCell);
            previousDate = dateCell;
        }
        if (!month) {
            skipped_.push_back(balances::voucherDateError(row, dateCell));
            previous.reset();
            continue;
        }
        const spreadsheet::CellValue& numberCell =
            cellAt(vouchers_, row, columnNumber(VoucherColumn::VoucherNumber));
        const bool sameKey = previous && previous->year == month->year && previous->month == month->month &&
                             numberCell.isText() && numberCell.toText() == previous->voucherNumber;
        if (!sameKey) {
            workbook::VoucherLineKey key{month->year, month->month, cellText(numberCell)};
            if (!previous || workbook::startsNewVoucher(*previous, key))
                ++voucher;
            previous = std::move(key);
        }
        line.voucher = voucher;

        bool usable = true;
        const spreadsheet::CellValue& codeCell =
            cellAt(vouchers_, row, columnNumber(VoucherColumn::AccountCode));
        const workbook::ParseResult<int, workbook::AccountCodeError> prefix = codePrefix(codeCell);
        if (prefix)
            line.cashLine = *prefix <= LastCashAccountPrefix;
        else
            skipped_.push_back(balances::voucherCodeError(row, codeCell, prefix.error()));
        for (const VoucherColumn column : {VoucherColumn::Debit, VoucherColumn::Credit}) {
            const spreadsheet::CellValue& cell = cellAt(vouchers_, row, columnNumber(column));
            const std::optional<Decimal> cents = amountInCents(cell);
            if (!cents) {
                skipped_.push_back(balances::voucherAmountError(row, columnNumber(column), cell));
                usable = false;
                continue;
            }
            const bool debit = column == VoucherColumn::Debit;
            (debit ? line.debit : line.credit) = *cents;
            (debit ? line.debitEmpty : line.creditEmpty) = isEmptyCell(cell);
        }
        line.itemEmpty = isEmptyCell(cellAt(vouchers_, row, columnNumber(VoucherColumn::CashFlow)));
        line.usable = usable;
        // A line whose code cannot be read is never taken for a cash line, but may still be a counterpart.
        line.cashLine = line.cashLine && usable;
    }
}

// Cash paid out: a cash line with a credit and no debit. Its counterpart is a debit-only line of the same
// voucher, or with reversals also a line whose credit has the opposite sign of the cash credit.
std::optional<int> Identification::searchPayment(int row, Direction direction, bool reversals) const {
    const Decimal& cash = at(row).credit;
    const int step = direction == Direction::Up ? -1 : 1;
    for (int j = row + step; std::abs(j - row) <= SearchReach && sameVoucher(row, j); j += step) {
        const VoucherRow& line = at(j);
        if (!line.usable)
            continue;
        // Lines under a fifth of the payment are passed over while the voucher goes on beyond them.
        if (line.debit.sign() > 0 && cash.sign() > 0 && underAFifth(line.debit, cash) &&
            sameVoucher(j, j + step))
            continue;
        if (!line.debitEmpty && line.creditEmpty)
            return j;
        if (reversals &&
            ((line.credit.sign() < 0 && cash.sign() > 0) || (line.credit.sign() > 0 && cash.sign() < 0)))
            return j;
    }
    return std::nullopt;
}

// Cash received: a cash line with a debit and no credit; the mirror of the payment search.
std::optional<int> Identification::searchReceipt(int row, Direction direction, bool reversals) const {
    const Decimal& cash = at(row).debit;
    const int step = direction == Direction::Up ? -1 : 1;
    for (int j = row + step; std::abs(j - row) <= SearchReach && sameVoucher(row, j); j += step) {
        const VoucherRow& line = at(j);
        if (!line.usable)
            continue;
        // Another receipt of the same voucher is no counterpart.
        if (reversals && cash.sign() > 0 && line.debit.sign() > 0)
            continue;
        if (line.credit.sign() > 0 && cash.sign() > 0 && underAFifth(line.credit, cash) &&
            sameVoucher(j, j + step))
            continue;
        if (line.debitEmpty && !line.creditEmpty)
            return j;
        if (reversals &&
            ((line.debit.sign() < 0 && cash.sign() > 0) || (line.debit.sign() > 0 && cash.sign() < 0)))
            return j;
    }
    return std::nullopt;
}

void Identification::smallEnterprisePayments() {
    Decimal balance;
    for (int row = workbook::VoucherFirstDataRow; row <= dataEnd_; ++row) {
        const VoucherRow& line = at(row);
        if (firstOfVoucher(row))
            balance = Decimal();
        if (line.usable)
            balance += line.debit - line.credit;
        if (!line.cashLine || !line.debitEmpty || line.creditEmpty || !line.itemEmpty)
            continue;
        // With its debits written first a payment finds them above it; a voucher written credits first is
        // searched downward; in between, the balance so far tells which side the voucher is on.
        Direction direction = Direction::Up;
        if (lastOfVoucher(row))
            direction = Direction::Up;
        else if (firstOfVoucher(row))
            direction = Direction::Down;
        else
            direction = balance.roundHalfEven(0).sign() < 0 ? Direction::Down : Direction::Up;
        if (const std::optional<int> counterpart = searchPayment(row, direction, true))
            fill(row, paymentItem(standard_, name(*counterpart), fromCents(at(*counterpart).debit)));
    }
}

void Identification::smallEnterpriseReceipts() {
    Decimal balance;
    for (int row = workbook::VoucherFirstDataRow; row <= dataEnd_; ++row) {
        const VoucherRow& line = at(row);
        if (firstOfVoucher(row))
            balance = Decimal();
        if (line.usable)
            balance += line.debit - line.credit;
        if (!line.cashLine || line.debitEmpty || !line.creditEmpty || !line.itemEmpty)
            continue;
        Direction direction = Direction::Down;
        if (firstOfVoucher(row))
            direction = Direction::Down;
        else if (lastOfVoucher(row))
            direction = Direction::Up;
        else
            direction = balance.roundHalfEven(0).sign() < 0 ? Direction::Up : Direction::Down;
        if (const std::optional<int> counterpart = searchReceipt(row, direction, true))
            fill(row, receiptItem(standard_, name(*counterpart)));
    }
}

void Identification::nonProfitPayments() {
    for (int row = workbook::VoucherFirstDataRow; row <= dataEnd_; ++row) {
        const VoucherRow& line = at(row);
        if (!line.cashLine || !line.debitEmpty || line.creditEmpty || !line.itemEmpty)
            continue;
        // The first line of the sheet has nothing above it to search.
        if (row == workbook::VoucherFirstDataRow) {
            fill(row, 19);
            continue;
        }
        if (const std::optional<int> counterpart = searchPayment(row, Direction::Up, false))
            fill(row, paymentItem(standard_, name(*counterpart), fromCents(at(*counterpart).debit)));
    }
}

void Identification::nonProfitReceipts() {
    for (int row = workbook::VoucherFirstDataRow; row <= dataEnd_; ++row) {
        const VoucherRow& line = at(row);
        if (!line.cashLine || line.debitEmpty || !line.creditEmpty || !line.itemEmpty)
            continue;
        // The last line of the sheet has nothing below it to search.
        if (row == lastRow_) {
            fill(row, 8);
            continue;
        }
        if (const std::optional<int> counterpart = searchReceipt(row, Direction::Down, false))
            fill(row, receiptItem(standard_, name(*counterpart)));
    }
}

CashFlowIdentification Identification::run() {
    readRows();
    if (standard_ == CashFlowStandard::NonProfit) {
        nonProfitPayments();
        nonProfitReceipts();
    } else {
        smallEnterprisePayments();
        smallEnterpriseReceipts();
    }
    std::sort(fills_.begin(), fills_.end(),
              [](const CashFlowItemFill& a, const CashFlowItemFill& b) { return a.row < b.row; });
    return {std::move(fills_), std::move(skipped_)};
}

}  // namespace

bool isCashAccountCode(const QString& digits) {
    bool ok = false;
    const int prefix = digits.left(workbook::FirstLevelCodeDigits).toInt(&ok);
    return ok && prefix <= LastCashAccountPrefix;
}

CashFlowIdentification identifyCashFlowItems(const spreadsheet::CellBlockView& vouchers,
                                             CashFlowStandard standard) {
    return Identification(vouchers, standard).run();
}

QString skippedCellsMessage(const std::vector<workbook::DataError>& skipped) {
    if (skipped.empty())
        return {};
    QString message = QStringLiteral(
        "提示：自动识别现金流量项目时，以下单元格的内容无法识别，所在行已跳过，其余各行照常识别：");
    for (std::size_t i = 0; i < skipped.size() && i < ShownSkippedCells; ++i) {
        const workbook::DataError& error = skipped[i];
        message += QStringLiteral("\r\n    ") + workbook::cellPlace(error.sheet, error.row, error.column);
    }
    if (skipped.size() > ShownSkippedCells)
        message += QStringLiteral("\r\n    …… 共 %1 处").arg(skipped.size());
    message += QStringLiteral("\r\n请修改后再次运行。");
    return message;
}

}  // namespace statements
