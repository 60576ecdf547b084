/*
 * Builds the year, month and voucher nodes in one pass, comparing each line with the one before
 * it. Nodes go into one flat vector in which a parent stands before its children and is named by
 * its index. A set of the keys used so far detects a year, month or voucher that comes back after
 * it has ended.
 */
#include "browsers/voucher_browser/voucher_tree.h"

#include <QSet>

namespace browsers {
namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::optional<VoucherTreeError> buildVoucherTree(std::span<const VoucherListLine> lines, VoucherTree& tree) {
    // Emptied first and filled as the pass goes, so after an error the tree holds the nodes up to
    // the refused line; the caller must drop it.
    tree = {};
    QSet<QString> keys;
    int yearNode = -1;
    int monthNode = -1;
    const auto add = [&](std::size_t index, VoucherTreeLevel level, QString key, QString text,
                         int parent) -> bool {
        if (keys.contains(key))
            return false;
        // The key is copied into the set before it is moved into the node.
        keys.insert(key);
        tree.nodes.push_back({std::move(key), std::move(text), parent, level, index});
        return true;
    };
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const VoucherListLine& line = lines[index];
        const QString year = QString::number(line.date.year());
        const QString month = twoDigits(line.date.month());
        const bool newYear = index == 0 || lines[index - 1].date.year() != line.date.year();
        // A new year forces a new month, and a new month a new voucher, so March 2025 directly
        // after March 2024 still gets its own nodes.
        const bool newMonth = newYear || lines[index - 1].date.month() != line.date.month();
        const bool newVoucher = newMonth || lines[index - 1].voucherNumber != line.voucherNumber;
        if (newYear) {
            if (!add(index, VoucherTreeLevel::Year, QLatin1Char('A') + year, year + QStringLiteral("年度"),
                     -1))
                return VoucherTreeError{line.sheetRow};
            yearNode = static_cast<int>(tree.nodes.size()) - 1;
        }
        if (newMonth) {
            if (!add(index, VoucherTreeLevel::Month, QLatin1Char('A') + year + month,
                     month + QStringLiteral("月份"), yearNode))
                return VoucherTreeError{line.sheetRow};
            monthNode = static_cast<int>(tree.nodes.size()) - 1;
        }
        if (newVoucher) {
            // With an empty number the key equals that of the month, such as "A202403", which is
            // already taken, so the line is refused.
            if (!add(index, VoucherTreeLevel::Voucher, QLatin1Char('A') + year + month + line.voucherNumber,
                     line.voucherNumber, monthNode))
                return VoucherTreeError{line.sheetRow};
        }
    }
    return std::nullopt;
}

QString voucherTreeErrorMessage(int sheetRow) {
    return QStringLiteral(
               "错误提示： 在凭证表第 %1 "
               "行，发生【参数不唯一】错误，可能的错误原因是：1、该行的凭证号在本月的其他位置已经使用过，2、"
               "该行的"
               "月份值，在本年度的其他月份凭证位置中已经使用了当前月份期间。请检查处理后重新运行本过程。")
        .arg(sheetRow);
}

}  // namespace browsers
