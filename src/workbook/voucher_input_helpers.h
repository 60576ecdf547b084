#pragma once
// The workbook's own input helpers on "凭证表", the text box and list box its macros show beside the cell
// being typed in. A window that hands the sheet back to the user hides them, so they cover no cell.

namespace spreadsheet {
class Workbook;
}

namespace workbook {

// Hides "textbox1" and "listbox1" of the voucher sheet; a workbook without the sheet or the helpers has
// nothing to hide. Throws what the spreadsheet throws.
void hideVoucherInputHelpers(spreadsheet::Workbook& workbook);

}  // namespace workbook
