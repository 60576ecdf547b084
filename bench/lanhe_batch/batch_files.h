#pragma once
// Files the batch driver puts where --out says, in one rename as every save does: a kill leaves either the
// previous file or the complete new one, and a file that stood there is kept as NAME.bak.

#include <QString>

namespace batch {

enum class Placement { Copy, Move };

// Puts the file at `from` at `to` (nothing happens when both name the same file). Throws
// spreadsheet::SpreadsheetError naming both files.
void placeFile(const QString& from, const QString& to, Placement placement);

// Whether the two paths name the same file on disk.
bool sameFile(const QString& first, const QString& second);

}  // namespace batch
