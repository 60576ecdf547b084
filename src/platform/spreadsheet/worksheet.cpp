#include "platform/spreadsheet/worksheet.h"

#include "platform/spreadsheet/spreadsheet_error.h"

namespace spreadsheet {

void checkSheetName(const QString& name) {
    if (name.isEmpty())
        throw SpreadsheetError(QStringLiteral("工作表名称不能为空。"));
    if (name.size() > 31)
        throw SpreadsheetError(QStringLiteral("工作表名称“%1”超过 31 个字符。").arg(name));
    static const QString forbidden = QStringLiteral(":\\/?*[]");
    for (const QChar ch : name) {
        if (forbidden.contains(ch))
            throw SpreadsheetError(
                QStringLiteral("工作表名称“%1”含有不能使用的字符“%2”（不能使用 : \\ / ? * [ ]）。")
                    .arg(name, ch));
    }
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        throw SpreadsheetError(QStringLiteral("工作表名称“%1”不能以单引号开头或结尾。").arg(name));
    // The spreadsheet keeps this name for its change history sheet.
    if (name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        throw SpreadsheetError(QStringLiteral("“%1”是保留的名称，不能用作工作表名称。").arg(name));
}

Range Worksheet::range(const QString& reference) {
    if (auto parsed = parseA1Reference(reference)) {
        if (!parsed->sheet.isEmpty() && parsed->sheet.compare(name(), Qt::CaseInsensitive) != 0)
            throw SpreadsheetError(QStringLiteral("区域“%1”不在工作表“%2”上。").arg(reference, name()));
        return range(parsed->range);
    }
    if (auto named = namedRangeOnSheet(reference))
        return range(*named);
    throw SpreadsheetError(QStringLiteral("工作表“%1”上没有区域“%2”。").arg(name(), reference));
}

Range Worksheet::rangeR1C1(const QString& reference) {
    if (auto parsed = parseR1C1Range(reference, {1, 1}))
        return range(*parsed);
    throw SpreadsheetError(QStringLiteral("区域“%1”不是有效的 R1C1 地址。").arg(reference));
}

CellBlockView Worksheet::viewValues(const RangeAddress& address) {
    return CellBlockView(readValues(address));
}

Range Worksheet::range(const RangeAddress& address) {
    checkOnSheet(address);
    return Range(*this, address);
}

Range Worksheet::cell(int row, int column) {
    return range(RangeAddress{row, column, row, column});
}

}  // namespace spreadsheet
