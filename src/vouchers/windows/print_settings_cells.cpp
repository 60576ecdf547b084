/*
 * Reads and writes the print settings held on the info sheet. Reading is quiet: ofBinding yields
 * nothing without an open workbook and info sheet, and read turns an error into an empty value.
 * Writing goes through an operation frame and reports its errors to the user.
 */
#include "vouchers/windows/print_settings_cells.h"

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_catalogue.h"

namespace vouchers {

// The result keeps a plain pointer to the sheet, so use it at once and do not hold it beyond the
// workbook's life.
std::optional<PrintSettingsCells> PrintSettingsCells::ofBinding(const lanhe::Session& session) {
    spreadsheet::Workbook* workbook = session.binding.accountWorkbook;
    if (workbook == nullptr || !workbook->isOpen())
        return std::nullopt;
    spreadsheet::Worksheet* info = workbook->findSheet(workbook::InfoSheet.toString());
    if (info == nullptr)
        return std::nullopt;
    return PrintSettingsCells(*info);
}

spreadsheet::CellValue PrintSettingsCells::read(workbook::InfoSetting setting) const {
    try {
        return lanhe::readInfoCell(*info_, setting);
    } catch (const spreadsheet::SpreadsheetError&) {
        return {};
    }
}

void writePrintSettings(lanhe::Session& session,
                        const std::vector<std::pair<workbook::InfoSetting, spreadsheet::CellValue>>& values) {
    lanhe::OperationFrame frame(session, {.bind = false, .reportMissingWorkbook = true});
    if (!frame.ready())
        return;
    try {
        spreadsheet::Worksheet& info = frame.workbook().sheetNamed(workbook::InfoSheet.toString());
        // Values are written in order, and an error ends the loop: if the second of three fails,
        // the third is not attempted.
        for (const auto& [setting, value] : values)
            lanhe::writeInfoCell(info, setting, value);
    } catch (const spreadsheet::SpreadsheetError& error) {
        frame.fail();
        ui::MessageBox(error.message());
    }
}

void writePrintSetting(lanhe::Session& session, workbook::InfoSetting setting,
                       const spreadsheet::CellValue& value) {
    writePrintSettings(session, {{setting, value}});
}

}  // namespace vouchers
