#pragma once
// The tree of the voucher list: years, their months and the vouchers of each month, in sheet order. A key
// names each node ("A2024", "A202403", "A202403记-7"); its length tells the level.

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "browsers/voucher_browser/voucher_list_lines.h"

namespace browsers {

enum class VoucherTreeLevel { Year, Month, Voucher };

struct VoucherTreeNode {
    QString key;
    QString text;     // "2024年度", "03月份", the voucher number
    int parent = -1;  // index of the parent node; -1 for a year
    VoucherTreeLevel level = VoucherTreeLevel::Year;
    std::size_t firstLine = 0;  // the first line of the year, month or voucher
};

struct VoucherTree {
    std::vector<VoucherTreeNode> nodes;
};

// A voucher number that comes back later in its month after other vouchers, a month that comes back in its
// year, or a voucher without number would give two nodes one key: the tree is refused at that line.
struct VoucherTreeError {
    int sheetRow = 0;
};

// Builds the tree, or names the sheet row of the first line whose node key is taken.
std::optional<VoucherTreeError> buildVoucherTree(std::span<const VoucherListLine> lines, VoucherTree& tree);

// "错误提示： 在凭证表第 N 行，发生【参数不唯一】错误，..." for the refused row.
QString voucherTreeErrorMessage(int sheetRow);

}  // namespace browsers
