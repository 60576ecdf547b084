#include "ledgers/aux_item_ledger.h"

#include "workbook/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"

#include <QHash>

namespace ledgers {

bool needsItemPicker(AuxLedgerMode mode, const LedgerAccount& account) {
    return mode == AuxLedgerMode::PerAccountAuxLedger && account.auxItemClass > 0;
}

QString AuxItemChoice::entryText() const {
    return code + QStringLiteral("    ") + name;
}

std::vector<AuxItemChoice> auxItemChoices(const workbook::SheetView& items, int itemClass) {
    std::vector<AuxItemChoice> choices;
    const QChar classDigit = QChar(u'0' + itemClass);
    for (int row = AuxFirstDataRow; row <= items.lastRow(); ++row) {
        const QString code = workbook::itemCodeFromCell(items.at(row, AuxItemCodeColumn));
        if (code.isEmpty())
            continue;
        const bool servesEveryClass = workbook::isYesFlag(items.at(row, AuxItemEveryClassColumn).asText());
        if (servesEveryClass || (itemClass >= 0 && itemClass <= 9 && code.front() == classDigit))
            choices.push_back(AuxItemChoice{code, items.at(row, AuxItemNameColumn).asText().trimmed()});
    }
    return choices;
}

bool itemHasSubItems(const workbook::SheetView& items, const QString& itemCode) {
    if (items.lastRow() < AuxFirstDataRow)
        return false;
    for (int row = AuxFirstDataRow; row <= items.lastRow(); ++row) {
        if (workbook::itemCodeFromCell(items.at(row, AuxItemCodeColumn)) == itemCode)
            return workbook::itemCodeFromCell(items.at(row + 1, AuxItemCodeColumn)).size() > itemCode.size();
    }
    return true;
}

std::variant<std::vector<ItemOpeningRow>, workbook::DataError> itemOpeningRows(
    const workbook::SheetView& openings, const LedgerAccount& account, const QString& itemCode,
    bool hasSubItems) {
    std::vector<ItemOpeningRow> rows;
    QHash<QString, int> rowOfPair;
    for (int row = AuxFirstDataRow; row <= openings.lastRow(); ++row) {
        const spreadsheet::CellValue& accountCell = openings.at(row, AuxOpeningAccountColumn);
        if (accountCell.isEmpty())
            continue;
        // A row whose account cell holds no code belongs to no account of the ledger.
        const auto accountCode = workbook::codeDigitsFromCell(accountCell);
        if (!accountCode || !accountCode->startsWith(account.code))
            continue;
        const QString rowItem = workbook::itemCodeFromCell(openings.at(row, AuxOpeningItemColumn));
        const bool itemsRow = hasSubItems ? rowItem.size() > itemCode.size() && rowItem.startsWith(itemCode)
                                          : rowItem == itemCode;
        if (!itemsRow)
            continue;

        if (account.hasSubAccounts && *accountCode == account.code) {
            return cellError(
                workbook::AuxOpeningSheet, row, AuxOpeningAccountColumn,
                QStringLiteral("的科目 %1 有下级科目，核算项目期初余额应录在末级科目上").arg(account.code));
        }
        const QString pair = *accountCode + u'|' + rowItem;
        if (const auto first = rowOfPair.constFind(pair); first != rowOfPair.cend()) {
            return cellError(workbook::AuxOpeningSheet, row, AuxOpeningItemColumn,
                             QStringLiteral("与第 %1 行是同一科目 %2 和核算项目 %3 的期初余额，请合并为一行")
                                 .arg(*first)
                                 .arg(*accountCode, rowItem));
        }
        rowOfPair.insert(pair, row);

        Decimal netDebit;
        for (const int column : {AuxOpeningDebitColumn, AuxOpeningCreditColumn}) {
            const spreadsheet::CellValue& cell = openings.at(row, column);
            const auto value = workbook::numberFromCell(cell);
            if (!value)
                return cellError(workbook::AuxOpeningSheet, row, column, notANumberProblem(cell));
            if (*value && !workbook::holdsExactCents(**value))
                return workbook::amountRangeError(workbook::AuxOpeningSheet, row, column, cell);
            if (*value)
                netDebit += column == AuxOpeningDebitColumn ? **value : -**value;
        }
        rows.push_back(ItemOpeningRow{row, *accountCode, netDebit});
    }
    return rows;
}

Decimal itemNetDebit(const std::vector<ItemOpeningRow>& rows, const QString& accountCode) {
    Decimal sum;
    for (const ItemOpeningRow& row : rows) {
        if (row.accountCode.startsWith(accountCode))
            sum += row.netDebit;
    }
    return sum;
}

}  // namespace ledgers
