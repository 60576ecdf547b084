// Files other programs write: their oddities read as another spreadsheet reads them, what cannot be read
// is left out and named, and what the model keeps (what-if data tables) is written back.

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "../ooxml/package_fixture.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/range.h"
#include "platform/ui/message_box.h"
#include "workbook_files.h"

namespace backend_test {
namespace {

using embedded::ooxml::testing::Parts;
using spreadsheet::CellValue;

void replaceIn(Parts& parts, const std::string& part, const std::string& from, const std::string& to) {
    for (auto& [name, bytes] : parts)
        if (name == part)
            bytes.replace(bytes.find(from), from.size(), to);
}

// Marks the archive's empty stored entries deflated, with no deflate data, as some writers do.
void markEmptyPartsDeflated(const QString& path) {
    std::string bytes = embedded::ooxml::testing::readFileBytes(path);
    const auto patch = [&](const std::string& signature, std::size_t method, std::size_t compressedSize) {
        for (std::size_t at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 1))
            if (bytes.compare(at + compressedSize, 4, std::string(4, '\0')) == 0 && bytes[at + method] == 0)
                bytes[at + method] = 8;
    };
    patch("PK\3\4", 8, 18);   // local headers
    patch("PK\1\2", 10, 20);  // the central directory
    embedded::ooxml::testing::writeFileBytes(path, bytes);
}

TEST(OtherWriters, OdditiesAreReadAndWhatIsLeftOutIsNamed) {
    const std::string choice =
        "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\">"
        "<mc:Choice "
        "Requires=\"x14\"><r><t>ddd</t></r></mc:Choice><mc:Fallback><r><t>abc</t></r></mc:Fallback>"
        "</mc:AlternateContent>";
    Parts parts = embedded::ooxml::testing::minimalPackage(
        {{"账",
          "<row r=\"1\"><c r=\"A1\" t=\"s\"><v> 0 </v></c><c r=\"B1\" s=\"\"><v>2</v></c>"
          "<c r=\"C1\" t=\"s\"><v>1</v></c><c r=\"D1\" t=\"inlineStr\"><is>" +
              choice + "</is></c></row>"},
         {"空", ""},
         {"丢", ""}},
        {"甲", "占位"});
    replaceIn(parts, "xl/sharedStrings.xml", "<si><t>占位</t></si>", "<si>" + choice + "</si>");
    replaceIn(parts, "xl/workbook.xml", "r:id=\"rId2\"", "r:id=\"\"");
    replaceIn(parts, "xl/worksheets/sheet1.xml", "</sheetData>",
              "</sheetData><hyperlinks><hyperlink ref=\"A1\" r:id=\"\"/></hyperlinks><drawing r:id=\"\"/>");
    std::erase_if(parts, [](const auto& part) { return part.first == "xl/worksheets/sheet3.xml"; });
    parts.emplace_back("docProps/thumbnail.jpeg", "");
    replaceIn(parts, "_rels/.rels", "</Relationships>",
              "<Relationship Id=\"rId2\" "
              "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/thumbnail\" "
              "Target=\"docProps/thumbnail.jpeg\"/></Relationships>");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("别家.xlsx"));
    embedded::ooxml::testing::writeZip(path, parts);
    markEmptyPartsDeflated(path);

    ui::RecordingMessages messages;
    ui::ScopedMessageSink sink(messages);
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* workbook = app.open(path);
    ASSERT_EQ(messages.texts().size(), 1);
    const QString notice = messages.texts().front();
    for (const char* named : {"别家.xlsx", "“空”", "“丢”"})
        EXPECT_TRUE(notice.contains(QString::fromUtf8(named))) << notice.toStdString();
    ASSERT_EQ(workbook->sheetCount(), 1);
    const auto expectCells = [](spreadsheet::Worksheet& sheet) {
        EXPECT_EQ(sheet.range("A1").value(), CellValue::text("甲"));
        EXPECT_EQ(sheet.range("B1").value(), CellValue::number(2));
        EXPECT_EQ(sheet.range("C1").value(), CellValue::text("abc"));
        EXPECT_EQ(sheet.range("D1").value(), CellValue::text("abc"));
    };
    expectCells(*workbook->sheet(1));

    const QString copy = folder.filePath(QStringLiteral("另存.xlsx"));
    workbook->saveAs(copy);
    messages.clear();
    embedded::EmbeddedApplication reader;
    expectCells(*reader.open(copy)->sheet(1));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

// A what-if data table: its cells keep the values the file gave, and its formula is written back as read.
TEST(OtherWriters, WhatIfDataTablesAreKeptOnSave) {
    const std::string table = "<f t=\"dataTable\" ref=\"B2:B3\" dt2D=\"0\" dtr=\"0\" r1=\"A1\"/>";
    Parts parts = embedded::ooxml::testing::minimalPackage(
        {{"假设",
          "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\"><v>3</v></c><c r=\"B2\">" +
              table + "<v>5</v></c></row><row r=\"3\"><c r=\"B3\"><v>6</v></c></row>"}});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("模拟运算.xlsx"));
    embedded::ooxml::testing::writeZip(path, parts);
    embedded::EmbeddedApplication app;
    spreadsheet::Workbook* workbook = app.open(path);
    spreadsheet::Worksheet& sheet = *workbook->sheet(1);
    sheet.range("A1").setValue(2.0);
    EXPECT_EQ(sheet.range("B2").value(), CellValue::number(5));
    EXPECT_EQ(sheet.range("B3").value(), CellValue::number(6));
    workbook->save();
    const std::string written = embedded::ooxml::testing::readZip(path)["xl/worksheets/sheet1.xml"];
    EXPECT_NE(
        written.find("<c r=\"B2\"><f t=\"dataTable\" ref=\"B2:B3\" dt2D=\"0\" dtr=\"0\" r1=\"A1\"/><v>5</v>"),
        std::string::npos)
        << written;
    embedded::EmbeddedApplication reader;
    EXPECT_EQ(reader.open(path)->sheet(1)->range("B2").value(), CellValue::number(5));
}

}  // namespace
}  // namespace backend_test
