/*
 * Applies and removes the voucher sheet's protection and keeps the info cells in step with it. In
 * both directions the spreadsheet acts first, its resulting state is read back, and only then are
 * the info cells written, so a refusal leaves the recorded state as it was. An outcome that is not
 * done carries an empty status text.
 */
#include "vouchers/voucher_protection_run.h"

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "vouchers/voucher_protection.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_catalogue.h"

namespace vouchers {
namespace {

using spreadsheet::CellValue;
using workbook::InfoSetting;

// Formats, columns, rows and filters stay open to the user; everything else the spreadsheet's default.
spreadsheet::ProtectionOptions voucherSheetProtectionOptions() {
    spreadsheet::ProtectionOptions options;
    options.formatCells = true;
    options.formatColumns = true;
    options.formatRows = true;
    options.autoFilter = true;
    return options;
}

spreadsheet::FormatChange lockChange(bool locked) {
    spreadsheet::FormatChange change;
    change.locked = locked;
    return change;
}

}  // namespace

ProtectionOutcome protectVoucherSheet(spreadsheet::Workbook& workbook, int lastRow, const QString& password) {
    // Both sheets are looked up before any change, so a missing one throws while the workbook is
    // still untouched.
    spreadsheet::Worksheet& vouchers = workbook.sheetNamed(workbook::VoucherSheet.toString());
    spreadsheet::Worksheet& info = workbook.sheetNamed(workbook::InfoSheet.toString());
    spreadsheet::SheetProtection& protection = vouchers.protection();
    // Any protection stops the run here, including one this function set earlier; it has to be
    // removed first.
    if (protection.isProtected()) {
        ui::MessageBox(ForeignProtectionMessage);
        return {};
    }
    spreadsheet::CellFormatting& formatting = vouchers.formatting();
    // The order matters: the whole sheet is unlocked, then rows 1 to lastRow are locked again. The
    // other way round would leave no cell locked. Both come before protect, since a protected
    // sheet does not let its locks be changed.
    formatting.applyFormat({1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns}, lockChange(false));
    formatting.applyFormat({1, 1, lastRow, spreadsheet::kMaxColumns}, lockChange(true));
    protection.protect(password, voucherSheetProtectionOptions());
    // The settings follow only a protection the sheet really holds, with the password it was given.
    if (!protection.isProtected() || protection.hasPassword() != !password.isEmpty()) {
        // A protection that came out without the wanted password state is taken off again before
        // the error is thrown, so the sheet is not left protected while the info cells say
        // otherwise.
        if (protection.isProtected())
            protection.unprotect(password);
        throw spreadsheet::SpreadsheetError(
            QStringLiteral("提示：表格程序未能按要求保护凭证表，未设置保护，请重新操作。"));
    }
    lanhe::writeInfoCell(info, InfoSetting::VoucherSheetProtected, CellValue::number(1));
    lanhe::writeInfoCell(info, InfoSetting::VoucherProtectionPassword, CellValue());
    lanhe::writeInfoCell(info, InfoSetting::VoucherProtectedToRow, CellValue::number(lastRow));
    ui::MessageBox(ProtectionDoneMessage);
    // The period in the status text comes from the date in column A of the last protected row.
    return {true, protectionStatusText(lastRow, vouchers.cell(lastRow, 1).value())};
}

ProtectionOutcome unprotectVoucherSheet(spreadsheet::Workbook& workbook, const QString& password) {
    spreadsheet::Worksheet& vouchers = workbook.sheetNamed(workbook::VoucherSheet.toString());
    spreadsheet::Worksheet& info = workbook.sheetNamed(workbook::InfoSheet.toString());
    spreadsheet::SheetProtection& protection = vouchers.protection();
    try {
        protection.unprotect(password);
    } catch (const spreadsheet::SpreadsheetError&) {
        ui::MessageBox(WrongPasswordMessage);
        return {};
    }
    // A refused password can show itself in two ways, as an exception or as a sheet that is simply
    // still protected. Both end with the same message and unchanged info cells.
    if (protection.isProtected()) {
        ui::MessageBox(WrongPasswordMessage);
        return {};
    }
    lanhe::writeInfoCell(info, InfoSetting::VoucherSheetProtected, CellValue());
    lanhe::writeInfoCell(info, InfoSetting::VoucherProtectionPassword, CellValue());
    ui::MessageBox(UnprotectionDoneMessage);
    return {true, NoProtectionStatusText};
}

}  // namespace vouchers
