#pragma once
// Writes the combined auxiliary ledger into a fresh copy of "明细账模板": columns A to H as the detail ledger
// shows them, the account code and name of every line in I and J, the header texts, the model row's look
// carried down, a conditional fill on the opening and total rows and the print area.

#include "ledgers/combined_aux_ledger.h"
#include "platform/spreadsheet/cell_block.h"

namespace spreadsheet {
class Worksheet;
}

namespace ledgers {

namespace combined_aux_layout {
// The template's key columns I to K give way to the two account columns I and J.
inline constexpr int AccountCodeColumn = 9;
inline constexpr int AccountNameColumn = 10;
inline constexpr int LastColumn = AccountNameColumn;
inline constexpr int DroppedTemplateColumn = 11;  // K
inline constexpr double AccountCodeWidth = 14;
inline constexpr double AccountNameWidth = 32.78;
inline constexpr QStringView AccountCodeCaption = u"所属科目代码";
inline constexpr QStringView AccountNameCaption = u"所属科目名称";
// Codes show as whole numbers with the spreadsheet's usual right margin.
inline constexpr QStringView AccountCodeFormat = u"0_ ";
}  // namespace combined_aux_layout

// Columns A to J, one block row per ledger row.
spreadsheet::CellBlock combinedAuxRowBlock(const CombinedAuxLedger& ledger);

// The rule that fills a ledger row whose summary is one of the three marker texts; written for row 6.
QString combinedAuxMarkedRowFormula();

void writeCombinedAuxLedgerSheet(spreadsheet::Worksheet& sheet, const CombinedAuxLedger& ledger);

}  // namespace ledgers
