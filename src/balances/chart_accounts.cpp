#include "balances/chart_accounts.h"

#include "balances/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"

namespace balances {
namespace {

using workbook::ChartColumn;
using workbook::columnNumber;

}  // namespace

std::optional<VoucherAccountFault> ChartAccounts::voucherAccountFault(std::uint64_t codeValue) const {
    const int index = indexOf(codeValue);
    if (index == NotInChart)
        return VoucherAccountFault::NotInChart;
    if ((*this)[index].hasSubAccounts)
        return VoucherAccountFault::HasSubAccounts;
    return std::nullopt;
}

workbook::DataResult<ChartAccounts> loadChartAccounts(const spreadsheet::CellBlockView& chart,
                                                      bool withOpenings, ChartRows rows) {
    ChartAccounts loaded;
    for (int row = workbook::ChartFirstDataRow; row <= chart.rows(); ++row) {
        const spreadsheet::CellValue& codeCell = cellAt(chart, row, columnNumber(ChartColumn::Code));
        const bool everyRow = rows == ChartRows::EveryCodedRow;
        if (endsData(codeCell)) {
            if (everyRow)
                continue;
            break;
        }
        const workbook::ParseResult<workbook::AccountCode, workbook::AccountCodeError> code =
            workbook::accountCodeFromCell(codeCell);
        if (!code && everyRow && code.error() == workbook::AccountCodeError::Empty)
            continue;  // blanks only: no code, as an empty cell
        if (!code)
            return unusableChartCodeError(row, codeCell, code.error());
        ChartAccount account{row, *code, code->digits().toULongLong(), {}, {}, {}, {}};
        const auto [where, added] = loaded.indexByCode_.emplace(account.codeValue, loaded.size());
        if (!added)
            return duplicateChartCodeError(row, codeCell);
        account.name = cellAt(chart, row, columnNumber(ChartColumn::Name)).asText();
        account.direction =
            workbook::balanceDirectionOf(cellAt(chart, row, columnNumber(ChartColumn::Direction)).asText());
        if (withOpenings) {
            for (const ChartColumn column : {ChartColumn::OpeningDebit, ChartColumn::OpeningCredit}) {
                const spreadsheet::CellValue& cell = cellAt(chart, row, columnNumber(column));
                const std::optional<numeric::Decimal> amount = leadingAmountFromCell(cell);
                if (!amount)
                    return chartAmountError(row, columnNumber(column), cell);
                if (!workbook::holdsExactCents(*amount))
                    return workbook::amountRangeError(workbook::ChartSheet, row, columnNumber(column), cell);
                (column == ChartColumn::OpeningDebit ? account.openingDebit : account.openingCredit) =
                    *amount;
            }
        }
        loaded.accounts_.push_back(std::move(account));
    }
    // An ancestor is every cut of a code two digits at a time that the chart holds, as amounts roll up.
    for (const ChartAccount& account : loaded.accounts_) {
        for (std::uint64_t cut = account.codeValue / 100; digitCount(cut) >= workbook::FirstLevelCodeDigits;
             cut /= 100) {
            if (const int ancestor = loaded.indexOf(cut); ancestor != ChartAccounts::NotInChart)
                loaded.accounts_[static_cast<std::size_t>(ancestor)].hasSubAccounts = true;
        }
    }
    return loaded;
}

}  // namespace balances
