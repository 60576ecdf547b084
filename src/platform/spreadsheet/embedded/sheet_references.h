#pragma once
// Formulas and names follow a sheet that changes its name, as in the spreadsheet: 科目余额表!C3 becomes
// 'new name'!C3 everywhere the workbook refers to the sheet; references to a deleted sheet become #REF!.

#include <QString>
#include <string>

#include "platform/spreadsheet/embedded/model/workbook.h"

namespace embedded {

// formula is model text (A1, without the leading "="); references to sheet `from` (any letter case) name
// `to`.
std::string renameSheetInFormula(const std::string& formula, const QString& from, const QString& to);

// formula with every reference to sheet `removed` turned into #REF!, as the spreadsheet does when the sheet
// is deleted: 旧表!A1+1 becomes #REF!+1.
std::string breakSheetInFormula(const std::string& formula, const QString& removed);

// Every formula of every sheet and every defined name of the workbook.
void renameSheetReferences(model::Workbook& workbook, const QString& from, const QString& to);
// The formulas of one sheet.
void renameSheetReferences(model::Sheet& sheet, const QString& from, const QString& to);
// Every formula and defined name of the workbook, after sheet `removed` is gone.
void breakSheetReferences(model::Workbook& workbook, const QString& removed);

}  // namespace embedded
