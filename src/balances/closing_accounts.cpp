#include "balances/closing_accounts.h"

#include "balances/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/standard_code.h"

namespace balances {
namespace {

using workbook::ChartColumn;
using workbook::columnNumber;
using workbook::StandardCode;

const QString kNonProfitRestricted = QStringLiteral("限定性净资产");

workbook::DataResult<std::int32_t> lineOf(const spreadsheet::CellBlockView& chart, int row,
                                          ChartColumn column) {
    const spreadsheet::CellValue& cell = cellAt(chart, row, columnNumber(column));
    // The closing-account lines are kept as whole numbers: a fraction rounds, where a statement's own line
    // reader (workbook::reportLineFromCell) finds no line.
    const std::optional<std::int32_t> line = wholeNumberFromCell(cell);
    if (!line)
        return reportLineError(row, columnNumber(column), cell);
    return *line;
}

QString codeText(const spreadsheet::CellBlockView& chart, int row) {
    return cellAt(chart, row, columnNumber(ChartColumn::Code)).asText().trimmed();
}

}  // namespace

workbook::DataResult<ClosingAccountVariables> findClosingAccounts(const spreadsheet::CellBlockView& chart,
                                                                  const ChartAccounts& accounts,
                                                                  int standardCode) {
    const StandardCode standard = workbook::standardFromCode(standardCode);
    const QStringView closingName = workbook::closingAccountName(standard);
    ClosingAccountVariables found;
    for (int index = 0; index < accounts.size(); ++index) {
        const ChartAccount& account = accounts[index];
        if (!account.code.isFirstLevel())
            continue;
        const int row = account.row;
        if (account.name == closingName) {
            const workbook::DataResult<std::int32_t> line1 = lineOf(chart, row, ChartColumn::ReportLine1);
            if (!line1)
                return line1.error();
            if (standard == StandardCode::Government2019) {
                found.surplusAccountCode = codeText(chart, row);
                found.surplusAccountLine1 = *line1;
                continue;
            }
            const workbook::DataResult<std::int32_t> line2 = lineOf(chart, row, ChartColumn::ReportLine2);
            if (!line2)
                return line2.error();
            const workbook::DataResult<std::int32_t> line3 = lineOf(chart, row, ChartColumn::ReportLine3);
            if (!line3)
                return line3.error();
            found.closingAccountCode = codeText(chart, row);
            found.closingAccountLine1 = *line1;
            found.closingAccountLine2 = *line2;
            found.closingAccountLine3 = *line3;
        } else if (standard == StandardCode::NonProfit && account.name == kNonProfitRestricted) {
            const workbook::DataResult<std::int32_t> line1 = lineOf(chart, row, ChartColumn::ReportLine1);
            if (!line1)
                return line1.error();
            found.restrictedAccountCode = codeText(chart, row);
            found.restrictedAccountLine1 = *line1;
            found.restrictedHasSubAccounts =
                index + 1 < accounts.size() &&
                accounts[index + 1].code.digits().size() > account.code.digits().size();
        }
    }
    return found;
}

std::optional<QString> missingClosingAccountWarning(const ClosingAccountVariables& found, int standardCode) {
    const StandardCode standard = workbook::standardFromCode(standardCode);
    const std::int32_t testedLine =
        standard == StandardCode::Government2019 ? found.surplusAccountLine1 : found.closingAccountLine1;
    if (testedLine != 0)
        return std::nullopt;
    const QString name = workbook::closingAccountName(standard).toString();
    // The non-profit text warns of results, the others of statements.
    const QString consequence = standard == StandardCode::NonProfit ? QStringLiteral("结果不准确。")
                                                                    : QStringLiteral("报表计算结果不准确。");
    return QStringLiteral(
               "异常提示，在科目设置表中未找到 【%1】 科目，建议先增加此科目再运行其他计算过程，否则可能造成")
               .arg(name) +
           consequence;
}

}  // namespace balances
