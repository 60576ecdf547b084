#include "workbook/chart_sheet.h"

#include "workbook/sheet_catalogue.h"

#include <algorithm>

namespace workbook {

QStringView chartColumnTitle(ChartColumn column) {
    switch (column) {
        case ChartColumn::Code:
            return u"科目编码";
        case ChartColumn::Level:
            return u"科目级次";
        case ChartColumn::Name:
            return u"科目名称";
        case ChartColumn::Category:
            return u"科目类别";
        case ChartColumn::Direction:
            return u"余额方向";
        case ChartColumn::AuxFlag:
        case ChartColumn::AuxClass:
        case ChartColumn::ForeignCurrency:
        case ChartColumn::QuantityFlag:
        case ChartColumn::Unit:
            return {};
        case ChartColumn::OpeningDebit:
            return u"年初余额借方";
        case ChartColumn::OpeningCredit:
            return u"年初余额贷方";
        case ChartColumn::OpeningForeignDebit:
            return u"年初余额(外币借方）";
        case ChartColumn::OpeningForeignCredit:
            return u"年初余额(外币贷方）";
        case ChartColumn::OpeningQuantityDebit:
            return u"年初余额(数量借方）";
        case ChartColumn::OpeningQuantityCredit:
            return u"年初余额(数量贷方）";
        case ChartColumn::ReportLine1:
            return u"归属报表项目1";
        case ChartColumn::ReportLine2:
            return u"归属报表项目2";
        case ChartColumn::ReportLine3:
            return u"归属报表项目3";
        case ChartColumn::Notes:
            return u"科目说明（是否已使用）";
        case ChartColumn::ReportLine4:
            return u"归属报表项目4（对应利润表04）";
        case ChartColumn::Notes2:
            return u"科目说明2";
    }
    return {};
}

bool isChartHeader(QStringView textOfA2, QStringView textOfZ2, QStringView textOfAA2) {
    return (textOfA2.startsWith(u"科目编码") || textOfA2.startsWith(u"科目代码")) &&
           textOfZ2.contains(u"归属报表项目3") && textOfAA2.startsWith(u"科目说明");
}

bool isYesFlag(QStringView text) {
    return text.trimmed() == YesFlag;
}

std::optional<int> auxItemClass(QStringView textOfG) {
    if (textOfG.isEmpty())
        return std::nullopt;
    const QChar first = textOfG.front();
    if (first < u'0' || first > u'9')
        return std::nullopt;
    return first.unicode() - u'0';
}

QString accountListEntry(QStringView code, QStringView name, bool isQuantityAccount) {
    const QStringView separator = isQuantityAccount ? QStringView(u"    ≡    ") : QStringView(u"          ");
    QString entry = code.toString();
    return entry.append(separator).append(name);
}

QString chartRangeNameFormula(int lastRow) {
    return QStringLiteral("=%1!R2C1:R%2C15")
        .arg(ChartSheet.toString())
        .arg(std::max(lastRow, ChartRangeNameTemplateLastRow));
}

}  // namespace workbook
