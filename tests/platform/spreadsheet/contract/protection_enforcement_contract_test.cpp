// A protected sheet refuses what the spreadsheet refuses there: changes to locked cells, and the row,
// column and format operations its options do not allow; unlocked cells stay open.

#include "backends.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace contract {
namespace {

using spreadsheet::CellValue;
using spreadsheet::FormatChange;
using spreadsheet::ProtectionOptions;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

// A voucher sheet whose entry cells B3:D10 are unlocked, protected with the given options.
void protectWithEntryCells(spreadsheet::Worksheet& sheet, const ProtectionOptions& options) {
    sheet.range("A1").setValue(QStringLiteral("凭证"));
    FormatChange unlock;
    unlock.locked = false;
    sheet.formatting().applyFormat({3, 2, 10, 4}, unlock);
    sheet.protection().protect(QStringLiteral("pw"), options);
}

TEST_P(SpreadsheetContract, ProtectedSheetRefusesChangesToLockedCells) {
    protectWithEntryCells(*sheet, {});
    EXPECT_THROW(sheet->range("A1").setValue(QStringLiteral("改")), SpreadsheetError);
    EXPECT_THROW(sheet->range("E5").setFormula(QStringLiteral("=1+1")), SpreadsheetError);
    EXPECT_THROW(sheet->range("A1:A2").clearContents(), SpreadsheetError);
    EXPECT_THROW(sheet->range("B3:E3").setValue(1), SpreadsheetError) << "one locked cell is enough";
    EXPECT_EQ(sheet->range("A1").value(), CellValue::text("凭证"));
    EXPECT_TRUE(sheet->range("B3:B3").value().isEmpty()) << "nothing of a refused write lands";

    sheet->range("B3:D10").setValue(QStringLiteral("摘要"));  // unlocked: open
    sheet->range("C4").setFormula(QStringLiteral("=B3"));
    sheet->range("D10").clearContents();
    EXPECT_EQ(sheet->range("C4").value(), CellValue::text("摘要"));

    FormatChange bold;
    bold.bold = true;
    EXPECT_THROW(sheet->formatting().applyFormat({1, 1, 1, 1}, bold), SpreadsheetError);
    EXPECT_THROW(sheet->structure().insertRows(5, 1), SpreadsheetError);
    EXPECT_THROW(sheet->structure().deleteRows(5, 1), SpreadsheetError);
    EXPECT_THROW(sheet->structure().setRowHeight(2, 2, 30), SpreadsheetError);
    EXPECT_THROW(sheet->structure().setColumnWidth(2, 2, 30), SpreadsheetError);
    EXPECT_THROW(sheet->formatting().merge({1, 1, 1, 3}), SpreadsheetError);

    sheet->protection().unprotect(QStringLiteral("pw"));
    sheet->range("A1").setValue(QStringLiteral("改"));
    EXPECT_EQ(sheet->range("A1").value(), CellValue::text("改"));
}

TEST_P(SpreadsheetContract, ProtectionOptionsOpenWhatTheyAllow) {
    ProtectionOptions options;
    options.insertRows = true;
    options.formatCells = true;
    options.formatRows = true;
    options.formatColumns = true;
    protectWithEntryCells(*sheet, options);
    FormatChange bold;
    bold.bold = true;
    sheet->formatting().applyFormat({1, 1, 1, 1}, bold);
    EXPECT_TRUE(sheet->formatting().format({1, 1}).bold);
    sheet->structure().setRowHeight(2, 2, 30);
    sheet->structure().setColumnWidth(2, 2, 30);
    sheet->structure().insertRows(5, 1);
    EXPECT_EQ(sheet->range("B4").formula(), QString());
    EXPECT_THROW(sheet->structure().deleteRows(5, 1), SpreadsheetError) << "deleting rows is not allowed";
    EXPECT_THROW(sheet->range("A1").setValue(1), SpreadsheetError) << "formatting does not open the contents";
    // What the options let through leaves the sheet protected as it was, password and options.
    EXPECT_TRUE(sheet->protection().isProtected());
    EXPECT_TRUE(sheet->protection().hasPassword());
    EXPECT_EQ(sheet->protection().options(), options);
    EXPECT_THROW(sheet->protection().unprotect(QStringLiteral("错")), SpreadsheetError);
}

TEST_P(SpreadsheetContract, ProtectedSheetRefusesReplaceAndFillIntoLockedCells) {
    sheet->range("A1:A2").setValue(QStringLiteral("旧"));
    sheet->range("B3").setValue(QStringLiteral("旧"));
    sheet->range("B4").setFormula(QStringLiteral("=A1"));
    protectWithEntryCells(*sheet, {});
    spreadsheet::FindOptions find;
    find.pattern = QStringLiteral("旧");
    find.lookIn = spreadsheet::FindIn::Values;
    EXPECT_THROW(sheet->editing().replace({1, 1, 3, 2}, find, QStringLiteral("新")), SpreadsheetError);
    EXPECT_EQ(sheet->range("B3").value(), CellValue::text("旧")) << "a refused replace changes no cell";
    EXPECT_EQ(sheet->range("A2").value(), CellValue::text("旧"));
    EXPECT_EQ(sheet->editing().replace({3, 2, 10, 4}, find, QStringLiteral("新")), 1)
        << "entry cells are open";
    EXPECT_EQ(sheet->range("B3").value(), CellValue::text("新"));

    EXPECT_THROW(sheet->editing().autofill({4, 2, 4, 2}, {4, 2, 4, 6}), SpreadsheetError) << "E4 is locked";
    EXPECT_TRUE(sheet->range("C4").value().isEmpty()) << "nothing of a refused fill lands";
    sheet->editing().autofill({4, 2, 4, 2}, {4, 2, 6, 2});
    EXPECT_EQ(sheet->range("B6").formula(), QStringLiteral("=A3"));
}

TEST_P(SpreadsheetContract, ProtectedSheetRefusesClearingAndPastingIntoLockedCells) {
    sheet->range("F1").setValue(5);
    protectWithEntryCells(*sheet, {});
    EXPECT_THROW(sheet->formatting().clear({1, 1, 1, 1}), SpreadsheetError);
    EXPECT_THROW(sheet->formatting().pasteSpecial(sheet->range("F1"), {1, 1}, spreadsheet::PasteKind::Values),
                 SpreadsheetError);
    EXPECT_THROW(sheet->structure().insertColumns(2, 1), SpreadsheetError);
    EXPECT_THROW(sheet->structure().groupRows(2, 3), SpreadsheetError);
    EXPECT_EQ(sheet->range("A1").value(), CellValue::text("凭证"));
    sheet->formatting().pasteSpecial(sheet->range("F1"), {3, 2}, spreadsheet::PasteKind::Values);
    EXPECT_EQ(sheet->range("B3").value(), CellValue::number(5));
}

}  // namespace
}  // namespace contract
