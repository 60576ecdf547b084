// Sheet protection with and without a password, and the macro project of a new workbook.

#include "backends.h"

#include "platform/spreadsheet/spreadsheet_error.h"

namespace contract {
namespace {

using spreadsheet::ProtectionOptions;
using spreadsheet::SpreadsheetError;

TEST_P(SpreadsheetContract, ProtectionRefusesAWrongPasswordAndKeepsTheSheetProtected) {
    ProtectionOptions options;
    options.insertRows = true;
    options.formatCells = true;
    options.selectLockedCells = false;
    sheet->protection().protect(QStringLiteral("记账2024"), options);
    EXPECT_TRUE(sheet->protection().isProtected());
    EXPECT_TRUE(sheet->protection().hasPassword());
    EXPECT_EQ(sheet->protection().options(), options);

    for (const QString& wrong : {QString(), QStringLiteral("记账2025"), QStringLiteral("记账2024 ")})
        EXPECT_THROW(sheet->protection().unprotect(wrong), SpreadsheetError) << wrong.toStdString();
    // Re-protecting to change the options asks for the same password.
    EXPECT_THROW(sheet->protection().protect(QStringLiteral("other"), {}), SpreadsheetError);
    EXPECT_EQ(sheet->protection().options(), options);

    sheet->protection().protect(QStringLiteral("记账2024"), {});
    EXPECT_EQ(sheet->protection().options(), ProtectionOptions{});
    sheet->protection().unprotect(QStringLiteral("记账2024"));
    EXPECT_FALSE(sheet->protection().isProtected());
    EXPECT_FALSE(sheet->protection().hasPassword());
    EXPECT_EQ(sheet->protection().options(), ProtectionOptions{});
}

TEST_P(SpreadsheetContract, ProtectionWithoutPasswordYieldsToAnyPassword) {
    sheet->protection().unprotect(QStringLiteral("x"));  // not protected: nothing to do
    sheet->protection().protect({});
    EXPECT_TRUE(sheet->protection().isProtected());
    EXPECT_FALSE(sheet->protection().hasPassword());
    sheet->protection().unprotect(QStringLiteral("anything"));
    EXPECT_FALSE(sheet->protection().isProtected());
}

TEST_P(SpreadsheetContract, ProtectionBelongsToEachSheet) {
    useSheets({QStringLiteral("凭证"), QStringLiteral("余额")});
    book->sheet(2)->protection().protect(QStringLiteral("pw"));
    EXPECT_FALSE(book->sheet(1)->protection().isProtected());
    EXPECT_TRUE(book->sheet(2)->protection().isProtected());
}

TEST_P(SpreadsheetContract, CopyOfAProtectedSheetIsProtectedWithTheSamePassword) {
    ProtectionOptions options;
    options.deleteRows = true;
    sheet->protection().protect(QStringLiteral("pw"), options);
    spreadsheet::Worksheet* copy = sheet->copy(*sheet, spreadsheet::Placement::After);
    EXPECT_TRUE(copy->protection().isProtected());
    EXPECT_EQ(copy->protection().options(), options);
    EXPECT_THROW(copy->protection().unprotect(QStringLiteral("PW")), SpreadsheetError);
    copy->protection().unprotect(QStringLiteral("pw"));
    EXPECT_TRUE(sheet->protection().isProtected());
}

TEST_P(SpreadsheetContract, NewWorkbookHasNoMacroProject) {
    EXPECT_EQ(book->macroProject().state(), spreadsheet::MacroProjectState::Absent);
    EXPECT_TRUE(book->macroProject().components().empty());
    EXPECT_TRUE(book->macroProject().unreadableReason().isEmpty());
    EXPECT_THROW(book->macroProject().deleteLines(QStringLiteral("Module1"), 1, 1), SpreadsheetError);
}

}  // namespace
}  // namespace contract
