#include "workbook/voucher_input_helpers.h"

#include "platform/spreadsheet/sheet_objects.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "workbook/sheet_catalogue.h"

#include <QString>
#include <QStringList>

namespace workbook {

void hideVoucherInputHelpers(spreadsheet::Workbook& workbook) {
    spreadsheet::Worksheet* vouchers = workbook.findSheet(VoucherSheet.toString());
    if (vouchers == nullptr)
        return;
    spreadsheet::SheetObjects& objects = vouchers->objects();
    const QStringList controls = objects.controlNames();
    for (const QString& name : {QStringLiteral("textbox1"), QStringLiteral("listbox1")}) {
        if (controls.contains(name, Qt::CaseInsensitive))
            objects.setControlVisible(name, false);
    }
}

}  // namespace workbook
