#include "app/shutdown.h"

#include <QCoreApplication>

#include "app/floating/floating_window_form9001.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/ui/message_box.h"
#include "session/operation_frame.h"
#include "session/session.h"
#include "workbook/info_cell_io.h"
#include "workbook/sheet_catalogue.h"

namespace lanhe {

bool storeFloatingWindowPlace(Session& session, Form9001& floatingWindow) {
    // Reading the place loads the window when it never showed, so it has the place it would have had.
    floatingWindow.Form_Load(session);
    OperationFrame frame(session, {.bind = false});
    if (!frame.ready())
        return false;
    // An account set the user already closed in the spreadsheet has nowhere to keep the place: the window
    // opens where it did last time.
    if (!frame.workbook().isOpen())
        return false;
    try {
        spreadsheet::Worksheet& infoSheet = frame.workbook().sheetNamed(workbook::InfoSheet.toString());
        writeInfoCell(infoSheet, workbook::InfoSetting::FloatButtonTop,
                      spreadsheet::CellValue::number(floatingWindow.topTwips()));
        writeInfoCell(infoSheet, workbook::InfoSetting::FloatButtonLeft,
                      spreadsheet::CellValue::number(floatingWindow.leftTwips()));
    } catch (const spreadsheet::SpreadsheetError& error) {
        // The program ends either way; the user learns why the window will not be where they left it.
        ui::MessageBox(error.message());
        return false;
    }
    return true;
}

void shutDownProgram(Session& session, Form9001& floatingWindow) {
    storeFloatingWindowPlace(session, floatingWindow);
    QCoreApplication::exit(0);
}

}  // namespace lanhe
