// What a sheet copy carries in the in-memory model: kept XML without links to related parts, and cell
// formats carried into another workbook's styles.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/sheet_objects.h"

namespace backend_test {
namespace {

using embedded::EmbeddedWorkbook;
using embedded::EmbeddedWorksheet;
using spreadsheet::Placement;
namespace model = embedded::model;

model::Sheet& modelOf(spreadsheet::Worksheet* sheet) {
    return *static_cast<EmbeddedWorksheet*>(sheet)->modelSheet();
}
model::Workbook& modelOf(spreadsheet::Workbook* workbook) {
    return static_cast<EmbeddedWorkbook*>(workbook)->model();
}

std::vector<std::string> elementNames(const model::Sheet& sheet) {
    std::vector<std::string> names;
    for (const model::PreservedElement& element : sheet.preserved())
        names.push_back(element.name);
    return names;
}

const model::PreservedElement* element(const model::Sheet& sheet, const std::string& name) {
    for (const model::PreservedElement& each : sheet.preserved())
        if (each.name == name)
            return &each;
    return nullptr;
}

TEST(SheetCopy, KeepsHyperlinksToOutsideAddressesInRelationshipsOfItsOwn) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* book = app.addWorkbook();
    spreadsheet::Worksheet* source = book->sheet(1);
    source->setName(QStringLiteral("总账"));
    source->objects().addHyperlink({1, 1, 1, 1}, QStringLiteral("https://example.com/帮助"), {});
    source->objects().addHyperlink({2, 1, 2, 1}, {}, QStringLiteral("总账!C3"));
    spreadsheet::Worksheet* copy = source->copy(*source, Placement::After);
    const std::vector<spreadsheet::Hyperlink> links = copy->objects().hyperlinks();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].address, QStringLiteral("https://example.com/帮助"));
    EXPECT_EQ(links[1].subAddress, QStringLiteral("总账!C3"));
    copy->objects().removeHyperlinks({1, 1, 1, 1});
    EXPECT_EQ(source->objects().hyperlinks().size(), 2u) << "the copy's links are its own";

    const QString path = folder.filePath(QStringLiteral("账套.xlsx"));
    book->saveAs(path);
    book->close(false);
    spreadsheet::Workbook* reopened = app.open(path);
    EXPECT_EQ(reopened->sheetNamed(QStringLiteral("总账")).objects().hyperlinks().size(), 2u);
    EXPECT_EQ(reopened->sheet(2)->objects().hyperlinks().size(), 1u);
}

TEST(SheetCopy, LeavesOutWhatLinksToOtherPartsAndKeepsTheRest) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* book = app.addWorkbook();
    spreadsheet::Worksheet* source = book->sheet(1);
    model::Sheet& sheet = modelOf(source);
    sheet.preserved() = {
        {"sheetViews", "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>"},
        {"mergeCells", "<mergeCells count=\"1\"><mergeCell ref=\"A1:C1\"/></mergeCells>"},
        {"hyperlinks",
         "<hyperlinks><hyperlink ref=\"A2\" r:id=\"rId1\"/>"
         "<hyperlink ref=\"A3\" location=\"'凭证表'!A1\" display=\"凭证\"/></hyperlinks>"},
        {"pageSetup", "<pageSetup paperSize=\"9\" orientation=\"landscape\" r:id=\"rId2\"/>"},
        {"drawing", "<drawing r:id=\"rId3\"/>"},
        {"legacyDrawing", "<legacyDrawing r:id=\"rId4\"/>"},
        {"tableParts", "<tableParts count=\"1\"><tablePart r:id=\"rId5\"/></tableParts>"},
    };
    sheet.packageInfo().relationships = {{"rId3", "drawing", "../drawings/drawing1.xml", false}};
    sheet.packageInfo().sheetId = 7;
    sheet.columns().push_back({1, 3, 20.5, true, false, 0, false, 0});
    sheet.rowSettingsForWrite(2).height = 30;
    sheet.rowSettingsForWrite(2).customHeight = true;
    const auto originalElements = sheet.preserved();

    model::Sheet& copy = modelOf(source->copy(*source, Placement::After));
    EXPECT_EQ(elementNames(copy),
              (std::vector<std::string>{"sheetViews", "mergeCells", "hyperlinks", "pageSetup"}));
    const std::string& hyperlinks = element(copy, "hyperlinks")->xml;
    EXPECT_EQ(hyperlinks.find("r:id"), std::string::npos) << hyperlinks;
    EXPECT_NE(hyperlinks.find("location=\"'凭证表'!A1\""), std::string::npos) << hyperlinks;
    const std::string& pageSetup = element(copy, "pageSetup")->xml;
    EXPECT_EQ(pageSetup.find("r:id"), std::string::npos) << pageSetup;
    EXPECT_NE(pageSetup.find("orientation=\"landscape\""), std::string::npos) << pageSetup;
    EXPECT_EQ(element(copy, "mergeCells")->xml, originalElements[1].xml);
    EXPECT_TRUE(copy.packageInfo().relationships.empty());
    EXPECT_EQ(copy.packageInfo().sheetId, 0u);
    EXPECT_EQ(copy.columns(), sheet.columns());
    EXPECT_EQ(copy.rowSettings(2), sheet.rowSettings(2));
    EXPECT_EQ(sheet.preserved(), originalElements);  // the source keeps everything

    // A hyperlinks element of outside links only goes altogether.
    sheet.preserved() = {{"hyperlinks", "<hyperlinks><hyperlink ref=\"A2\" r:id=\"rId1\"/></hyperlinks>"}};
    EXPECT_TRUE(modelOf(source->copy(*source, Placement::After)).preserved().empty());
}

// A source workbook with two fonts and borders, its second cell format using the second of each.
void giveStyles(model::Styles& styles) {
    styles.preserved() = {
        {"fonts",
         "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"宋体\"/></font>"
         "<font><b/><sz val=\"16\"/><name val=\"黑体\"/></font></fonts>"},
        {"fills",
         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
         "<fill><patternFill patternType=\"gray125\"/></fill></fills>"},
        {"borders", "<borders count=\"2\"><border/><border><bottom style=\"thin\"/></border></borders>"},
    };
    styles.numberFormats()[170] = "#,##0.00_ ";
    model::CellFormat heading;
    heading.numberFormatId = 170;
    heading.fontId = 1;
    heading.borderId = 1;
    styles.cellFormats().push_back(heading);
}

TEST(SheetCopy, IntoAnotherWorkbookCarriesFontsBordersAndNumberFormats) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* from = app.addWorkbook();
    giveStyles(modelOf(from).styles());
    from->sheet(1)->range("A1").setValue(1234.5);
    modelOf(from->sheet(1)).cellForWrite(1, 1).style = 1;

    // Into a new workbook, which has no lists of its own, and into one whose lists differ.
    spreadsheet::Workbook* fresh = app.addWorkbook();
    spreadsheet::Workbook* other = app.addWorkbook();
    modelOf(other).styles().preserved() = {{"fonts",
                                            "<fonts count=\"1\" x14ac:knownFonts=\"1\"><font><sz "
                                            "val=\"9\"/><name val=\"楷体\"/></font></fonts>"}};
    for (spreadsheet::Workbook* to : {fresh, other}) {
        SCOPED_TRACE(to->name().toStdString());
        spreadsheet::Worksheet* copy = from->sheet(1)->copy(*to->sheet(1), Placement::After);
        EXPECT_EQ(copy->range("A1").text(), "1,234.50 ");
        const model::Styles& styles = modelOf(to).styles();
        const model::CellFormat& format = styles.cellFormats().at(modelOf(copy).cell(1, 1)->style);
        EXPECT_EQ(styles.numberFormatCode(modelOf(copy).cell(1, 1)->style), "#,##0.00_ ");
        const model::PreservedElement* fonts = nullptr;
        for (const auto& each : styles.preserved())
            if (each.name == "fonts")
                fonts = &each;
        ASSERT_NE(fonts, nullptr);
        // The font the copy's format names is the bold 黑体 of the source.
        const std::string bold = "<font><b/><sz val=\"16\"/><name val=\"黑体\"/></font>";
        const auto at = fonts->xml.find(bold);
        ASSERT_NE(at, std::string::npos) << fonts->xml;
        std::size_t fontsBefore = 0;
        for (std::size_t i = fonts->xml.find("<font>"); i < at; i = fonts->xml.find("<font>", i + 1))
            ++fontsBefore;
        EXPECT_EQ(format.fontId, fontsBefore);
        EXPECT_NE(fonts->xml.find("count=\"" + std::to_string(format.fontId + 1) + "\""), std::string::npos)
            << fonts->xml;
    }
    const std::string otherFonts = [&] {
        for (const auto& each : modelOf(other).styles().preserved())
            if (each.name == "fonts")
                return each.xml;
        return std::string();
    }();
    EXPECT_NE(otherFonts.find("x14ac:knownFonts=\"1\""), std::string::npos) << otherFonts;
    EXPECT_NE(otherFonts.find("楷体"), std::string::npos) << otherFonts;
}

}  // namespace
}  // namespace backend_test
