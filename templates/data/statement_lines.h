#pragma once
// The numbered lines of every statement template whose lines the chart's report-line columns name. The
// builders find a line by the number in column B (F on the right half of a balance sheet); these tables
// fix those numbers, so the charts and the template sheets agree on them.

#include <QStringView>
#include <span>

namespace templates {

enum class LineKind {
    Accounts,   // first-level accounts are routed here through their report-line column
    Breakdown,  // a part of another line (其中：...): sub-accounts with a line of their own, or the builder
    Total,      // the template's formula (合计, 总计, 净值, 营业利润 ...); no account may name it
    Transfer,   // written by the builder itself: net assets released from restriction
};

// Balance sheets show assets on the left half (line number in B) and liabilities and equity or net assets
// on the right half (F); income statements have one side.
enum class StatementSide { Left, Right };

struct StatementLine {
    int number;
    QStringView label;
    LineKind kind;
    StatementSide side;
};

struct StatementLayout {
    QStringView templateSheet;  // "资产负债表模板01", ...
    QStringView title;          // the statement's name in its title row
    std::span<const StatementLine> lines;
};

std::span<const StatementLayout> statementLayouts();
// The layout of a template sheet, or nullptr when no chart column routes into it.
const StatementLayout* findStatementLayout(QStringView templateSheet);
// The line of a layout with this number, or nullptr.
const StatementLine* findStatementLine(const StatementLayout& layout, int number);

}  // namespace templates
