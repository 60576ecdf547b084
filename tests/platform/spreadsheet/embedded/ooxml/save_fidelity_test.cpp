// A save gives back exactly what was read: texts that carried parts point to, characters XML forbids, line
// ends inside texts and formulas, and empty text cells written by other programs.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <regex>

#include "package_fixture.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace embedded::ooxml {
namespace {

using testing::describeCell;
using testing::loadParts;
using testing::minimalPackage;

// Saves and loads again; the written parts are left in parts.
std::unique_ptr<model::Workbook> saveAndReload(const model::Workbook& workbook,
                                               std::map<std::string, std::string>* parts = nullptr) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.xlsm"));
    QString error;
    EXPECT_TRUE(saveWorkbook(workbook, path, FileFormat::Xlsm, &error)) << error.toStdString();
    if (parts)
        *parts = testing::readZip(path);
    auto again = loadWorkbook(path, &error);
    EXPECT_TRUE(again) << error.toStdString();
    return again;
}

// The texts of a written shared-string table, in file order.
std::vector<std::string> sharedStringTexts(const std::string& part) {
    std::vector<std::string> texts;
    const std::regex item("<si><t(?: xml:space=\"preserve\")?>([^<]*)</t></si>|<si/>");
    for (auto it = std::sregex_iterator(part.begin(), part.end(), item); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[1].str());
    return texts;
}

TEST(SaveFidelity, MacroSheetKeepsTheTextsItsCellsPointTo) {
    auto parts = minimalPackage({{"S", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c></row>"}},
                                {"宏文本甲", "宏文本乙", "表格文本"});
    const std::string macroSheet =
        "<xm:macrosheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:xm=\"http://schemas.microsoft.com/office/excel/2006/main\"><sheetData><row r=\"1\">"
        "<c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row></sheetData></xm:macrosheet>";
    testing::setPart(parts, "xl/macrosheets/sheet1.xml", macroSheet);
    const auto workbook = loadParts(parts);
    ASSERT_TRUE(workbook);
    std::map<std::string, std::string> written;
    const auto again = saveAndReload(*workbook, &written);
    ASSERT_TRUE(again);
    EXPECT_EQ(written["xl/macrosheets/sheet1.xml"], macroSheet);
    const std::vector<std::string> table = sharedStringTexts(written["xl/sharedStrings.xml"]);
    ASSERT_GE(table.size(), 2u);
    EXPECT_EQ(table[0], "宏文本甲");
    EXPECT_EQ(table[1], "宏文本乙");
    EXPECT_EQ(describeCell(*again, *again->sheets()[0], 1, 1), "s:表格文本");
    // Saved again, the numbers still hold.
    std::map<std::string, std::string> second;
    saveAndReload(*again, &second);
    const std::vector<std::string> secondTable = sharedStringTexts(second["xl/sharedStrings.xml"]);
    ASSERT_GE(secondTable.size(), 2u);
    EXPECT_EQ(secondTable[0], "宏文本甲");
    EXPECT_EQ(secondTable[1], "宏文本乙");
}

TEST(SaveFidelity, WithoutCarriedCellsTheTableHoldsOnlyUsedTexts) {
    const auto workbook = loadParts(
        minimalPackage({{"S", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>"}}, {"不用", "用"}));
    ASSERT_TRUE(workbook);
    // Once the sheet is made anew (a sheet saved as read keeps the file's table, numbers and all).
    workbook->sheets()[0]->cellForWrite(1, 1);
    std::map<std::string, std::string> written;
    saveAndReload(*workbook, &written);
    EXPECT_EQ(sharedStringTexts(written["xl/sharedStrings.xml"]), std::vector<std::string>{"用"});
}

TEST(SaveFidelity, CharactersXmlForbidsAreWrittenAsEscapes) {
    const auto workbook =
        loadParts(minimalPackage({{"S",
                                   "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                   "<c r=\"B1\" t=\"inlineStr\"><is><t>乙_xFFFF_</t></is></c>"
                                   "<c r=\"C1\" t=\"inlineStr\"><is><t>丙_xD800_尾</t></is></c>"
                                   "<c r=\"D1\" t=\"inlineStr\"><is><t>_xD83D__xDE00_</t></is></c></row>"}},
                                 {"甲_xFFFE_"}));
    ASSERT_TRUE(workbook);
    const model::Sheet& sheet = *workbook->sheets()[0];
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 4), "s:\xF0\x9F\x98\x80");  // the pair is one character
    std::map<std::string, std::string> written;
    const auto again = saveAndReload(*workbook, &written);
    ASSERT_TRUE(again);
    for (const auto& [name, bytes] : written) {
        for (const char* forbidden : {"\xEF\xBF\xBE", "\xEF\xBF\xBF", "\xED\xA0\x80"})
            EXPECT_EQ(bytes.find(forbidden), std::string::npos) << name;
    }
    EXPECT_NE(written["xl/sharedStrings.xml"].find("_xFFFE_"), std::string::npos);
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(describeCell(*again, *again->sheets()[0], 1, column),
                  describeCell(*workbook, sheet, 1, column))
            << "column " << column;
}

TEST(SaveFidelity, LineEndsInsideTextsAndFormulasReadAsLineFeeds) {
    const auto workbook = loadParts(
        minimalPackage({{"S",
                         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                         "<c r=\"B1\" t=\"inlineStr\"><is><t>行一\r行二</t></is></c>"
                         "<c r=\"C1\" t=\"inlineStr\"><is><t><![CDATA[甲\r\n乙]]></t></is></c>"
                         "<c r=\"D1\" t=\"str\"><f>\"a\"&amp;\r\n\"b\"</f><v>ab</v></c>"
                         "<c r=\"E1\" t=\"inlineStr\"><is><t>字符引用&#13;保留</t></is></c></row>"}},
                       {"行一\r\n行二"}));
    ASSERT_TRUE(workbook);
    const model::Sheet& sheet = *workbook->sheets()[0];
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 1), "s:行一\n行二");
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 2), "s:行一\n行二");
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 3), "s:甲\n乙");
    ASSERT_NE(sheet.formula(1, 4), nullptr);
    EXPECT_EQ(sheet.formula(1, 4)->text, "\"a\"&\n\"b\"");
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 5), "s:字符引用\r保留");
    std::map<std::string, std::string> written;
    const auto again = saveAndReload(*workbook, &written);
    ASSERT_TRUE(again);
    EXPECT_EQ(describeCell(*again, *again->sheets()[0], 1, 1), "s:行一\n行二");
    EXPECT_EQ(written["xl/sharedStrings.xml"].find("行一&#13;"), std::string::npos);
}

TEST(SaveFidelity, EmptyValueOfATextCellIsAnEmptyCell) {
    QString error;
    const auto workbook = loadParts(
        minimalPackage({{"S",
                         "<row r=\"1\"><c r=\"A1\" t=\"s\"><v/></c><c r=\"B1\" t=\"s\" s=\"0\"><v></v></c>"
                         "<c r=\"C1\" t=\"s\"><v>0</v></c></row>"}},
                       {"有"}),
        &error);
    ASSERT_TRUE(workbook) << error.toStdString();
    const model::Sheet& sheet = *workbook->sheets()[0];
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 1), "");
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 2), "");
    EXPECT_EQ(describeCell(*workbook, sheet, 1, 3), "s:有");
}

}  // namespace
}  // namespace embedded::ooxml
