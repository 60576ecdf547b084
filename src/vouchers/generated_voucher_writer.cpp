/*
 * Turns a generated voucher into a block of cells and puts it into whole rows inserted below the
 * anchor row. The block is built first, then the rows are inserted, filled and given their format
 * markers; a spreadsheet error while filling removes the rows again. The caller has to ask
 * refusesRowInsertion beforehand, as insertGeneratedVoucher does not check the protection itself.
 */
#include "vouchers/generated_voucher_writer.h"

#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {
namespace {

using spreadsheet::CellValue;
using workbook::VoucherColumn;

constexpr int kWrittenColumns = workbook::columnNumber(VoucherColumn::Credit);  // A to G

// An absent amount gives an empty cell, not a zero.
CellValue amountCell(const std::optional<numeric::Decimal>& amount) {
    return amount ? CellValue::number(amount->toDouble()) : CellValue();
}

// Digits that do not convert, such as an empty code or one too large for 64 bits, are kept as
// text.
CellValue codeCell(const QString& digits) {
    bool isNumber = false;
    const qulonglong value = digits.toULongLong(&isNumber);
    return isNumber ? CellValue::number(static_cast<double>(value)) : CellValue::text(digits);
}

}  // namespace

spreadsheet::CellBlock voucherRowsBlock(const GeneratedVoucher& voucher, const FullAccountNames& names) {
    spreadsheet::CellBlock block(static_cast<int>(voucher.lines.size()), kWrittenColumns);
    const CellValue date = CellValue::date(spreadsheet::serialFromDate(voucher.date).value_or(0));
    int row = 1;
    for (const GeneratedVoucherLine& line : voucher.lines) {
        block.at(row, workbook::columnNumber(VoucherColumn::Date)) = date;
        block.at(row, workbook::columnNumber(VoucherColumn::VoucherNumber)) = CellValue::text(voucher.number);
        block.at(row, workbook::columnNumber(VoucherColumn::Summary)) = CellValue::text(line.summary);
        block.at(row, workbook::columnNumber(VoucherColumn::AccountCode)) = codeCell(line.accountCode);
        const QString name = names.of(line.accountCode);
        // A code without a known name leaves column E empty; the line is still written.
        if (!name.isEmpty())
            block.at(row, workbook::columnNumber(VoucherColumn::AccountName)) = CellValue::text(name);
        block.at(row, workbook::columnNumber(VoucherColumn::Debit)) = amountCell(line.debit);
        block.at(row, workbook::columnNumber(VoucherColumn::Credit)) = amountCell(line.credit);
        ++row;
    }
    return block;
}

bool refusesRowInsertion(spreadsheet::Worksheet& voucherSheet) {
    // Even a protection that allows inserting rows keeps locked cells from being written, and the rows
    // could not be deleted again: any protection stops the voucher before anything changes.
    return voucherSheet.protection().isProtected();
}

QString protectedVoucherSheetMessage() {
    return QStringLiteral(
        "提示：凭证表已设置保护，不能插入凭证行。请先在“常用设置”的“凭证表保护”中撤销保护后再生成凭证。");
}

void insertGeneratedVoucher(spreadsheet::Worksheet& voucherSheet, int anchorRow,
                            const GeneratedVoucher& voucher, const FullAccountNames& names) {
    const int count = static_cast<int>(voucher.lines.size());
    if (count == 0)
        return;
    const spreadsheet::CellBlock block = voucherRowsBlock(voucher, names);
    const int first = anchorRow + 1;
    const int last = anchorRow + count;
    // The insertion stands outside the try: if it fails, there are no new rows to delete. With the
    // anchor at row 20 and three lines, rows 21 to 23 are new, and the markers run to row 24,
    // whose row above is no longer row 20.
    voucherSheet.structure().insertRows(first, count);
    try {
        voucherSheet.range(spreadsheet::RangeAddress{first, 1, last, kWrittenColumns}).setValues(block);
        // The marker of each new row and of the row after the voucher compares with the row above.
        const int marker = workbook::columnNumber(VoucherColumn::FormatMarker);
        voucherSheet.range(spreadsheet::RangeAddress{first, marker, last + 1, marker})
            .setFormula(workbook::formatMarkerFormula(first));
    } catch (const spreadsheet::SpreadsheetError&) {
        // Deleting the rows takes the partly written cells with them, and the bare throw passes
        // the original error on.
        voucherSheet.structure().deleteRows(first, count);
        throw;
    }
    // Selecting comes after the try, so a failure here does not remove a voucher that is already
    // complete.
    voucherSheet.cell(anchorRow, 1).select();
}

}  // namespace vouchers
