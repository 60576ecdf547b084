#include "ledgers/ledger_periods.h"

#include "workbook/sheet_catalogue.h"
#include "workbook/voucher_sheet.h"

namespace ledgers {

std::variant<lanhe::VoucherDay, workbook::DataError> firstVoucherMonth(const LedgerSources& sources,
                                                                       int startYear) {
    const int dateColumn = workbook::columnNumber(workbook::VoucherColumn::Date);
    const spreadsheet::CellValue& cell = sources.vouchers.at(workbook::VoucherFirstDataRow, dateColumn);
    if (cell.isEmpty())
        return lanhe::VoucherDay{startYear, 1, 1};
    const std::optional<lanhe::VoucherDay> date = lanhe::voucherDay(cell);
    if (!date) {
        return cellError(workbook::VoucherSheet, workbook::VoucherFirstDataRow, dateColumn,
                         QStringLiteral("的“%1”不是日期").arg(cell.asText()));
    }
    return *date;
}

}  // namespace ledgers
