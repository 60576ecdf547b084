/*
 * Carries the name refresh out on an open workbook. One routine reads the sheets, has the names
 * planned, tests the target cells for locks and then writes. The stops it returns all come before
 * the first write, so none of them leaves the column half done. The callers differ in whether
 * unknown codes are marked in the name column and whether the user is told anything.
 */
#include "vouchers/account_name_refresh_run.h"

#include <algorithm>

#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "vouchers/column_cell_writes.h"
#include "workbook/chart_sheet.h"
#include "workbook/data_error.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {
namespace {

constexpr int kNameColumn = workbook::columnNumber(workbook::VoucherColumn::AccountName);

QString missingSheetMessage(QStringView sheet) {
    return QStringLiteral("错误提示：在当前工作簿中未找到工作表%1，请打开正确的账套文件后重新运行。")
        .arg(workbook::cellPlace(sheet, 0, 0));
}

std::variant<AccountNameRefreshPlan, QString> writeAccountNames(spreadsheet::Workbook& workbook,
                                                                const NameRefreshRows& rows,
                                                                bool markUnknownCodes) {
    spreadsheet::Worksheet* vouchers = workbook.findSheet(workbook::VoucherSheet.toString());
    if (vouchers == nullptr)
        return missingSheetMessage(workbook::VoucherSheet);
    const std::optional<spreadsheet::CellBlock> chart = workbook::readSheetBlock(
        workbook, workbook::ChartSheet, workbook::columnNumber(workbook::ChartColumn::Name));
    if (!chart)
        return missingSheetMessage(workbook::ChartSheet);
    // An account set without item table has no items to name.
    const spreadsheet::CellBlock items =
        workbook::readSheetBlock(workbook, workbook::AuxItemSheet, 3).value_or(spreadsheet::CellBlock());
    // Read in place: the names are planned before any is written.
    const spreadsheet::CellBlockView range =
        vouchers
            ->range(spreadsheet::RangeAddress{
                rows.firstRow, workbook::columnNumber(workbook::VoucherColumn::AccountCode), rows.lastRow,
                workbook::columnNumber(workbook::VoucherColumn::AuxItem)})
            .view();

    auto planned = planAccountNameRefresh(*chart, items, range, rows);
    if (std::holds_alternative<QString>(planned))
        return planned;
    const AccountNameRefreshPlan& plan = std::get<AccountNameRefreshPlan>(planned);
    std::vector<CellWrite> writes;
    writes.reserve(plan.names.size());
    for (const RefreshedName& name : plan.names)
        writes.push_back({name.row, spreadsheet::CellValue::text(name.name)});
    // The planner puts a row either among the names or among the unmatched codes, not both, so no
    // cell is written twice.
    if (markUnknownCodes) {
        for (const AccountNameRefreshPlan::UnmatchedCode& unknown : plan.unmatchedCodes)
            writes.push_back({unknown.row, UnknownCodeMark});
        // The marks were appended after the names, so names for rows 3 and 5 and a mark for row 4
        // stand as 3, 5, 4 until sorted. Without marks the list already follows the plan's row
        // order.
        std::sort(writes.begin(), writes.end(),
                  [](const CellWrite& a, const CellWrite& b) { return a.row < b.row; });
    }
    // One locked target cell stops the whole batch, which is why this comes before the write.
    if (const std::optional<int> locked = firstLockedRow(*vouchers, kNameColumn, writes))
        return lockedCellMessage(workbook::VoucherSheet.toString(), *locked, kNameColumn);
    writeColumnCells(*vouchers, kNameColumn, writes);
    return planned;
}

}  // namespace

std::variant<AccountNameRefreshPlan, QString> refreshAccountNames(spreadsheet::Workbook& workbook,
                                                                  const NameRefreshRows& rows) {
    // Without marking, a row with an unknown code keeps the name it has.
    return writeAccountNames(workbook, rows, false);
}

void fillEnteredAccountNames(spreadsheet::Workbook& workbook, const NameRefreshRows& rows) {
    // A stop (a sheet missing, a bad chart, a locked cell) leaves the entry as typed: the data check tells.
    (void)writeAccountNames(workbook, rows, true);
}

NameRefreshOutcome runAccountNameRefresh(spreadsheet::Workbook& workbook, const NameRefreshRows& rows) {
    const auto refreshed = refreshAccountNames(workbook, rows);
    if (const auto* stop = std::get_if<QString>(&refreshed)) {
        ui::MessageBox(*stop);
        return {};
    }
    const AccountNameRefreshPlan& plan = std::get<AccountNameRefreshPlan>(refreshed);
    // Shown after the names are written: unmatched rows do not hold back the others.
    for (const QString& message : plan.unmatchedMessages)
        ui::MessageBox(message);
    ui::MessageBox(RefreshDoneMessage);
    // The first count is of names changed, not rows covered. Ten rows with seven already right and
    // two unmatched give 1 and 2.
    return {true, static_cast<int>(plan.names.size()), plan.unmatchedRows};
}

}  // namespace vouchers
