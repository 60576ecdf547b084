#pragma once
// Finding the header row of an exported sheet by its texts: exports often carry a title, the unit and the
// period above the header, which the import steps over rather than asking the user to delete them.

#include <QStringList>
#include <optional>

#include "platform/spreadsheet/cell_block_view.h"

namespace migration {

// Columns looked at in an exported sheet, and rows searched for its header.
inline constexpr int ExportColumnCount = 20;
inline constexpr int HeaderSearchRows = 15;

// The first of rows 1 to 15 with a cell (columns 1 to 20) whose whole text is one of the names; nothing
// when none has one.
std::optional<int> findHeaderRow(const spreadsheet::CellBlockView& block, const QStringList& names);

// The header names the trial balance and the journal are recognised by (their account-code columns).
QStringList trialBalanceHeaderNames();
QStringList journalHeaderNames();

// The whole text of a header cell, compared exactly.
QString headerText(const spreadsheet::CellBlockView& block, int row, int column);

}  // namespace migration
