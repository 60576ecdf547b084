/*
 * Turns the rows of the chart sheet into a flat list of nodes linked by parent index, and words
 * the faults found on the way. buildAccountTree goes over the rows twice: the first pass collects
 * the codes to show with their ancestors, the second places them or records a fault. One downward
 * pass is enough to place them because a parent has to stand above its children.
 * hierarchyFaultMessage then turns the fault list into text for the user.
 */
#include "browsers/account_browser/account_tree.h"

#include "workbook/chart_sheet.h"
#include "workbook/code_cell.h"
#include "workbook/sheet_view.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace browsers {
namespace {

using workbook::ChartColumn;
using workbook::columnNumber;

constexpr int FirstLevelCodeLength = 4;
// A message that lists thousands of rows helps nobody: the first ones are listed, the rest counted.
constexpr std::size_t ListedFaults = 20;

// A cell that does not read as digits keeps its trimmed text as the code, so a mistyped code still
// takes part in the checks and can be reported.
QString codeOfCell(const spreadsheet::CellValue& cell) {
    if (const auto digits = workbook::codeDigitsFromCell(cell))
        return *digits;
    return cell.asText().trimmed();
}

}  // namespace

QString accountNodeKey(QStringView code) {
    return QStringLiteral("A") + code.toString();
}

QString codeOfNodeKey(QStringView key) {
    return key.mid(1).toString();
}

AccountTree buildAccountTree(const spreadsheet::CellBlock& chart, const std::function<bool(int)>& shown) {
    const int codeColumn = columnNumber(ChartColumn::Code);
    const int nameColumn = columnNumber(ChartColumn::Name);
    const int lastRow = chart.rows();

    // Indexed by sheet row, hence the extra slot for the unused row 0; max keeps the size from
    // going negative.
    std::vector<QString> codes(static_cast<std::size_t>(std::max(lastRow + 1, 0)));
    QSet<QString> wanted;  // the codes of shown rows and of every account above them
    for (int row = workbook::ChartFirstDataRow; row <= lastRow; ++row) {
        QString code = codeOfCell(workbook::cellAt(chart, row, codeColumn));
        if (code.size() >= FirstLevelCodeLength && shown(row)) {
            // Two digits go at a time: 10020103 adds 10020103, 100201 and 1002.
            for (qsizetype length = code.size(); length >= FirstLevelCodeLength; length -= 2)
                wanted.insert(code.left(length));
        }
        codes[static_cast<std::size_t>(row)] = std::move(code);
    }

    AccountTree tree;
    QHash<QString, int> nodeOfCode;
    QSet<QString> seen;  // codes met above the current row, placed or not
    for (int row = workbook::ChartFirstDataRow; row <= lastRow; ++row) {
        const QString& code = codes[static_cast<std::size_t>(row)];
        if (code.size() < FirstLevelCodeLength)
            continue;
        const bool repeated = seen.contains(code);
        // Parents are found by length alone. The five-character 10011 looks for 100, which is too
        // short to have been recorded, so it counts as having no parent.
        const bool parentSeen =
            code.size() == FirstLevelCodeLength || seen.contains(code.left(code.size() - 2));
        // Recorded before the filter and the fault checks, so that later rows can tell a parent
        // that was met but not placed from one that does not exist.
        seen.insert(code);
        if (!wanted.contains(code))
            continue;
        // The first row with the code keeps the node, and later sub-accounts go under it.
        if (repeated) {
            tree.faults.push_back({row, code, HierarchyFaultKind::CodeRepeated});
            continue;
        }
        int parent = -1;
        if (code.size() > FirstLevelCodeLength) {
            const auto found = nodeOfCode.constFind(code.left(code.size() - 2));
            if (found == nodeOfCode.cend()) {
                // Below a faulty row the parent was seen but not placed: that row's fault covers this one.
                if (!parentSeen)
                    tree.faults.push_back({row, code, HierarchyFaultKind::ParentMissing});
                continue;
            }
            parent = *found;
            tree.nodes[static_cast<std::size_t>(parent)].hasChildren = true;
        }
        AccountTreeNode node;
        node.key = accountNodeKey(code);
        node.code = code;
        node.text = workbook::cellAt(chart, row, codeColumn).asText().trimmed() + QStringLiteral("  ") +
                    workbook::cellAt(chart, row, nameColumn).asText();
        node.parent = parent;
        node.chartRow = row;
        // The index must be taken before push_back, while size() is still the position the node
        // will get.
        nodeOfCode.insert(code, static_cast<int>(tree.nodes.size()));
        tree.nodes.push_back(std::move(node));
    }
    return tree;
}

QString hierarchyFaultMessage(const std::vector<HierarchyFault>& faults) {
    if (faults.empty())
        return {};
    QStringList lines;
    lines << QStringLiteral("   错误提示： 请检查科目设置表中以下各行的科目代码，可能存在输入错误 ！");
    for (std::size_t i = 0; i < faults.size() && i < ListedFaults; ++i) {
        const HierarchyFault& fault = faults[i];
        const QString reason =
            fault.kind == HierarchyFaultKind::CodeRepeated
                ? QStringLiteral("此行科目代码与上面某行的科目代码重复。")
                : QStringLiteral("此行科目代码的上级科目代码 与上行科目代码的上级科目代码不一致。");
        // The code and the reason go in with one arg call, so a "%1" typed into a code cell is not
        // taken for a placeholder.
        lines << QStringLiteral("第 %1 行第一列科目代码： %2  错误原因： %3")
                     .arg(fault.chartRow)
                     .arg(fault.code, reason);
    }
    if (faults.size() > ListedFaults)
        lines << QStringLiteral("……共 %1 行有误，以上列出前 %2 行。").arg(faults.size()).arg(ListedFaults);
    lines << QStringLiteral("这些科目及其下级科目未列入科目树，请先检查处理后再重新运行本功能。");
    return lines.join(u'\n');
}

}  // namespace browsers
