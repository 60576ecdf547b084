#pragma once
// Copying a sheet of the in-memory model, within its workbook or into another one.

#include <memory>

#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded {

// A copy of source (of workbook `from`) ready to be placed into workbook `to`: values, formulas, formats,
// row and column settings and the sheet's kept XML (merges, print setup, validations). Into another
// workbook, texts and cell formats are carried over into that workbook's tables.
//
// Hyperlinks, outside addresses included, and tables are copied. Other parts the sheet links to through its
// relationships (drawings, comments, controls, printer settings) are shared with the original and
// cannot be duplicated blindly: the copy leaves out the elements that refer to them.
std::unique_ptr<model::Sheet> copySheet(const model::Sheet& source, const model::Workbook& from,
                                        model::Workbook& to);

}  // namespace embedded
