// Theme colours and named styles look the same on every backend: a fill named by its object-model number
// shows that colour, and a style gives only the parts of the look it includes.

#include "backends.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/range.h"
#include "support/seen_colour.h"

namespace contract {
namespace {

using spreadsheet::Border;
using spreadsheet::BorderWeight;
using spreadsheet::CellFormat;
using spreadsheet::Color;
using spreadsheet::FormatChange;
using spreadsheet::HorizontalAlignment;

TEST_P(SpreadsheetContract, ThemeColourNumbersShowTheirColours) {
    const struct {
        int number;
        double tint;
        const char* seen;
    } cases[] = {
        {1, 0, "white"},                    // background 1
        {2, 0, "black"},                    // text 1
        {9, 0.599993896298105, "#BDD7EE"},  // accent 5, lighter 60%
        {10, 0, "#70AD47"},                 // accent 6
    };
    for (int row = 1; row <= 4; ++row) {
        const auto& each = cases[row - 1];
        SCOPED_TRACE(each.number);
        FormatChange fill;
        fill.fillColor = Color::fromThemeColor(each.number, each.tint);
        fill.fontColor = Color::fromThemeColor(each.number, each.tint);
        sheet->formatting().applyFormat({row, 1, row, 3}, fill);
        const CellFormat format = sheet->formatting().format({row, 2});
        EXPECT_EQ(lanhe::testing::seenFill(format), QString::fromLatin1(each.seen));
        EXPECT_EQ(lanhe::testing::seenFontColour(format), QString::fromLatin1(each.seen));
    }
}

// A cell of a printed form (font, hairlines, centred and wrapped) given "Comma" keeps all of that and takes
// the style's number format; "Normal" takes the whole look of the style.
TEST_P(SpreadsheetContract, NamedStyleGivesOnlyThePartsItIncludes) {
    FormatChange form;
    form.fontName = QStringLiteral("宋体");
    form.fontSize = 10;
    form.bold = true;
    form.horizontal = HorizontalAlignment::Center;
    form.wrapText = true;
    for (auto& edge : form.borders)
        edge = Border{BorderWeight::Hairline, std::nullopt};
    sheet->formatting().applyFormat({1, 1, 3, 2}, form);
    sheet->range("A1:A3").setValue(1234.5);
    sheet->range("B1").setValue(7);

    sheet->formatting().applyNamedStyle({1, 1, 2, 1}, QStringLiteral("Comma"));
    sheet->formatting().applyNamedStyle({3, 1, 3, 1}, QStringLiteral("Normal"));

    for (const int row : {1, 2}) {
        SCOPED_TRACE(row);
        const CellFormat comma = sheet->formatting().format({row, 1});
        EXPECT_EQ(comma.numberFormat, QStringLiteral("_ * #,##0.00_ ;_ * \\-#,##0.00_ ;_ * \"-\"??_ ;_ @_ "));
        EXPECT_EQ(comma.fontName, QStringLiteral("宋体"));
        EXPECT_EQ(comma.fontSize, 10);
        EXPECT_TRUE(comma.bold);
        EXPECT_EQ(comma.horizontal, HorizontalAlignment::Center);
        EXPECT_TRUE(comma.wrapText);
        for (const Border& edge : comma.borders)
            EXPECT_EQ(edge.weight, BorderWeight::Hairline);
    }
    const CellFormat normal = sheet->formatting().format({3, 1});
    EXPECT_FALSE(normal.bold);
    EXPECT_EQ(normal.horizontal, HorizontalAlignment::General);
    EXPECT_EQ(normal.borders[0].weight, BorderWeight::None);
    EXPECT_TRUE(sheet->formatting().format({1, 2}).bold) << "a neighbour keeps its look";
}

}  // namespace
}  // namespace contract
