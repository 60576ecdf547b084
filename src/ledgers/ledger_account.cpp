#include "ledgers/ledger_account.h"

#include "workbook/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"

#include <QHash>
#include <QStringList>

namespace ledgers {
namespace {

using workbook::ChartColumn;
using workbook::columnNumber;

std::optional<workbook::DataError> readOpeningCell(const workbook::SheetView& chart, int row,
                                                   ChartColumn column, OptionalDecimal& value) {
    const spreadsheet::CellValue& cell = chart.at(row, columnNumber(column));
    const auto number = workbook::numberFromCell(cell);
    if (!number)
        return cellError(workbook::ChartSheet, row, columnNumber(column), notANumberProblem(cell));
    // Quantities are no money; amounts and foreign amounts are shown to the cent.
    const bool quantity =
        column == ChartColumn::OpeningQuantityDebit || column == ChartColumn::OpeningQuantityCredit;
    if (!quantity && *number && !workbook::holdsExactCents(**number))
        return workbook::amountRangeError(workbook::ChartSheet, row, columnNumber(column), cell);
    value = *number;
    return std::nullopt;
}

QString cellText(const workbook::SheetView& chart, int row, ChartColumn column) {
    return chart.at(row, columnNumber(column)).asText().trimmed();
}

}  // namespace

std::variant<ChartOpening, workbook::DataError> readChartOpening(const workbook::SheetView& chart, int row) {
    ChartOpening opening;
    const std::pair<ChartColumn, OptionalDecimal*> cells[] = {
        {ChartColumn::OpeningDebit, &opening.debit},
        {ChartColumn::OpeningCredit, &opening.credit},
        {ChartColumn::OpeningForeignDebit, &opening.foreignDebit},
        {ChartColumn::OpeningForeignCredit, &opening.foreignCredit},
        {ChartColumn::OpeningQuantityDebit, &opening.quantityDebit},
        {ChartColumn::OpeningQuantityCredit, &opening.quantityCredit},
    };
    for (const auto& [column, value] : cells) {
        if (std::optional<workbook::DataError> error = readOpeningCell(chart, row, column, *value))
            return *error;
    }
    return opening;
}

std::variant<LedgerAccount, workbook::DataError> readLedgerAccount(const workbook::SheetView& chart,
                                                                   const QString& codeDigits) {
    const auto requested = workbook::AccountCode::fromDigits(codeDigits);
    if (!requested) {
        return workbook::generalDataError(
            QStringLiteral("提示：“%1”不是有效的科目代码（%2），请在科目列表中重新选择科目。")
                .arg(codeDigits, workbook::accountCodeErrorText(requested.error())));
    }
    const QString firstLevel = requested->firstLevel().digits();

    LedgerAccount account;
    account.code = codeDigits;
    // Names of the branch's accounts by code, for the full name of the ledger account.
    QHash<QString, QString> branchNames;
    for (int row = workbook::ChartFirstDataRow; row <= chart.lastRow(); ++row) {
        const spreadsheet::CellValue& codeCell = chart.at(row, columnNumber(ChartColumn::Code));
        if (codeCell.isEmpty())
            continue;
        const auto code = workbook::accountCodeFromCell(codeCell);
        if (!code) {
            return cellError(workbook::ChartSheet, row, columnNumber(ChartColumn::Code),
                             QStringLiteral("的“%1”：%2")
                                 .arg(codeCell.asText(), workbook::accountCodeErrorText(code.error())));
        }
        const QString& digits = code->digits();
        if (!digits.startsWith(firstLevel))
            continue;
        const QString name = cellText(chart, row, ChartColumn::Name);
        branchNames.insert(digits, name);
        if (digits == codeDigits && account.chartRow == 0) {
            account.chartRow = row;
            account.direction = workbook::balanceDirectionOf(cellText(chart, row, ChartColumn::Direction));
            account.currency = cellText(chart, row, ChartColumn::ForeignCurrency);
            account.unit = cellText(chart, row, ChartColumn::Unit);
            account.auxItemClass =
                workbook::auxItemClass(cellText(chart, row, ChartColumn::AuxClass)).value_or(0);
        } else if (requested->isAncestorOf(*code)) {
            account.hasSubAccounts = true;
            if (code->level() == requested->level() + 1)
                account.directSubAccounts.push_back(SubAccount{digits, name, row});
        }
    }
    if (account.chartRow == 0) {
        return workbook::generalDataError(
            QStringLiteral("提示：工作表“%1”中没有科目代码为 %2 的科目，请检查科目设置表或重新选择科目。")
                .arg(workbook::ChartSheet)
                .arg(codeDigits));
    }

    account.branchName = branchNames.value(firstLevel);
    QStringList names;
    const std::vector<workbook::AccountCode> chain = requested->selfAndAncestors();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto name = branchNames.constFind(it->digits());
        if (name != branchNames.cend())
            names.append(*name);
    }
    account.title = codeDigits + QStringLiteral("  ") + names.join(u'-');
    return account;
}

}  // namespace ledgers
