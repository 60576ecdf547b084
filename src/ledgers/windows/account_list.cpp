#include "ledgers/windows/account_list.h"

#include "workbook/chart_sheet.h"

namespace lanhe {

namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using workbook::ChartColumn;

constexpr int FirstDataRow = 3;
constexpr int CodeColumn = 1;
constexpr int NameColumn = 3;
constexpr int QuantityFlagColumn = workbook::columnNumber(ChartColumn::QuantityFlag);

const CellValue& cellOrEmpty(const CellBlock& block, int row, int column) {
    static const CellValue empty;
    if (row < 1 || row > block.rows() || column < 1 || column > block.columns())
        return empty;
    return block.at(row, column);
}

bool isEmptyCode(const CellValue& cell) {
    return cell.asText().trimmed().isEmpty();
}

}  // namespace

QString accountListEntry(const CellValue& code, const QString& quantityFlag, const CellValue& name) {
    const QString& separator =
        quantityFlag == QStringLiteral("是") ? QuantityEntrySeparator : PlainEntrySeparator;
    return code.asText() + separator + name.asText();
}

QString auxItemListEntry(const CellValue& code, const CellValue& name) {
    return code.asText() + PlainEntrySeparator + name.asText();
}

QString entryCode(const QString& entry) {
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    return blank < 0 ? entry : entry.left(blank);
}

int lastListedChartRow(const CellBlock& chart) {
    int row = FirstDataRow;
    while (row <= chart.rows() && !isEmptyCode(chart.at(row, CodeColumn)))
        ++row;
    return row - 1;
}

QStringList accountEntries(const CellBlock& chart, const UsedAccounts& used, bool usedOnly) {
    QStringList entries;
    const int lastRow = lastListedChartRow(chart);
    for (int row = FirstDataRow; row <= lastRow; ++row) {
        if (usedOnly && !used.isUsed(row))
            continue;
        entries.push_back(accountListEntry(chart.at(row, CodeColumn),
                                           cellOrEmpty(chart, row, QuantityFlagColumn).asText(),
                                           cellOrEmpty(chart, row, NameColumn)));
    }
    return entries;
}

QStringList searchEntries(const CellBlock& source, const QString& text, bool auxItems) {
    QStringList entries;
    const int lastRow = lastListedChartRow(source);
    for (int row = FirstDataRow; row <= lastRow; ++row) {
        const CellValue& code = source.at(row, CodeColumn);
        const CellValue& name = cellOrEmpty(source, row, NameColumn);
        if (!code.asText().contains(text) && !name.asText().contains(text))
            continue;
        entries.push_back(
            auxItems ? auxItemListEntry(code, name)
                     : accountListEntry(code, cellOrEmpty(source, row, QuantityFlagColumn).asText(), name));
    }
    return entries;
}

QString badVoucherCodeMessage(int row) {
    return QStringLiteral(
               "   错误提示：发现凭证表 第 %1 行，第四列，科目代码位置，录入数据有错，"
               "可能非数值或有其他错误，请检查后重新录入。")
        .arg(row);
}

}  // namespace lanhe
