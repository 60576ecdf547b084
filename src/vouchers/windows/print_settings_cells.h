#pragma once
// The info-sheet cells the print settings windows show and store, on the workbook of the last binding.
// Each store runs in an operation frame, so the change reaches the file like any other operation's.

#include <optional>
#include <utility>
#include <vector>

#include "platform/spreadsheet/cell_value.h"
#include "workbook/info_sheet.h"

namespace spreadsheet {
class Worksheet;
}
namespace lanhe {
struct Session;
}

namespace vouchers {

class PrintSettingsCells {
  public:
    // Nothing when there is no bound account set with an info sheet.
    static std::optional<PrintSettingsCells> ofBinding(const lanhe::Session& session);
    // An unreadable cell reads as empty.
    spreadsheet::CellValue read(workbook::InfoSetting setting) const;

  private:
    explicit PrintSettingsCells(spreadsheet::Worksheet& info) : info_(&info) {}
    spreadsheet::Worksheet* info_;
};

// Stores the values at once; without a bound account set the user is told so and nothing is written.
void writePrintSettings(lanhe::Session& session,
                        const std::vector<std::pair<workbook::InfoSetting, spreadsheet::CellValue>>& values);
void writePrintSetting(lanhe::Session& session, workbook::InfoSetting setting,
                       const spreadsheet::CellValue& value);

}  // namespace vouchers
