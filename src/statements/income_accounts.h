#pragma once
// The statement accounts of an income statement: every chart row whose category the builder takes, with
// its line and balance direction and the amounts the voucher walk sums into it. Loading checks the chart
// first: each first-level account must have its category, direction and line, and no code may repeat,
// so a statement is never computed from a chart that would route amounts to the wrong lines.

#include "balances/balance_data_error.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "statements/income_rules.h"
#include "workbook/balance_direction.h"
#include "workbook/data_error.h"
#include "workbook/parse_result.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace statements {

struct IncomeAccount {
    int row = 0;   // in "科目设置表"
    QString code;  // digits
    QString category;
    workbook::BalanceDirection direction = workbook::BalanceDirection::Credit;
    // Empty only for an old-system account whose line cell is empty: it is summed but reaches no line.
    std::optional<int> line;
    bool restricted = false;

    // Net debit amounts (debit minus credit), exactly as the cells give them.
    numeric::Decimal period;
    numeric::Decimal year;
    numeric::Decimal priorYear;
    // The parts posted to accounts of the restricted category, on the account and its ancestors.
    numeric::Decimal restrictedPeriod;
    numeric::Decimal restrictedYear;
};

class IncomeAccounts {
  public:
    // In chart order.
    const std::vector<IncomeAccount>& accounts() const { return accounts_; }
    std::vector<IncomeAccount>& accounts() { return accounts_; }
    // The account with these code digits, or nullptr.
    IncomeAccount* find(const QString& code);
    const IncomeAccount* find(const QString& code) const;

    void add(IncomeAccount account);

  private:
    std::vector<IncomeAccount> accounts_;
    QHash<QString, int> indexByCode_;
};

// The incomplete-chart message: "提示：发现 科目设置表中 科目代码为：" with the code and the column's
// wording.
enum class MissingChartCell { Category, Direction, Line };
QString incompleteChartMessage(const QString& code, MissingChartCell missing, ChartWording wording);

bool isBlankCell(const spreadsheet::CellValue& cell);

// Reads the chart block (row n of the block is sheet row n) from row 3 to its end. The first-level rows
// above the first empty code are validated in the order category, direction, line; every row with a code
// is checked for a usable, unrepeated code; the rows of the builder's categories (with a line, unless the
// builder registers without one) become statement accounts.
workbook::DataResult<IncomeAccounts> loadIncomeAccounts(const spreadsheet::CellBlock& chart,
                                                        const IncomeRules& rules);

}  // namespace statements
