// Reading what other programs write: every cell type, shared formulas, rich and inline texts, cells without
// addresses, prefixed namespaces, row and column settings, elements kept around the cells.
#include <gtest/gtest.h>

#include "package_fixture.h"

namespace embedded::ooxml {
namespace {

using testing::describeCell;
using testing::loadParts;
using testing::minimalPackage;

TEST(WorksheetReading, CellsOfEveryType) {
    const auto workbook = loadParts(minimalPackage(
        {{"S",
          "<row r=\"1\"><c r=\"A1\"><v>1.5</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
          "<c r=\"C1\" t=\"str\"><f>\"a\"&amp;\"b\"</f><v>a&amp;b</v></c>"
          "<c r=\"D1\" t=\"inlineStr\"><is><t>内联</t></is></c><c r=\"E1\" t=\"b\"><v>1</v></c>"
          "<c r=\"F1\" t=\"e\"><v>#N/A</v></c><c r=\"G1\" t=\"d\"><v>2024-02-29T12:00:00</v></c>"
          "<c r=\"H1\" t=\"d\"><v>1900-01-01</v></c><c r=\"I1\" s=\"0\"><v> -1E+3 </v></c>"
          "<c r=\"J1\" t=\"inlineStr\"><is><t><![CDATA[<不解析>]]></t></is></c>"
          "<c r=\"K1\" t=\"n\"/><c r=\"L1\"><v>&#49;&#x32;</v></c></row>"}},
        {"零", "壹_x000D_贰"}));
    ASSERT_TRUE(workbook);
    const model::Sheet& sheet = *workbook->sheets()[0];
    const std::vector<std::string> expected = {"n:1.5",   "s:壹\r贰",   "s:a&b",     "s:内联",
                                               "b:1",     "e:6",        "n:45351.5", "n:1",
                                               "n:-1000", "s:<不解析>", "",          "n:12"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(describeCell(*workbook, sheet, 1, 1 + static_cast<int>(i)), expected[i])
            << "column " << i + 1;
    ASSERT_NE(sheet.formula(1, 3), nullptr);
    EXPECT_EQ(sheet.formula(1, 3)->text, "\"a\"&\"b\"");
    EXPECT_TRUE(sheet.cell(1, 11)->isBlank());
}

TEST(WorksheetReading, SharedFormulasAreExpandedIntoEachCell) {
    const auto workbook =
        loadParts(minimalPackage({{"S",
                                   "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" ref=\"B2:C4\" "
                                   "si=\"0\">A2*2+$A$1+SUM(A$1:A2)</f><v>1</v></c>"
                                   "<c r=\"C2\"><f t=\"shared\" si=\"0\"/><v>2</v></c><c r=\"D2\"><f "
                                   "t=\"array\" ref=\"D2:D3\">A2:A3*2</f>"
                                   "<v>4</v></c></row>"
                                   "<row r=\"4\"><c r=\"B4\"><f t=\"shared\" si=\"0\"/></c><c r=\"C4\"><f "
                                   "t=\"shared\" si=\"7\"/><v>9</v></c>"
                                   "</row>"}}));
    ASSERT_TRUE(workbook);
    const model::Sheet& sheet = *workbook->sheets()[0];
    const struct {
        int row, column;
        const char* formula;
    } cases[] = {
        {2, 2, "A2*2+$A$1+SUM(A$1:A2)"}, {2, 3, "B2*2+$A$1+SUM(B$1:B2)"}, {4, 2, "A4*2+$A$1+SUM(A$1:A4)"}};
    for (const auto& c : cases) {
        ASSERT_NE(sheet.formula(c.row, c.column), nullptr) << c.formula;
        EXPECT_EQ(sheet.formula(c.row, c.column)->text, c.formula);
        EXPECT_TRUE(sheet.cell(c.row, c.column)->hasFormula);
    }
    EXPECT_EQ(describeCell(*workbook, sheet, 2, 3), "n:2");  // the cached value stays the cell's value
    EXPECT_EQ(*sheet.formula(2, 4), (model::Formula{"A2:A3*2", "D2:D3"}));
    // A follower whose master is missing keeps its value and no formula.
    EXPECT_EQ(sheet.formula(4, 3), nullptr);
    EXPECT_EQ(describeCell(*workbook, sheet, 4, 3), "n:9");
}

TEST(WorksheetReading, RichTextReadsAsPlainTextWithoutReadingAids) {
    auto parts =
        minimalPackage({{"S",
                         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                         "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"}});
    testing::setPart(parts, "xl/sharedStrings.xml",
                     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                     "<si><r><rPr><b/></rPr><t>富</t></r><r><t xml:space=\"preserve\"> 文本</t></r>"
                     "<rPh sb=\"0\" eb=\"1\"><t>フ</t></rPh><phoneticPr fontId=\"1\"/></si>"
                     "<si><t xml:space=\"preserve\">  </t></si><si/></sst>");
    const auto workbook = loadParts(parts);
    ASSERT_TRUE(workbook);
    const model::Sheet& sheet = *workbook->sheets()[0];
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 1), "s:富 文本");
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 2), "s:  ");
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 3), "s:");
}

TEST(WorksheetReading, CellsAndRowsWithoutAddressesFollowThePreviousOne) {
    const auto workbook = loadParts(minimalPackage(
        {{"S",
          "<row r=\"5\"><c><v>1</v></c><c><v>2</v></c><c r=\"E5\"><v>5</v></c><c><v>6</v></c></row>"
          "<row><c><v>3</v></c></row>"}}));
    ASSERT_TRUE(workbook);
    const model::Sheet& sheet = *workbook->sheets()[0];
    EXPECT_EQ(describeCell(*workbook, sheet, 5, 1), "n:1");
    EXPECT_EQ(describeCell(*workbook, sheet, 5, 2), "n:2");
    EXPECT_EQ(describeCell(*workbook, sheet, 5, 6), "n:6");
    EXPECT_EQ(describeCell(*workbook, sheet, 6, 1), "n:3");
}

TEST(WorksheetReading, StrayEndTagsCloseNothing) {
    const auto workbook = loadParts(
        minimalPackage({{"S", "</c><row r=\"2\"></c><c r=\"B2\"><v>2</v></c></c></row></row></c>"}}));
    ASSERT_TRUE(workbook);
    const model::Sheet& sheet = *workbook->sheets()[0];
    EXPECT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(describeCell(*workbook, sheet, 2, 2), "n:2");
    EXPECT_EQ(sheet.usedRange().firstColumn, 2);
}

TEST(WorksheetReading, PrefixedNamespacesAndKeptElements) {
    auto parts = minimalPackage({{"S", ""}});
    testing::setPart(parts, "xl/worksheets/sheet1.xml",
                     "<?xml version=\"1.0\"?><x:worksheet "
                     "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                     "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\">"
                     "<x:sheetPr><x:tabColor rgb=\"FF00FF00\"/></x:sheetPr><x:dimension ref=\"A1:B2\"/>"
                     "<x:sheetFormatPr defaultRowHeight=\"15\" x14ac:dyDescent=\"0.25\"/>"
                     "<x:cols><x:col min=\"2\" max=\"3\" width=\"20.5\" customWidth=\"1\" hidden=\"1\" "
                     "outlineLevel=\"1\"/></x:cols>"
                     "<x:sheetData><x:row r=\"2\" ht=\"30\" customHeight=\"1\" hidden=\"1\" "
                     "outlineLevel=\"2\" collapsed=\"1\" "
                     "s=\"1\" customFormat=\"1\" x14ac:dyDescent=\"0.3\"><x:c "
                     "r=\"A2\"><x:v>7</x:v></x:c></x:row></x:sheetData>"
                     "<!-- a comment --><x:mergeCells count=\"1\"><x:mergeCell ref=\"A1:B1\"/></x:mergeCells>"
                     "<x:extLst><x:ext uri=\"{X}\"/></x:extLst></x:worksheet>");
    const auto workbook = loadParts(parts);
    ASSERT_TRUE(workbook);
    const model::Sheet& sheet = *workbook->sheets()[0];
    EXPECT_EQ(describeCell(*workbook, sheet, 2, 1), "n:7");
    EXPECT_EQ(sheet.rowSettings(2), (model::RowSettings{30, true, true, 2, true, 1, true}));
    EXPECT_EQ(sheet.columns(), (std::vector<model::ColumnSettings>{{2, 3, 20.5, true, true, 1, false, 0}}));
    std::vector<std::string> kept;
    for (const auto& element : sheet.preserved())
        kept.push_back(element.name);
    EXPECT_EQ(kept, (std::vector<std::string>{"x:sheetPr", "x:sheetFormatPr", "x:mergeCells", "x:extLst"}));
    bool declaresPrefix = false;
    for (const auto& attribute : sheet.packageInfo().rootAttributes)
        declaresPrefix = declaresPrefix || attribute.name == "xmlns:x14ac";
    EXPECT_TRUE(declaresPrefix);
}

TEST(WorksheetReading, SparseRowsThatWouldExhaustMemoryAreRefused) {
    std::string rows;
    for (int row = 1; row <= 2000; ++row)
        rows += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
                "\"><v>1</v></c><c r=\"XFD" + std::to_string(row) + "\"><v>1</v></c></row>";
    QString error;
    EXPECT_EQ(loadParts(minimalPackage({{"稀疏", rows}}), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("稀疏"))) << error.toStdString();
}

}  // namespace
}  // namespace embedded::ooxml
