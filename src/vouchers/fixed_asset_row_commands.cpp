/*
 * Runs a row tool on the rows the user has selected in the fixed-asset sheet. Both entries pass
 * their tool and its failure message to runRowTool, which opens an operation frame, activates the
 * sheet, records the selection in the session's binding and calls the tool.
 */
#include "vouchers/fixed_asset_row_commands.h"

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "vouchers/fixed_asset_rows.h"
#include "workbook/sheet_catalogue.h"

namespace vouchers {
namespace {

using RowTool = void (*)(spreadsheet::Worksheet&, int, int, const QString&);

void runRowTool(lanhe::Session& session, const QString& password, RowTool tool,
                const QString& failureMessage) {
    lanhe::OperationFrame frame(session);
    if (!frame.ready()) {
        ui::MessageBox(failureMessage);
        return;
    }
    try {
        spreadsheet::Worksheet* sheet = frame.workbook().findSheet(workbook::FixedAssetSheet.toString());
        if (sheet == nullptr)
            throw spreadsheet::SpreadsheetError(failureMessage);
        // Must come before the selection is read, since the selection belongs to the active sheet.
        sheet->activate();
        const std::optional<spreadsheet::Range> selection = frame.application().selection();
        // Compared by address: a selection on another sheet is refused, as its row numbers would
        // mean nothing here.
        if (!selection || &selection->worksheet() != sheet)
            throw spreadsheet::SpreadsheetError(failureMessage);
        session.binding.selectionFirstRow = selection->row();
        session.binding.selectionLastRow = selection->lastRow();
        session.binding.selectionColumn = selection->column();
        tool(*sheet, selection->row(), selection->lastRow(), password);
    } catch (const spreadsheet::SpreadsheetError&) {
        // Missing sheet, unusable selection and spreadsheet refusal all end here, so the frame is
        // marked failed in one place.
        frame.fail();
        ui::MessageBox(failureMessage);
    }
}

}  // namespace

void runInsertFixedAssetRows(lanhe::Session& session, const QString& password) {
    runRowTool(session, password, insertFixedAssetRows, fixedAssetInsertFailureMessage());
}

void runDeleteFixedAssetRows(lanhe::Session& session, const QString& password) {
    runRowTool(session, password, deleteFixedAssetRows, fixedAssetDeleteFailureMessage());
}

}  // namespace vouchers
