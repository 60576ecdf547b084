/*
 * Lays the journal's lines out as voucher rows and writes them in one block below the voucher
 * sheet's header. The writer does not look at what the rows hold, so voucherSheetHoldsData has to
 * be asked first. The last row it returns tells the name refresh how far to go.
 */
#include "migration/imported_voucher_writer.h"

#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace migration {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using spreadsheet::RangeAddress;
using workbook::columnNumber;
using workbook::VoucherColumn;

constexpr int WrittenColumns = columnNumber(VoucherColumn::Credit);
// The check reaches further right than the write, so a row with nothing but an attachment entry
// still counts as data.
constexpr int EnteredColumns = columnNumber(VoucherColumn::AttachmentPicture);

CellBlock importedVoucherBlock(const std::vector<ImportedVoucherLine>& lines) {
    CellBlock block(static_cast<int>(lines.size()), WrittenColumns);
    int row = 0;
    for (const ImportedVoucherLine& line : lines) {
        ++row;
        // A date that has no serial leaves its cell empty; the line keeps its row.
        if (const std::optional<double> serial = spreadsheet::serialFromDate(line.date))
            block.at(row, columnNumber(VoucherColumn::Date)) = CellValue::date(*serial);
        block.at(row, columnNumber(VoucherColumn::VoucherNumber)) = line.voucherNumber;
        block.at(row, columnNumber(VoucherColumn::Summary)) = line.summary;
        block.at(row, columnNumber(VoucherColumn::AccountCode)) = CellValue::text(line.code);
        if (line.debit)
            block.at(row, columnNumber(VoucherColumn::Debit)) = CellValue::number(line.debit->toDouble());
        if (line.credit)
            block.at(row, columnNumber(VoucherColumn::Credit)) = CellValue::number(line.credit->toDouble());
    }
    return block;
}

bool voucherSheetHoldsData(spreadsheet::Workbook& workbook) {
    // A workbook without the sheet counts as holding no vouchers.
    spreadsheet::Worksheet* sheet = workbook.findSheet(workbook::VoucherSheet.toString());
    if (sheet == nullptr)
        return false;
    for (int column = 1; column <= EnteredColumns; ++column)
        if (sheet->lastUsedRow(column) >= workbook::VoucherFirstDataRow)
            return true;
    return false;
}

int WriteImportedVouchers(spreadsheet::Workbook& workbook, const std::vector<ImportedVoucherLine>& lines) {
    // The header row means no voucher rows; going on would build a range that ends before it
    // starts.
    if (lines.empty())
        return workbook::VoucherHeaderRow;
    spreadsheet::Worksheet& sheet = workbook.sheetNamed(workbook::VoucherSheet.toString());
    const int first = workbook::VoucherFirstDataRow;
    // Five lines from row 3 end in row 3 + 5 - 1 = 7.
    const int last = first + static_cast<int>(lines.size()) - 1;
    sheet.range(RangeAddress{first, 1, last, WrittenColumns}).setValues(importedVoucherBlock(lines));
    return last;
}

}  // namespace migration
