#pragma once
// The full path of the account-set workbook last created or downloaded into the program folder, which the
// window that opens a new workbook opens. One per program run.

#include <QString>

namespace accountset {

struct NewWorkbookPath {
    QString path;
};

}  // namespace accountset
