// The column outline of a sheet in the office and showing its outlines down to a level. The office groups
// columns as it groups rows, and, like for rows, its interfaces do not read the level of a column.

#include <com/sun/star/sheet/XSheetOutline.hpp>
#include <com/sun/star/table/TableOrientation.hpp>

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/libreoffice/libreoffice_sheet_structure.h"
#include "platform/spreadsheet/libreoffice/libreoffice_workbook.h"
#include "platform/spreadsheet/libreoffice/libreoffice_worksheet.h"
#include "platform/spreadsheet/libreoffice/uno_support.h"

namespace libreoffice {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using spreadsheet::SpreadsheetError;

// Takes columns counted from 1, both ends included, and throws for an empty or reversed span, so
// callers can subtract 1 without going below the office's first column.
void checkColumns(int first, int last) {
    if (first < 1 || last < first || last > spreadsheet::kMaxColumns)
        throw SpreadsheetError(QStringLiteral("列 %1 至 %2 超出工作表的范围。").arg(first).arg(last));
}

// Levels 1 to 8 are the outline buttons; they reach the office as 0 to 7.
void checkLevel(int level) {
    if (level < 1 || level > 8)
        throw SpreadsheetError(QStringLiteral("分级显示的级别必须在 1 到 8 之间。"));
}

// Looks the sheet up by its current name on each call and throws if it offers no outline
// interface.
Reference<css::sheet::XSheetOutline> outlineOf(const LibreOfficeWorksheet& sheet) {
    return {sheet.officeWorkbook().officeSheet(sheet.name()), UNO_QUERY_THROW};
}

}  // namespace

// Never returns a level: a column off the sheet gets the range error, any other column the error
// that the level cannot be read.
int LibreOfficeSheetStructure::columnOutlineLevel(int column) const {
    checkColumns(column, column);
    throw SpreadsheetError(QStringLiteral("LibreOffice 不提供读取列分级显示级别的接口（工作表“%1”%2 列）。")
                               .arg(sheet_.name(), spreadsheet::columnLetters(column)));
}

void LibreOfficeSheetStructure::groupColumns(int first, int last) {
    checkColumns(first, last);
    // Kept in a local so that it lives until the office call below is over; a discarded result
    // would be destroyed at once. The range spans the full height of the columns.
    const ProtectionLift lift =
        sheet_.permitEdit(spreadsheet::ProtectedEdit::Structure, {1, first, spreadsheet::kMaxRows, last});
    officeCall(QStringLiteral("组合工作表“%1”的列").arg(sheet_.name()), [&] {
        // The office counts columns from 0, so columns 3 to 5 go out as 2 to 4. The rows stay 0
        // because the orientation makes the call act on whole columns.
        outlineOf(sheet_)->group(css::table::CellRangeAddress(0, first - 1, 0, last - 1, 0),
                                 css::table::TableOrientation_COLUMNS);
    });
}

void LibreOfficeSheetStructure::ungroupColumns(int first, int last) {
    checkColumns(first, last);
    const ProtectionLift lift =
        sheet_.permitEdit(spreadsheet::ProtectedEdit::Structure, {1, first, spreadsheet::kMaxRows, last});
    // Same conversion as in groupColumns(), so the same first and last column address the same
    // group.
    officeCall(QStringLiteral("取消组合工作表“%1”的列").arg(sheet_.name()), [&] {
        outlineOf(sheet_)->ungroup(css::table::CellRangeAddress(0, first - 1, 0, last - 1, 0),
                                   css::table::TableOrientation_COLUMNS);
    });
}

// The office counts the levels it shows from 0: its level 0 is the outline button 1, the ungrouped rows only.
void LibreOfficeSheetStructure::showRowLevels(int level) {
    checkLevel(level);
    // The edit is asked for the entire sheet, since showing a level can hide or reveal rows
    // anywhere on it.
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Structure,
                                                  {1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns});
    officeCall(QStringLiteral("显示工作表“%1”的行分级").arg(sheet_.name()), [&] {
        outlineOf(sheet_)->showLevel(static_cast<sal_Int16>(level - 1), css::table::TableOrientation_ROWS);
    });
}

void LibreOfficeSheetStructure::showColumnLevels(int level) {
    checkLevel(level);
    const ProtectionLift lift = sheet_.permitEdit(spreadsheet::ProtectedEdit::Structure,
                                                  {1, 1, spreadsheet::kMaxRows, spreadsheet::kMaxColumns});
    officeCall(QStringLiteral("显示工作表“%1”的列分级").arg(sheet_.name()), [&] {
        // Button 1 becomes level 0 and button 3 becomes level 2, as for rows; the cast is sound
        // because checkLevel() has bounded the value.
        outlineOf(sheet_)->showLevel(static_cast<sal_Int16>(level - 1), css::table::TableOrientation_COLUMNS);
    });
}

}  // namespace libreoffice
