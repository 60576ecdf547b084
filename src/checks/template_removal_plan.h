#pragma once
// Which template sheets the file-slimming removes: a fixed list of templates and help sheets, and the
// report templates of the accounting standards other than the account set's own. The chart template of the
// account set's own standard stays, since the report-line reset reads it, and so do the voucher-sheet and
// memo templates that re-initialisation copies: nothing it removes is a template the environment check asks
// for.

#include <QString>
#include <QStringList>

namespace checks {

// In the order they are removed; the caller passes over the sheets the workbook does not hold.
QStringList templateSheetsToRemove(int standardCode);

}  // namespace checks
