// Rows parsed in pieces on several threads (the path of large sheets) give the sheet that reading them in one
// go gives: every kind of cell and row, pieces cut anywhere between numbered rows, the same message for a
// fault, and text that could hide tags or rows written with a prefix read in one go from there on.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sstream>

#include "package_fixture.h"
#include "platform/spreadsheet/embedded/ooxml/package_error.h"
#include "platform/spreadsheet/embedded/ooxml/sheet_data_pieces.h"
#include "platform/spreadsheet/embedded/ooxml/worksheet_reader.h"

namespace embedded::ooxml {
namespace {

const std::vector<std::string> kSharedStrings = {"现金", "银行存款", "应收账款"};

// Rows that take every branch of the row parser; %R is replaced by the row's number.
const char* const kTrickyRows[] = {
    // plain numbers and shared strings, styled
    "<row r=\"%R\"><c r=\"A%R\" s=\"1\"><v>12.5</v></c><c r=\"B%R\" t=\"s\"><v>1</v></c></row>",
    // inline string, formula string, rich text with a reading aid, error, boolean, dates
    "<row r=\"%R\"><c r=\"A%R\" t=\"inlineStr\"><is><t>摘要&amp;说明</t></is></c>"
    "<c r=\"B%R\" t=\"str\"><f>A%R&amp;\"x\"</f><v>摘要x</v></c>"
    "<c r=\"C%R\" t=\"inlineStr\"><is><r><t>富</t></r><r><t>文本</t></r><rPh><t>ふ</t></rPh></is></c>"
    "<c r=\"D%R\" t=\"e\"><v>#DIV/0!</v></c><c r=\"E%R\" t=\"b\"><v>1</v></c>"
    "<c r=\"F%R\" t=\"d\"><v>2024-02-29</v></c><c r=\"G%R\" t=\"d\"><v>不是日期</v></c></row>",
    // shared formula master and followers, array formula, data table cell
    "<row r=\"%R\"><c r=\"A%R\"><f t=\"shared\" ref=\"A%R:C%R\" si=\"%S\">B%R*2</f><v>1</v></c>"
    "<c r=\"B%R\"><f t=\"shared\" si=\"%S\"/><v>2</v></c><c r=\"C%R\"><f t=\"shared\" si=\"%S\"/></c>"
    "<c r=\"D%R\"><f t=\"array\" ref=\"D%R:D%R\">SUM(A%R:C%R)</f><v>3</v></c>"
    "<c r=\"E%R\"><f t=\"dataTable\" ref=\"E%R\" dt2D=\"0\"/><v>4</v></c></row>",
    // styled empty cells only, row settings
    "<row r=\"%R\" ht=\"20\" customHeight=\"1\" s=\"2\" customFormat=\"1\"><c r=\"B%R\" s=\"3\"/>"
    "<c r=\"C%R\" s=\"3\"/><c r=\"H%R\" s=\"3\"/></row>",
    // a hidden, outlined row without cells
    "<row r=\"%R\" hidden=\"1\" outlineLevel=\"2\" collapsed=\"1\"/>",
    // cells without addresses, out of order, one repeated, an empty text cell, a second row without number
    "<row r=\"%R\"><c><v>1</v></c><c t=\"inlineStr\"><is><t>第二</t></is></c><c r=\"F%R\"><v>6</v></c>"
    "<c r=\"D%R\" t=\"inlineStr\"><is><t>前面</t></is></c><c r=\"D%R\"><v>7</v></c>"
    "<c r=\"G%R\" t=\"s\"><v/></c></row><row><c><v>9</v></c></row>",
    // plain cells next to ones the one-step reading must leave alone
    "<row r=\"%R\"><c r=\"A%R\"><v>-1E+3</v></c><c r=\"B%R\" t=\"str\"><v>a&amp;b</v></c>"
    "<c r=\"C%R\" t=\"str\"><v>甲\r\n乙</v></c><c r=\"D%R\"><v xml:space=\"preserve\"> 4 </v></c>"
    "<c r=\"E%R\" t=\"b\"><v>0</v><extLst/></c><c r=\"F%R\" t=\"s\"><v>2</v></c></row>",
    // character references, line ends and control escapes
    "<row r=\"%R\"><c r=\"A%R\"><v>&#49;&#x32;</v></c><c r=\"B%R\" t=\"inlineStr\"><is><t>甲_x000D_乙\r\n丙"
    "</t></is></c></row>",
};

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The table repeated with gaps between rows, and a row of 3,000 cells in the middle.
std::string trickySheetData(int rounds) {
    std::string xml;
    int row = 1;
    for (int round = 0; round < rounds; ++round) {
        for (const char* pattern : kTrickyRows) {
            std::string text = replaceAll(pattern, "%R", std::to_string(row));
            xml += replaceAll(text, "%S", std::to_string(row));
            row += 2 + (row % 7 == 0 ? 150 : 0);  // room for the rows without numbers, and gaps
        }
        if (round == rounds / 2) {
            xml += "<row r=\"" + std::to_string(row) + "\">";
            for (int column = 1; column <= 3000; ++column)
                xml += "<c><v>" + std::to_string(column) + "</v></c>";
            xml += "</row>";
            row += 2;
        }
    }
    return xml;
}

// Everything the reader put into the sheet, as text, with texts resolved through the pool.
std::string describeSheet(const model::Sheet& sheet, const model::StringPool& strings) {
    std::ostringstream out;
    for (int row = 1; row <= sheet.rowCount(); ++row) {
        const model::RowSettings& settings = sheet.rowSettings(row);
        if (!settings.isDefault() || settings.style != 0)
            out << "row " << row << " h" << settings.height << settings.customHeight << settings.hidden
                << int(settings.outlineLevel) << settings.collapsed << " s" << settings.style
                << settings.hasStyle << "\n";
        sheet.forEachCellInRow(row, [&](int column, const model::Cell& cell) {
            out << row << "," << column << " k" << int(cell.kind) << " f" << cell.hasFormula << " s"
                << cell.style << " r" << cell.reserved << " ";
            switch (cell.kind) {
                case model::CellKind::Number:
                    out << cell.number;
                    break;
                case model::CellKind::String:
                    out << strings.at(cell.stringIndex);
                    break;
                case model::CellKind::Boolean:
                    out << cell.boolean;
                    break;
                case model::CellKind::Error:
                    out << int(cell.error);
                    break;
                case model::CellKind::Empty:
                    break;
            }
            out << "\n";
        });
    }
    sheet.forEachFormula([&](int row, int column, const model::Formula& formula) {
        out << "formula " << row << "," << column << " " << formula.text << " [" << formula.arrayRange
            << "]\n";
    });
    for (const model::ColumnSettings& column : sheet.columns())
        out << "cols " << column.first << "-" << column.last << " " << column.width << "\n";
    for (const model::PreservedElement& element : sheet.preserved())
        out << "kept " << element.name << "\n";
    out << "strings";
    for (std::size_t i = 0; i < strings.size(); ++i)
        out << " " << strings.at(static_cast<std::uint32_t>(i));
    return out.str();
}

struct ReadResult {
    std::string sheet;  // describeSheet, or the error
};

ReadResult readWith(const std::string& worksheet, WorksheetReadOptions options) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("s.zip"));
    testing::writeZip(path, {{"sheet.xml", worksheet}});
    auto zip = ZipReader::openFile(path);
    PartStream stream = zip->openPart("sheet.xml");
    model::StringPool strings;
    for (const std::string& text : kSharedStrings)
        strings.intern(text);
    model::Sheet sheet("凭证");
    try {
        readWorksheet(stream, sheet, WorksheetReadContext{strings, 0, 3}, options);
    } catch (const PackageError& error) {
        return {"error: " + error.reason().toStdString()};
    }
    return {describeSheet(sheet, strings)};
}

const std::string kAfterRows = "<mergeCells count=\"1\"><mergeCell ref=\"A1:B1\"/></mergeCells>";
const std::string kColumns = "<cols><col min=\"1\" max=\"3\" width=\"12\" customWidth=\"1\"/></cols>";

std::string worksheetWith(const std::string& sheetData) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<dimension ref=\"A1:C3\"/>" +
           kColumns + "<sheetData>" + sheetData + "</sheetData>" + kAfterRows + "</worksheet>";
}

TEST(RowPieces, PiecesOnSeveralThreadsGiveTheSheetOfOneGo) {
    const std::string data = trickySheetData(40);
    const struct {
        const char* what;
        std::string worksheet;
    } cases[] = {
        {"plain rows", worksheetWith(data)},
        {"no rows", worksheetWith("")},
        {"a comment half-way", worksheetWith(data.substr(0, data.size() / 2) + "<!-- <row r=\"9\"> -->" +
                                             data.substr(data.size() / 2))},
        {"prefixed rows",
         "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
         "<x:row r=\"1\"><x:c r=\"A1\"><x:v>1</x:v></x:c></x:row><x:row r=\"3\"><x:c><x:v>2</x:v></x:c>"
         "</x:row></x:sheetData></x:worksheet>"},
        {"a cell with a bad number late on",
         worksheetWith(data + "<row r=\"100000\"><c r=\"A100000\"><v>1x</v></c></row>" + data)},
        {"broken XML late on", worksheetWith(data + "<row r=\"100000\"><c r=\"A1\" s=1/></row>")},
        {"rows not ended", worksheetWith(data).substr(0, 200 + worksheetWith(data).size() / 2)},
    };
    for (const auto& c : cases) {
        // Token by token in one go is the reference; plain cells read in one step must not change a thing.
        const ReadResult plain = readWith(c.worksheet, {0, 1u << 20, false});
        ASSERT_FALSE(plain.sheet.empty()) << c.what;
        EXPECT_EQ(readWith(c.worksheet, {0, 1u << 20, true}).sheet, plain.sheet) << c.what << ", shortcut";
        for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{300}, std::size_t{4096}}) {
            for (const int threads : {1, 3}) {
                const ReadResult pieces = readWith(c.worksheet, {threads, pieceBytes, true});
                EXPECT_EQ(pieces.sheet, plain.sheet)
                    << c.what << ", pieces of " << pieceBytes << " bytes on " << threads << " threads";
            }
        }
    }
    // The table reads as it should in the first place (a few cells checked by hand).
    const std::string plain = readWith(worksheetWith(data), {0, 1u << 20}).sheet;
    EXPECT_NE(plain.find("1,1 k1 f0 s1 r0 12.5\n1,2 k2 f0 s0 r0 银行存款\n"), std::string::npos);
    EXPECT_NE(plain.find("k2 f0 s0 r0 摘要&说明\n"), std::string::npos);
    EXPECT_NE(plain.find("k2 f0 s0 r0 富文本\n"), std::string::npos);
    EXPECT_NE(plain.find("kept mergeCells"), std::string::npos);
    EXPECT_NE(plain.find("cols 1-3 12"), std::string::npos);
    EXPECT_NE(
        readWith(worksheetWith(data + "<row r=\"100000\"><c r=\"A100000\"><v>1x</v></c></row>"), {3, 300})
            .sheet.find("A100000"),
        std::string::npos);
}

TEST(RowPieces, CutsFallOnlyBeforeRowsThatNameTheirNumber) {
    const struct {
        std::string text;
        std::size_t cut;
    } cases[] = {
        {"<row r=\"1\"><c/></row><row r=\"2\"><c/></row>", 21},
        {"<row r=\"1\"><c/></row><row><c/></row>", 0},  // a row without number follows the one before
        {"<row r=\"1\"/><row spans=\"1:2\" r='2'/><row r=\"3\"", 12},  // the last tag is not complete
        {"<row r=\"1\"/><rowBreaks/>", 0},
        {"<row r=\"1\"/><row rr=\"2\" x=\"r=\"/>", 0},
        {"<row r=\"1\"/>\n<row\tr=\"2\">", 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lastNumberedRowStart(c.text), c.cut) << c.text;
    EXPECT_TRUE(holdsMarkup("<c><![CDATA[x]]></c>"));
    EXPECT_FALSE(holdsMarkup("<c><v>!</v></c>"));
}

}  // namespace
}  // namespace embedded::ooxml
