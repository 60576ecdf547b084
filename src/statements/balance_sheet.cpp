/*
 * Turns the rows of a trial balance into opening and closing sums per report line, in a single
 * pass. BalanceSheetPass::run() hands each row to account() in trial balance order; an ordinary
 * first-level account goes to the line in its own cell, while profit and loss goes through
 * addProfit() to profitTarget_. The order matters because profitTarget_ can change during the pass
 * and because a leaf is recognised from the row after it. restrictedTransfer() comes last, since
 * it corrects what addProfit() has gathered. Beside the sums, the routes record which chart row
 * sent money to which line, so that the lines can be checked against a template.
 */
#include "statements/balance_sheet.h"

#include "workbook/cell_readers.h"
#include "workbook/data_error.h"

#include "balances/cell_readers.h"
#include "platform/spreadsheet/address.h"
#include "workbook/sheet_catalogue.h"
#include "workbook/standard_code.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>

namespace statements {
namespace {

using numeric::Decimal;
using workbook::ChartColumn;
using workbook::StandardCode;

// RestrictedProfitAndLoss contains this text, so a substring test for it also takes the restricted
// category, while an exact comparison does not. account() uses both kinds of test.
constexpr QStringView ProfitAndLoss = u"损益类";
constexpr QStringView RestrictedProfitAndLoss = u"损益类（限定性）";
constexpr QStringView RestrictedNetAssets = u"限定性净资产";
constexpr int InventoryLine = 9;

// The categories that send the new-standard form's profit target to the surplus of the government system.
constexpr std::array<QStringView, 5> kSurplusCategories = {u"收入类", u"费用类", u"预算收入类", u"预算支出类",
                                                           u"预算结余类"};

// A group with fewer than nine names is filled up with empty views: the materials group has six
// names and three empty places. inventorySubLine() has to skip them.
struct InventoryGroup {
    int line;
    std::array<QStringView, 9> names;
};
constexpr std::array<InventoryGroup, 3> kInventoryGroups = {{
    {10, {u"原材料", u"材料采购", u"在途物资", u"材料成本差异", u"低值易耗品", u"辅助材料"}},
    {11,
     {u"在产品", u"委托加工物资", u"生产成本", u"制造费用", u"劳务成本", u"研发支出", u"工程施工",
      u"机械作业", u"开发成本"}},
    {13, {u"周转材料"}},
}};
constexpr int OtherInventoryLine = 12;

// What a report-line cell holds: nothing, a whole number, or something that is no line number.
struct LineCell {
    // Kept apart from a missing line value, because account() answers an unfilled cell and an
    // unreadable one with different errors.
    bool empty = false;
    std::optional<int> line;
};

LineCell lineCell(const spreadsheet::CellValue& cell) {
    // Text made only of blanks counts as not filled in, so the user is told that the line is
    // missing and not that the number is wrong.
    if (cell.isEmpty() || (cell.isText() && cell.toText().trimmed().isEmpty()))
        return {true, std::nullopt};
    // Line numbers compare as numbers: 9 and "9" are line 9, 9.5 is no line at all.
    return {false, workbook::reportLineFromCell(cell)};
}

// The result refers into row and must not be used after that row is gone.
const spreadsheet::CellValue& lineCellOf(const balances::TrialBalanceRow& row, ChartColumn column) {
    switch (column) {
        case ChartColumn::ReportLine1:
            return row.reportLine1;
        case ChartColumn::ReportLine2:
            return row.reportLine2;
        default:
            return row.reportLine3;
    }
}

// Finds chart rows for messages and routes. Both lookups return 0 when there is no such row, and
// the callers test for that before they name a cell.
class ChartRows {
  public:
    explicit ChartRows(const spreadsheet::CellBlockView& chart) {
        const int codeColumn = workbook::columnNumber(ChartColumn::Code);
        const int nameColumn = workbook::columnNumber(ChartColumn::Name);
        for (int row = workbook::ChartFirstDataRow; row <= chart.rows(); ++row) {
            const auto code = balances::codeValueFromCell(chart.at(row, codeColumn));
            if (!code)
                continue;
            // Inserting replaces an earlier entry, so when a code or a first-level name occurs
            // twice the later row is the one found.
            rowByCode_.insert(*code, row);
            // Only four-digit codes are indexed by name: 1001 is, 100101 is not. The column test
            // keeps a block that is narrower than the name column from being read beyond its
            // width.
            if (*code >= 1000 && *code <= 9999 && chart.columns() >= nameColumn)
                firstLevelByName_.insert(chart.at(row, nameColumn).asText().trimmed(), row);
        }
    }
    int rowOf(const QString& digits) const { return rowByCode_.value(digits.toULongLong(), 0); }
    int firstLevelRowNamed(QStringView name) const { return firstLevelByName_.value(name.toString(), 0); }

  private:
    QHash<std::uint64_t, int> rowByCode_;
    QHash<QString, int> firstLevelByName_;
};

workbook::DataError stop(int row, ChartColumn column, QString message, QString title = {}) {
    return workbook::DataError{workbook::ChartSheet.toString(),
                               row,
                               workbook::columnNumber(column),
                               std::move(title),
                               std::move(message),
                               false};
}

// Without a known row the suffix is empty and the message ends without a place.
QString locationSuffix(int row, ChartColumn column) {
    if (row <= 0)
        return {};
    return QStringLiteral("（%1）").arg(
        workbook::cellPlace(workbook::ChartSheet, row, workbook::columnNumber(column)));
}

// Profit and loss (or restricted income) that has no line to go to would vanish from the sheet and leave it
// unbalanced without a word; the user is sent to the account that should take it.
workbook::DataError nowhereToGo(const ChartRows& rows, QStringView accountName, QStringView what,
                                ChartColumn column) {
    // The row is 0 when the chart lacks the account. The message then has no cell to point to, but
    // its text still names the account and the column to fill in.
    const int row = rows.firstLevelRowNamed(accountName);
    const QString letters = spreadsheet::columnLetters(workbook::columnNumber(column));
    return stop(
        row, column,
        QStringLiteral("提示：%1科目的余额应列入一级科目“%2”的报表项目行次，但科目设置表中没有该科目，"
                       "或它的 %3 列 报表项目行次未填，这些余额在资产负债表中将无处列示。请先在科目设置表中"
                       "设置该科目及其 %3 列 行次，再重新生成报表。%4")
            .arg(what, accountName, letters, locationSuffix(row, column)));
}

bool isAnyOf(QStringView text, std::span<const QStringView> texts) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Holds the state of one computation. The trial balance is kept by reference and must outlive the
// pass. run() moves the result out, so a pass serves for one run only.
class BalanceSheetPass {
  public:
    BalanceSheetPass(const balances::TrialBalance& trialBalance, const spreadsheet::CellBlockView& chart,
                     const BalanceSheetRequest& request)
        : trialBalance_(trialBalance),
          rows_(chart),
          request_(request),
          column_(balanceSheetColumn(request.builder)),
          closing_(trialBalance.closingAccounts),
          closingStandard_(workbook::standardFromCode(request.closingStandard)) {
        // The target is read from the same report-line column as the accounts' own lines, since
        // line numbers of different columns belong to different forms. 0 means that the closing
        // account has no line.
        profitTarget_ = column_ == ChartColumn::ReportLine3   ? closing_.closingAccountLine3
                        : column_ == ChartColumn::ReportLine2 ? closing_.closingAccountLine2
                                                              : closing_.closingAccountLine1;
    }

    workbook::DataResult<BalanceSheetComputation> run();

  private:
    std::optional<workbook::DataError> account(std::size_t index);
    std::optional<workbook::DataError> restrictedTransfer();
    void add(int line, const BalanceSheetAmounts& amounts) {
        BalanceSheetAmounts& entry = result_.lines[line];
        entry.opening += amounts.opening;
        entry.closing += amounts.closing;
    }
    std::optional<workbook::DataError> addProfit(const BalanceSheetAmounts& amounts);
    void routeClosingAccount(int line, QStringView name);

    const balances::TrialBalance& trialBalance_;
    ChartRows rows_;
    BalanceSheetRequest request_;
    ChartColumn column_;
    balances::ClosingAccountVariables closing_;
    StandardCode closingStandard_;
    int profitTarget_ = 0;
    // Set by the first account of a surplus category and not reset afterwards. It also decides
    // which closing account addProfit() names in messages and routes.
    bool surplusTarget_ = false;
    BalanceSheetAmounts restrictedLeaves_;
    BalanceSheetComputation result_;
};

// Debit minus credit, so a credit balance of 500 becomes -500. A closing side without a value
// counts as zero.
BalanceSheetAmounts amountsOf(const balances::TrialBalanceRow& row) {
    return {row.openingDebit - row.openingCredit,
            row.closingDebit.value_or(Decimal()) - row.closingCredit.value_or(Decimal())};
}

bool isZero(const BalanceSheetAmounts& amounts) {
    return amounts.opening.isZero() && amounts.closing.isZero();
}

workbook::DataResult<BalanceSheetComputation> BalanceSheetPass::run() {
    for (std::size_t index = 0; index < trialBalance_.rows.size(); ++index) {
        if (std::optional<workbook::DataError> error = account(index))
            return *error;
    }
    if (request_.builder == StatementBuilder::BalanceSheet) {
        if (std::optional<workbook::DataError> error = restrictedTransfer())
            return *error;
    }
    return std::move(result_);
}

std::optional<workbook::DataError> BalanceSheetPass::account(std::size_t index) {
    const balances::TrialBalanceRow& row = trialBalance_.rows[index];
    const QString category = row.category.asText().trimmed();
    const BalanceSheetAmounts amounts = amountsOf(row);
    const bool newStandard = request_.builder == StatementBuilder::BalanceSheet;

    // The restricted transfer collects the leaves of restricted income and expense at every level.
    if (newStandard && category == RestrictedProfitAndLoss &&
        row.key.kind() == balances::BalanceKeyKind::Account) {
        // A row is a leaf when the next key is not longer: 4101 followed by 410101 is passed over,
        // 410101 followed by 4102 is taken. This needs subaccounts to follow their parent
        // directly. Taking parents as well would count the money of their subaccounts twice.
        const bool leaf = index + 1 == trialBalance_.rows.size() ||
                          row.key.text().size() >= trialBalance_.rows[index + 1].key.text().size();
        if (leaf) {
            restrictedLeaves_.opening += amounts.opening;
            restrictedLeaves_.closing += amounts.closing;
        }
    }
    // Rows below the first level count for the restricted leaves above and for nothing else.
    if (!row.key.isFirstLevelAccount())
        return std::nullopt;

    const QString code = row.key.accountCode().digits();
    const int chartRow = rows_.rowOf(code);
    const LineCell cell = lineCell(lineCellOf(row, column_));
    // This comes before the category is looked at, so a profit and loss account needs a valid line
    // number too, although its amounts go to profitTarget_ and not to that line.
    if (cell.empty) {
        return stop(
            chartRow, column_,
            missingBalanceSheetLineMessage(column_, row.key.text()) + locationSuffix(chartRow, column_),
            MissingBalanceSheetLineTitle);
    }
    if (!cell.line)
        return balances::reportLineError(chartRow, workbook::columnNumber(column_), lineCellOf(row, column_));

    // The small-enterprise form takes every category containing the profit and loss text. The
    // old-system form takes the exact name only, so a restricted account there goes to its own
    // line. The remaining case names both categories and adds the surplus ones.
    switch (request_.builder) {
        case StatementBuilder::SmallEnterpriseBalanceSheet:
            if (category.contains(ProfitAndLoss))
                return addProfit(amounts);
            break;
        case StatementBuilder::OldSystemBalanceSheet:
            if (category == ProfitAndLoss)
                return addProfit(amounts);
            break;
        default:
            if (category == ProfitAndLoss || category == RestrictedProfitAndLoss)
                return addProfit(amounts);
            if (isAnyOf(category, kSurplusCategories)) {
                // The new target holds for all later profit and loss rows and for
                // restrictedTransfer(). Amounts added before this row stay on the former target.
                surplusTarget_ = true;
                profitTarget_ = closing_.surplusAccountLine1;
                return addProfit(amounts);
            }
            break;
    }

    add(*cell.line, amounts);
    result_.routes.push_back({*cell.line, chartRow, column_, code});
    if (*cell.line == InventoryLine && request_.currentStandard == 0 &&
        request_.builder == StatementBuilder::SmallEnterpriseBalanceSheet)
        add(inventorySubLine(row.name), amounts);
    return std::nullopt;
}

std::optional<workbook::DataError> BalanceSheetPass::addProfit(const BalanceSheetAmounts& amounts) {
    const QStringView closingName =
        workbook::closingAccountName(surplusTarget_ ? StandardCode::Government2019 : closingStandard_);
    // Zero amounts pass without a target, so books with no profit and loss balances do not need a
    // closing account that has a line.
    if (profitTarget_ == 0 && !isZero(amounts)) {
        // Under the government system the new-standard form has no closing account before the first income
        // or expense account; what comes earlier is left out as the form has always done.
        const bool governmentWithoutTarget = !surplusTarget_ &&
                                             closingStandard_ == StandardCode::Government2019 &&
                                             request_.builder == StatementBuilder::BalanceSheet;
        if (!governmentWithoutTarget)
            return nowhereToGo(rows_, closingName, u"损益类", column_);
    }
    add(profitTarget_, amounts);
    if (profitTarget_ != 0)
        routeClosingAccount(profitTarget_, closingName);
    return std::nullopt;
}

void BalanceSheetPass::routeClosingAccount(int line, QStringView name) {
    // The closing account may already have a route from its own row in account(), or from an
    // earlier profit and loss row. One route for each line and chart row is enough for the check.
    for (const BalanceSheetRoute& route : result_.routes) {
        if (route.line == line && route.chartRow == rows_.firstLevelRowNamed(name))
            return;
    }
    const int row = rows_.firstLevelRowNamed(name);
    // A chart row lets a message name the cell. When the account is not in the chart, its name
    // takes the place of the code so that the message can still identify it.
    result_.routes.push_back({line, row, column_, row > 0 ? QString() : name.toString()});
}

std::optional<workbook::DataError> BalanceSheetPass::restrictedTransfer() {
    const int restrictedLine = closing_.restrictedAccountLine1;
    if (restrictedLine == 0 && !isZero(restrictedLeaves_))
        return nowhereToGo(rows_, RestrictedNetAssets, RestrictedProfitAndLoss, column_);
    // The first-level restricted accounts already went to the profit line, so their leaves are
    // taken off there and put on the restricted line. If they brought -300, the profit line gets
    // -300 - (-300) = 0 and the restricted line -300, which leaves the overall sum unchanged.
    BalanceSheetAmounts& profit = result_.lines[profitTarget_];
    profit.opening -= restrictedLeaves_.opening;
    profit.closing -= restrictedLeaves_.closing;
    add(restrictedLine, restrictedLeaves_);
    if (restrictedLine != 0)
        routeClosingAccount(restrictedLine, RestrictedNetAssets);
    return std::nullopt;
}

}  // namespace

ChartColumn balanceSheetColumn(StatementBuilder builder) {
    switch (builder) {
        case StatementBuilder::SmallEnterpriseBalanceSheet:
            return ChartColumn::ReportLine3;
        case StatementBuilder::OldSystemBalanceSheet:
            return ChartColumn::ReportLine2;
        default:
            return ChartColumn::ReportLine1;
    }
}

workbook::DataResult<BalanceSheetComputation> computeBalanceSheet(const balances::TrialBalance& trialBalance,
                                                                  const spreadsheet::CellBlockView& chart,
                                                                  const BalanceSheetRequest& request) {
    return BalanceSheetPass(trialBalance, chart, request).run();
}

int inventorySubLine(QStringView accountName) {
    for (const InventoryGroup& group : kInventoryGroups) {
        for (const QStringView name : group.names) {
            // Names must match exactly: 原材料 gives 10, a longer name that begins with it gives 12.
            // Without the test for empty, an account with no name would match a filler place of
            // the first group and count as materials.
            if (!name.isEmpty() && name == accountName)
                return group.line;
        }
    }
    return OtherInventoryLine;
}

QString missingBalanceSheetLineMessage(ChartColumn column, const QString& accountKey) {
    const QString letter = spreadsheet::columnLetters(workbook::columnNumber(column));
    // The old-system form writes the column letter without blanks in its second sentence.
    const QString fillIn = column == ChartColumn::ReportLine2 ? letter : QStringLiteral(" %1 ").arg(letter);
    return QStringLiteral("  1、发现科目： ") + accountKey + QStringLiteral(" 在科目设置表中 ") + letter +
           QStringLiteral(
               " 列 归属的报表项目行次 未填，必须先指定所有一级科目属于哪个报表项目，报表才能正确生成。") +
           QStringLiteral("\r\n") +
           QStringLiteral(
               "  2、填写方法：科目设置表 平时处于隐藏状态，点击本软件的设置标签时，科目设置表即自动转为显示"
               "状态，在此表的") +
           fillIn + QStringLiteral("列填入科目的对应所属报表项目行次。");
}

}  // namespace statements
