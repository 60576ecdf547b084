/*
 * Reads the chart block into the accounts that an income statement sums into, and words the
 * messages that stop a run on an incomplete chart. One pass goes down the rows: the code is
 * checked first, then the completeness of first-level rows, and only then does the category decide
 * whether the row becomes a statement account. The first fault ends the load with an error in
 * place of the accounts, so a caller never gets a partial list. The accounts stay in chart order
 * with an index by code beside them, which lets an account's ancestors be found by shortening its
 * code.
 */
#include "statements/income_accounts.h"

#include "workbook/cell_readers.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/sheet_view.h"

#include <cmath>
#include <limits>

namespace statements {
namespace {

using workbook::cellAt;
using workbook::ChartColumn;
using workbook::columnNumber;

const QString kChartTail =
    QStringLiteral("（在报表计算前需要先把所有一级科目的 科目类别、余额方向、所属报表项目行次 列填完整。）");

// Category and direction are settled in the first switch, as their column is the same for every
// builder. A missing line leaves that switch and is worded by the second, because its column
// varies. The wording has to name the column held in rules.lineColumn; nothing here checks that
// the two agree.
QString missingWording(MissingChartCell missing, ChartWording wording) {
    const bool lettered = wording != ChartWording::Short;
    switch (missing) {
        case MissingChartCell::Category:
            return lettered
                       ? QStringLiteral("的科目的第四列（D列） 科目类别 需要先填完整，才能继续进行计算。")
                       : QStringLiteral("的科目的第四列 科目类别 需要先填完整，才能继续进行计算。");
        case MissingChartCell::Direction:
            return lettered
                       ? QStringLiteral("的科目的第五列（E列） 余额方向 需要先填完整，才能继续进行计算。")
                       : QStringLiteral("的科目的第五列 余额方向 需要先填完整，才能继续进行计算。");
        case MissingChartCell::Line:
            break;
    }
    switch (wording) {
        case ChartWording::ColumnZ:
            return QStringLiteral("的科目的第26列（Z列） 所属报表项目行次 需要先填完整，才能继续进行计算。");
        case ChartWording::ColumnX:
            return QStringLiteral("的科目的第24列(X列） 所属报表项目行次 需要先填完整，才能继续进行计算。");
        case ChartWording::ColumnV:
            return QStringLiteral("的科目的第22列(V列） 所属报表项目行次 需要先填完整，才能继续进行计算。");
        case ChartWording::ColumnAB:
            return QStringLiteral(
                "的科目的第28列（AB列） 所属报表项目行次（损益类一级科目所属的报表行次） "
                "需要先填完整，才能继续进行计算。");
        case ChartWording::Short:
            break;
    }
    return QStringLiteral("的科目的第22列 所属报表项目行次 需要先填完整，才能继续进行计算。");
}

workbook::DataError chartCellError(int row, ChartColumn column, QString message) {
    return workbook::dataErrorAt(workbook::ChartSheet, row, columnNumber(column), std::move(message));
}

// Cells that hold no text, such as numbers, go through asText, so that categories and directions
// can be compared as text in either case.
QString chartCellText(const spreadsheet::CellValue& cell) {
    return cell.isText() ? cell.toText() : cell.asText();
}

// The first empty cell of a first-level row, in the order the chart must be completed.
std::optional<std::pair<MissingChartCell, ChartColumn>> firstMissingCell(const spreadsheet::CellBlock& chart,
                                                                         int row, const IncomeRules& rules) {
    const spreadsheet::CellValue& category = cellAt(chart, row, columnNumber(ChartColumn::Category));
    if (isBlankCell(category))
        return std::pair{MissingChartCell::Category, ChartColumn::Category};
    if (isBlankCell(cellAt(chart, row, columnNumber(ChartColumn::Direction))))
        return std::pair{MissingChartCell::Direction, ChartColumn::Direction};
    // The category must be known to be filled before this point, because it can decide whether a
    // line is needed. Without the flag, every first-level row needs a line, even one whose
    // category the statement doesn't take.
    const bool lineRequired =
        !rules.lineRequiredOfPlainProfitAndLossOnly || isPlainProfitAndLoss(chartCellText(category));
    if (lineRequired && isBlankCell(cellAt(chart, row, columnNumber(rules.lineColumn))))
        return std::pair{MissingChartCell::Line, rules.lineColumn};
    return std::nullopt;
}

}  // namespace

// The pointer leads into the vector, so a later add may move the accounts and invalidate it. Look
// accounts up after loading is complete, or look them up again after an add.
IncomeAccount* IncomeAccounts::find(const QString& code) {
    const auto found = indexByCode_.constFind(code);
    return found == indexByCode_.cend() ? nullptr : &accounts_[static_cast<std::size_t>(*found)];
}

const IncomeAccount* IncomeAccounts::find(const QString& code) const {
    const auto found = indexByCode_.constFind(code);
    return found == indexByCode_.cend() ? nullptr : &accounts_[static_cast<std::size_t>(*found)];
}

void IncomeAccounts::add(IncomeAccount account) {
    // The size before the push is the position of the new account, and the code must be read
    // before the account is moved. A repeated code would redirect the index to the newer account
    // while the older one stayed in the list; loadIncomeAccounts refuses repeats before it gets
    // here.
    indexByCode_.insert(account.code, static_cast<int>(accounts_.size()));
    accounts_.push_back(std::move(account));
}

QString incompleteChartMessage(const QString& code, MissingChartCell missing, ChartWording wording) {
    return QStringLiteral("提示：发现 科目设置表中 科目代码为：") + code + missingWording(missing, wording) +
           kChartTail;
}

// Text made only of blanks counts as empty, since it looks empty in the sheet and would otherwise
// pass as a completed cell.
bool isBlankCell(const spreadsheet::CellValue& cell) {
    return cell.isEmpty() || (cell.isText() && cell.toText().trimmed().isEmpty());
}

workbook::DataResult<IncomeAccounts> loadIncomeAccounts(const spreadsheet::CellBlock& chart,
                                                        const IncomeRules& rules) {
    IncomeAccounts accounts;
    // Holds each coded row, not only statement accounts, so a code repeated under a category the
    // builder ignores is found as well.
    QHash<QString, int> rowByCode;
    bool validating = true;
    const int codeColumn = columnNumber(ChartColumn::Code);
    const int lineColumn = columnNumber(rules.lineColumn);
    // Block rows are numbered from 1 like sheet rows, hence the last row is included.
    for (int row = workbook::ChartFirstDataRow; row <= chart.rows(); ++row) {
        const spreadsheet::CellValue& codeCell = cellAt(chart, row, codeColumn);
        if (isBlankCell(codeCell)) {
            // Rows below the first empty code are not validated, but still summed when they qualify.
            validating = false;
            continue;
        }
        const workbook::ParseResult<QString, workbook::AccountCodeError> code =
            workbook::codeDigitsFromCell(codeCell);
        if (!code)
            return balances::unusableChartCodeError(row, codeCell, code.error());
        if (rowByCode.contains(*code))
            return balances::duplicateChartCodeError(row, codeCell);
        rowByCode.insert(*code, row);

        // Once a blank code has been met, validating stays false for the rest of the chart. Rows
        // of lower levels are never checked for completeness, so they may arrive below with an
        // empty direction or line.
        if (validating && code->size() == workbook::FirstLevelCodeDigits) {
            if (const auto missing = firstMissingCell(chart, row, rules)) {
                return chartCellError(row, missing->second,
                                      incompleteChartMessage(*code, missing->first, rules.wording));
            }
        }

        const QString category = chartCellText(cellAt(chart, row, columnNumber(ChartColumn::Category)));
        // Comes after the completeness check on purpose: an unfinished first-level row of another
        // category must stop the load too.
        if (!isStatementCategory(rules.categories, category))
            continue;
        const spreadsheet::CellValue& lineCell = cellAt(chart, row, lineColumn);
        std::optional<int> line;
        // An unreadable line and an empty one are treated differently: the first stops the load,
        // while the second either skips the row or registers it without a line, as the rules say.
        if (!isBlankCell(lineCell)) {
            line = workbook::reportLineFromCell(lineCell);
            if (!line)
                return balances::reportLineError(row, lineColumn, lineCell);
        } else if (!rules.registersWithoutLine) {
            continue;
        }
        IncomeAccount account;
        account.row = row;
        account.code = *code;
        account.category = category;
        // The direction is trimmed before it is interpreted, whereas the category is passed on and
        // stored exactly as the cell gives it.
        account.direction = workbook::balanceDirectionOf(
            chartCellText(cellAt(chart, row, columnNumber(ChartColumn::Direction))).trimmed());
        account.line = line;
        account.restricted = isRestrictedCategory(category);
        accounts.add(std::move(account));
    }
    return accounts;
}

}  // namespace statements
