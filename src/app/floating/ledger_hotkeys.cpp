#include "app/floating/ledger_hotkeys.h"

#include <Qt>
#include <algorithm>
#include <cmath>

#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"

namespace lanhe {

namespace {

bool isDigits(QStringView text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An item code of L1 as text: a whole number as its digits, a text of digits as it stands.
std::optional<QString> auxItemCodeText(const spreadsheet::CellValue& cell) {
    if (cell.isNumber()) {
        const double number = cell.toNumber();
        if (number < 0 || number != std::floor(number))
            return std::nullopt;
        return cell.asText();
    }
    const QString text = cell.asText().trimmed();
    if (cell.isText() && isDigits(text))
        return text;
    return std::nullopt;
}

bool isFilled(const spreadsheet::CellValue& cell) {
    return !cell.asText().isEmpty();
}

}  // namespace

bool isLedgerHotkey(int qtKey) {
    return qtKey == Qt::Key_F10 || qtKey == Qt::Key_F7 || qtKey == Qt::Key_M;
}

bool isTrialBalanceSheetName(QStringView sheetName) {
    return sheetName.contains(u"科目余额表");
}

std::variant<HotkeyLedger, QString> hotkeyLedgerFromCells(const spreadsheet::CellValue& k1,
                                                          const spreadsheet::CellValue& l1,
                                                          const spreadsheet::CellValue& m1) {
    HotkeyLedger ledger;
    ledger.accountText = k1.asText();
    const QString account = ledger.accountText.trimmed();
    const qsizetype blank = account.indexOf(QLatin1Char(' '));
    ledger.accountCode = blank < 0 ? account : account.left(blank);
    if (ledger.accountCode.isEmpty()) {
        return QStringLiteral(
            "提示：科目余额表的 K1 单元格中没有科目，请先在科目余额表中选中要查看明细账的科目所在行。");
    }

    if (l1.isEmpty())
        return ledger;
    const std::optional<QString> itemCode = auxItemCodeText(l1);
    if (!itemCode) {
        return QStringLiteral("提示：科目余额表的 L1 单元格“%1”不是辅助核算项目的编码，无法打开项目明细账。")
            .arg(l1.asText());
    }
    ledger.auxLedgerMode = PerAccountAuxLedgerMode;
    ledger.auxItemClass = HotkeyAuxItemClass;
    ledger.auxItemCode = *itemCode;
    ledger.auxItemText = m1.asText();
    return ledger;
}

std::optional<workbook::LedgerFormat> ledgerFormatOfAccount(const spreadsheet::CellBlock& chart,
                                                            QStringView accountCode) {
    const auto wanted = workbook::codeDigitsFromCell(spreadsheet::CellValue::text(accountCode.toString()));
    if (!wanted)
        return std::nullopt;
    const int lastRow = std::min(chart.rows(), HotkeyChartLastRow);
    const int codeColumn = workbook::columnNumber(workbook::ChartColumn::Code);
    const int currencyColumn = workbook::columnNumber(workbook::ChartColumn::ForeignCurrency);
    const int quantityColumn = workbook::columnNumber(workbook::ChartColumn::QuantityFlag);
    for (int row = workbook::ChartFirstDataRow; row <= lastRow; ++row) {
        const auto code = workbook::codeDigitsFromCell(chart.at(row, codeColumn));
        if (!code || *code != *wanted)
            continue;
        if (chart.columns() >= quantityColumn && isFilled(chart.at(row, quantityColumn)))
            return workbook::LedgerFormat::QuantityAmount;
        if (chart.columns() >= currencyColumn && isFilled(chart.at(row, currencyColumn)))
            return workbook::LedgerFormat::ForeignCurrency;
        return workbook::LedgerFormat::ThreeColumn;
    }
    return std::nullopt;
}

std::variant<std::pair<int, int>, QString> hotkeyLedgerYears(const spreadsheet::CellValue& c33,
                                                             const spreadsheet::CellValue& c34,
                                                             int firstVoucherYear, int lastVoucherYear) {
    const int start = workbook::ledgerYearFromCell(c33).value_or(firstVoucherYear);
    const int end = workbook::ledgerYearFromCell(c34).value_or(lastVoucherYear);
    if (start > end) {
        return QStringLiteral(
                   "提示：明细账的起始年度 %1 晚于结束年度 %2，请修改账套基础信息表 C33、C34 "
                   "单元格中的年度后再试。")
            .arg(start)
            .arg(end);
    }
    return std::pair{start, end};
}

}  // namespace lanhe
