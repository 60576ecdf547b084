#pragma once
// What the last binding found: the spreadsheet application, the account-set workbook, the selection and
// the voucher extent, unit name and accounting standard. AttachWorkbook replaces it as a whole or not at
// all, so a reader never sees one half from one workbook and the other half from another.

#include <QString>
#include <cstdint>

namespace spreadsheet {
class Application;
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace lanhe {

struct BindingState {
    // Plain pointers: the application owns its workbooks and sheets and keeps closed ones as retired
    // objects that refuse every call, so a stale pointer fails loudly instead of dangling.
    spreadsheet::Application* spreadsheetApp = nullptr;
    spreadsheet::Workbook* accountWorkbook = nullptr;
    spreadsheet::Worksheet* attachActiveSheet = nullptr;

    std::int32_t selectionFirstRow = 0;
    std::int32_t selectionLastRow = 0;
    std::int32_t selectionColumn = 0;

    // Voucher sheet extent: last used row in any column, last row with a date in column A (2 when none),
    // and that row again only when A3 holds a voucher (0 when there are none).
    std::int32_t voucherUsedRows = 0;
    std::int32_t lastDatedRow = 0;
    std::int32_t voucherLastRow = 0;
    std::int32_t firstVoucherYear = 0;
    std::int32_t lastVoucherYear = 0;
    std::int32_t lastVoucherMonth = 0;

    QString currentUnitName;
    // 0 small enterprise, 10 non-profit, 20 government 2019, 30 village collective.
    std::int16_t currentStandard = 0;
};

}  // namespace lanhe
