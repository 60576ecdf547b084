// Cell formats set through the embedded sheet read back the same after save and load, and in openpyxl.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/embedded/embedded_application.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/spreadsheet_error.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"

namespace {

using spreadsheet::Border;
using spreadsheet::BorderEdge;
using spreadsheet::BorderWeight;
using spreadsheet::CellAddress;
using spreadsheet::CellFormat;
using spreadsheet::Color;
using spreadsheet::FormatChange;
using spreadsheet::HorizontalAlignment;
using spreadsheet::VerticalAlignment;

constexpr CellAddress kB2{2, 2};
constexpr spreadsheet::RangeAddress kB2Only{2, 2, 2, 2};

struct FormatCase {
    const char* name;
    FormatChange change;
    CellFormat expected;  // what reads back
};

CellFormat defaultFormat() {
    CellFormat format;
    format.fontName = QStringLiteral("宋体");
    return format;
}

std::vector<FormatCase> formatCases() {
    std::vector<FormatCase> cases;
    const auto add = [&](const char* name, auto set) {
        FormatCase c{name, {}, defaultFormat()};
        set(c.change, c.expected);
        cases.push_back(c);
    };
    add("number format",
        [](FormatChange& c, CellFormat& e) { c.numberFormat = e.numberFormat = "#,##0.00"; });
    add("font name and size", [](FormatChange& c, CellFormat& e) {
        c.fontName = e.fontName = QStringLiteral("黑体");
        c.fontSize = e.fontSize = 14.5;
    });
    add("bold", [](FormatChange& c, CellFormat& e) { c.bold = e.bold = true; });
    add("font rgb colour",
        [](FormatChange& c, CellFormat& e) { c.fontColor = e.fontColor = Color::fromRgb(0xC00000); });
    add("font theme colour", [](FormatChange& c, CellFormat& e) {
        c.fontColor = e.fontColor = Color::fromTheme(4, -0.249977111117893);
    });
    add("solid rgb fill", [](FormatChange& c, CellFormat& e) {
        c.fillColor = e.fillColor = Color::fromRgb(0xFFFF00);
        e.fillPattern = "solid";
    });
    add("theme fill lightened", [](FormatChange& c, CellFormat& e) {
        c.fillColor = e.fillColor = Color::fromTheme(5, 0.79998168889431442);
        e.fillPattern = "solid";
    });
    add("theme fill darkened", [](FormatChange& c, CellFormat& e) {
        c.fillColor = e.fillColor = Color::fromTheme(0, -0.14999847407452621);
        e.fillPattern = "solid";
    });
    add("pattern with its colour", [](FormatChange& c, CellFormat& e) {
        c.fillPattern = e.fillPattern = "lightGray";
        c.fillColor = e.fillColor = Color::fromRgb(0xDDEBF7);
        c.patternColor = e.patternColor = Color::fromTheme(1);
    });
    add("borders by edge", [](FormatChange& c, CellFormat& e) {
        const Border thin{BorderWeight::Thin, std::nullopt};
        const Border thick{BorderWeight::Thick, Color::fromRgb(0x0000FF)};
        const Border hair{BorderWeight::Hairline, Color::fromTheme(3, 0.5)};
        c.borders[0] = e.borders[0] = thin;
        c.borders[2] = e.borders[2] = hair;
        c.borders[3] = e.borders[3] = thick;
        c.borders[1] = Border{BorderWeight::Medium, std::nullopt};
        e.borders[1] = *c.borders[1];
    });
    add("alignment, indent, wrap", [](FormatChange& c, CellFormat& e) {
        c.horizontal = e.horizontal = HorizontalAlignment::Left;
        c.vertical = e.vertical = VerticalAlignment::Center;
        c.indent = e.indent = 2;
        c.wrapText = e.wrapText = true;
    });
    add("centred across selection", [](FormatChange& c, CellFormat& e) {
        c.horizontal = e.horizontal = HorizontalAlignment::CenterAcrossSelection;
        c.vertical = e.vertical = VerticalAlignment::Top;
    });
    add("unlocked", [](FormatChange& c, CellFormat& e) { c.locked = e.locked = false; });
    return cases;
}

void expectSameFormat(const CellFormat& actual, const CellFormat& expected, const char* name) {
    SCOPED_TRACE(name);
    EXPECT_EQ(actual.numberFormat, expected.numberFormat);
    EXPECT_EQ(actual.fontName, expected.fontName);
    EXPECT_DOUBLE_EQ(actual.fontSize, expected.fontSize);
    EXPECT_EQ(actual.bold, expected.bold);
    EXPECT_EQ(actual.fontColor, expected.fontColor);
    EXPECT_EQ(actual.fillPattern, expected.fillPattern);
    EXPECT_EQ(actual.fillColor, expected.fillColor);
    EXPECT_EQ(actual.patternColor, expected.patternColor);
    EXPECT_EQ(actual.borders, expected.borders);
    EXPECT_EQ(actual.horizontal, expected.horizontal);
    EXPECT_EQ(actual.vertical, expected.vertical);
    EXPECT_EQ(actual.indent, expected.indent);
    EXPECT_EQ(actual.wrapText, expected.wrapText);
    EXPECT_EQ(actual.locked, expected.locked);
}

spreadsheet::Worksheet& reopenedFirstSheet(embedded::EmbeddedApplication& reader,
                                           spreadsheet::Workbook& workbook, const QString& path) {
    workbook.saveAs(path);
    return *reader.open(path)->sheet(1);
}

TEST(CellFormats, EachPropertyReadsBackAfterSaveAndLoad) {
    QTemporaryDir dir;
    for (const FormatCase& c : formatCases()) {
        embedded::EmbeddedApplication writer;
        spreadsheet::Workbook* workbook = writer.addWorkbook();
        spreadsheet::Worksheet& sheet = *workbook->sheet(1);
        sheet.cell(2, 2).setValue(1234.5);
        sheet.formatting().applyFormat(kB2Only, c.change);
        expectSameFormat(sheet.formatting().format(kB2), c.expected, c.name);

        embedded::EmbeddedApplication reader;
        spreadsheet::Worksheet& loaded =
            reopenedFirstSheet(reader, *workbook, dir.filePath(QStringLiteral("f.xlsx")));
        expectSameFormat(loaded.formatting().format(kB2), c.expected, c.name);
        // The neighbour keeps the default format.
        expectSameFormat(loaded.formatting().format({2, 3}), defaultFormat(), c.name);
    }
}

TEST(CellFormats, ChangesAddUpAndEqualFormatsAreShared) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook* workbook = application.addWorkbook();
    spreadsheet::Worksheet& sheet = *workbook->sheet(1);
    auto& styles = dynamic_cast<embedded::EmbeddedWorkbook&>(*workbook).model().styles();

    FormatChange bold;
    bold.bold = true;
    FormatChange fill;
    fill.fillColor = Color::fromTheme(4, 0.6);
    sheet.formatting().applyFormat({1, 1, 3, 2}, bold);
    sheet.formatting().applyFormat({1, 1, 3, 1}, fill);
    const std::size_t formats = styles.cellFormats().size();
    // Changing cells that already look so adds nothing.
    sheet.formatting().applyFormat({2, 1, 2, 1}, bold);
    sheet.formatting().applyFormat({3, 1, 3, 1}, fill);
    EXPECT_EQ(styles.cellFormats().size(), formats);
    EXPECT_EQ(formats, 3u);  // default, bold, bold with fill

    const CellFormat both = sheet.formatting().format({3, 1});
    EXPECT_TRUE(both.bold);
    EXPECT_EQ(both.fillColor, Color::fromTheme(4, 0.6));
    EXPECT_TRUE(sheet.formatting().format({3, 2}).bold);
    EXPECT_FALSE(sheet.formatting().format({3, 2}).fillColor.has_value());

    // Bold off again gives back the plain fill.
    FormatChange notBold;
    notBold.bold = false;
    sheet.formatting().applyFormat({3, 1, 3, 1}, notBold);
    EXPECT_FALSE(sheet.formatting().format({3, 1}).bold);
    EXPECT_EQ(sheet.formatting().format({3, 1}).fillColor, Color::fromTheme(4, 0.6));
}

// "Comma" includes the number format alone: a framed, bold, centred cell keeps its look. "Normal" includes
// every part, so the cell's own formatting goes.
TEST(CellFormats, NamedStyleGivesOnlyThePartsItIncludes) {
    QTemporaryDir dir;
    embedded::EmbeddedApplication writer;
    spreadsheet::Workbook* workbook = writer.addWorkbook();
    spreadsheet::Worksheet& sheet = *workbook->sheet(1);
    sheet.range(QStringLiteral("A1")).setValue(-1234.5);
    FormatChange framed;
    framed.fontName = QStringLiteral("宋体");
    framed.fontSize = 10;
    framed.bold = true;
    framed.horizontal = HorizontalAlignment::Center;
    framed.wrapText = true;
    for (auto& edge : framed.borders)
        edge = Border{BorderWeight::Hairline, std::nullopt};
    sheet.formatting().applyFormat({1, 1, 4, 1}, framed);
    sheet.formatting().applyNamedStyle({1, 1, 2, 1}, QStringLiteral("Comma"));
    sheet.formatting().applyNamedStyle({3, 1, 3, 1}, QStringLiteral("千位分隔"));
    sheet.formatting().applyNamedStyle({4, 1, 4, 1}, QStringLiteral("Normal"));

    embedded::EmbeddedApplication reader;
    spreadsheet::Worksheet& loaded =
        reopenedFirstSheet(reader, *workbook, dir.filePath(QStringLiteral("c.xlsx")));
    for (const int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        const CellFormat comma = loaded.formatting().format({row, 1});
        EXPECT_EQ(comma.namedStyle, QStringLiteral("千位分隔"));
        EXPECT_EQ(comma.numberFormat, QStringLiteral("_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ "));
        EXPECT_EQ(comma.fontName, QStringLiteral("宋体"));
        EXPECT_EQ(comma.fontSize, 10);
        EXPECT_TRUE(comma.bold);
        EXPECT_EQ(comma.horizontal, HorizontalAlignment::Center);
        EXPECT_TRUE(comma.wrapText);
        for (const Border& edge : comma.borders)
            EXPECT_EQ(edge.weight, BorderWeight::Hairline);
    }
    const CellFormat normal = loaded.formatting().format({4, 1});
    EXPECT_EQ(normal.namedStyle, QStringLiteral("常规"));
    EXPECT_FALSE(normal.bold);
    EXPECT_EQ(normal.horizontal, HorizontalAlignment::General);
    EXPECT_EQ(normal.borders[static_cast<int>(BorderEdge::Left)].weight, BorderWeight::None);
    EXPECT_EQ(loaded.formatting().format({1, 2}).namedStyle, QStringLiteral("常规"));
    EXPECT_THROW(loaded.formatting().applyNamedStyle({1, 1, 1, 1}, QStringLiteral("没有的样式")),
                 spreadsheet::SpreadsheetError);
}

TEST(CellFormats, MergeKeepsTopLeftValueAndSurvivesSaveAndLoad) {
    QTemporaryDir dir;
    embedded::EmbeddedApplication writer;
    spreadsheet::Workbook* workbook = writer.addWorkbook();
    spreadsheet::Worksheet& sheet = *workbook->sheet(1);
    sheet.range(QStringLiteral("B2")).setValue("标题");
    sheet.range(QStringLiteral("C3")).setValue(5);
    spreadsheet::CellFormatting& formatting = sheet.formatting();
    formatting.merge({2, 2, 3, 4});
    formatting.merge({6, 1, 6, 3});
    formatting.merge({8, 1, 8, 1});  // one cell merges nothing
    EXPECT_EQ(sheet.range(QStringLiteral("B2")).value().toText(), QStringLiteral("标题"));
    EXPECT_TRUE(sheet.range(QStringLiteral("C3")).value().isEmpty());
    EXPECT_EQ(formatting.mergeArea({3, 4}), (spreadsheet::RangeAddress{2, 2, 3, 4}));
    EXPECT_EQ(formatting.mergeArea({4, 4}), std::nullopt);

    // A new merge absorbs the areas it overlaps.
    formatting.merge({3, 3, 6, 3});
    EXPECT_EQ(formatting.mergedAreas(), (std::vector<spreadsheet::RangeAddress>{{3, 3, 6, 3}}));
    formatting.merge({2, 2, 2, 5});

    embedded::EmbeddedApplication reader;
    spreadsheet::Worksheet& loaded =
        reopenedFirstSheet(reader, *workbook, dir.filePath(QStringLiteral("m.xlsx")));
    EXPECT_EQ(loaded.formatting().mergedAreas(),
              (std::vector<spreadsheet::RangeAddress>{{3, 3, 6, 3}, {2, 2, 2, 5}}));
    loaded.formatting().unmerge({4, 3, 4, 3});
    EXPECT_EQ(loaded.formatting().mergedAreas(), (std::vector<spreadsheet::RangeAddress>{{2, 2, 2, 5}}));
    loaded.formatting().unmerge({2, 5, 9, 9});
    EXPECT_TRUE(loaded.formatting().mergedAreas().empty());
}

TEST(CellFormats, PasteFormatsCarriesFormatsAndMergesNotValues) {
    for (const bool otherWorkbook : {false, true}) {
        SCOPED_TRACE(otherWorkbook ? "other workbook" : "other sheet");
        embedded::EmbeddedApplication application;
        spreadsheet::Workbook* first = application.addWorkbook();
        spreadsheet::Worksheet& source = *first->sheet(1);
        spreadsheet::Workbook* second = otherWorkbook ? application.addWorkbook() : first;
        spreadsheet::Worksheet& target =
            otherWorkbook ? *second->sheet(1) : *first->addSheet(QStringLiteral("目标"), &source);
        source.range(QStringLiteral("A1")).setValue(7);
        FormatChange change;
        change.fillColor = Color::fromTheme(7, 0.4);
        change.bold = true;
        change.numberFormat = QStringLiteral("0.0%");
        change.borders[static_cast<int>(BorderEdge::Bottom)] = Border{BorderWeight::Medium, std::nullopt};
        source.formatting().applyFormat({1, 1, 1, 2}, change);
        source.formatting().merge({1, 1, 1, 2});
        target.range(QStringLiteral("C5")).setValue(42);

        target.formatting().pasteSpecial(source.range(QStringLiteral("A1:B2")), {5, 3},
                                         spreadsheet::PasteKind::Formats);
        EXPECT_EQ(target.range(QStringLiteral("C5")).value().toNumber(), 42);
        const CellFormat pasted = target.formatting().format({5, 4});
        EXPECT_TRUE(pasted.bold);
        EXPECT_EQ(pasted.fillColor, Color::fromTheme(7, 0.4));
        EXPECT_EQ(pasted.numberFormat, QStringLiteral("0.0%"));
        EXPECT_EQ(pasted.borders[3].weight, BorderWeight::Medium);
        EXPECT_FALSE(target.formatting().format({6, 3}).bold);
        EXPECT_EQ(target.formatting().mergedAreas(), (std::vector<spreadsheet::RangeAddress>{{5, 3, 5, 4}}));
    }
}

TEST(CellFormats, PasteValuesCarriesResultsNotFormats) {
    embedded::EmbeddedApplication application;
    spreadsheet::Workbook* workbook = application.addWorkbook();
    spreadsheet::Worksheet& sheet = *workbook->sheet(1);
    sheet.range(QStringLiteral("A1")).setValue(2);
    sheet.range(QStringLiteral("A2")).setFormula(QStringLiteral("=A1*3"));
    sheet.range(QStringLiteral("A3")).setValue(spreadsheet::CellValue::date(45000));
    sheet.range(QStringLiteral("A4")).setValue("=not a formula");
    FormatChange bold;
    bold.bold = true;
    sheet.formatting().applyFormat({1, 1, 4, 1}, bold);

    sheet.formatting().pasteSpecial(sheet.range(QStringLiteral("A1:A4")), {1, 3},
                                    spreadsheet::PasteKind::Values);
    EXPECT_EQ(sheet.range(QStringLiteral("C2")).value().toNumber(), 6);
    EXPECT_FALSE(sheet.range(QStringLiteral("C2")).hasFormula());
    EXPECT_EQ(sheet.range(QStringLiteral("C3")).value(), spreadsheet::CellValue::number(45000));
    EXPECT_EQ(sheet.range(QStringLiteral("C4")).value().toText(), QStringLiteral("=not a formula"));
    EXPECT_FALSE(sheet.formatting().format({1, 3}).bold);
}

TEST(CellFormats, ClearRemovesValuesFormatsAndMerges) {
    embedded::EmbeddedApplication application;
    spreadsheet::Worksheet& sheet = *application.addWorkbook()->sheet(1);
    sheet.range(QStringLiteral("A1")).setValue(1);
    sheet.range(QStringLiteral("B1")).setFormula(QStringLiteral("=A1+1"));
    FormatChange fill;
    fill.fillColor = Color::fromRgb(0xFF0000);
    sheet.formatting().applyFormat({1, 1, 2, 2}, fill);
    sheet.formatting().merge({2, 1, 2, 2});

    sheet.range(QStringLiteral("A1:B1")).clearContents();
    EXPECT_EQ(sheet.formatting().format({1, 1}).fillColor, Color::fromRgb(0xFF0000));

    sheet.formatting().clear({1, 1, 2, 2});
    EXPECT_TRUE(sheet.range(QStringLiteral("B1")).value().isEmpty());
    EXPECT_FALSE(sheet.formatting().format({1, 1}).fillColor.has_value());
    EXPECT_TRUE(sheet.formatting().mergedAreas().empty());
}

TEST(CellFormats, OpenpyxlReadsWhatWeWrote) {
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "no python3";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("格式.xlsx"));
    {
        embedded::EmbeddedApplication writer;
        spreadsheet::Workbook* workbook = writer.addWorkbook();
        spreadsheet::Worksheet& sheet = *workbook->sheet(1);
        FormatChange change;
        change.fontName = QStringLiteral("黑体");
        change.fontSize = 12;
        change.bold = true;
        change.fontColor = Color::fromRgb(0x1F4E78);
        change.fillColor = Color::fromTheme(4, 0.79998168889431442);
        change.borders[static_cast<int>(BorderEdge::Left)] = Border{BorderWeight::Thin, std::nullopt};
        change.borders[static_cast<int>(BorderEdge::Bottom)] = Border{BorderWeight::Thick, std::nullopt};
        change.horizontal = HorizontalAlignment::Right;
        change.vertical = VerticalAlignment::Top;
        change.indent = 1;
        change.wrapText = true;
        change.locked = false;
        change.numberFormat = QStringLiteral("#,##0.00");
        sheet.formatting().applyFormat({2, 2, 2, 2}, change);
        FormatChange pattern;
        pattern.fillPattern = QStringLiteral("darkGrid");
        pattern.fillColor = Color::fromRgb(0xFFFFFF);
        pattern.patternColor = Color::fromTheme(9, -0.5);
        pattern.fontColor = Color::fromTheme(5, -0.25);
        sheet.formatting().applyFormat({3, 2, 3, 2}, pattern);
        sheet.formatting().applyNamedStyle({4, 2, 4, 2}, QStringLiteral("Comma"));
        sheet.formatting().merge({5, 1, 6, 3});
        workbook->saveAs(path);
    }
    QProcess process;
    process.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(LANHE_SOURCE_DIR
                        "/tests/platform/spreadsheet/embedded/formats/read_formats_with_openpyxl.py"),
         path, QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("B4")});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray output = process.readAllStandardOutput();
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonObject result = QJsonDocument::fromJson(output).object();

    EXPECT_EQ(result["merged"].toArray(), QJsonArray{"A5:C6"});
    const QJsonObject b2 = result["B2"].toObject();
    EXPECT_EQ(b2["numberFormat"].toString(), QStringLiteral("#,##0.00"));
    EXPECT_EQ(b2["fontName"].toString(), QStringLiteral("黑体"));
    EXPECT_EQ(b2["fontSize"].toDouble(), 12);
    EXPECT_TRUE(b2["bold"].toBool());
    EXPECT_EQ(b2["fontColor"].toObject()["rgb"].toString(), QStringLiteral("FF1F4E78"));
    EXPECT_EQ(b2["fillPattern"].toString(), QStringLiteral("solid"));
    EXPECT_EQ(b2["fgColor"].toObject()["theme"].toInt(), 4);
    EXPECT_DOUBLE_EQ(b2["fgColor"].toObject()["tint"].toDouble(), 0.79998168889431442);
    EXPECT_EQ(b2["left"].toString(), QStringLiteral("thin"));
    EXPECT_EQ(b2["bottom"].toString(), QStringLiteral("thick"));
    EXPECT_EQ(b2["horizontal"].toString(), QStringLiteral("right"));
    EXPECT_EQ(b2["vertical"].toString(), QStringLiteral("top"));
    EXPECT_EQ(b2["indent"].toDouble(), 1);
    EXPECT_TRUE(b2["wrap"].toBool());
    EXPECT_FALSE(b2["locked"].toBool());

    const QJsonObject b3 = result["B3"].toObject();
    EXPECT_EQ(b3["fillPattern"].toString(), QStringLiteral("darkGrid"));
    EXPECT_EQ(b3["bgColor"].toObject()["rgb"].toString(), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(b3["fgColor"].toObject()["theme"].toInt(), 9);
    EXPECT_DOUBLE_EQ(b3["fgColor"].toObject()["tint"].toDouble(), -0.5);
    EXPECT_EQ(b3["fontColor"].toObject()["theme"].toInt(), 5);
    EXPECT_DOUBLE_EQ(b3["fontColor"].toObject()["tint"].toDouble(), -0.25);
    EXPECT_TRUE(b3["locked"].toBool());

    const QJsonObject b4 = result["B4"].toObject();
    EXPECT_EQ(b4["style"].toString(), QStringLiteral("千位分隔"));
    EXPECT_EQ(b4["numberFormat"].toString(),
              QStringLiteral("_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ "));
}

}  // namespace
