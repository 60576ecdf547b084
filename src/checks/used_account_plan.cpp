#include "checks/used_account_plan.h"

#include <QSet>

#include "checks/check_cells.h"

namespace checks {
namespace {

using spreadsheet::CellValue;

constexpr int OpeningDebitColumn = 16;   // P
constexpr int OpeningCreditColumn = 17;  // Q

// A 0 counts as filled in; blanks alone do not.
bool filledIn(const CellValue& cell) {
    return !isEmptyCell(cell) && !(cell.isText() && cell.toText().trimmed().isEmpty());
}

// The key of every account the code belongs to: itself and each shorter start of its digits.
void addWithAncestors(QSet<QString>& keys, const QString& key) {
    for (qsizetype length = 2; length <= key.size(); ++length)
        keys.insert(key.left(length));
}

}  // namespace

UsedAccountPlan planUsedAccountMarks(const spreadsheet::CellBlock& chart,
                                     const spreadsheet::CellBlock& voucherCodes) {
    QSet<QString> used;
    for (int row = 1; row <= voucherCodes.rows(); ++row)
        if (const auto key = codeKey(cellAt(voucherCodes, row, 1)))
            addWithAncestors(used, *key);
    for (int row = 3; row <= chart.rows(); ++row) {
        const auto key = codeKey(cellAt(chart, row, 1));
        if (key && (filledIn(cellAt(chart, row, OpeningDebitColumn)) ||
                    filledIn(cellAt(chart, row, OpeningCreditColumn))))
            addWithAncestors(used, *key);
    }

    UsedAccountPlan plan;
    const CellValue header = CellValue::text(UsedMarkHeader);
    if (!sameValue(cellAt(chart, 2, UsedMarkColumn), header))
        plan.changes.push_back({2, UsedMarkColumn, header});
    for (int row = 3; row <= chart.rows(); ++row) {
        const auto key = codeKey(cellAt(chart, row, 1));
        if (!key || *key == QStringLiteral(" 0"))
            continue;
        const bool inUse = used.contains(*key);
        (inUse ? plan.used : plan.unused) += 1;
        const CellValue mark = inUse ? CellValue::text(UsedMark) : CellValue();
        const CellValue& old = cellAt(chart, row, UsedMarkColumn);
        if (inUse ? !sameValue(old, mark) : !isEmptyCell(old))
            plan.changes.push_back({row, UsedMarkColumn, mark});
    }
    return plan;
}

}  // namespace checks
