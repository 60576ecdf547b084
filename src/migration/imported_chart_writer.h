#pragma once
// Writing the accounts read from a trial balance into "科目设置表": the rows in one block over the old
// chart, nothing of the old chart left below them, outline groups for sub-accounts, the shading of
// first-level and parent rows, indented names and the note headers; then the follow-up repairs and the
// account filter list.

#include <QStringList>
#include <vector>

#include "migration/import_follow_ups.h"
#include "migration/trial_balance_reading.h"
#include "platform/spreadsheet/cell_block.h"

namespace spreadsheet {
class Workbook;
}

namespace migration {

// The chart rows of the accounts, columns A to AC: code (a number), level, own name, category, direction and
// the openings in P and Q; every other column empty, so the write clears it.
spreadsheet::CellBlock importedChartBlock(const std::vector<ImportedAccount>& accounts);

// Replaces the chart of the workbook with the accounts (which must not be empty); standardCode chooses the
// template the report lines are reset from. Returns what the follow-ups did not do, for the summary.
QStringList WriteImportedChart(spreadsheet::Workbook& workbook, const std::vector<ImportedAccount>& accounts,
                               int standardCode, const ImportFollowUps& followUps);

}  // namespace migration
