#pragma once
// One account of a chart as the template's "科目设置表" holds it: code, name, category, balance direction,
// auxiliary, foreign-currency and quantity settings and the statement lines of its first-level account.

#include "workbook/account_category.h"
#include "workbook/balance_direction.h"

#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace templates {

// The four report-line columns; 0 leaves the cell empty. A sub-account carries a line only where it has a
// line of its own (a breakdown line such as 其中：利息费用), never a copy of its first-level account's.
struct ReportLines {
    int v = 0;   // ReportLine1: statements of the standard's current format
    int x = 0;   // ReportLine2: the older system's format
    int z = 0;   // ReportLine3: the small-enterprise tax-filing format
    int ab = 0;  // ReportLine4: income statement 04

    friend bool operator==(const ReportLines&, const ReportLines&) = default;
};

// Columns F/G (auxiliary flag and class), I (currency) and K/L (quantity flag and unit).
struct AccountTraits {
    QStringView auxClass;   // G, beginning with the class digit ("1-客户"); not empty = F holds "是"
    QStringView currency;   // I: the currency name of a foreign-currency account
    bool quantity = false;  // K "是"
    QStringView unit;       // L: unit of measure of a quantity account

    bool isAuxiliary() const { return !auxClass.isEmpty(); }
    bool isForeignCurrency() const { return !currency.isEmpty(); }
};

struct ChartAccount {
    QStringView code;
    QStringView name;  // this level's name only
    workbook::AccountCategory category;
    workbook::BalanceDirection direction;
    AccountTraits traits;
    ReportLines lines;

    int level() const { return static_cast<int>(code.size() / 2 - 1); }
    bool isFirstLevel() const { return code.size() == 4; }
};

// The row of a code in a chart, or nullptr.
const ChartAccount* findAccount(std::span<const ChartAccount> chart, QStringView code);
// True when no other account of the chart has this code as its parent.
bool isLeafAccount(std::span<const ChartAccount> chart, QStringView code);
// The name as voucher column E holds it: the level names from the first level down, joined by "-".
// Empty when the code or one of its ancestors is missing from the chart.
QString fullAccountName(std::span<const ChartAccount> chart, QStringView code);

}  // namespace templates
