#include "balances/voucher_pass.h"

namespace balances {
namespace {

using workbook::columnNumber;
using workbook::VoucherColumn;

}  // namespace

std::optional<workbook::DataError> VoucherPass::readMonth(int row, lanhe::VoucherMonth& month) {
    const spreadsheet::CellValue& cell = cellAt(vouchers_, row, columnNumber(VoucherColumn::Date));
    if (cell.isNumber() && cell.toNumber() == lastDateSerial_) {
        month = lastDateMonth_;
        return std::nullopt;
    }
    const std::optional<lanhe::VoucherMonth> read = lanhe::voucherMonth(cell);
    if (!read)
        return voucherDateError(row, cell);
    month = *read;
    if (cell.isNumber()) {
        lastDateSerial_ = cell.toNumber();
        lastDateMonth_ = month;
    }
    return std::nullopt;
}

std::optional<workbook::DataError> VoucherPass::readAmounts(int row, VoucherLine& line) const {
    for (const VoucherColumn column : {VoucherColumn::Debit, VoucherColumn::Credit}) {
        const spreadsheet::CellValue& cell = cellAt(vouchers_, row, columnNumber(column));
        const std::optional<Cents> amount = roundedCentsFromCell(cell);
        // A number beyond the cents a cell holds is refused as such, not as text.
        if (amount ? !amount->isExact() : workbook::numberFromCell(cell).ok())
            return voucherAmountRangeError(row, columnNumber(column), cell);
        if (!amount)
            return voucherAmountError(row, columnNumber(column), cell);
        (column == VoucherColumn::Debit ? line.debit : line.credit) = *amount;
    }
    return std::nullopt;
}

std::optional<workbook::DataError> VoucherPass::resolveCode(int row, const PostingTargets*& targets) {
    const spreadsheet::CellValue& cell = cellAt(vouchers_, row, columnNumber(VoucherColumn::AccountCode));
    if (cell.isNumber() && cell.toNumber() == lastCodeNumber_) {
        targets = lastCodeTargets_;
        return std::nullopt;
    }
    const workbook::ParseResult<std::uint64_t, workbook::AccountCodeError> code = codeValueFromCell(cell);
    if (!code)
        return voucherCodeError(row, cell, code.error());
    auto cached = targetsByCode_.find(*code);
    if (cached == targetsByCode_.end()) {
        if (const std::optional<VoucherAccountFault> fault = chart_.voucherAccountFault(*code))
            return voucherAccountError(row, cell, *fault);
        cached = targetsByCode_.emplace(*code, targetsOf(*code)).first;
    }
    targets = &cached->second;
    lastCodeNumber_ = cell.isNumber() ? cell.toNumber() : -1;
    lastCodeTargets_ = targets;
    return std::nullopt;
}

PostingTargets VoucherPass::targetsOf(std::uint64_t codeValue) const {
    PostingTargets targets;
    targets.ownAccount = chart_.indexOf(codeValue);
    // An amount rolls up into the code cut two digits at a time while four or more remain; cuts the chart
    // does not hold take nothing.
    for (int digits = digitCount(codeValue); digits >= workbook::FirstLevelCodeDigits;
         digits -= workbook::DigitsPerSubLevel) {
        const int index = chart_.indexOf(codeValue);
        if (index != ChartAccounts::NotInChart && targets.count < static_cast<int>(targets.accounts.size()))
            targets.accounts[static_cast<std::size_t>(targets.count++)] = index;
        codeValue /= 100;
    }
    return targets;
}

}  // namespace balances
