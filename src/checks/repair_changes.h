#pragma once
// What a repair plans to write: single cells, each named by its sheet row and column, so that only the
// cells whose values change are written and every formula elsewhere stays. The plans are computed from
// blocks of values; the runs write them through the spreadsheet.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/spreadsheet/cell_value.h"

namespace spreadsheet {
class Worksheet;
}

namespace checks {

struct CellChange {
    int row = 0;
    int column = 0;
    spreadsheet::CellValue value;
    friend bool operator==(const CellChange&, const CellChange&) = default;
};

// Something the repair saw and deliberately left as it was, to be told to the user.
struct RepairSkip {
    int row = 0;
    int column = 0;
    QString reason;
};

// Writes each change into its cell, one call per cell.
void writeChanges(spreadsheet::Worksheet& sheet, const std::vector<CellChange>& changes);

// The changes without those whose cell holds a formula: a tidy-up never turns a formula into a value. Each
// change left out is added to `skipped`.
std::vector<CellChange> leavingFormulas(spreadsheet::Worksheet& sheet, std::vector<CellChange> changes,
                                        std::vector<RepairSkip>& skipped);

// Whether two cell values are the same for a repair: same type and same content (a date and the same plain
// serial differ only in format, so they count as the same).
bool sameValue(const spreadsheet::CellValue& a, const spreadsheet::CellValue& b);

// "A5、C7、……" for a message: at most `shown` addresses, then how many more.
QString cellList(const QStringList& addresses, int shown = 10);

}  // namespace checks
