/*
 * Plans what goes into a balance-sheet template without touching a sheet: the results are lists of
 * cells and values for the caller to write. balanceSheetForm() settles the rows, columns and total
 * words for a builder. planBalanceSheetFill() first has checkRoutes() refuse a computation that
 * does not fit the template, then walks the rows and treats each as a left and a right side. Both
 * steps judge a side through leftSide() and rightSide(), so a side that would be refused as a
 * total is not written to either. The header texts and the comparison of the finished totals share
 * no state with the plan.
 */
#include "statements/balance_sheet_fill.h"
#include "workbook/data_error.h"

#include "balances/balance_data_error.h"
#include "platform/spreadsheet/address.h"
#include "statements/template_line_number.h"
#include "workbook/chart_sheet.h"
#include "workbook/sheet_catalogue.h"

#include <QDate>

namespace statements {
namespace {

using numeric::Decimal;

constexpr QStringView AccumulatedDepreciation = u"累计折旧";

QString itemText(const spreadsheet::CellValue& cell) {
    return cell.isText() ? cell.toText() : cell.asText();
}

// A word counts wherever it stands in the text. An empty list matches nothing, which leaves a form
// without words to its formulas.
bool containsAny(const QString& text, const QStringList& words) {
    for (const QString& word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

// One half of a template row. lineCellFilled is true for whatever the line cell holds, even where
// line has no value, and it decides whether the value cells may be cleared.
struct RowSide {
    std::optional<int> line;
    bool lineCellFilled = false;
    bool totalByItem = false;
    bool total = false;  // by its item or by a formula in a value cell
    QString item;
};

// The total words are looked for inside the item text, so "流动资产合计" is a total through 合计. A
// formula makes the side a total whatever its item says.
RowSide leftSide(const BalanceSheetForm& form, const BalanceSheetTemplateRow& row) {
    RowSide side;
    side.line = templateLineNumber(row.leftLine);
    side.lineCellFilled = !row.leftLine.isEmpty();
    side.item = itemText(row.leftItem);
    side.totalByItem = containsAny(side.item, form.leftTotalWords);
    side.total = side.totalByItem || row.leftFormula;
    return side;
}

RowSide rightSide(const BalanceSheetForm& form, const BalanceSheetTemplateRow& row) {
    RowSide side;
    side.line = templateLineNumber(row.rightLine);
    side.lineCellFilled = !row.rightLine.isEmpty();
    side.item = itemText(row.rightItem);
    side.totalByItem = containsAny(side.item, form.rightTotalWords);
    side.total = side.totalByItem || row.rightFormula;
    return side;
}

workbook::DataError routeError(const BalanceSheetRoute& route, const QString& why) {
    const int column = workbook::columnNumber(route.column);
    // A route without a chart row has no cell to name, so the account and the column letter are
    // given instead. accountCode then holds the closing account's name and not digits.
    QString where = route.chartRow > 0 ? workbook::cellPlace(workbook::ChartSheet, route.chartRow, column)
                                       : QStringLiteral("【%1】科目“%2”的 %3 列")
                                             .arg(workbook::ChartSheet, route.accountCode,
                                                  spreadsheet::columnLetters(column));
    return workbook::DataError{workbook::ChartSheet.toString(),
                               route.chartRow,
                               column,
                               {},
                               QStringLiteral("提示，计算过程遇到错误，") + where +
                                   QStringLiteral("的报表项目行次 ") + QString::number(route.line) + why +
                                   QStringLiteral("，请检查修改后重新运行本计算过程！"),
                               false};
}

std::optional<workbook::DataError> checkRoutes(const BalanceSheetForm& form,
                                               const std::vector<BalanceSheetTemplateRow>& rows,
                                               const BalanceSheetComputation& computation) {
    // Only routed lines are checked. Sums that were added without a route, such as the inventory
    // sub-lines, are left out in silence when the template has no row for them.
    for (const BalanceSheetRoute& route : computation.routes) {
        bool found = false;
        for (const BalanceSheetTemplateRow& row : rows) {
            for (const RowSide& side : {leftSide(form, row), rightSide(form, row)}) {
                // A side without a line number has an empty optional, which equals no route's
                // line.
                if (side.line != route.line)
                    continue;
                // The search goes on after a match, because a line number may stand on several
                // rows or on both sides. One total among them stops the run, even if an ordinary
                // row was found before it.
                if (side.total) {
                    return routeError(route,
                                      QStringLiteral("是“%1”第 %2 行的合计项目“%3”，该行由公式计算，"
                                                     "不能填入科目金额，科目的余额应归入它的明细项目行次")
                                          .arg(form.templateSheet)
                                          .arg(row.row)
                                          .arg(side.item.trimmed()));
                }
                found = true;
            }
        }
        if (!found) {
            return routeError(
                route, QStringLiteral("在“%1”中没有对应的项目行（第 %2 至 %3 行），该科目的余额将无处列示")
                           .arg(form.templateSheet)
                           .arg(form.firstRow)
                           .arg(form.lastRow));
        }
    }
    return std::nullopt;
}

// nullptr means that nothing was added to the line, which differs from a sum of zero: a zero is
// written, an absent line is not. The pointer refers into computation and is valid only as long as
// that is.
const BalanceSheetAmounts* presentLine(const BalanceSheetComputation& computation,
                                       const std::optional<int>& line) {
    if (!line)
        return nullptr;
    const auto found = computation.lines.find(*line);
    return found == computation.lines.end() ? nullptr : &found->second;
}

}  // namespace

BalanceSheetForm balanceSheetForm(StatementBuilder builder, int currentStandard) {
    const StatementChoice choice = statementChoice(builder, currentStandard);
    BalanceSheetForm form;
    form.builder = builder;
    form.templateSheet = choice.templateSheet.toString();
    form.firstRow = choice.firstRow;
    form.lastRow = choice.lastRow;
    form.columns = choice.columns;
    switch (builder) {
        case StatementBuilder::SmallEnterpriseBalanceSheet:
            // 账面价值 marks a total on the left side only, so the two word lists of this form must
            // stay separate. The old-system form uses one list for both sides.
            form.leftTotalWords = {QStringLiteral("合计"), QStringLiteral("总计"),
                                   QStringLiteral("账面价值")};
            form.rightTotalWords = {QStringLiteral("合计"), QStringLiteral("总计")};
            form.clearsValueCells = true;
            form.totalsRow = 36;
            form.taxFormHeader = true;
            break;
        case StatementBuilder::OldSystemBalanceSheet:
            form.leftTotalWords = {QStringLiteral("合计"), QStringLiteral("总计"), QStringLiteral("净值"),
                                   QStringLiteral("净额")};
            form.rightTotalWords = form.leftTotalWords;
            form.clearsValueCells = true;
            break;
        default:
            // The standards' own forms know their totals by their formulas alone.
            break;
    }
    return form;
}

workbook::DataResult<std::vector<BalanceSheetCellWrite>> planBalanceSheetFill(
    const BalanceSheetForm& form, const std::vector<BalanceSheetTemplateRow>& rows,
    const BalanceSheetComputation& computation) {
    // No write is planned until every route fits, so the caller gets either a whole plan or an
    // error.
    if (std::optional<workbook::DataError> error = checkRoutes(form, rows, computation))
        return *error;
    const ValueColumns& columns = form.columns;
    std::vector<BalanceSheetCellWrite> writes;
    for (const BalanceSheetTemplateRow& row : rows) {
        const RowSide left = leftSide(form, row);
        const RowSide right = rightSide(form, row);
        // Clearing comes before the amounts of the same row, so the writes have to be applied in
        // list order. A line with 1200 gets an empty value and then 1200; a line that no account
        // reached gets only the empty value, so no earlier figure stays behind. Rows without
        // anything in the line cell, such as headings, are left alone.
        if (form.clearsValueCells) {
            // Formulas are never cleared: a row the words do not mark as a total still keeps its formula.
            if (left.lineCellFilled && !left.totalByItem && !row.leftFormula) {
                writes.push_back({row.row, columns.closingLeft, std::nullopt});
                writes.push_back({row.row, columns.openingLeft, std::nullopt});
            }
            if (right.lineCellFilled && !right.totalByItem && !row.rightFormula) {
                writes.push_back({row.row, columns.closingRight, std::nullopt});
                writes.push_back({row.row, columns.openingRight, std::nullopt});
            }
        }
        if (const BalanceSheetAmounts* amounts = presentLine(computation, left.line);
            amounts && !left.total) {
            // Amounts are debit minus credit, so accumulated depreciation with a credit balance of
            // 300 arrives as -300. Its row shows it as a positive 300; other rows on the left keep
            // their sign.
            const bool contra = left.item.contains(AccumulatedDepreciation);
            writes.push_back({row.row, columns.closingLeft, contra ? -amounts->closing : amounts->closing});
            writes.push_back({row.row, columns.openingLeft, contra ? -amounts->opening : amounts->opening});
        }
        if (const BalanceSheetAmounts* amounts = presentLine(computation, right.line);
            amounts && !right.total) {
            // The right side normally holds credit balances, so the sign is turned: -5000 is
            // written as 5000, and a debit balance of 200 appears as -200.
            writes.push_back({row.row, columns.closingRight, -amounts->closing});
            writes.push_back({row.row, columns.openingRight, -amounts->opening});
        }
    }
    return writes;
}

BalanceSheetHeader balanceSheetHeader(const BalanceSheetForm& form, const lanhe::ReportPeriod& period,
                                      const QString& unitName, const QString& taxpayerId) {
    BalanceSheetHeader header;
    if (form.taxFormHeader) {
        // Without an identifier A2 is left as the template has it, and the request to unwrap that
        // line is not made either.
        if (!taxpayerId.isEmpty()) {
            header.cells.push_back({QStringLiteral("A2"), QStringLiteral(" 纳税人识别号： ") + taxpayerId});
            header.unwrapTaxpayerLine = true;
        }
        header.cells.push_back({QStringLiteral("A3"), QStringLiteral(" 编制单位： ") + unitName});
    } else {
        header.cells.push_back({QStringLiteral("A3"), QStringLiteral("编制单位： ") + unitName});
    }
    header.cells.push_back(
        {QStringLiteral("D3"), balanceSheetDateLine(period.reportYear, period.reportEndMonth)});
    return header;
}

QString balanceSheetDateLine(int year, int month) {
    // The last day comes from the calendar, so leap years are covered: 2024 and 2 give 29, 2023
    // and 2 give 28.
    const int lastDay = QDate(year, month, 1).daysInMonth();
    return QStringLiteral("        %1 年 %2 月 %3 日").arg(year).arg(month).arg(lastDay);
}

bool balanceSheetTotalsAgree(const spreadsheet::CellValue& assetsClosing,
                             const spreadsheet::CellValue& claimsClosing,
                             const spreadsheet::CellValue& assetsOpening,
                             const spreadsheet::CellValue& claimsOpening) {
    // An empty cell counts as zero. Text, an error or a number that Decimal cannot take gives no
    // value, which makes the comparison below fail instead of passing for zero. Rounding comes
    // first because spreadsheet sums are doubles: 0.1 + 0.2 differs from 0.3 in its last digits,
    // but not once both are rounded.
    const auto cents = [](const spreadsheet::CellValue& cell) -> std::optional<Decimal> {
        if (cell.isEmpty())
            return Decimal();
        if (!cell.isNumber())
            return std::nullopt;
        const std::optional<Decimal> value = Decimal::fromDouble(cell.toNumber());
        return value ? std::optional(numeric::roundAmount(*value)) : std::nullopt;
    };
    const std::optional<Decimal> a = cents(assetsClosing), b = cents(claimsClosing), c = cents(assetsOpening),
                                 d = cents(claimsOpening);
    // All four values must be readable, and closing is compared only with closing and opening only
    // with opening. Four empty cells therefore agree.
    return a && b && c && d && *a == *b && *c == *d;
}

// Only the text of the question; asking it and acting on the answer is left to the caller.
QString unbalancedBalanceSheetQuestion() {
    const QString lineBreak = QStringLiteral("\r\n");
    return QStringLiteral("      异常提示：") + lineBreak + lineBreak +
           QStringLiteral(
               "    发现当前生成的资产负债表存在问题：借贷合计不平。    建议自动运行软件的 "
               "数据检查功能，在数据检查过程中如果有数据错误提示，请按提示处理后重新生成报表。  ") +
           lineBreak + lineBreak + QStringLiteral("    是否需要执行数据检查功能？");
}

}  // namespace statements
