#include "balances/aux_items.h"

#include "balances/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"

namespace balances {
namespace {

enum AuxItemColumn { ItemCode = 1, ItemLevel = 2, ItemName = 3, ItemServesEveryClass = 4 };
enum AuxOpeningColumn { OpeningAccount = 1, OpeningItem = 6, OpeningDebit = 8, OpeningCredit = 9 };
constexpr int kFirstDataRow = 3;

// Column B as a number; an empty cell or a text without a leading number counts as 0.
numeric::Decimal levelNumber(const spreadsheet::CellBlockView& items, int row) {
    return leadingAmountFromCell(cellAt(items, row, ItemLevel)).value_or(numeric::Decimal());
}

}  // namespace

bool AuxItem::belongsToClass(int auxClass) const {
    return servesEveryClass || (isLeaf && digits.front() == QChar(u'0' + auxClass));
}

workbook::DataResult<std::vector<AuxItem>> loadAuxItems(const spreadsheet::CellBlockView& items) {
    std::vector<AuxItem> loaded;
    for (int row = kFirstDataRow; row <= items.rows(); ++row) {
        const spreadsheet::CellValue& codeCell = cellAt(items, row, ItemCode);
        if (endsData(codeCell))
            break;
        const workbook::ParseResult<QString, workbook::AccountCodeError> digits =
            workbook::codeDigitsFromCell(codeCell);
        const workbook::ParseResult<std::uint64_t, workbook::AccountCodeError> code =
            codeValueFromCell(codeCell);
        if (!digits || !code)
            return auxItemCodeError(row, codeCell);
        AuxItem item;
        item.row = row;
        item.code = *code;
        item.digits = *digits;
        item.name = cellAt(items, row, ItemName).asText();
        item.servesEveryClass = workbook::isYesFlag(cellAt(items, row, ItemServesEveryClass).asText());
        item.isLeaf = row == items.rows() || levelNumber(items, row) >= levelNumber(items, row + 1);
        loaded.push_back(std::move(item));
    }
    return loaded;
}

AuxOpenings AuxOpenings::index(const spreadsheet::CellBlockView& openings) {
    AuxOpenings indexed;
    indexed.openings_ = openings;
    for (int row = kFirstDataRow; row <= openings.rows(); ++row) {
        const spreadsheet::CellValue& accountCell = cellAt(openings, row, OpeningAccount);
        if (endsData(accountCell))
            break;
        const auto account = codeValueFromCell(accountCell);
        if (!account)
            continue;  // deliberately: a row that names no account code is an opening of no account
        const auto item = codeValueFromCell(cellAt(openings, row, OpeningItem));
        if (!item) {
            indexed.unreadableItemRow_.emplace(*account, row);
            continue;
        }
        const auto [where, added] = indexed.rowsByPair_.emplace(Key{*account, *item}, Rows{row, 0});
        if (!added && where->second.second == 0)
            where->second.second = row;
    }
    return indexed;
}

workbook::DataResult<std::optional<AuxOpening>> AuxOpenings::find(std::uint64_t accountCode,
                                                                  const AuxItem& item) const {
    if (const auto unreadable = unreadableItemRow_.find(accountCode); unreadable != unreadableItemRow_.end())
        return auxOpeningItemError(unreadable->second, cellAt(openings_, unreadable->second, OpeningItem));
    const auto found = rowsByPair_.find(Key{accountCode, item.code});
    if (found == rowsByPair_.end())
        return std::optional<AuxOpening>();
    const Rows& rows = found->second;
    if (rows.second != 0) {
        return duplicateAuxOpeningError(rows.second, rows.first, QString::number(accountCode), item.digits);
    }
    AuxOpening opening;
    for (const int column : {OpeningDebit, OpeningCredit}) {
        const spreadsheet::CellValue& cell = cellAt(openings_, rows.first, column);
        const std::optional<numeric::Decimal> amount = leadingAmountFromCell(cell);
        if (!amount)
            return auxOpeningAmountError(rows.first, column, cell);
        if (!workbook::holdsExactCents(*amount))
            return workbook::amountRangeError(workbook::AuxOpeningSheet, rows.first, column, cell);
        (column == OpeningDebit ? opening.debit : opening.credit) = *amount;
    }
    return std::optional<AuxOpening>(opening);
}

}  // namespace balances
