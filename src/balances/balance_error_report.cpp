#include "balances/balance_error_report.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"

namespace balances {

void showBalanceError(spreadsheet::Workbook& workbook, const workbook::DataError& error) {
    ui::MessageBox(error.message, ui::Buttons::Ok, error.title);
    if (!error.auxItemDuplicateStop)
        return;
    spreadsheet::Worksheet* items = workbook.findSheet(error.sheet);
    if (items == nullptr)
        return;
    if (items->visibility() != spreadsheet::SheetVisibility::Visible)
        items->setVisibility(spreadsheet::SheetVisibility::Visible);
    items->cell(error.row, error.column > 0 ? error.column : 1).select();
}

}  // namespace balances
