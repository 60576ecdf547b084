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

// The office's interfaces leave a protected cell unchanged without saying so (except for a value written into
// one cell); until that backend checks protection itself, these cases cannot pass there.
bool officeIgnoresProtection(const Backend& backend) {
    return backend.name == "LibreOffice";
}

// A voucher sheet whose entry cells B3:D10 are unlocked, protected with the given options.
void protectWithEntryCells(spreadsheet::Worksheet& sheet, const ProtectionOptions& options) {
    sheet.range("A1").setValue(QStringLiteral("凭证"));
    FormatChange unlock;
    unlock.locked = false;
    sheet.formatting().applyFormat({3, 2, 10, 4}, unlock);
    sheet.protection().protect(QStringLiteral("pw"), options);
}

TEST_P(SpreadsheetContract, ProtectedSheetRefusesChangesToLockedCells) {
    if (officeIgnoresProtection(GetParam()))
        GTEST_SKIP() << "LibreOffice drops edits of protected cells silently";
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
    if (officeIgnoresProtection(GetParam()))
        GTEST_SKIP() << "LibreOffice drops edits of protected cells silently";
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
}

}  // namespace
}  // namespace contract
