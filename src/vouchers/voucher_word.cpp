/*
 * Supplies the voucher word that the generating windows start with, and its caption. An
 * unreachable info cell leaves the value default-constructed, and voucherWordFromInfo turns that
 * into a word like any other cell content.
 */
#include "vouchers/voucher_word.h"

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "vouchers/generated_voucher.h"
#include "workbook/info_cell_io.h"
#include "workbook/info_sheet.h"
#include "workbook/sheet_catalogue.h"

namespace vouchers {

QString boundVoucherWord(spreadsheet::Workbook* workbook) {
    spreadsheet::CellValue word;
    try {
        spreadsheet::Worksheet* info =
            workbook != nullptr ? workbook->findSheet(workbook::InfoSheet.toString()) : nullptr;
        if (info != nullptr)
            word = lanhe::readInfoCell(*info, workbook::InfoSetting::VoucherWordPrefix);
    } catch (const spreadsheet::SpreadsheetError&) {
        // A workbook closed since the binding: the default word serves.
    }
    return voucherWordFromInfo(word);
}

QString firstWordOptionCaption(const QString& word) {
    // The first character alone decides: a word such as 记账- still gets the fixed caption, while 收-
    // is shown as itself after a space.
    return word.startsWith(u'记') ? QStringLiteral(" 记 - XX") : QStringLiteral(" ") + word;
}

}  // namespace vouchers
