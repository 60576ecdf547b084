// Hyperlinks, tables, controls and conditional formats of the embedded backend in the file: the elements and
// parts the spreadsheet writes, as openpyxl reads them, and controls shown and hidden in the VML drawing.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "support/entry_controls.h"

namespace {

using spreadsheet::Color;
using spreadsheet::FormatChange;
using spreadsheet::RangeAddress;
using spreadsheet::SpreadsheetError;

constexpr char kPython[] = "/usr/bin/python3";

embedded::model::Sheet& modelOf(spreadsheet::Worksheet& sheet) {
    return *dynamic_cast<embedded::EmbeddedWorksheet&>(sheet).modelSheet();
}

embedded::model::Workbook& modelOf(spreadsheet::Workbook& book) {
    return dynamic_cast<embedded::EmbeddedWorkbook&>(book).model();
}

std::string preservedXml(const embedded::model::Sheet& sheet, const std::string& name) {
    for (const embedded::model::PreservedElement& element : sheet.preserved())
        if (element.name == name)
            return element.xml;
    return {};
}

QJsonObject openpyxlReads(const QString& path) {
    QProcess process;
    process.start(
        QString::fromLatin1(kPython),
        {QStringLiteral(LANHE_SOURCE_DIR "/tests/platform/spreadsheet/embedded/objects/read_objects.py"),
         path});
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

using lanhe::testing::addEntryControls;

TEST(ObjectsFiles, ControlsAreShownAndHiddenInTheirDrawing) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook& book = *app.addWorkbook();
    spreadsheet::Worksheet& sheet = *book.sheet(1);
    addEntryControls(book, sheet);
    spreadsheet::SheetObjects& objects = sheet.objects();
    EXPECT_EQ(objects.controlNames(), (QStringList{"TextBox1", "ListBox1"}));
    EXPECT_TRUE(objects.isControlVisible(QStringLiteral("textbox1")));
    EXPECT_FALSE(objects.isControlVisible(QStringLiteral("listbox1")));

    objects.setControlVisible(QStringLiteral("textbox1"), false);
    objects.setControlVisible(QStringLiteral("listbox1"), true);
    EXPECT_FALSE(objects.isControlVisible(QStringLiteral("TextBox1")));
    EXPECT_TRUE(objects.isControlVisible(QStringLiteral("ListBox1")));
    const std::string& vml = modelOf(book).carriedParts()["xl/drawings/vmlDrawing1.vml"];
    EXPECT_NE(
        vml.find("style=\"position:absolute;margin-left:300pt;width:120pt;z-index:1;visibility:hidden\""),
        std::string::npos)
        << vml;
    EXPECT_NE(vml.find("<br></o:shapelayout>"), std::string::npos)
        << "the rest of the drawing stays as it was";
    EXPECT_THROW(objects.setControlVisible(QStringLiteral("CommandButton1"), false), SpreadsheetError);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("凭证.xlsx"));
    book.saveAs(path);
    embedded::EmbeddedApplication again;
    EXPECT_FALSE(again.open(path)->sheet(1)->objects().isControlVisible(QStringLiteral("TextBox1")));
}

TEST(ObjectsFiles, AControlWithoutItsShapeIsReported) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook& book = *app.addWorkbook();
    spreadsheet::Worksheet& sheet = *book.sheet(1);
    addEntryControls(book, sheet);
    modelOf(book).carriedParts().erase("xl/drawings/vmlDrawing1.vml");
    try {
        (void)sheet.objects().isControlVisible(QStringLiteral("TextBox1"));
        FAIL() << "a missing drawing must not read as a visible control";
    } catch (const SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("TextBox1"))) << error.what();
    }
}

TEST(ObjectsFiles, HyperlinksSplitWhereANewLinkCutsThrough) {
    embedded::EmbeddedApplication app;
    spreadsheet::Worksheet& sheet = *app.addWorkbook()->sheet(1);
    sheet.objects().addHyperlink({1, 1, 3, 3}, QStringLiteral("https://example.com/"), {},
                                 QStringLiteral("说明"));
    sheet.objects().addHyperlink({2, 2, 2, 2}, {}, QStringLiteral("Sheet1!A1"));
    std::vector<RangeAddress> anchors;
    for (const spreadsheet::Hyperlink& link : sheet.objects().hyperlinks())
        anchors.push_back(link.anchor);
    EXPECT_EQ(anchors, (std::vector<RangeAddress>{
                           {1, 1, 1, 3}, {2, 1, 2, 1}, {2, 2, 2, 2}, {2, 3, 2, 3}, {3, 1, 3, 3}}));
    // One relationship per outside link, none left over when the links go.
    EXPECT_EQ(modelOf(sheet).packageInfo().relationships.size(), 4u);
    sheet.objects().removeHyperlinks({1, 1, 3, 3});
    EXPECT_TRUE(sheet.objects().hyperlinks().empty());
    EXPECT_TRUE(modelOf(sheet).packageInfo().relationships.empty());
    EXPECT_EQ(preservedXml(modelOf(sheet), "hyperlinks"), "");
}

TEST(ObjectsFiles, RulesAndLinksReadTheSameInOpenpyxl) {
    if (!QFileInfo::exists(QString::fromLatin1(kPython)))
        GTEST_SKIP() << "no python3";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("明细账.xlsx"));
    {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook* book = app.addWorkbook();
        spreadsheet::Worksheet& sheet = *book->sheet(1);
        sheet.setName(QStringLiteral("明细账"));
        sheet.objects().addHyperlink({5, 11, 5, 11}, {}, QStringLiteral("明细账!A6"));
        sheet.objects().addHyperlink({1, 1, 1, 1}, QStringLiteral("https://example.com/help"), {},
                                     QStringLiteral("帮助"));
        FormatChange shade;
        shade.fillColor = Color::fromTheme(8, 0.799981688894314);
        sheet.conditionalFormats().addExpressionRule(
            {6, 1, 20, 10}, QStringLiteral("=OR($D6=\"本月合计\",$D6=\"本年累计\")=TRUE"), shade);
        FormatChange red;
        red.fontColor = Color::fromRgb(0xFF0000);
        sheet.conditionalFormats().addExpressionRule({6, 6, 20, 7}, QStringLiteral("=$F6<0"), red);
        book->saveAs(path);
    }
    const QJsonObject sheet = openpyxlReads(path)[QStringLiteral("明细账")].toObject();
    const QJsonArray links = sheet["links"].toArray();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].toObject()["ref"].toString(), "A1");
    EXPECT_EQ(links[0].toObject()["target"].toString(), "https://example.com/help");
    EXPECT_EQ(links[0].toObject()["tooltip"].toString(), QStringLiteral("帮助"));
    EXPECT_EQ(links[1].toObject()["ref"].toString(), "K5");
    EXPECT_EQ(links[1].toObject()["location"].toString(), QStringLiteral("明细账!A6"));

    const QJsonArray rules = sheet["rules"].toArray();
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[0].toObject()["sqref"].toString(), "F6:G20");
    EXPECT_EQ(rules[0].toObject()["priority"].toInt(), 1);
    EXPECT_EQ(rules[1].toObject()["sqref"].toString(), "A6:J20");
    EXPECT_EQ(rules[1].toObject()["priority"].toInt(), 2);
    EXPECT_EQ(rules[1].toObject()["type"].toString(), "expression");
    EXPECT_EQ(rules[1].toObject()["formula"].toArray(),
              QJsonArray{QStringLiteral("OR($D6=\"本月合计\",$D6=\"本年累计\")=TRUE")});
    EXPECT_EQ(rules[1].toObject()["fill"].toObject(), (QJsonObject{{"theme", 8}, {"tint", 0.799982}}));
}

// Copies of a sheet keep its links and get tables of their own, which the spreadsheet and openpyxl insist on
// being uniquely named; a new link wears the workbook's hyperlink style.
TEST(ObjectsFiles, SheetCopiesKeepLinksAndTablesUnderNewNames) {
    if (!QFileInfo::exists(QString::fromLatin1(kPython)))
        GTEST_SKIP() << "no python3";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("凭证.xlsx"));
    {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook& book = *app.addWorkbook();
        spreadsheet::Worksheet& sheet = *book.sheet(1);
        sheet.setName(QStringLiteral("凭证表"));
        modelOf(sheet).packageInfo().relationships.push_back(
            {"rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table",
             "../tables/table1.xml", false});
        modelOf(sheet).preserved().push_back(
            {"tableParts", R"(<tableParts count="1"><tablePart r:id="rId1"/></tableParts>)"});
        modelOf(book).carriedParts()["xl/tables/table1.xml"] =
            R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" id="1" name="凭证" )"
            R"(displayName="凭证" ref="A2:B4"><autoFilter ref="A2:B4"/><tableColumns count="2">)"
            R"(<tableColumn id="1" name="摘要"/><tableColumn id="2" name="金额"/></tableColumns></table>)";
        sheet.range("A2").setValue(QStringLiteral("摘要"));
        sheet.range("B2").setValue(QStringLiteral("金额"));
        FormatChange amount;
        amount.numberFormat = QStringLiteral("0.00");
        sheet.formatting().applyFormat({6, 1, 6, 1}, amount);
        sheet.objects().addHyperlink({6, 1, 6, 1}, QStringLiteral("https://example.com/帮助"), {});
        sheet.copy(sheet, spreadsheet::Placement::After);
        sheet.copy(sheet, spreadsheet::Placement::After);
        EXPECT_EQ(book.sheet(2)->objects().listObjects().front().name, QStringLiteral("凭证3"));
        EXPECT_EQ(book.sheet(3)->objects().listObjects().front().name, QStringLiteral("凭证2"));
        EXPECT_EQ(sheet.formatting().format({6, 1}).namedStyle, QStringLiteral("超链接"));
        book.saveAs(path);
    }
    const QJsonObject sheets = openpyxlReads(path);
    ASSERT_EQ(sheets.size(), 3);
    QSet<QString> names;
    for (const QString& title : sheets.keys()) {
        SCOPED_TRACE(title.toStdString());
        const QJsonObject sheet = sheets[title].toObject();
        const QJsonObject tables = sheet["tables"].toObject();
        ASSERT_EQ(tables.size(), 1);
        names.insert(tables.keys().front());
        EXPECT_EQ(tables.begin().value().toString(), "A2:B4");
        const QJsonArray links = sheet["links"].toArray();
        ASSERT_EQ(links.size(), 1);
        const QJsonObject link = links[0].toObject();
        EXPECT_EQ(link["target"].toString(), QStringLiteral("https://example.com/帮助"));
        EXPECT_EQ(link["style"].toString(), QStringLiteral("超链接"));
        EXPECT_EQ(link["underline"].toString(), "single");
        EXPECT_EQ(link["color"].toObject()["theme"].toInt(), 10);
        EXPECT_EQ(link["number_format"].toString(), "0.00") << "the link style leaves the number format";
    }
    EXPECT_EQ(names,
              (QSet<QString>{QStringLiteral("凭证"), QStringLiteral("凭证2"), QStringLiteral("凭证3")}));
}

TEST(ObjectsFiles, AccountingFormatsOfTheSpreadsheetReadByTheirCodes) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook& book = *app.addWorkbook();
    spreadsheet::Worksheet& sheet = *book.sheet(1);
    auto& formats = modelOf(book).styles().cellFormats();
    const std::vector<std::pair<std::uint32_t, QString>> cases = {
        {41, QStringLiteral("_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ ")},
        {42, QStringLiteral("_ ￥* #,##0_ ;_ ￥* \\-#,##0_ ;_ ￥* \"-\"_ ;_ @_ ")},
        {43, QStringLiteral("_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ ")},
        {44, QStringLiteral("_ ￥* #,##0.00_ ;_ ￥* \\-#,##0.00_ ;_ ￥* \"-\"??_ ;_ @_ ")},
    };
    for (const auto& [id, code] : cases) {
        embedded::model::CellFormat format;
        format.numberFormatId = id;
        formats.push_back(format);
        const int row = static_cast<int>(id);
        modelOf(sheet).cellForWrite(row, 1).style = static_cast<std::uint32_t>(formats.size() - 1);
        EXPECT_EQ(sheet.cell(row, 1).numberFormat(), code) << id;
    }
    // Written back in full: another locale shows its own formats under these ids.
    sheet.range("B1").setNumberFormat(cases[2].second);
    const std::uint32_t style = modelOf(sheet).cell(1, 2)->style;
    EXPECT_GE(formats[style].numberFormatId, 164u);
}

TEST(ObjectsFiles, ATableTakesNewColumnsWithTheirHeaderNames) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook& book = *app.addWorkbook();
    spreadsheet::Worksheet& sheet = *book.sheet(1);
    modelOf(sheet).packageInfo().relationships.push_back(
        {"rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table",
         "../tables/table1.xml", false});
    modelOf(book).carriedParts()["xl/tables/table1.xml"] =
        R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" id="1" name="T" displayName="T" )"
        R"(ref="B2:C4"><autoFilter ref="B2:C4"/><tableColumns count="2"><tableColumn id="1" name="摘要"/>)"
        R"(<tableColumn id="2" name="金额"/></tableColumns></table>)";
    sheet.range("A2").setValue(QStringLiteral("日期"));
    sheet.objects().resizeListObject(QStringLiteral("t"), {2, 1, 6, 4});
    EXPECT_NE(
        modelOf(book).carriedParts()["xl/tables/table1.xml"].find(
            R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" id="1" name="T" )"
            R"(displayName="T" ref="A2:D6"><autoFilter ref="A2:D6"/><tableColumns count="4">)"
            R"(<tableColumn id="3" name="日期"/><tableColumn id="1" name="摘要"/><tableColumn id="2" name="金额"/>)"
            R"(<tableColumn id="4" name="列4"/></tableColumns></table>)"),
        std::string::npos);
    EXPECT_EQ(sheet.range("D2").value(), spreadsheet::CellValue::text("列4"));
    sheet.objects().resizeListObject(QStringLiteral("T"), {2, 2, 3, 2});  // columns that leave go
    EXPECT_NE(
        modelOf(book).carriedParts()["xl/tables/table1.xml"].find(
            R"(ref="B2:B3"><autoFilter ref="B2:B3"/><tableColumns count="1"><tableColumn id="1" name="摘要"/></tableColumns>)"),
        std::string::npos)
        << modelOf(book).carriedParts()["xl/tables/table1.xml"];
}

TEST(ObjectsFiles, RowsInsertedInATableTakeItsCalculatedColumns) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook& book = *app.addWorkbook();
    spreadsheet::Worksheet& sheet = *book.sheet(1);
    modelOf(sheet).packageInfo().relationships.push_back(
        {"rId1", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/table",
         "../tables/table1.xml", false});
    modelOf(book).carriedParts()["xl/tables/table1.xml"] =
        R"(<table xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" id="1" name="凭证" )"
        R"(displayName="凭证" ref="A2:C5"><tableColumns count="3"><tableColumn id="1" name="数量"/>)"
        R"(<tableColumn id="2" name="单价"/><tableColumn id="3" name="金额"><calculatedColumnFormula>A3*B3)"
        R"(</calculatedColumnFormula></tableColumn></tableColumns></table>)";
    for (int row = 3; row <= 5; ++row)
        sheet.cell(row, 3).setFormula(QStringLiteral("=A%1*B%1").arg(row));
    sheet.range("C8").setFormula(QStringLiteral("=A8"));  // below the table: no calculated column there

    sheet.structure().insertRows(4, 2);  // inside the table
    EXPECT_EQ(sheet.range("C4").formula(), "=A4*B4");
    EXPECT_EQ(sheet.range("C5").formula(), "=A5*B5");
    EXPECT_EQ(sheet.range("C6").formula(), "=A6*B6") << "the row that was row 4 keeps its own";
    sheet.structure().insertRows(3, 1);  // at the first data row: the formula comes from below
    EXPECT_EQ(sheet.range("C3").formula(), "=A3*B3");
    sheet.structure().insertRows(9, 1);  // just below the table: it does not grow
    EXPECT_FALSE(sheet.range("C9").hasFormula());
    EXPECT_EQ(sheet.objects().listObjects().front().range, (RangeAddress{2, 1, 8, 3}));
}

}  // namespace
