#pragma once
// The tables (list objects) of a copied sheet: the spreadsheet gives the copy tables of its own, each in a
// new part with an id and a name no other table of the receiving workbook has.

#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded {

// Adds to `to` a copy of each table part of source (of workbook `from`) and links copy to them. The copy
// has lost the source's relationships already. A copied table is named as the spreadsheet names it: its
// name followed by the first number that makes it unique ("凭证" becomes "凭证2").
void copyListObjects(const model::Sheet& source, const model::Workbook& from, model::Sheet& copy,
                     model::Workbook& to);

}  // namespace embedded
