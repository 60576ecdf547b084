/*
 * Works out a renumbering as a plan and changes nothing itself. One pass over all voucher rows
 * separates the lines to renumber from those that keep their numbers; the new numbers are then
 * checked against the kept ones, and the folder moves against each other. The first conflict
 * returns a message instead of a plan, so a caller never holds a partly valid one. Selected lines
 * without a usable number do not stop the plan but are collected for the closing message.
 */
#include "vouchers/voucher_renumbering.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "workbook/cell_readers.h"
#include "workbook/sheet_view.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {
namespace {

using spreadsheet::CellValue;
using workbook::cellAt;

// Longer numbers are no voucher numbers anyone types, and stay well inside an int with any offset.
constexpr int kLongestNumber = 9;
// The closing message names this many skipped lines at most; its count still covers all of them.
constexpr int kSkippedRowsNamed = 10;

constexpr int kDateColumn = workbook::columnNumber(workbook::VoucherColumn::Date);
constexpr int kNumberColumn = workbook::columnNumber(workbook::VoucherColumn::VoucherNumber);

// The number after the prefix when it is nothing but digits.
std::optional<int> numberAfterPrefix(const QString& voucherNumber, const QString& prefix) {
    // With the prefix "记-", "记-07" gives 7 and "记-7a" gives nothing. Leading zeros are lost here,
    // so different spellings of a number compare as equal.
    const std::optional<QString> rest = workbook::voucherNumberAfterPrefix(voucherNumber, prefix);
    if (!rest || rest->isEmpty() || rest->size() > kLongestNumber)
        return std::nullopt;
    for (const QChar c : *rest)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return rest->toInt();
}

// Identifies a voucher within its month, ordered so that it can be a map key. The number is held
// as an int, so "记-07" and "记-7" share one key.
struct VoucherKey {
    int year = 0;
    int month = 0;
    int number = 0;
    friend bool operator<(const VoucherKey& a, const VoucherKey& b) {
        return std::tie(a.year, a.month, a.number) < std::tie(b.year, b.month, b.number);
    }
};

QString collisionMessage(int row, const QString& oldNumber, const QString& newNumber, int otherRow,
                         const VoucherKey& key) {
    return QStringLiteral(
               "错误提示：凭证表第 %1 行的凭证号 %2 将改为 %3，与第 %4 行 %5 年 %6 月的同号凭证重复。"
               "凭证号整理未做任何修改，请调整选中的行或调整数后重新操作。")
        .arg(row)
        .arg(oldNumber, newNumber)
        .arg(otherRow)
        .arg(key.year)
        .arg(key.month);
}

QString belowOneMessage(int row, const QString& oldNumber, int offset) {
    return QStringLiteral("错误提示：凭证表第 %1 行的凭证号 %2 调整 %3 后将小于 1。凭证号整理未做任何修改。")
        .arg(row)
        .arg(oldNumber)
        .arg(offset);
}

QString folderClashMessage(const AttachmentFolderMove& first, const AttachmentFolderMove& second) {
    return QStringLiteral(
               "错误提示：%1 年 %2 月的凭证号 %3 和 %4 将改为同一个凭证号 %5，其附件扫描文件夹无法"
               "合并。凭证号整理未做任何修改。")
        .arg(first.year)
        .arg(first.month)
        .arg(first.oldNumber, second.oldNumber, first.newNumber);
}

}  // namespace

std::optional<int> renumberingOffset(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<numeric::Decimal> number = workbook::exactAmountFromCell(CellValue::text(text));
    if (!number)
        return std::nullopt;
    // Rounds half to even, so 2.5 becomes 2 and 3.5 becomes 4. Negative offsets and 0 are
    // accepted.
    const numeric::Decimal whole = number->roundHalfEven(0);
    // An offset beyond any voucher number is a typing slip.
    if (whole.abs() > numeric::Decimal::fromInteger(999'999'999))
        return std::nullopt;
    return static_cast<int>(whole.toDouble());
}

std::variant<RenumberingPlan, QString> planVoucherRenumbering(const spreadsheet::CellBlockView& vouchers,
                                                              const RenumberingRequest& request) {
    // The selection is clipped to the data rows. If nothing of it is left, firstRow lies after
    // lastRow and no row counts as selected.
    const int firstRow = std::max(request.firstRow, workbook::VoucherFirstDataRow);
    const int lastRow = std::min(request.lastRow, vouchers.rows());
    const auto selected = [&](int row) { return row >= firstRow && row <= lastRow; };

    RenumberingPlan plan;
    // The numbers the lines left alone keep: a renumbered voucher must not take one of them.
    std::map<VoucherKey, int> keptNumbers;
    // The month is empty when the line's date cannot be read. Such a line is still renumbered, but
    // it takes no part in the collision check and moves no folder.
    struct Renumbered {
        int row;
        std::optional<lanhe::VoucherMonth> month;
        int oldNumber;
        int newNumber;
    };
    std::vector<Renumbered> renumbered;
    // Each voucher's folder moves once, on its first line.
    std::set<std::tuple<int, int, QString>> movedFolders;
    // Goes through all rows, not just the selected ones, because the unselected lines supply the
    // numbers that must stay free.
    for (int row = workbook::VoucherFirstDataRow; row <= vouchers.rows(); ++row) {
        const CellValue& cell = cellAt(vouchers, row, kNumberColumn);
        // Only this row is passed over; the scan goes on below it.
        if (workbook::endsData(cell))
            continue;
        const QString text = workbook::cellText(cell);
        const std::optional<int> number = numberAfterPrefix(text, request.prefix);
        const std::optional<lanhe::VoucherMonth> month =
            lanhe::voucherMonth(cellAt(vouchers, row, kDateColumn));
        if (!selected(row) || !number) {
            // A selected line is reported only when it starts with the prefix. One with a
            // different beginning is left alone without a word.
            if (selected(row) && text.startsWith(request.prefix))
                plan.skipped.push_back({row, text});
            // emplace keeps the first entry, so for a voucher of several lines a collision message
            // names its topmost kept row. Renumbered lines are not entered: moving 5 and 6 up by
            // one is fine when both are selected, although 6 is taken at the start.
            if (number && month)
                keptNumbers.emplace(VoucherKey{month->year, month->month, *number}, row);
            continue;
        }
        // Added in a wider type so that the sum cannot overflow before the check. With an offset
        // from renumberingOffset it is at most 1,999,999,998, which fits an int again.
        const long long newNumber = static_cast<long long>(*number) + request.offset;
        // Number 3 with offset -3 gives 0 and refuses the whole plan, even when earlier rows were
        // fine.
        if (newNumber < 1)
            return belowOneMessage(row, text, request.offset);
        renumbered.push_back({row, month, *number, static_cast<int>(newNumber)});
        const QString newText = request.prefix + QString::number(newNumber);
        if (newText == text && !cell.isNumber())
            continue;
        // A numeric cell stays numeric only without a prefix: 7 plus 2 is written as the number 9,
        // whereas "记-7" becomes the text "记-9".
        const CellValue newValue = cell.isNumber() && request.prefix.isEmpty()
                                       ? CellValue::number(static_cast<double>(newNumber))
                                       : CellValue::text(newText);
        if (newValue == cell)
            continue;
        plan.changes.push_back({row, text, newText, newValue});
        // The set is keyed by period and old spelling, so a voucher of five lines gives one move.
        // Offset 0 can give one too, since "记-07" is rewritten as "记-7".
        if (month && newText != text && movedFolders.insert({month->year, month->month, text}).second)
            plan.folderMoves.push_back({month->year, month->month, text, newText});
    }
    // Has to wait until the scan is over, because a kept number may stand below the line that
    // would take it. Lines whose number stays the same are left out.
    for (const Renumbered& line : renumbered) {
        if (!line.month || line.newNumber == line.oldNumber)
            continue;
        const VoucherKey key{line.month->year, line.month->month, line.newNumber};
        const auto kept = keptNumbers.find(key);
        if (kept != keptNumbers.end())
            return collisionMessage(line.row, workbook::cellText(cellAt(vouchers, line.row, kNumberColumn)),
                                    request.prefix + QString::number(line.newNumber), kept->second, key);
    }
    // Two spellings of one number ("记-07", "记-7") would bring two folders onto one name.
    std::map<std::tuple<int, int, QString>, std::size_t> targets;
    for (std::size_t index = 0; index < plan.folderMoves.size(); ++index) {
        const AttachmentFolderMove& move = plan.folderMoves[index];
        const auto [earlier, added] =
            targets.emplace(std::make_tuple(move.year, move.month, move.newNumber.toCaseFolded()), index);
        // When the name is already a target, emplace returns the existing entry, which leads to
        // the earlier move and so gives the message both old numbers.
        if (!added)
            return folderClashMessage(plan.folderMoves[earlier->second], move);
    }
    // Numbers going up move the highest first, going down the lowest first: each new name is free by then.
    const auto numberOf = [&](const AttachmentFolderMove& move) {
        // Each old number here was already read with this prefix during the scan, so the fallback
        // of 0 is not reached.
        return numberAfterPrefix(move.oldNumber, request.prefix).value_or(0);
    };
    // With offset 1, 6 moves to 7 before 5 moves to 6; with offset -1, 5 moves to 4 before 6 moves
    // to 5. Months are mixed in this order, which does no harm because folders of different months
    // do not compete for a name.
    std::stable_sort(plan.folderMoves.begin(), plan.folderMoves.end(),
                     [&](const AttachmentFolderMove& a, const AttachmentFolderMove& b) {
                         return request.offset > 0 ? numberOf(a) > numberOf(b) : numberOf(a) < numberOf(b);
                     });
    return plan;
}

QString renumberingClosingMessage(const RenumberingPlan& plan) {
    if (plan.skipped.empty())
        return RenumberingDoneMessage;
    QStringList rows;
    for (std::size_t index = 0; index < plan.skipped.size() && index < kSkippedRowsNamed; ++index)
        rows.append(
            QStringLiteral("第 %1 行“%2”").arg(plan.skipped[index].row).arg(plan.skipped[index].number));
    QString list = rows.join(QStringLiteral("、"));
    if (plan.skipped.size() > kSkippedRowsNamed)
        list += QStringLiteral(" 等");
    // The list is filled in last, so a percent sign followed by a digit in a voucher number is not
    // taken for a placeholder. With 12 skipped lines the message says 12, names 10 and ends the
    // list with "等".
    return QStringLiteral(
               "提示：凭证号整理已完成其余各行，但选中的 %1 "
               "行凭证号不是凭证字加数字，未做修改：%2。请检查修改后重新操作。")
        .arg(plan.skipped.size())
        .arg(list);
}

}  // namespace vouchers
