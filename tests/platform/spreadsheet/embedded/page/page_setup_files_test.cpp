// Page setup of the embedded backend in the file: the elements the spreadsheet writes, kept with what this
// program does not model, read the same way by openpyxl, and manual breaks that move with their rows.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/embedded_worksheet.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet/page_setup_xml.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"

namespace {

using spreadsheet::HeaderFooterText;
using spreadsheet::PageLayout;
using spreadsheet::SpreadsheetError;

constexpr char kPython[] = "/usr/bin/python3";

embedded::model::Sheet& modelOf(spreadsheet::Worksheet& sheet) {
    return *dynamic_cast<embedded::EmbeddedWorksheet&>(sheet).modelSheet();
}

std::string preservedXml(const embedded::model::Sheet& sheet, const std::string& name) {
    for (const embedded::model::PreservedElement& element : sheet.preserved())
        if (element.name == name)
            return element.xml;
    return {};
}

PageLayout ledgerLayout() {
    PageLayout layout;
    layout.orientation = spreadsheet::PageOrientation::Landscape;
    layout.paperSize = spreadsheet::paper::B5;
    layout.fitToPages = spreadsheet::FitToPages{1, 0};
    layout.margins = {36, 36, 72, 54, 28.8, 21.6};
    layout.centerVertically = true;
    layout.header = {QStringLiteral("&A"), {}, QStringLiteral("单位：元")};
    layout.footer = {{}, QStringLiteral("第 &P 页"), {}};
    return layout;
}

TEST(PageSetupFiles, HeaderAndFooterCodesSplitIntoTheirSections) {
    const std::vector<std::pair<QString, HeaderFooterText>> cases = {
        {QStringLiteral("&L左&C中&R右"), {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")}},
        {QStringLiteral("无分节的文字"), {{}, QStringLiteral("无分节的文字"), {}}},
        {QStringLiteral("&R&P / &N"), {{}, {}, QStringLiteral("&P / &N")}},
        // "&&" is a literal ampersand, so "&&L" is no section code.
        {QStringLiteral("&C甲&&L乙"), {{}, QStringLiteral("甲&&L乙"), {}}},
        {QStringLiteral("&L&\"宋体,加粗\"&12标题"), {QStringLiteral("&\"宋体,加粗\"&12标题"), {}, {}}},
        {QString(), {}},
    };
    for (const auto& [codes, text] : cases) {
        EXPECT_EQ(embedded::splitHeaderFooter(codes), text) << codes.toStdString();
        EXPECT_EQ(embedded::splitHeaderFooter(embedded::joinHeaderFooter(text)), text) << codes.toStdString();
    }
}

TEST(PageSetupFiles, LayoutIsWrittenAsTheSpreadsheetWritesIt) {
    embedded::EmbeddedApplication app;
    spreadsheet::Worksheet& sheet = *app.addWorkbook()->sheet(1);
    sheet.pageSetup().setLayout(ledgerLayout());
    sheet.pageSetup().addRowBreak(16);
    const embedded::model::Sheet& model = modelOf(sheet);
    EXPECT_EQ(
        preservedXml(model, "pageSetup"),
        R"(<pageSetup paperSize="13" scale="100" fitToWidth="1" fitToHeight="0" orientation="landscape"/>)");
    EXPECT_EQ(preservedXml(model, "sheetPr"), R"(<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>)");
    EXPECT_EQ(preservedXml(model, "pageMargins"),
              R"(<pageMargins left="0.5" right="0.5" top="1" bottom="0.75" header="0.4" footer="0.3"/>)");
    EXPECT_EQ(preservedXml(model, "printOptions"), R"(<printOptions verticalCentered="1"/>)");
    EXPECT_EQ(preservedXml(model, "rowBreaks"),
              R"(<rowBreaks count="1" manualBreakCount="1"><brk id="15" max="16383" man="1"/></rowBreaks>)");

    PageLayout plain = ledgerLayout();
    plain.fitToPages.reset();
    plain.centerVertically = false;
    plain.header = plain.footer = {};
    sheet.pageSetup().setLayout(plain);
    EXPECT_EQ(preservedXml(model, "sheetPr"), "<sheetPr/>");
    EXPECT_EQ(preservedXml(model, "printOptions"), "");
    EXPECT_EQ(preservedXml(model, "headerFooter"), "");
}

TEST(PageSetupFiles, WhatThisProgramDoesNotModelIsKept) {
    embedded::EmbeddedApplication app;
    spreadsheet::Worksheet& sheet = *app.addWorkbook()->sheet(1);
    auto& preserved = modelOf(sheet).preserved();
    preserved.push_back({"pageSetup", R"(<pageSetup paperSize="9" firstPageNumber="3" r:id="rId1"/>)"});
    preserved.push_back({"sheetPr", R"(<sheetPr codeName="Sheet1"><tabColor rgb="FFFF0000"/></sheetPr>)"});
    preserved.push_back(
        {"headerFooter",
         R"(<headerFooter differentFirst="1"><firstHeader>&amp;C封面</firstHeader></headerFooter>)"});
    PageLayout layout = sheet.pageSetup().layout();
    layout.fitToPages = spreadsheet::FitToPages{1, 1};
    layout.header.center = QStringLiteral("明细账");
    sheet.pageSetup().setLayout(layout);
    const embedded::model::Sheet& model = modelOf(sheet);
    EXPECT_EQ(
        preservedXml(model, "pageSetup"),
        R"(<pageSetup paperSize="9" firstPageNumber="3" r:id="rId1" scale="100" fitToWidth="1" fitToHeight="1" orientation="portrait"/>)");
    EXPECT_EQ(
        preservedXml(model, "sheetPr"),
        R"(<sheetPr codeName="Sheet1"><tabColor rgb="FFFF0000"/><pageSetUpPr fitToPage="1"/></sheetPr>)");
    // The odd header goes before the first-page one, as the file's order has it.
    EXPECT_EQ(
        preservedXml(model, "headerFooter"),
        R"(<headerFooter differentFirst="1"><oddHeader>&amp;C明细账</oddHeader><firstHeader>&amp;C封面</firstHeader></headerFooter>)");
}

TEST(PageSetupFiles, ManualBreaksMoveWithTheirRows) {
    embedded::EmbeddedApplication app;
    spreadsheet::Worksheet& sheet = *app.addWorkbook()->sheet(1);
    spreadsheet::SheetPageSetup& page = sheet.pageSetup();
    for (const int row : {10, 20, 30})
        page.addRowBreak(row);
    sheet.structure().insertRows(15, 2);  // below the first break, above the others
    EXPECT_EQ(page.manualRowBreaks(), (std::vector<int>{10, 22, 32}));
    sheet.structure().insertRows(10, 1);  // at a break: the break stays with its row
    EXPECT_EQ(page.manualRowBreaks(), (std::vector<int>{11, 23, 33}));
    sheet.structure().deleteRows(23, 1);  // the row that began a page goes, and its break with it
    EXPECT_EQ(page.manualRowBreaks(), (std::vector<int>{11, 32}));
    sheet.structure().insertColumns(1, 3);  // columns leave row breaks alone
    EXPECT_EQ(page.manualRowBreaks(), (std::vector<int>{11, 32}));
    sheet.structure().deleteRows(1, 40);
    EXPECT_TRUE(page.manualRowBreaks().empty());
    EXPECT_EQ(preservedXml(modelOf(sheet), "rowBreaks"), "");
}

TEST(PageSetupFiles, DamagedPrintSettingsAreReportedWithTheSheet) {
    embedded::EmbeddedApplication app;
    spreadsheet::Worksheet& sheet = *app.addWorkbook()->sheet(1);
    sheet.setName(QStringLiteral("明细账"));
    modelOf(sheet).preserved().push_back({"pageMargins", "<pageMargins left=\"0.7\""});
    try {
        (void)sheet.pageSetup().layout();
        FAIL() << "a damaged element must not read as defaults";
    } catch (const SpreadsheetError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("明细账"))) << error.what();
    }

    spreadsheet::Workbook& book = sheet.workbook();
    dynamic_cast<embedded::EmbeddedWorkbook&>(book).model().names().push_back(
        {"_xlnm.Print_Area", "明细账!$A$1:$B$2,明细账!$D$1:$E$2", 0, false});
    EXPECT_THROW((void)sheet.pageSetup().printArea(), SpreadsheetError);
}

TEST(PageSetupFiles, TitleColumnsStayBesideTheTitleRows) {
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook& book = *app.addWorkbook();
    spreadsheet::Worksheet& sheet = *book.sheet(1);
    sheet.setName(QStringLiteral("科目, 余额"));
    auto& names = dynamic_cast<embedded::EmbeddedWorkbook&>(book).model().names();
    names.push_back({"_xlnm.Print_Titles", "'科目, 余额'!$A:$B", 0, false});
    sheet.pageSetup().setTitleRows({1, 3});
    EXPECT_EQ(names.back().refersTo, "'科目, 余额'!$A:$B,'科目, 余额'!$1:$3");
    EXPECT_EQ(sheet.pageSetup().titleRows(), (spreadsheet::TitleRows{1, 3}));
    sheet.pageSetup().clearTitleRows();
    EXPECT_EQ(names.back().refersTo, "'科目, 余额'!$A:$B");
}

TEST(PageSetupFiles, OpenpyxlReadsThePageSetup) {
    if (!QFileInfo::exists(QString::fromLatin1(kPython)))
        GTEST_SKIP() << "no python3";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("明细账.xlsx"));
    {
        embedded::EmbeddedApplication app;
        spreadsheet::Workbook* book = app.addWorkbook();
        spreadsheet::Worksheet& sheet = *book->sheet(1);
        sheet.setName(QStringLiteral("明细账"));
        sheet.range("A1:H40").setValue(QStringLiteral("摘要"));
        sheet.pageSetup().setLayout(ledgerLayout());
        sheet.pageSetup().setPrintArea({1, 1, 40, 8});
        sheet.pageSetup().setTitleRows({4, 5});
        sheet.pageSetup().addRowBreak(21);
        book->saveAs(path);
    }
    QProcess process;
    process.start(
        QString::fromLatin1(kPython),
        {QStringLiteral(LANHE_SOURCE_DIR "/tests/platform/spreadsheet/embedded/page/read_page_setup.py"),
         path});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonObject sheet = QJsonDocument::fromJson(process.readAllStandardOutput())
                                  .object()[QStringLiteral("明细账")]
                                  .toObject();
    EXPECT_EQ(sheet["printArea"].toArray(), QJsonArray{"$A$1:$H$40"});
    EXPECT_EQ(sheet["printTitleRows"].toString(), QStringLiteral("$4:$5"));
    EXPECT_EQ(sheet["orientation"].toString(), "landscape");
    EXPECT_EQ(sheet["paperSize"].toInt(), 13);
    EXPECT_TRUE(sheet["fitToPage"].toBool());
    EXPECT_EQ(sheet["fitToWidth"].toInt(), 1);
    EXPECT_EQ(sheet["fitToHeight"].toInt(), 0);
    EXPECT_EQ(sheet["margins"].toArray(), (QJsonArray{0.5, 0.5, 1, 0.75, 0.4, 0.3}));
    EXPECT_FALSE(sheet["horizontalCentered"].toBool());
    EXPECT_TRUE(sheet["verticalCentered"].toBool());
    EXPECT_EQ(sheet["header"].toArray(), (QJsonArray{"&A", QJsonValue(), QStringLiteral("单位：元")}));
    EXPECT_EQ(sheet["footer"].toArray(),
              (QJsonArray{QJsonValue(), QStringLiteral("第 &P 页"), QJsonValue()}));
    EXPECT_EQ(sheet["rowBreaks"].toArray(), (QJsonArray{20}));
}

}  // namespace
