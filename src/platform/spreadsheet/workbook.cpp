#include "platform/spreadsheet/workbook.h"

#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/worksheet.h"

namespace spreadsheet {

Worksheet& Workbook::sheetAt(int index) const {
    if (Worksheet* found = sheet(index))
        return *found;
    throw SpreadsheetError(QStringLiteral("工作簿“%1”中没有第 %2 张工作表。").arg(name()).arg(index));
}

Worksheet& Workbook::sheetNamed(const QString& sheetName) const {
    if (Worksheet* found = findSheet(sheetName))
        return *found;
    throw SpreadsheetError(QStringLiteral("工作簿“%1”中没有工作表“%2”。").arg(name(), sheetName));
}

QList<Worksheet*> Workbook::sheets() const {
    QList<Worksheet*> all;
    for (int i = 1; i <= sheetCount(); ++i)
        all.append(sheet(i));
    return all;
}

Range Workbook::namedRange(const QString& rangeName) const {
    const auto defined = findName(rangeName);
    if (!defined)
        throw SpreadsheetError(QStringLiteral("工作簿“%1”中没有名称“%2”。").arg(name(), rangeName));
    QString reference = defined->refersTo;
    if (reference.startsWith(QLatin1Char('=')))
        reference.remove(0, 1);
    const auto parsed = parseA1Reference(reference);
    if (!parsed || parsed->sheet.isEmpty())
        throw SpreadsheetError(
            QStringLiteral("名称“%1”引用的“%2”不是一张工作表上的区域。").arg(rangeName, defined->refersTo));
    return sheetNamed(parsed->sheet).range(parsed->range);
}

}  // namespace spreadsheet
