/*
 * Applies a repair's planned cell writes to a sheet and supplies the small tools the plans need.
 * Writing does not look at what a cell holds, so a caller that must keep formulas passes its
 * changes through leavingFormulas first and writes what comes back.
 */
#include "checks/repair_changes.h"

#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/worksheet.h"

namespace checks {

void writeChanges(spreadsheet::Worksheet& sheet, const std::vector<CellChange>& changes) {
    for (const CellChange& change : changes)
        sheet.cell(change.row, change.column).setValue(change.value);
}

std::vector<CellChange> leavingFormulas(spreadsheet::Worksheet& sheet, std::vector<CellChange> changes,
                                        std::vector<RepairSkip>& skipped) {
    // The predicate also records the skip; erase_if calls it exactly once per change, so no cell
    // is reported twice for one change.
    std::erase_if(changes, [&](const CellChange& change) {
        if (!sheet.cell(change.row, change.column).hasFormula())
            return false;
        skipped.push_back({change.row, change.column, QStringLiteral("是公式，未改动")});
        return true;
    });
    return changes;
}

bool sameValue(const spreadsheet::CellValue& a, const spreadsheet::CellValue& b) {
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
        case spreadsheet::CellValue::Type::Empty:
            return true;
        case spreadsheet::CellValue::Type::Number:
            return a.toNumber() == b.toNumber();
        case spreadsheet::CellValue::Type::Text:
            return a.toText() == b.toText();
        // The remaining types have no typed comparison here and are compared by their text.
        default:
            return a.asText() == b.asText();
    }
}

QString cellList(const QStringList& addresses, int shown) {
    QString text = addresses.mid(0, shown).join(QStringLiteral("、"));
    // The number is the total, not the remainder: 12 addresses with shown 10 give ten addresses
    // and then 12.
    if (addresses.size() > shown)
        text += QStringLiteral(" 等共 %1 处").arg(addresses.size());
    return text;
}

}  // namespace checks
