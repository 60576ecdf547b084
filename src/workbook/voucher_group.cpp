#include "workbook/voucher_group.h"

namespace workbook {

bool startsNewVoucher(const VoucherLineKey& previous, const VoucherLineKey& line) {
    return line.year != previous.year || line.month != previous.month ||
           line.voucherNumber != previous.voucherNumber;
}

std::vector<VoucherGroup> voucherGroups(std::span<const VoucherLineKey> lines) {
    std::vector<VoucherGroup> groups;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || startsNewVoucher(lines[i - 1], lines[i]))
            groups.push_back({i, 0});
        ++groups.back().lineCount;
    }
    return groups;
}

bool voucherBalances(const numeric::Decimal& debitTotal, const numeric::Decimal& creditTotal) {
    static const numeric::Decimal tolerance = *numeric::Decimal::fromString("0.001");
    return (debitTotal - creditTotal).abs() <= tolerance;
}

DateOrder dateOrder(const VoucherLineKey& previous, const VoucherLineKey& line) {
    if (line.year < previous.year)
        return DateOrder::YearGoesBack;
    if (line.year == previous.year && line.month < previous.month)
        return DateOrder::MonthGoesBack;
    return DateOrder::InOrder;
}

}  // namespace workbook
