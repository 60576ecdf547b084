// Structure changes on the embedded backend: the ranges it carries as XML follow the shift, and outline
// settings survive saving and loading, also as openpyxl reads them.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/model/workbook.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"

namespace {

using embedded::model::PreservedElement;

embedded::model::Sheet& modelOf(spreadsheet::Worksheet& sheet) {
    return *dynamic_cast<embedded::EmbeddedWorksheet&>(sheet).modelSheet();
}

embedded::model::Workbook& modelOf(spreadsheet::Workbook& book) {
    return dynamic_cast<embedded::EmbeddedWorkbook&>(book).model();
}

std::string preservedXml(const embedded::model::Sheet& sheet, const std::string& name) {
    for (const PreservedElement& element : sheet.preserved())
        if (element.name == name)
            return element.xml;
    return {};
}

// What openpyxl reads from the file: the script's printed lines.
std::string openpyxlSays(const QString& path, const QString& script, bool load = true) {
    QProcess python;
    const QString opening = load ? QStringLiteral("wb = openpyxl.load_workbook(%1)\nws = wb.worksheets[0]\n")
                                       .arg(QLatin1Char('"') + path + QLatin1Char('"'))
                                 : QString();
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import openpyxl\n") + opening + script});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed().toStdString();
}

class StructureFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        book = app.addWorkbook();
        sheet = book->sheet(1);
        sheet->setName(QStringLiteral("账页"));
    }
    // Saves, closes and opens the workbook again; sheet points into the reopened one.
    void reload() {
        const QString path = folder.filePath(QStringLiteral("账簿.xlsx"));
        book->saveAs(path);
        book->close(false);
        book = app.open(path);
        sheet = book->sheet(1);
    }

    QTemporaryDir folder;
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* book = nullptr;
    spreadsheet::Worksheet* sheet = nullptr;
};

TEST_F(StructureFile, MergesFormatsAndLinksFollowInsertedAndDeletedRows) {
    sheet->range("A1").setValue(1.0);
    auto& preserved = modelOf(*sheet).preserved();
    preserved.push_back({"mergeCells",
                         "<mergeCells count=\"4\"><mergeCell ref=\"A2:B4\"/><mergeCell ref=\"C3:D3\"/>"
                         "<mergeCell ref=\"E6:E7\"/><mergeCell ref=\"A9:B9\"/></mergeCells>"});
    preserved.push_back(
        {"conditionalFormatting",
         "<conditionalFormatting sqref=\"A3:A8 C9\"><cfRule type=\"expression\" priority=\"1\">"
         "<formula>$A3&gt;A$9</formula></cfRule></conditionalFormatting>"});
    preserved.push_back({"hyperlinks",
                         "<hyperlinks><hyperlink ref=\"B5\" location=\"账页!A1\"/>"
                         "<hyperlink ref=\"B7\" location=\"账页!A2\"/></hyperlinks>"});

    sheet->structure().insertRows(3, 2);
    EXPECT_EQ(preservedXml(modelOf(*sheet), "mergeCells"),
              "<mergeCells count=\"4\"><mergeCell ref=\"A2:B6\"/><mergeCell ref=\"C5:D5\"/>"
              "<mergeCell ref=\"E8:E9\"/><mergeCell ref=\"A11:B11\"/></mergeCells>");
    EXPECT_EQ(preservedXml(modelOf(*sheet), "conditionalFormatting"),
              "<conditionalFormatting sqref=\"A5:A10 C11\"><cfRule type=\"expression\" priority=\"1\">"
              "<formula>$A5&gt;A$11</formula></cfRule></conditionalFormatting>");

    // Rows 8 and 9 go: the merge E8:E9 goes whole, the link in row 9 with it.
    sheet->structure().deleteRows(8, 2);
    reload();
    EXPECT_EQ(preservedXml(modelOf(*sheet), "mergeCells"),
              "<mergeCells count=\"3\"><mergeCell ref=\"A2:B6\"/><mergeCell ref=\"C5:D5\"/>"
              "<mergeCell ref=\"A9:B9\"/></mergeCells>");
    EXPECT_EQ(preservedXml(modelOf(*sheet), "hyperlinks"),
              "<hyperlinks><hyperlink ref=\"B7\" location=\"账页!A1\"/></hyperlinks>");
    const QString path = folder.filePath(QStringLiteral("账簿.xlsx"));
    EXPECT_EQ(openpyxlSays(path,
                           "print(sorted(str(r) for r in ws.merged_cells.ranges))\n"
                           "print(ws.conditional_formatting._cf_rules and "
                           "[str(r.sqref) for r in ws.conditional_formatting])"),
              "['A2:B6', 'A9:B9', 'C5:D5']\n['A5:A8 C9']");
}

TEST_F(StructureFile, PrintAreaFollowsTheRows) {
    modelOf(*book).names().push_back({"_xlnm.Print_Area", "账页!$A$1:$F$20", 0, false});
    modelOf(*book).names().push_back({"_xlnm.Print_Titles", "账页!$1:$2", 0, false});
    sheet->structure().insertRows(5, 3);
    sheet->structure().deleteRows(1, 1);
    reload();
    const auto& names = modelOf(*book).names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].refersTo, "账页!$A$1:$F$22");
    EXPECT_EQ(names[1].refersTo, "账页!$1:$1");
    EXPECT_EQ(names[0].localSheet, std::optional<int>(0));
}

TEST_F(StructureFile, OutlineLevelsAndSummaryRowsSurviveSaving) {
    spreadsheet::SheetStructure& outline = sheet->structure();
    outline.groupRows(2, 9);
    outline.groupRows(3, 5);
    outline.groupRows(4, 4);
    outline.setSummaryRowsAbove(true);
    outline.setRowHeight(6, 6, 30);
    outline.setColumnWidth(2, 3, 20);
    outline.setColumnsHidden(3, 3, true);
    outline.groupColumns(5, 8);
    outline.groupColumns(6, 7);
    outline.setRowsHidden(12, 13, true);
    reload();
    spreadsheet::SheetStructure& again = sheet->structure();
    EXPECT_EQ(again.rowOutlineLevel(2), 1);
    EXPECT_EQ(again.rowOutlineLevel(4), 3);
    EXPECT_EQ(again.rowOutlineLevel(5), 2);
    EXPECT_EQ(again.rowOutlineLevel(10), 0);
    EXPECT_TRUE(again.summaryRowsAbove());
    EXPECT_EQ(again.rowHeight(6), 30);
    EXPECT_EQ(again.columnWidth(2), 20);
    EXPECT_TRUE(again.isColumnHidden(3));
    EXPECT_EQ(again.columnOutlineLevel(4), 0);
    EXPECT_EQ(again.columnOutlineLevel(5), 1);
    EXPECT_EQ(again.columnOutlineLevel(6), 2);
    EXPECT_EQ(again.columnOutlineLevel(8), 1);
    EXPECT_TRUE(again.isRowHidden(12) && again.isRowHidden(13));
    EXPECT_FALSE(again.isRowHidden(11) || again.isRowHidden(14));
    const QString path = folder.filePath(QStringLiteral("账簿.xlsx"));
    EXPECT_EQ(
        openpyxlSays(path,
                     "print([ws.row_dimensions[r].outline_level for r in range(1, 7)])\n"
                     "print(ws.sheet_properties.outlinePr.summaryBelow, ws.sheet_format.outlineLevelRow)\n"
                     "print(ws.row_dimensions[6].height, ws.column_dimensions['B'].width, "
                     "ws.column_dimensions['C'].hidden)\n"
                     "levels = {c: d.outline_level for d in list(ws.column_dimensions.values()) if d.min "
                     "for c in range(d.min, d.max + 1)}\n"
                     "print([levels.get(c, 0) for c in range(4, 9)])\n"
                     "print([bool(ws.row_dimensions[r].hidden) for r in range(11, 15)])"),
        "[0, 1, 2, 3, 2, 1]\nFalse 3\n30.0 20.0 True\n[0, 1, 2, 2, 1]\n[False, True, True, False]");

    again.clearRowOutline();
    again.setSummaryRowsAbove(false);
    reload();
    EXPECT_EQ(sheet->structure().rowOutlineLevel(4), 0);
    EXPECT_FALSE(sheet->structure().summaryRowsAbove());
}

TEST_F(StructureFile, ListObjectsGrowWithRowsAndStayWhole) {
    const QString path = folder.filePath(QStringLiteral("表格.xlsx"));
    openpyxlSays(path,
                 QStringLiteral("from openpyxl.worksheet.table import Table\n"
                                "wb = openpyxl.Workbook()\nws = wb.active\nws.title = '账页'\n"
                                "for row in [['科目', '金额'], ['现金', 1], ['银行', 2]]: ws.append(row)\n"
                                "ws.add_table(Table(displayName='明细', ref='A1:B3'))\nwb.save(%1)\n")
                     .arg(QLatin1Char('"') + path + QLatin1Char('"')),
                 /*load=*/false);
    book->close(false);
    book = app.open(path);
    spreadsheet::SheetStructure& structure = book->sheet(1)->structure();
    structure.insertRows(3, 2);
    // The header row, the whole table, or a column inside it cannot go; nothing changes then.
    EXPECT_THROW(structure.deleteRows(1, 1), spreadsheet::SpreadsheetError);
    EXPECT_THROW(structure.deleteRows(1, 6), spreadsheet::SpreadsheetError);
    EXPECT_THROW(structure.insertColumns(2, 1), spreadsheet::SpreadsheetError);
    EXPECT_EQ(book->sheet(1)->range("B5").value().toNumber(), 2.0);
    structure.insertColumns(1, 1);
    structure.deleteRows(4, 1);
    book->save();
    EXPECT_EQ(openpyxlSays(path,
                           "t = ws.tables['明细']\nprint(t.ref, t.autoFilter.ref if t.autoFilter else '-')\n"
                           "print(ws['C4'].value)"),
              "B1:C4 B1:C4\n2");
}

}  // namespace
