/*
 * Plans the new account names from copied blocks and writes nothing itself. Two lookup tables are
 * built first, one from the chart and one from the item sheet, both keyed by code digits. The
 * voucher rows are then walked once: the code finds the account name, the item code may add a
 * suffix, and a row enters the plan only when its cell differs. Throughout, a QString in the
 * returned variant is a message that stops the work.
 */
#include "vouchers/account_name_refresh.h"

#include <QHash>
#include <array>

#include "workbook/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_view.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using workbook::cellAt;
using workbook::endsData;

constexpr int kDeepestAccountLevel = 6;
constexpr int kFirstItemLevel = 2;
constexpr int kDeepestItemLevel = 4;
constexpr int kUnmatchedRowMessages = 5;
// Columns of the voucher range, which begins at D.
constexpr int kRangeCode = 1;
// Column E less column D plus 1 gives 2; by the same sum the item column M is 13 - 4 + 1 = 10.
constexpr int kRangeName = workbook::columnNumber(workbook::VoucherColumn::AccountName) -
                           workbook::columnNumber(workbook::VoucherColumn::AccountCode) + 1;
constexpr int kRangeItem = workbook::columnNumber(workbook::VoucherColumn::AuxItem) -
                           workbook::columnNumber(workbook::VoucherColumn::AccountCode) + 1;
constexpr int kItemSheetFirstRow = 3;

// The typed text goes through the same whole-number rule as a sheet cell.
std::optional<int> rowNumberFromText(const QString& text) {
    return workbook::wholeNumberFromCell(CellValue::text(text));
}

// A level 1..maxLevel from a level cell; nothing for any other value.
std::optional<int> levelFromCell(const CellValue& cell, int maxLevel) {
    if (endsData(cell))
        return std::nullopt;
    const std::optional<std::int32_t> level = workbook::wholeNumberFromCell(cell);
    if (!level || *level < 1 || *level > maxLevel)
        return std::nullopt;
    return *level;
}

// The key of an item code as column M holds it: the number it begins with.
std::optional<QString> itemKeyFromVoucherCell(const CellValue& cell) {
    if (endsData(cell) || cell.isError() || cell.isBoolean())
        return std::nullopt;
    const std::optional<numeric::Decimal> number = workbook::leadingAmountFromCell(cell);
    if (!number)
        return std::nullopt;
    // This text must be spelled like the digits that itemFullNames uses as keys, or the lookup
    // misses and the name gets no item.
    return QString::fromStdString(number->toString());
}

// Chart code -> the full name of its account, for accounts of levels 1 to 6.
std::variant<QHash<QString, QString>, QString> accountFullNames(const CellBlock& chart) {
    QHash<QString, QString> names;
    // Holds the latest name seen at each level; slot 0 stays unused so that a level can serve as
    // the index.
    std::array<QString, kDeepestAccountLevel + 1> levelNames;
    const int codeColumn = workbook::columnNumber(workbook::ChartColumn::Code);
    for (int row = workbook::ChartFirstDataRow; row <= chart.rows(); ++row) {
        const CellValue& codeCell = cellAt(chart, row, codeColumn);
        if (endsData(codeCell))
            break;
        const auto digits = workbook::codeDigitsFromCell(codeCell);
        // Checked before the level, so a code that is not a number stops the plan even on a row
        // without a valid level. itemFullNames tests the level first and skips such rows.
        if (!digits || names.contains(*digits))
            return badChartCodeMessage(row, codeCell.asText());
        const std::optional<int> level = levelFromCell(
            cellAt(chart, row, workbook::columnNumber(workbook::ChartColumn::Level)), kDeepestAccountLevel);
        // The account is left out of the table, so vouchers that use its code count as unmatched.
        if (!level)
            continue;
        // Each account has to follow its parents in the chart. Level 1 "Bank" then level 2 "Main"
        // gives "Bank-Main"; a following level 2 "Reserve" replaces slot 2 and gives
        // "Bank-Reserve".
        levelNames[*level] = cellAt(chart, row, workbook::columnNumber(workbook::ChartColumn::Name)).asText();
        QStringList parts;
        for (int upper = 1; upper <= *level; ++upper)
            parts.append(levelNames[upper]);
        names.insert(*digits, parts.join(u'-'));
    }
    return names;
}

// Item code -> the full item name, for items of levels 2 to 4.
std::variant<QHash<QString, QString>, QString> itemFullNames(const CellBlock& items) {
    QHash<QString, QString> names;
    std::array<QString, kDeepestItemLevel + 1> levelNames;
    for (int row = kItemSheetFirstRow; row <= items.rows(); ++row) {
        const CellValue& codeCell = cellAt(items, row, 1);
        if (endsData(codeCell))
            break;
        const std::optional<int> level = levelFromCell(cellAt(items, row, 2), kDeepestItemLevel);
        // Level 1 rows are skipped and add nothing to the names below them: level 2 "Depts" and
        // level 3 "Sales" give "Depts-Sales".
        if (!level || *level < kFirstItemLevel)
            continue;
        const auto digits = workbook::codeDigitsFromCell(codeCell);
        if (!digits || names.contains(*digits))
            return duplicateItemCodeMessage(row, codeCell.asText());
        levelNames[*level] = cellAt(items, row, 3).asText();
        QStringList parts;
        for (int upper = kFirstItemLevel; upper <= *level; ++upper)
            parts.append(levelNames[upper]);
        names.insert(*digits, parts.join(u'-'));
    }
    return names;
}

}  // namespace

std::variant<NameRefreshRows, QString> refreshRowsFromText(const QString& startText, const QString& endText,
                                                           int voucherLastRow) {
    std::optional<int> start;
    std::optional<int> end;
    // The assignment inside the test runs only for a filled box, so an empty one leaves start
    // unset and takes the default below.
    if (!startText.trimmed().isEmpty() && !(start = rowNumberFromText(startText)))
        return NonNumericStartRowMessage;
    if (!endText.trimmed().isEmpty() && !(end = rowNumberFromText(endText)))
        return NonNumericEndRowMessage;
    const int lastRow = std::max(voucherLastRow, workbook::VoucherFirstDataRow);
    // With a last voucher row of 50, entries 1 and 80 become 3 to 50. Entry 60 with an empty end
    // gives 60 to 50, which the next test turns into a message.
    NameRefreshRows rows{
        std::max(start.value_or(workbook::VoucherFirstDataRow), workbook::VoucherFirstDataRow),
        std::min(end.value_or(lastRow), lastRow)};
    if (rows.firstRow > rows.lastRow)
        return QStringLiteral("错误提示：开始行 %1 在结束行 %2 之后，请重新填写更新的行。")
            .arg(rows.firstRow)
            .arg(rows.lastRow);
    return rows;
}

std::variant<AccountNameRefreshPlan, QString> planAccountNameRefresh(
    const CellBlock& chart, const CellBlock& auxItems, const spreadsheet::CellBlockView& voucherRange,
    const NameRefreshRows& rows) {
    // Items come before the chart, so when both are bad the item message is the one returned.
    auto items = itemFullNames(auxItems);
    if (auto* stop = std::get_if<QString>(&items))
        return *stop;
    auto accounts = accountFullNames(chart);
    if (auto* stop = std::get_if<QString>(&accounts))
        return *stop;
    const QHash<QString, QString>& accountNames = std::get<0>(accounts);
    const QHash<QString, QString>& itemNames = std::get<0>(items);

    AccountNameRefreshPlan plan;
    for (int index = 1; index <= rows.lastRow - rows.firstRow + 1; ++index) {
        // The range counts from 1: with firstRow 10, index 1 is sheet row 10.
        const int sheetRow = rows.firstRow + index - 1;
        const CellValue& code = cellAt(voucherRange, index, kRangeCode);
        // A blank code only skips its row here, whereas in the chart and the item sheet it ends
        // the data.
        if (endsData(code))
            continue;
        const auto digits = workbook::codeDigitsFromCell(code);
        const auto account = digits ? accountNames.constFind(*digits) : accountNames.cend();
        if (account == accountNames.cend()) {
            ++plan.unmatchedRows;
            plan.unmatchedCodes.push_back({sheetRow, workbook::cellText(code).trimmed()});
            // Seven unmatched rows give six messages: five for rows 1 to 5 of them and the closing
            // one for the sixth. The seventh is only counted and listed.
            if (plan.unmatchedRows <= kUnmatchedRowMessages)
                plan.unmatchedMessages.append(unmatchedCodeMessage(sheetRow));
            else if (plan.unmatchedRows == kUnmatchedRowMessages + 1)
                plan.unmatchedMessages.append(TooManyUnmatchedMessage);
            continue;
        }
        QString name = *account;
        if (const std::optional<QString> itemKey =
                itemKeyFromVoucherCell(cellAt(voucherRange, index, kRangeItem))) {
            // An unknown item code is no error: the account name is used without the bracketed
            // part.
            const auto item = itemNames.constFind(*itemKey);
            if (item != itemNames.cend())
                name += u'【' + *item + u'】';
        }
        const CellValue& current = cellAt(voucherRange, index, kRangeName);
        // A cell that is not text is rewritten even if it would look the same on the sheet.
        if (!(current.isText() && current.toText() == name))
            plan.names.push_back({sheetRow, std::move(name)});
    }
    return plan;
}

QString unmatchedCodeMessage(int row) {
    return QStringLiteral(
               "提示：发现凭证表中，第 %1 "
               "行的科目代码可能有误，在科目设置表中未找到此代码，请检查后重新开始。")
        .arg(row);
}

QString duplicateItemCodeMessage(int row, const QString& code) {
    return QStringLiteral(
               "错误提示：  程序在运行过程中发现以下错误，请检查确认后处理： 项目核算表中第  %1  "
               "行，核算项目代码 %2有重复，请检查修改。")
        .arg(row)
        .arg(code);
}

// The code is filled in last, so a percent sign and digit inside it are not taken for a place
// marker.
QString badChartCodeMessage(int row, const QString& code) {
    return QStringLiteral(
               "错误提示：科目设置表中第 %1 行 A 列的科目代码 %2 "
               "重复或不是数字，无法更新科目名称，请检查修改。")
        .arg(row)
        .arg(code);
}

}  // namespace vouchers
