// The viewer's table model shows what the engine shows: the display texts of every number format, the
// fonts, fills and borders of the cell formats, and nothing of the sheet copied.
#include <gtest/gtest.h>

#include <QFont>

#include "platform/spreadsheet/cell_value.h"
#include "platform/spreadsheet/embedded/embedded_workbook.h"
#include "platform/spreadsheet/embedded/viewer/sheet_table_model.h"
#include "platform/spreadsheet/embedded/viewer/theme_colors.h"
#include "viewer_fixture.h"

namespace {

using embedded::viewer::BorderLine;
using embedded::viewer::SheetTableModel;
using spreadsheet::BorderEdge;
using spreadsheet::BorderWeight;
using spreadsheet::CellValue;
using spreadsheet::Color;
using spreadsheet::FormatChange;
using viewer_test::ViewerFixture;

// One cell value, the format code put on its cell and the text it must then show. The strings are
// UTF-8, since codes such as yyyy年m月d日 are not ASCII, so a reader has to go through
// QString::fromUtf8.
struct FormatCase {
    CellValue value;
    const char* format;
    const char* shown;
};

// Each number format the account-set sheets use, and the texts the spreadsheet shows for it.
const std::vector<FormatCase>& formatCases() {
    // Built on the first call and kept, so the returned reference stays good. The position of a
    // case decides its row: case i is written to row i + 1 of column B, and row 40 is taken by a
    // formula, which leaves room for 39 cases.
    static const std::vector<FormatCase> cases = {
        {CellValue::number(1234.5), "General", "1234.5"},
        {CellValue::number(1234.5), "#,##0.00", "1,234.50"},
        {CellValue::number(1234.5), "#,##0.00_ ", "1,234.50 "},
        {CellValue::number(-1234.5), "#,##0.00;[Red]-#,##0.00", "-1,234.50"},
        {CellValue::number(0), "#,##0.00;-#,##0.00;\"\"", ""},
        {CellValue::number(2.675), "0.00", "2.68"},
        {CellValue::number(0.125), "0.00%", "12.50%"},
        {CellValue::number(12.5), "0.0000", "12.5000"},
        {CellValue::date(45000), "yyyy-mm-dd", "2023-03-15"},
        {CellValue::date(45000), "yyyy年m月d日", "2023年3月15日"},
        {CellValue::date(45000), "yyyy-mm", "2023-03"},
        {CellValue::text(QStringLiteral("1001")), "@", "1001"},
        {CellValue::text(QStringLiteral("库存现金")), "General", "库存现金"},
        {CellValue::boolean(true), "General", "TRUE"},
        {CellValue::error(spreadsheet::CellError::Div0), "General", "#DIV/0!"},
    };
    return cases;
}

TEST(SheetTableModel, ShowsTheEnginesTextForEveryNumberFormat) {
    ViewerFixture fixture;
    spreadsheet::Worksheet& sheet = fixture.first();
    const auto& cases = formatCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The sheet counts rows and columns from 1, the model from 0: case 0 is written to B1 here
        // and read back at index(0, 1).
        const spreadsheet::Range cell = sheet.cell(static_cast<int>(i) + 1, 2);
        cell.setNumberFormat(QString::fromUtf8(cases[i].format));
        cell.setValue(cases[i].value);
    }
    // Row 40 lies below the rows of the cases. It checks that a calculated result is formatted
    // like a typed value: 1/3 under 0.0000 gives 0.3333.
    sheet.cell(40, 2).setFormula(QStringLiteral("=1/3"));
    sheet.cell(40, 2).setNumberFormat(QStringLiteral("0.0000"));

    SheetTableModel model(static_cast<embedded::EmbeddedWorksheet&>(sheet));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const QString shown = model.data(model.index(row - 1, 1), Qt::DisplayRole).toString();
        // The fixed text catches an engine that formats wrongly, and the comparison with the
        // engine's own text catches a model that formats by itself. Neither check does the work of
        // the other.
        EXPECT_EQ(shown, QString::fromUtf8(cases[i].shown)) << "format " << cases[i].format;
        EXPECT_EQ(shown, sheet.cell(row, 2).text()) << "format " << cases[i].format;
    }
    EXPECT_EQ(model.data(model.index(39, 1), Qt::DisplayRole).toString(), QStringLiteral("0.3333"));
    // A1 was never written. An invalid QVariant also turns into an empty string, so the model may
    // answer with either.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::DisplayRole).toString(), QString());
}

// The cell changes after the model is built and the test tells the model nothing, so this passes
// only if data() gives the present value and not one taken at construction.
TEST(SheetTableModel, AnswersFromTheSheetAsItIsNow) {
    ViewerFixture fixture;
    spreadsheet::Worksheet& sheet = fixture.first();
    sheet.cell(3, 1).setValue(QStringLiteral("旧"));
    SheetTableModel model(static_cast<embedded::EmbeddedWorksheet&>(sheet));
    sheet.cell(3, 1).setValue(QStringLiteral("新"));
    EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("新"));
}

TEST(SheetTableModel, CoversTheUsedRangeWithSpareRowsAndColumns) {
    ViewerFixture fixture;
    spreadsheet::Worksheet& sheet = fixture.first();
    // A single value in AD1000 stretches the used range to 1000 rows and 30 columns; the counts
    // expected below are 50 rows and 10 columns more than that.
    sheet.cell(1000, 30).setValue(1);
    SheetTableModel model(static_cast<embedded::EmbeddedWorksheet&>(sheet));
    EXPECT_EQ(model.rowCount(), 1050);
    EXPECT_EQ(model.columnCount(), 40);
    // Section 29 is the 30th column: Z is the 26th, then AA, AB, AC and AD.
    EXPECT_EQ(model.headerData(29, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("AD"));
    EXPECT_EQ(model.headerData(999, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("1000"));
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
}

TEST(SheetTableModel, ResolvesFontsFillsAndAlignmentOfTheCellFormats) {
    ViewerFixture fixture;
    spreadsheet::Worksheet& sheet = fixture.first();
    FormatChange title;
    title.bold = true;
    title.fontSize = 16;
    title.fontColor = Color::fromRgb(0xC00000);
    title.horizontal = spreadsheet::HorizontalAlignment::Center;
    sheet.formatting().applyFormat({1, 1, 1, 1}, title);
    sheet.cell(1, 1).setValue(QStringLiteral("科目余额表"));
    // Only the fill is set for A6:H6, so the horizontal alignment of B6 and C6 is still general
    // and has to follow from the kind of value in them.
    FormatChange shaded;
    shaded.fillColor = Color::fromTheme(8, 0.799981688894314);
    sheet.formatting().applyFormat({6, 1, 6, 8}, shaded);
    sheet.cell(6, 3).setValue(100.0);
    sheet.cell(6, 2).setValue(QStringLiteral("库存现金"));

    SheetTableModel model(static_cast<embedded::EmbeddedWorksheet&>(sheet));
    const QFont font = model.data(model.index(0, 0), Qt::FontRole).value<QFont>();
    EXPECT_TRUE(font.bold());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 16);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(0xC0, 0x00, 0x00));
    // alignment() takes sheet positions counted from 1, unlike index(). The mask drops the
    // vertical part, so the check does not depend on it.
    EXPECT_EQ(model.alignment(1, 1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Accent 5 of the standard theme, lightened by the tint.
    const QColor expected = embedded::viewer::tinted(QColor(0x5B, 0x9B, 0xD5), 0.799981688894314);
    // This is H6, the last cell of the shaded range. It holds no value, so the fill must come from
    // the format alone.
    EXPECT_EQ(model.data(model.index(5, 7), Qt::BackgroundRole).value<QBrush>().color(), expected);
    // A7 lies just below the shaded range. No fill has to mean an invalid QVariant and not a white
    // brush, so that the view keeps its own background.
    EXPECT_FALSE(model.data(model.index(6, 0), Qt::BackgroundRole).isValid());
    // General alignment: numbers right, texts left.
    EXPECT_EQ(model.alignment(6, 3) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(model.alignment(6, 2) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(SheetTableModel, DrawsTheExpressionRulesOfTheSheet) {
    ViewerFixture fixture;
    spreadsheet::Worksheet& sheet = fixture.first();
    sheet.cell(6, 4).setValue(QStringLiteral("本月合计"));
    sheet.cell(7, 4).setValue(QStringLiteral("销售"));
    sheet.cell(8, 4).setValue(QStringLiteral("本年累计"));
    sheet.cell(9, 4).setValue(QStringLiteral("本月合计"));  // below the rule's range
    FormatChange fill;
    fill.fillColor = Color::fromTheme(8, 0.799981688894314);
    fill.fontColor = Color::fromRgb(0xC00000);
    // The formula is written for the first row of A6:E8. $D6 fixes the column and lets the row
    // move, so every cell of row 8 is judged by D8.
    sheet.conditionalFormats().addExpressionRule(
        {6, 1, 8, 5}, QStringLiteral("=OR($D6=\"本月合计\",$D6=\"本年累计\")=TRUE"), fill);

    SheetTableModel model(static_cast<embedded::EmbeddedWorksheet&>(sheet));
    const QColor shade = embedded::viewer::tinted(QColor(0x5B, 0x9B, 0xD5), 0.799981688894314);
    // Rows 6 and 8 hold a matching text in column D, and row 7 holds another. D9 matches but lies
    // below the range, and F6 lies one column to the right of it.
    struct Case {
        int row;
        int column;
        bool shaded;
    } cases[] = {{6, 1, true}, {6, 5, true}, {8, 3, true}, {7, 1, false}, {9, 4, false}, {6, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        const QVariant background = model.data(model.index(c.row - 1, c.column - 1), Qt::BackgroundRole);
        // A cell without a fill gives an invalid QVariant, so validity is asked first; the whole
        // condition must then equal the expected flag, which tests shaded and plain cells alike.
        EXPECT_EQ(background.isValid() && background.value<QBrush>().color() == shade, c.shaded);
        EXPECT_EQ(model.look(c.row, c.column).textColour == QColor(0xC0, 0x00, 0x00), c.shaded);
    }
}

TEST(SheetTableModel, TakesThemeColoursFromTheWorkbooksThemePart) {
    ViewerFixture fixture;
    spreadsheet::Worksheet& sheet = fixture.first();
    FormatChange accent;
    // Theme index 4 is the first accent, and no tint is given, so the colour must come out exactly
    // as the theme part states it.
    accent.fillColor = Color::fromTheme(4);
    sheet.formatting().applyFormat({2, 2, 2, 2}, accent);
    // The theme goes in as raw XML under its part name, before the model is built. Its accent1 is
    // 112233, a value unlike the standard theme's, so a model that ignored the part would fail.
    static_cast<embedded::EmbeddedWorksheet&>(sheet)
        .embeddedWorkbook()
        .model()
        .carriedParts()["xl/theme/theme1.xml"] =
        R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><a:themeElements>)"
        R"(<a:clrScheme name="x"><a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1>)"
        R"(<a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1><a:dk2><a:srgbClr val="1F497D"/></a:dk2>)"
        R"(<a:lt2><a:srgbClr val="EEECE1"/></a:lt2><a:accent1><a:srgbClr val="112233"/></a:accent1>)"
        R"(</a:clrScheme></a:themeElements></a:theme>)";
    SheetTableModel model(static_cast<embedded::EmbeddedWorksheet&>(sheet));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0x11, 0x22, 0x33));
}

TEST(SheetTableModel, DrawsASharedEdgeOnceAndFramesMergedAreasByTheirCorners) {
    ViewerFixture fixture;
    spreadsheet::Worksheet& sheet = fixture.first();
    FormatChange boxed;
    for (auto& border : boxed.borders)
        border = spreadsheet::Border{BorderWeight::Thin, std::nullopt};
    // B2:C3 gets a thin line on every edge of every cell, so each inner edge is asked for twice,
    // once from either side.
    sheet.formatting().applyFormat({2, 2, 3, 3}, boxed);
    FormatChange thickRight;
    thickRight.borders[static_cast<std::size_t>(BorderEdge::Right)] =
        spreadsheet::Border{BorderWeight::Thick, Color::fromRgb(0x0000FF)};
    // Only D5, the last cell of the area merged next, has a right border; B5, the corner that
    // stands for the merged area, has none of its own.
    sheet.formatting().applyFormat({5, 4, 5, 4}, thickRight);
    sheet.formatting().merge({5, 2, 5, 4});

    SheetTableModel model(static_cast<embedded::EmbeddedWorksheet&>(sheet));
    const auto edge = [](BorderEdge which) { return static_cast<std::size_t>(which); };
    // B2 draws all four; C2's left edge is B2's right, drawn by B2; B3's top is B2's bottom.
    EXPECT_EQ(model.borders(2, 2)[edge(BorderEdge::Left)].width, 1);
    // Width 0 means that this cell leaves the edge alone. If both neighbours drew it, the shared
    // line would come out double.
    EXPECT_EQ(model.borders(2, 3)[edge(BorderEdge::Left)].width, 0);
    EXPECT_EQ(model.borders(3, 2)[edge(BorderEdge::Top)].width, 0);
    // Nothing in the box lies to the right of C3, so it draws its own right edge.
    EXPECT_EQ(model.borders(3, 3)[edge(BorderEdge::Right)].width, 1);
    // The merged B5:D5 takes its right edge from D5.
    const BorderLine right = model.borders(5, 2)[edge(BorderEdge::Right)];
    // Thick is 3 wide against 1 for thin, so the width as well as the blue shows that the line is
    // D5's.
    EXPECT_EQ(right.width, 3);
    EXPECT_EQ(right.colour, QColor(Qt::blue));
}

}  // namespace
