// Outline buttons: showing an outline down to a level hides the rows and columns of deeper groups, and
// showing it all again brings them back.

#include "backends.h"
#include "platform/spreadsheet/spreadsheet_error.h"

namespace contract {
namespace {

using spreadsheet::SpreadsheetError;

TEST_P(SpreadsheetContract, OutlineLevelsShowAndHideTheirGroups) {
    sheet->range("A1:A12").setValue(1);
    sheet->structure().groupRows(2, 9);
    sheet->structure().groupRows(3, 5);  // nested: rows 3 to 5 at level 2
    sheet->structure().groupColumns(2, 4);

    sheet->structure().showRowLevels(2);  // buttons "2": level-2 rows hide
    for (const auto& [row, hidden] : std::vector<std::pair<int, bool>>{
             {1, false}, {2, false}, {3, true}, {5, true}, {6, false}, {9, false}, {10, false}})
        EXPECT_EQ(sheet->structure().isRowHidden(row), hidden) << row;
    sheet->structure().showRowLevels(1);
    for (const auto& [row, hidden] :
         std::vector<std::pair<int, bool>>{{1, false}, {2, true}, {6, true}, {9, true}, {10, false}})
        EXPECT_EQ(sheet->structure().isRowHidden(row), hidden) << row;
    sheet->structure().showRowLevels(8);
    for (int row = 1; row <= 10; ++row)
        EXPECT_FALSE(sheet->structure().isRowHidden(row)) << row;

    sheet->structure().showColumnLevels(1);
    EXPECT_FALSE(sheet->structure().isColumnHidden(1));
    EXPECT_TRUE(sheet->structure().isColumnHidden(2));
    EXPECT_TRUE(sheet->structure().isColumnHidden(4));
    EXPECT_FALSE(sheet->structure().isColumnHidden(5));
    sheet->structure().showColumnLevels(2);
    EXPECT_FALSE(sheet->structure().isColumnHidden(3));
    sheet->structure().ungroupColumns(2, 4);

    EXPECT_THROW(sheet->structure().showRowLevels(0), SpreadsheetError);
    EXPECT_THROW(sheet->structure().showColumnLevels(9), SpreadsheetError);
    EXPECT_THROW(sheet->structure().groupColumns(3, 2), SpreadsheetError);
}

}  // namespace
}  // namespace contract
