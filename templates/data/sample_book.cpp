#include "templates/data/sample_book.h"

#include "workbook/voucher_sheet.h"

#include <stdexcept>
#include <string>

namespace templates::sample {
namespace {

using numeric::Decimal;

[[noreturn]] void fault(const QString& what) {
    throw std::logic_error(what.toStdString());
}

const ChartAccount& leafAccount(std::span<const ChartAccount> chart, QStringView code) {
    const ChartAccount* account = findAccount(chart, code);
    if (!account)
        fault(QStringLiteral("account not in the chart: ") + code.toString());
    if (!isLeafAccount(chart, code))
        fault(QStringLiteral("vouchers book on leaf accounts only: ") + code.toString());
    return *account;
}

}  // namespace

SampleBook::SampleBook(std::span<const ChartAccount> chart, std::span<const ChartOpening> openings,
                       std::span<const AuxOpening> auxOpenings)
    : chart_(chart) {
    for (const ChartOpening& opening : openings) {
        if (!isLeafAccount(chart_, opening.code))
            continue;  // a parent's opening is the sum of its sub-accounts'
        leafBalances_[opening.code.toString()] = opening.debit - opening.credit;
        const Decimal quantity = opening.quantityDebit - opening.quantityCredit;
        if (!quantity.isZero())
            quantities_[opening.code.toString()] = quantity;
    }
    for (const AuxOpening& opening : auxOpenings)
        itemBalances_[{opening.accountCode.toString(), opening.itemCode.toString()}] =
            opening.debit - opening.credit;
}

SampleBook::Entry::Entry(SampleBook& book, QDate date, QString summary, int attachments)
    : book_(book), date_(date), summary_(std::move(summary)), attachments_(attachments) {}

SampleBook::Entry& SampleBook::Entry::debit(QStringView code, Decimal amount, const LineOptions& options) {
    return add(code, amount, Decimal(), options);
}

SampleBook::Entry& SampleBook::Entry::credit(QStringView code, Decimal amount, const LineOptions& options) {
    return add(code, Decimal(), amount, options);
}

SampleBook::Entry& SampleBook::Entry::add(QStringView code, Decimal debit, Decimal credit,
                                          const LineOptions& options) {
    const ChartAccount& account = leafAccount(book_.chart_, code);
    if (account.traits.isAuxiliary() == options.auxItem.isEmpty())
        fault(QStringLiteral("auxiliary item does not match the account: ") + code.toString());
    if (account.traits.quantity == options.quantity.isZero())
        fault(QStringLiteral("quantity does not match the account: ") + code.toString());
    if (account.traits.isForeignCurrency() == options.foreign.isZero())
        fault(QStringLiteral("foreign amount does not match the account: ") + code.toString());
    if (debit.isZero() == credit.isZero())
        fault(QStringLiteral("a line needs either a debit or a credit: ") + code.toString());

    VoucherLine line;
    line.date = date_;
    line.summary = summary_;
    line.accountCode = account.code;
    line.accountName = fullAccountName(book_.chart_, code);
    line.debit = debit;
    line.credit = credit;
    const bool onDebit = !debit.isZero();
    (onDebit ? line.quantityDebit : line.quantityCredit) = options.quantity;
    (onDebit ? line.foreignDebit : line.foreignCredit) = options.foreign;
    line.unitPrice = options.foreign.isZero() ? options.unitPrice : options.rate;
    line.auxItem = options.auxItem;
    line.cashFlowItem = options.cashFlowItem;
    if (lines_.empty())
        line.attachments = attachments_;
    lines_.push_back(std::move(line));
    return *this;
}

void SampleBook::Entry::post() {
    Decimal debits;
    Decimal credits;
    for (const VoucherLine& line : lines_) {
        debits += line.debit;
        credits += line.credit;
    }
    if (lines_.size() < 2 || debits != credits)
        fault(QStringLiteral("voucher does not balance: ") + summary_);
    book_.book(std::move(lines_));
    lines_.clear();
}

SampleBook::Entry SampleBook::entry(QDate date, QString summary, int attachments) {
    return Entry(*this, date, std::move(summary), attachments);
}

void SampleBook::beginMonth(int year, int month) {
    year_ = year;
    month_ = month;
    monthStartBalances_ = leafBalances_;
    nextNumber_ = 1;
}

void SampleBook::book(std::vector<VoucherLine> lines) {
    const QDate date = lines.front().date;
    if (date.year() != year_ || date.month() != month_)
        fault(QStringLiteral("voucher outside the open month: ") + date.toString(Qt::ISODate));
    if (lastDate_.isValid() && date < lastDate_)
        fault(QStringLiteral("voucher dated before the previous one: ") + date.toString(Qt::ISODate));
    lastDate_ = date;
    const QString number = workbook::voucherNumberText(
        workbook::DefaultVoucherWordPrefix, QStringLiteral("%1").arg(nextNumber_++, 4, 10, QChar(u'0')));
    for (VoucherLine& line : lines) {
        line.number = number;
        const QString code = line.accountCode.toString();
        leafBalances_[code] += line.debit - line.credit;
        if (!line.auxItem.isEmpty())
            itemBalances_[{code, line.auxItem.toString()}] += line.debit - line.credit;
        if (!line.quantityDebit.isZero() || !line.quantityCredit.isZero())
            quantities_[code] += line.quantityDebit - line.quantityCredit;
        lines_.push_back(std::move(line));
    }
}

Decimal SampleBook::sumUnder(const std::map<QString, Decimal>& balances, QStringView code) {
    Decimal sum;
    for (const auto& [leaf, amount] : balances) {
        if (QStringView(leaf).startsWith(code))
            sum += amount;
    }
    return sum;
}

Decimal SampleBook::balance(QStringView code) const {
    return sumUnder(leafBalances_, code);
}

Decimal SampleBook::monthStartBalance(QStringView code) const {
    return sumUnder(monthStartBalances_, code);
}

Decimal SampleBook::itemBalance(QStringView code, QStringView item) const {
    const auto found = itemBalances_.find({code.toString(), item.toString()});
    return found == itemBalances_.end() ? Decimal() : found->second;
}

Decimal SampleBook::quantity(QStringView code) const {
    const auto found = quantities_.find(code.toString());
    return found == quantities_.end() ? Decimal() : found->second;
}

std::vector<std::pair<QStringView, Decimal>> SampleBook::openProfitAndLoss() const {
    std::vector<std::pair<QStringView, Decimal>> open;
    for (const ChartAccount& account : chart_) {
        if (account.category != workbook::AccountCategory::ProfitAndLoss ||
            !isLeafAccount(chart_, account.code))
            continue;
        const Decimal amount = balance(account.code);
        if (!amount.isZero())
            open.emplace_back(account.code, amount);
    }
    return open;
}

}  // namespace templates::sample
