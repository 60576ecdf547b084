/*
 * Checks a picked account against the freshly read binding and, if it passes, writes it into the
 * selected voucher row. The checks run from the workbook to the leaf flag, the tree's workbook,
 * the selection and the cell's content, and the first that fails gives the message. The cells are
 * written after the last check, so a refusal leaves them as they were. Spreadsheet errors come
 * back as a message too, so the caller has one result to look at.
 */
#include "browsers/account_browser/account_pick.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "vouchers/full_account_names.h"
#include "workbook/sheet_block.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_input_helpers.h"
#include "workbook/voucher_sheet.h"

namespace browsers {
namespace {

using workbook::columnNumber;
using workbook::VoucherColumn;

constexpr int FirstVoucherRow = 3;

// Digits that fit 64 bits become a number, so "100201" is stored as 100201; an empty code, a
// longer one or one with other characters stays text. A double holds up to 15 digits exactly.
spreadsheet::CellValue codeCell(const QString& digits) {
    bool isNumber = false;
    const qulonglong value = digits.toULongLong(&isNumber);
    return isNumber ? spreadsheet::CellValue::number(static_cast<double>(value))
                    : spreadsheet::CellValue::text(digits);
}

// Both sheets are read anew for the call, and one that yields no block counts as empty.
QString fullNameOf(const spreadsheet::Workbook& workbook, const QString& code) {
    const vouchers::FullAccountNames names(
        workbook::readSheetBlock(workbook, workbook::AccountFilterSheet, 3)
            .value_or(spreadsheet::CellBlock()),
        workbook::readSheetBlock(workbook, workbook::ChartSheet, 3).value_or(spreadsheet::CellBlock()));
    return names.of(code);
}

}  // namespace

std::optional<QString> pickAccountIntoVoucherSheet(const lanhe::BindingState& binding,
                                                   spreadsheet::Workbook* treeWorkbook,
                                                   const PickedAccount& account) {
    spreadsheet::Workbook* workbook = binding.accountWorkbook;
    if (workbook == nullptr || !workbook->isOpen())
        return QStringLiteral("提示：未找到打开的账套文件，科目代码无法写入凭证表。");
    try {
        // May be null; that case is refused below together with a wrong selection.
        spreadsheet::Worksheet* vouchers = workbook->findSheet(workbook::VoucherSheet.toString());
        // The helpers would cover the cell the code goes into.
        workbook::hideVoucherInputHelpers(*workbook);
        if (!account.isLeaf) {
            return QStringLiteral("提示：“%1”有下级科目，凭证中只能使用末级科目，请双击末级科目。")
                .arg(account.code);
        }
        // Compares the workbook objects, not their names: a code from one workbook's chart may
        // stand for another account in the next.
        if (workbook != treeWorkbook) {
            return QStringLiteral(
                       "提示：当前账套文件“%"
                       "1”不是本科目列表读取的账套文件，请关闭本窗口后重新打开科目选择界面。")
                .arg(workbook->name());
        }
        spreadsheet::Worksheet* active = workbook->activeSheet();
        const int row = binding.selectionFirstRow;
        const int codeColumn = columnNumber(VoucherColumn::AccountCode);
        if (vouchers == nullptr || active != vouchers || binding.selectionColumn != codeColumn ||
            row < FirstVoucherRow) {
            return QStringLiteral(
                "提示：请先在凭证表的科目代码列（D 列）选中要录入科目的空白单元格，再双击末级科目。");
        }
        // A cell that holds empty text counts as blank, like a truly empty one.
        const spreadsheet::CellValue current = vouchers->cell(row, codeColumn).value();
        if (!current.isEmpty() && !current.asText().isEmpty()) {
            return QStringLiteral("提示：凭证表第 %1 行 D 列已有科目代码“%2”，科目选择不会覆盖已录入的内容。")
                .arg(row)
                .arg(current.asText());
        }
        vouchers->cell(row, codeColumn).setValue(codeCell(account.code));
        const spreadsheet::Range nameCell = vouchers->cell(row, columnNumber(VoucherColumn::AccountName));
        if (nameCell.value().asText().isEmpty()) {
            const QString fullName = fullNameOf(*workbook, account.code);
            if (!fullName.isEmpty())
                nameCell.setValue(spreadsheet::CellValue::text(fullName));
        }
        // Comes last, so the selection stays on the code cell if a write throws.
        vouchers->cell(row, columnNumber(VoucherColumn::Debit)).select();
    } catch (const spreadsheet::SpreadsheetError& error) {
        return error.message();
    }
    return std::nullopt;
}

}  // namespace browsers
