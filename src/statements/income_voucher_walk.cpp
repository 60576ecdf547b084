/*
 * Walks the voucher sheet top to bottom, groups neighbouring rows with the same month and number
 * into vouchers, and adds their net amounts to the statement accounts. run() checks the date of
 * each row and hands a voucher to sumVoucher() once its last row is known. sumVoucher() reads all
 * its lines, looks for a net asset transfer, drops closing vouchers and passes the rest to
 * addToAccounts(). Results gather in the caller's accounts and in sums_. The first error ends the
 * walk, and the accounts then hold the sums of the vouchers before it.
 */
#include "statements/income_voucher_walk.h"

#include "workbook/cell_readers.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/sheet_view.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_group.h"
#include "workbook/voucher_sheet.h"

namespace statements {
namespace {

using numeric::Decimal;
using workbook::cellAt;
using workbook::columnNumber;
using workbook::VoucherColumn;

// Compared for equality, not with contains(): the unrestricted name ends with the whole restricted
// name, so a substring test would take one for the other.
constexpr QStringView RestrictedNetAssets = u"限定性净资产";
constexpr QStringView UnrestrictedNetAssets = u"非限定性净资产";

enum class Window {
    Outside,    // before the years the statement reads
    Current,    // the report year up to the end month
    PriorYear,  // the year before, up to the same month
    After,      // after the end month: dates are still checked
};

// One parsed row. The row number is kept because the account name and summary are read from the
// sheet later, when a rule needs them.
struct VoucherLine {
    int row = 0;
    QString code;
    Decimal debit;
    Decimal credit;
};

using workbook::cellText;

// Holds references to its inputs, so it must not outlive the call that made it. It serves one run,
// because run() moves sums_ out at the end.
class Walk {
  public:
    Walk(const spreadsheet::CellBlockView& vouchers, const lanhe::ReportPeriod& period,
         const IncomeRules& rules, const balances::ChartAccounts& chart, IncomeAccounts& accounts)
        : vouchers_(vouchers), period_(period), rules_(rules), chart_(chart), accounts_(accounts) {}

    workbook::DataResult<VoucherSums> run();

  private:
    Window windowOf(lanhe::VoucherMonth month) const;
    std::optional<workbook::DataError> sumVoucher(int firstRow, int lastRow, lanhe::VoucherMonth month,
                                                  Window window);
    std::optional<workbook::DataError> readLine(int row, VoucherLine& line) const;
    void findTransfer(const std::vector<VoucherLine>& lines, lanhe::VoucherMonth month);
    // Decided by the first-level prefix alone, so a line on an unregistered sub-account still
    // counts when its first-level account is registered. The length test comes first because
    // left() on a shorter code would return the whole code.
    bool isStatementLine(const VoucherLine& line) const {
        return line.code.size() >= workbook::FirstLevelCodeDigits &&
               accounts_.find(line.code.left(workbook::FirstLevelCodeDigits)) != nullptr;
    }
    // Compares months without the year, so it means something only for a month already known to
    // lie in the report year. findTransfer() is called, and addToAccounts() asks, only for
    // Window::Current.
    bool inPeriod(lanhe::VoucherMonth month) const {
        return month.month >= period_.reportStartMonth && month.month <= period_.reportEndMonth;
    }
    QString text(int row, VoucherColumn column) const {
        return cellText(cellAt(vouchers_, row, columnNumber(column)));
    }
    void warnIfNotClosing(const std::vector<VoucherLine>& lines, std::size_t statementLine);
    void addToAccounts(const VoucherLine& line, lanhe::VoucherMonth month, Window window);

    const spreadsheet::CellBlockView& vouchers_;
    const lanhe::ReportPeriod& period_;
    const IncomeRules& rules_;
    const balances::ChartAccounts& chart_;
    IncomeAccounts& accounts_;
    VoucherSums sums_;
};

// With report year 2024 and end month 6: 2024-07 is After, 2024-02 is Current even if the period
// starts in April, 2023-05 is PriorYear when the rules want that column, and 2023-09 is Outside.
Window Walk::windowOf(lanhe::VoucherMonth month) const {
    const int year = period_.reportYear;
    const int endMonth = period_.reportEndMonth;
    // Tested first, so that the next test needs the year alone: a later month of the report year
    // has already left here.
    if (month.year > year || (month.year == year && month.month > endMonth))
        return Window::After;
    if (month.year == year)
        return Window::Current;
    if (rules_.priorYear && month.year == year - 1 && month.month <= endMonth)
        return Window::PriorYear;
    return Window::Outside;
}

workbook::DataResult<VoucherSums> Walk::run() {
    const int dateColumn = columnNumber(VoucherColumn::Date);
    // 0 means that no voucher is open yet, which works because sheet rows count from 1.
    int voucherStart = 0;
    workbook::VoucherLineKey voucherKey;
    int previousRow = 0;
    lanhe::VoucherMonth previous;
    // Sums the open voucher up to and including lastRow. It reads voucherStart and voucherKey, so
    // it must run before they are moved on to the next voucher. On a sheet without data it does
    // nothing.
    const auto closeVoucher = [&](int lastRow) -> std::optional<workbook::DataError> {
        if (voucherStart == 0)
            return std::nullopt;
        const lanhe::VoucherMonth month{voucherKey.year, voucherKey.month};
        return sumVoucher(voucherStart, lastRow, month, windowOf(month));
    };

    int row = workbook::VoucherFirstDataRow;
    for (; row <= vouchers_.rows(); ++row) {
        const spreadsheet::CellValue& dateCell = cellAt(vouchers_, row, dateColumn);
        // Leaves row on the first row past the data, just as running out of rows does, so row - 1
        // is the last data row in both cases.
        if (workbook::endsData(dateCell))
            break;
        const std::optional<lanhe::VoucherMonth> month = lanhe::voucherMonth(dateCell);
        if (!month)
            return balances::voucherDateError(row, dateCell);
        // Only year and month are compared, so days within one month may come in any order. The
        // check covers rows outside the report's window too, and previousRow is 0 only on the
        // first row, which has nothing to follow.
        if (previousRow > 0 && (month->year < previous.year ||
                                (month->year == previous.year && month->month < previous.month))) {
            return balances::voucherOrderError(row, *month, previousRow, previous);
        }
        previousRow = row;
        previous = *month;

        const workbook::VoucherLineKey key{month->year, month->month,
                                           text(row, VoucherColumn::VoucherNumber)};
        // If rows 5 to 7 share a key and row 8 differs, row 8 closes 5 to 7 and then opens its own
        // voucher. The first data row only opens one, as the empty starting key must not be
        // compared.
        if (voucherStart == 0 || workbook::startsNewVoucher(voucherKey, key)) {
            if (std::optional<workbook::DataError> error = closeVoucher(row - 1))
                return *error;
            voucherStart = row;
            voucherKey = key;
        }
    }
    // The last voucher has no row after it to close it, so it is summed here.
    if (std::optional<workbook::DataError> error = closeVoucher(row - 1))
        return *error;
    return std::move(sums_);
}

// Fills line from one row and returns the first fault found, in the order code, chart, debit,
// credit. After an error line may be half filled, and the caller drops it.
std::optional<workbook::DataError> Walk::readLine(int row, VoucherLine& line) const {
    line.row = row;
    const spreadsheet::CellValue& codeCell = cellAt(vouchers_, row, columnNumber(VoucherColumn::AccountCode));
    // Tested before parsing, so a missing code gets its own message and not the one for a
    // malformed code.
    if (isBlankCell(codeCell)) {
        return workbook::dataErrorAt(workbook::VoucherSheet, row, columnNumber(VoucherColumn::AccountCode),
                                     missingVoucherCodeMessage(row));
    }
    const workbook::ParseResult<QString, workbook::AccountCodeError> code =
        workbook::codeDigitsFromCell(codeCell);
    if (!code)
        return balances::voucherCodeError(row, codeCell, code.error());
    // Digits beyond any code read as 0, which no chart holds.
    if (const std::optional<balances::VoucherAccountFault> fault =
            chart_.voucherAccountFault(code->toULongLong()))
        return balances::voucherAccountError(row, codeCell, *fault);
    line.code = *code;
    for (const VoucherColumn column : {VoucherColumn::Debit, VoucherColumn::Credit}) {
        const spreadsheet::CellValue& cell = cellAt(vouchers_, row, columnNumber(column));
        const std::optional<Decimal> amount = workbook::exactAmountFromCell(cell);
        if (!amount)
            return balances::voucherAmountError(row, columnNumber(column), cell);
        // An amount can be readable and still not fit exact cents; it is refused here, with a
        // message of its own, before it can enter a sum.
        if (!workbook::holdsExactCents(*amount))
            return balances::voucherAmountRangeError(row, columnNumber(column), cell);
        (column == VoucherColumn::Debit ? line.debit : line.credit) = *amount;
    }
    return std::nullopt;
}

// Both rows are inclusive. Vouchers outside the window return before their codes and amounts are
// read, so faults in them are not reported. All lines are read before any is added, so an
// unreadable line keeps its whole voucher out of the accounts.
std::optional<workbook::DataError> Walk::sumVoucher(int firstRow, int lastRow, lanhe::VoucherMonth month,
                                                    Window window) {
    if (window == Window::Outside || window == Window::After)
        return std::nullopt;
    std::vector<VoucherLine> lines(static_cast<std::size_t>(lastRow - firstRow + 1));
    for (int row = firstRow; row <= lastRow; ++row) {
        if (std::optional<workbook::DataError> error =
                readLine(row, lines[static_cast<std::size_t>(row - firstRow)]))
            return error;
    }
    try {
        // Must come before the search for a statement line: a transfer posts between two net asset
        // accounts, and a voucher without a statement line returns early below.
        if (rules_.netAssetTransfer && window == Window::Current)
            findTransfer(lines, month);

        // lines.size() stands for "none found" and also ends the loop once an index is set.
        std::size_t firstStatementLine = lines.size();
        for (std::size_t i = 0; i < lines.size() && firstStatementLine == lines.size(); ++i) {
            if (isStatementLine(lines[i]))
                firstStatementLine = i;
        }
        if (firstStatementLine == lines.size())
            return std::nullopt;
        // A pass of its own ahead of the adding, since the closing line may be the voucher's last
        // and by then the lines above it would already be summed.
        for (const VoucherLine& line : lines) {
            if (matchesClosingAccount(rules_.closingPatterns, text(line.row, VoucherColumn::AccountName))) {
                // A carry-forward voucher moves the year's result; none of its lines is income or expense.
                if (rules_.carryForwardWarning)
                    warnIfNotClosing(lines, firstStatementLine);
                return std::nullopt;
            }
        }
        for (const VoucherLine& line : lines) {
            if (isStatementLine(line))
                addToAccounts(line, month, window);
        }
    } catch (const numeric::DecimalOverflow&) {
        return balances::sumOverflowError(firstRow);
    }
    return std::nullopt;
}

void Walk::warnIfNotClosing(const std::vector<VoucherLine>& lines, std::size_t statementLine) {
    // The closing line nearest above the first statement line (or else the first below it) is the one the
    // warning names.
    const auto matches = [&](std::size_t i) {
        return matchesClosingAccount(rules_.closingPatterns, text(lines[i].row, VoucherColumn::AccountName));
    };
    std::optional<std::size_t> found;
    // Starts one past the statement line because i-- lowers i before the body uses it: for
    // statementLine 2 the lines tested are 2, 1, 0. Comparing before lowering also keeps the
    // unsigned index from wrapping below 0.
    for (std::size_t i = statementLine + 1; i-- > 0 && !found;) {
        if (matches(i))
            found = i;
    }
    for (std::size_t i = statementLine; i < lines.size() && !found; ++i) {
        if (matches(i))
            found = i;
    }
    if (!found)
        return;
    const int row = lines[*found].row;
    // The voucher is left out either way; this only records the row. Closing lines on other
    // accounts give no warning, nor does a summary that says 结转.
    if (text(row, VoucherColumn::AccountName).contains(u"本年利润") &&
        !text(row, VoucherColumn::Summary).contains(u"结转")) {
        sums_.carryForwardWarningRows.push_back(row);
    }
}

// Accepts exactly two lines, in either order. The amount is taken from the debit line: 500 debited
// to restricted and credited to unrestricted net assets gives 500.
void Walk::findTransfer(const std::vector<VoucherLine>& lines, lanhe::VoucherMonth month) {
    if (lines.size() != 2)
        return;
    const auto filled = [this](int row, VoucherColumn column) {
        return !isBlankCell(cellAt(vouchers_, row, columnNumber(column)));
    };
    const int first = lines[0].row;
    const int second = lines[1].row;
    const QString firstName = text(first, VoucherColumn::AccountName);
    const QString secondName = text(second, VoucherColumn::AccountName);
    std::optional<Decimal> amount;
    if (firstName == RestrictedNetAssets && filled(first, VoucherColumn::Debit) &&
        secondName == UnrestrictedNetAssets && filled(second, VoucherColumn::Credit)) {
        amount = lines[0].debit;
    } else if (firstName == UnrestrictedNetAssets && filled(first, VoucherColumn::Credit) &&
               secondName == RestrictedNetAssets && filled(second, VoucherColumn::Debit)) {
        amount = lines[1].debit;
    }
    if (!amount)
        return;
    // The year takes each transfer from January to the end month, the period only those from its
    // start month on. For April to June, a February transfer reaches the year alone.
    sums_.transfer.year += *amount;
    if (inPeriod(month))
        sums_.transfer.period += *amount;
}

// Adds one line to its own account and to each registered ancestor. Net is debit minus credit, so
// a credit of 100 adds -100 and income builds up as a negative sum.
void Walk::addToAccounts(const VoucherLine& line, lanhe::VoucherMonth month, Window window) {
    const Decimal net = line.debit - line.credit;
    const IncomeAccount* own = accounts_.find(line.code);
    // Only the category of the account posted to decides whether an amount is restricted.
    const bool restricted = rules_.restrictedSplit && own != nullptr && own->restricted;
    const bool period = window == Window::Current && inPeriod(month);
    // Shortens the code one level at a time. If the first level had 4 digits and sub-levels 2,
    // 560201 would try 560201 and then 5602. An unregistered level is skipped without ending the
    // loop, so the ancestors above it still get the amount.
    for (qsizetype digits = line.code.size(); digits >= workbook::FirstLevelCodeDigits;
         digits -= workbook::DigitsPerSubLevel) {
        IncomeAccount* account = accounts_.find(line.code.left(digits));
        if (account == nullptr)
            continue;
        // Prior-year lines feed this one column and must not reach the year, period or restricted
        // sums below.
        if (window == Window::PriorYear) {
            account->priorYear += net;
            continue;
        }
        account->year += net;
        if (period)
            account->period += net;
        if (restricted) {
            account->restrictedYear += net;
            if (period)
                account->restrictedPeriod += net;
        }
    }
}

}  // namespace

QString missingVoucherCodeMessage(int row) {
    return QStringLiteral("提示：    凭证表第  ") + QString::number(row) +
           QStringLiteral("  行，科目代码 未录入，运行结束。请补充完整后再次运行。");
}

// Adds to whatever the accounts already hold and resets nothing, so they should come in registered
// and at their starting amounts.
workbook::DataResult<VoucherSums> sumVouchers(const spreadsheet::CellBlockView& vouchers,
                                              const lanhe::ReportPeriod& period, const IncomeRules& rules,
                                              const balances::ChartAccounts& chart,
                                              IncomeAccounts& accounts) {
    return Walk(vouchers, period, rules, chart, accounts).run();
}

}  // namespace statements
