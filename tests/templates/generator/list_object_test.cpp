// Tables the generator adds to a sheet: refused over a header the spreadsheet could not name columns by,
// and read back from the file as a table that grows with rows inserted into it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/range.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "templates/generator/generated_workbooks.h"
#include "templates/generator/list_object.h"
#include "templates/generator/sheet_styling.h"

namespace templates::generator {
namespace {

using spreadsheet::RangeAddress;

TEST(ListObject, RefusesAnEmptyOrRepeatedHeader) {
    embedded::EmbeddedApplication app;
    spreadsheet::Worksheet& sheet = *app.addWorkbook()->sheet(1);
    writeTexts(sheet, 1, 1, {QStringLiteral("日期"), QString(), QStringLiteral("金额")});
    EXPECT_THROW(addListObject(sheet, RangeAddress{1, 1, 3, 3}, QStringLiteral("Empty")),
                 spreadsheet::SpreadsheetError);
    writeTexts(sheet, 1, 1, {QStringLiteral("日期"), QStringLiteral("Amount"), QStringLiteral("amount")});
    EXPECT_THROW(addListObject(sheet, RangeAddress{1, 1, 3, 3}, QStringLiteral("Repeated")),
                 spreadsheet::SpreadsheetError);
    EXPECT_TRUE(testing::tableAreas(sheet).empty());
}

TEST(ListObject, IsReadBackAndGrowsWithInsertedRows) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("表格.xlsx"));
    {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook& book = *app.addWorkbook();
        spreadsheet::Worksheet& sheet = *book.sheet(1);
        writeTexts(sheet, 2, 1, {QStringLiteral("年-月-日"), QStringLiteral("核算项目2\r\n（暂不用）")});
        addListObject(sheet, RangeAddress{2, 1, 5, 2}, QStringLiteral("Lines"));
        // A second table, on another sheet, gets a part of its own.
        spreadsheet::Worksheet& second = *book.addSheet(QStringLiteral("第二"));
        writeTexts(second, 1, 1, {QStringLiteral("编码")});
        addListObject(second, RangeAddress{1, 1, 2, 1}, QStringLiteral("Second"));
        book.saveAs(path);
    }
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook& book = *app.open(path);
    spreadsheet::Worksheet& sheet = *book.sheet(1);
    EXPECT_THAT(testing::tableAreas(sheet), ::testing::ElementsAre(QStringLiteral("A2:B5")));
    sheet.structure().insertRows(4, 3);
    EXPECT_THAT(testing::tableAreas(sheet), ::testing::ElementsAre(QStringLiteral("A2:B8")));
    EXPECT_THAT(testing::tableAreas(*book.sheet(2)), ::testing::ElementsAre(QStringLiteral("A1:A2")));
}

}  // namespace
}  // namespace templates::generator
