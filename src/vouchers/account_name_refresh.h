#pragma once
// The refresh of the account names in voucher column E from the codes in column D: each name becomes the
// account's full name from the chart (its level names joined by "-"), followed by the auxiliary item's full
// name in "【" and "】" when column M names a known item. A pure computation over blocks copied from the
// sheets; only the names that differ from what the sheet holds are handed back to be written.

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"

namespace vouchers {

// The voucher-sheet rows a refresh covers, inclusive.
struct NameRefreshRows {
    int firstRow = 0;
    int lastRow = 0;
};

// The rows from the two boxes of the window. Empty boxes mean the first and the last voucher row; a box
// holding anything but a number gives its message. The start is raised to row 3 and the end lowered to the
// last voucher row (itself at least 3).
std::variant<NameRefreshRows, QString> refreshRowsFromText(const QString& startText, const QString& endText,
                                                           int voucherLastRow);

inline const QString NonNumericStartRowMessage =
    QStringLiteral("错误提示：请在指定开始行位置输入数字，不可输入非数字内容。");
inline const QString NonNumericEndRowMessage =
    QStringLiteral("错误提示：请在指定结束行位置输入数字，不可输入非数字内容。");
inline const QString RefreshDoneMessage = QStringLiteral("更新完成!");
inline const QString TooManyUnmatchedMessage = QStringLiteral("无法自动补全的科目太多，暂时不再提示。");

// One name to write: the sheet row of column E and its new text.
struct RefreshedName {
    int row = 0;
    QString name;
    friend bool operator==(const RefreshedName&, const RefreshedName&) = default;
};

struct AccountNameRefreshPlan {
    // In row order; rows whose name already reads right are left out.
    std::vector<RefreshedName> names;
    // The unmatched-code messages to show, in row order: five row messages, then the one that says no more
    // will follow.
    QStringList unmatchedMessages;
    int unmatchedRows = 0;
    // Every row whose code the chart lacks, with the code as the cell shows it.
    struct UnmatchedCode {
        int row = 0;
        QString code;
    };
    std::vector<UnmatchedCode> unmatchedCodes;
};

// chart: "科目设置表" from A1 (columns A to C at least); auxItems: "项目核算表" from A1 (may be empty);
// voucherRange: columns D to M of the rows, its first row being sheet row rows.firstRow. A stop (an item
// code twice or not a number, a chart code twice or not a number) gives its one message and no plan.
std::variant<AccountNameRefreshPlan, QString> planAccountNameRefresh(
    const spreadsheet::CellBlock& chart, const spreadsheet::CellBlock& auxItems,
    const spreadsheet::CellBlockView& voucherRange, const NameRefreshRows& rows);

QString unmatchedCodeMessage(int row);
QString duplicateItemCodeMessage(int row, const QString& code);
QString badChartCodeMessage(int row, const QString& code);

}  // namespace vouchers
