// Parts the model does not hold travel through open and save byte for byte: the macro project, drawings and
// what they link to, the theme, document properties, chart sheets. Saving as .xlsx leaves the macro out.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "package_fixture.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace embedded::ooxml {
namespace {

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string relationship(const std::string& id, const std::string& type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + type + "\" Target=\"" + target + "\"/>";
}

std::string rels(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
           body + "</Relationships>";
}

std::string binaryBytes() {
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>((i * 131) % 256);
    return bytes;
}

// A macro workbook as Excel lays it out: a worksheet with a drawing and a picture, a chart sheet, the
// theme, the macro project, document properties and a calculation chain.
testing::Parts macroPackage() {
    testing::Parts parts;
    parts.emplace_back(
        "[Content_Types].xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"bin\" ContentType=\"application/vnd.ms-office.vbaProject\"/>"
        "<Default Extension=\"png\" ContentType=\"image/png\"/>"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/vnd.ms-excel.sheet.macroEnabled.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
        "<Override PartName=\"/xl/chartsheets/sheet1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml\"/>"
        "<Override PartName=\"/xl/theme/theme1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>"
        "<Override PartName=\"/xl/drawings/drawing1.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>"
        "<Override PartName=\"/xl/calcChain.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>"
        "<Override PartName=\"/docProps/core.xml\" "
        "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
        "</Types>");
    parts.emplace_back(
        "_rels/.rels",
        rels(relationship("rId1", kRel + "/officeDocument", "xl/workbook.xml") +
             relationship("rId2",
                          "http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                          "core-properties",
                          "docProps/core.xml")));
    parts.emplace_back(
        "docProps/core.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:creator>会计</dc:creator></cp:coreProperties>");
    parts.emplace_back(
        "xl/workbook.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRel +
            "\"><fileVersion appName=\"xl\" codeName=\"{00000000-0000-0000-0000-000000000000}\"/>"
            "<workbookPr codeName=\"ThisWorkbook\"/><bookViews><workbookView activeTab=\"2\"/></bookViews>"
            "<sheets><sheet name=\"凭证表\" sheetId=\"1\" r:id=\"rId1\"/>"
            "<sheet name=\"图表1\" sheetId=\"4\" r:id=\"rId2\"/>"
            "<sheet name=\"报表\" sheetId=\"2\" state=\"hidden\" r:id=\"rId7\"/></sheets>"
            "<definedNames><definedName name=\"图表名\" localSheetId=\"1\">凭证表!$A$1</definedName>"
            "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"2\">报表!$A$1:$B$2</definedName>"
            "</definedNames><calcPr calcId=\"191029\"/></workbook>");
    parts.emplace_back(
        "xl/_rels/workbook.xml.rels",
        rels(relationship("rId1", kRel + "/worksheet", "worksheets/sheet1.xml") +
             relationship("rId2", kRel + "/chartsheet", "chartsheets/sheet1.xml") +
             relationship("rId3", kRel + "/theme", "theme/theme1.xml") +
             relationship("rId4", "http://schemas.microsoft.com/office/2006/relationships/vbaProject",
                          "vbaProject.bin") +
             relationship("rId5", kRel + "/calcChain", "calcChain.xml") +
             relationship("rId7", kRel + "/worksheet", "worksheets/sheet2.xml")));
    parts.emplace_back("xl/worksheets/sheet1.xml",
                       testing::worksheetXml(
                           "<row r=\"1\"><c r=\"A1\"><f>B1*2</f><v>4</v></c><c r=\"B1\"><v>2</v></c></row>",
                           "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
                           "header=\"0.3\" footer=\"0.3\"/><drawing r:id=\"rId1\"/>"));
    parts.emplace_back("xl/worksheets/_rels/sheet1.xml.rels",
                       rels(relationship("rId1", kRel + "/drawing", "../drawings/drawing1.xml")));
    parts.emplace_back("xl/worksheets/sheet2.xml", testing::worksheetXml(""));
    parts.emplace_back("xl/chartsheets/sheet1.xml",
                       "<chartsheet xmlns=\"" + kMain +
                           "\"><sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"
                           "</chartsheet>");
    parts.emplace_back("xl/theme/theme1.xml",
                       "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                       "name=\"Office\"><a:themeElements/></a:theme>");
    parts.emplace_back(
        "xl/drawings/drawing1.xml",
        "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\">"
        "<xdr:twoCellAnchor/></xdr:wsDr>");
    parts.emplace_back("xl/drawings/_rels/drawing1.xml.rels",
                       rels(relationship("rId1", kRel + "/image", "../media/image1.png")));
    parts.emplace_back("xl/media/image1.png", "\x89PNG\r\n\x1a\n" + binaryBytes());
    parts.emplace_back("xl/vbaProject.bin", binaryBytes());
    parts.emplace_back("xl/calcChain.xml",
                       "<calcChain xmlns=\"" + kMain + "\"><c r=\"A1\" i=\"1\"/></calcChain>");
    return parts;
}

const std::vector<std::string> kCarriedParts = {
    "docProps/core.xml",        "xl/chartsheets/sheet1.xml",           "xl/theme/theme1.xml",
    "xl/drawings/drawing1.xml", "xl/drawings/_rels/drawing1.xml.rels", "xl/media/image1.png"};

class CarryThrough : public ::testing::Test {
  protected:
    void SetUp() override {
        source_ = dir_.filePath("宏.xlsm");
        testing::writeZip(source_, macroPackage());
        QString error;
        workbook_ = loadWorkbook(source_, &error);
        ASSERT_TRUE(workbook_) << error.toStdString();
    }

    std::map<std::string, std::string> saveAs(const QString& name, FileFormat format) {
        QString error;
        EXPECT_TRUE(saveWorkbook(*workbook_, dir_.filePath(name), format, &error)) << error.toStdString();
        return testing::readZip(dir_.filePath(name));
    }

    QTemporaryDir dir_;
    QString source_;
    std::unique_ptr<model::Workbook> workbook_;
};

TEST_F(CarryThrough, MacroWorkbookKeepsEveryUnmodelledPartByteForByte) {
    EXPECT_TRUE(workbook_->hasMacroProject());
    const auto original = testing::readZip(source_);
    const auto saved = saveAs("saved.xlsm", FileFormat::Xlsm);
    std::vector<std::string> carried = kCarriedParts;
    carried.push_back("xl/vbaProject.bin");
    for (const std::string& part : carried) {
        ASSERT_TRUE(saved.count(part)) << part;
        EXPECT_EQ(saved.at(part), original.at(part)) << part;
    }
    const std::string& sheet = saved.at("xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<drawing r:id=\"rId1\"/>"), std::string::npos) << sheet;
    EXPECT_LT(sheet.find("<pageMargins"), sheet.find("<drawing"));
    EXPECT_NE(saved.at("xl/worksheets/_rels/sheet1.xml.rels").find("Target=\"../drawings/drawing1.xml\""),
              std::string::npos);
    const std::string& types = saved.at("[Content_Types].xml");
    EXPECT_NE(types.find("application/vnd.ms-excel.sheet.macroEnabled.main+xml"), std::string::npos);
    EXPECT_NE(types.find("Extension=\"bin\" ContentType=\"application/vnd.ms-office.vbaProject\""),
              std::string::npos);
    EXPECT_NE(types.find("PartName=\"/xl/drawings/drawing1.xml\""), std::string::npos);
    EXPECT_NE(saved.at("xl/_rels/workbook.xml.rels").find("Target=\"vbaProject.bin\""), std::string::npos);
    // The calculation chain is a cache that is not carried.
    EXPECT_FALSE(saved.count("xl/calcChain.xml"));
    EXPECT_EQ(types.find("calcChain"), std::string::npos);
}

TEST_F(CarryThrough, ChartSheetKeepsItsPlaceNameAndLocalNames) {
    ASSERT_EQ(workbook_->sheets().size(), 2u);
    EXPECT_EQ(workbook_->sheets()[1]->name(), "报表");
    // The active tab was the third of the file, the second worksheet.
    EXPECT_EQ(workbook_->activeSheet(), 1);
    ASSERT_EQ(workbook_->names().size(), 1u);
    EXPECT_EQ(workbook_->names()[0].localSheet, 1);

    const auto saved = saveAs("saved.xlsm", FileFormat::Xlsm);
    const std::string& book = saved.at("xl/workbook.xml");
    const auto first = book.find("name=\"凭证表\""), chart = book.find("name=\"图表1\""),
               hidden = book.find("name=\"报表\"");
    ASSERT_NE(chart, std::string::npos) << book;
    EXPECT_LT(first, chart);
    EXPECT_LT(chart, hidden);
    EXPECT_NE(book.find("<definedName name=\"图表名\" localSheetId=\"1\">"), std::string::npos) << book;
    EXPECT_NE(book.find("localSheetId=\"2\">报表!$A$1:$B$2"), std::string::npos) << book;
    EXPECT_NE(book.find("activeTab=\"2\""), std::string::npos) << book;
    EXPECT_NE(book.find("<workbookPr codeName=\"ThisWorkbook\"/>"), std::string::npos) << book;

    QString error;
    const auto again = loadWorkbook(dir_.filePath("saved.xlsm"), &error);
    ASSERT_TRUE(again) << error.toStdString();
    ASSERT_EQ(again->packageInfo().foreignSheets.size(), 1u);
    EXPECT_EQ(again->packageInfo().foreignSheets[0].name, "图表1");
    EXPECT_EQ(again->packageInfo().foreignSheets[0].worksheetsBefore, 1);
}

TEST_F(CarryThrough, SavingAsXlsxLeavesTheMacroProjectOut) {
    const auto original = testing::readZip(source_);
    const auto saved = saveAs("saved.xlsx", FileFormat::Xlsx);
    EXPECT_FALSE(saved.count("xl/vbaProject.bin"));
    for (const std::string& part : kCarriedParts)
        EXPECT_EQ(saved.at(part), original.at(part)) << part;
    const std::string& types = saved.at("[Content_Types].xml");
    EXPECT_EQ(types.find("vbaProject"), std::string::npos) << types;
    EXPECT_EQ(types.find("macroEnabled"), std::string::npos) << types;
    EXPECT_NE(types.find("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"),
              std::string::npos);
    EXPECT_EQ(saved.at("xl/_rels/workbook.xml.rels").find("vbaProject"), std::string::npos);

    QString error;
    const auto reloaded = loadWorkbook(dir_.filePath("saved.xlsx"), &error);
    ASSERT_TRUE(reloaded) << error.toStdString();
    EXPECT_FALSE(reloaded->hasMacroProject());
    ASSERT_NE(reloaded->sheets()[0]->formula(1, 1), nullptr);
    EXPECT_EQ(reloaded->sheets()[0]->formula(1, 1)->text, "B1*2");
}

// A sheet stored elsewhere than the writer puts sheets keeps its links: their targets follow the move.
TEST(CarryThroughLayout, SheetLinksFollowTheSheetToItsNewPlace) {
    testing::Parts parts = testing::minimalPackage({{"S", ""}});
    std::erase_if(parts, [](const auto& part) { return part.first == "xl/worksheets/sheet1.xml"; });
    testing::setPart(parts, "xl/_rels/workbook.xml.rels",
                     rels(relationship("rId1", kRel + "/worksheet", "sheets/deep/s1.xml")));
    testing::setPart(parts, "xl/sheets/deep/s1.xml", testing::worksheetXml("", "<drawing r:id=\"rId9\"/>"));
    testing::setPart(parts, "xl/sheets/deep/_rels/s1.xml.rels",
                     rels(relationship("rId9", kRel + "/drawing", "../../drawings/drawing1.xml")));
    testing::setPart(parts, "xl/drawings/drawing1.xml", "<wsDr/>");
    QTemporaryDir dir;
    testing::writeZip(dir.filePath("in.xlsx"), parts);
    QString error;
    const auto workbook = loadWorkbook(dir.filePath("in.xlsx"), &error);
    ASSERT_TRUE(workbook) << error.toStdString();
    ASSERT_TRUE(saveWorkbook(*workbook, dir.filePath("out.xlsx"), FileFormat::Xlsx, &error))
        << error.toStdString();
    const auto saved = testing::readZip(dir.filePath("out.xlsx"));
    EXPECT_NE(saved.at("xl/worksheets/_rels/sheet1.xml.rels").find("Target=\"../drawings/drawing1.xml\""),
              std::string::npos);
    EXPECT_EQ(saved.at("xl/drawings/drawing1.xml"), "<wsDr/>");
}

}  // namespace
}  // namespace embedded::ooxml
