#pragma once
// The hidden voucher print templates "凭证打印模板" and "凭证打印模板02" to "凭证打印模板06": a column of
// ready-made voucher forms (blocks) of one paper style from row 1 down, each with its title, date and
// number rows, the lines table with its header and totals row, and the signatory row; the print setup puts
// as many blocks on one sheet of paper as the style's paper holds. Every standard carries all six.

#include "platform/spreadsheet/worksheet.h"
#include "workbook/standard_code.h"

namespace templates {

// How many forms each template holds: rows 1 to 1440 of the sheet.
inline constexpr int VoucherPrintTemplateRows = 1440;

// The sheet of paper a style's forms are laid out for.
struct VoucherPaper {
    int paperSize = 0;  // the spreadsheet's paper number
    bool landscape = false;
    double blockHeightCm = 0;  // one form
    int blocksPerSheet = 1;    // forms on one sheet of paper
};
VoucherPaper voucherPaper(int style);

// Lays out the template of a paper style (1 to 6).
void writeVoucherPrintTemplate(spreadsheet::Worksheet& sheet, int style);

void writeVoucherPrintTemplate01(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeVoucherPrintTemplate02(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeVoucherPrintTemplate03(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeVoucherPrintTemplate04(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeVoucherPrintTemplate05(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);
void writeVoucherPrintTemplate06(spreadsheet::Worksheet& sheet, workbook::StandardCode standard);

}  // namespace templates
