/*
 * Remembers the calculation mode on construction and settles it on destruction, so the object must
 * exist before the run changes the mode. A built run with automaticWhenBuilt false also gets the
 * former mode back.
 */
#include "statements/statement_workbook.h"

#include <algorithm>
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/ui/message_box.h"
#include "session/rebuild_from_template.h"

namespace statements {

CalculationOnExit::CalculationOnExit(spreadsheet::Application& application, bool automaticWhenBuilt)
    : application_(application),
      before_(application.calculation()),
      automaticWhenBuilt_(automaticWhenBuilt) {}

CalculationOnExit::~CalculationOnExit() {
    try {
        if (built_ && automaticWhenBuilt_)
            application_.setCalculation(spreadsheet::CalculationMode::Automatic);
        else if (application_.calculation() != before_)
            application_.setCalculation(before_);
    } catch (const spreadsheet::SpreadsheetError& error) {
        // Caught here because an exception leaving a destructor would end the program.
        ui::MessageBox(error.message());
    }
}

}  // namespace statements
