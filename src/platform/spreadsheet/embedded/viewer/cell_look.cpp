#include "platform/spreadsheet/embedded/viewer/cell_look.h"

#include <QStringList>
#include <algorithm>

#include "platform/spreadsheet/embedded/cell_format_xml.h"
#include "platform/spreadsheet/embedded/style_item_list.h"

namespace embedded::viewer {
namespace {

using spreadsheet::BorderWeight;

int lineWidth(BorderWeight weight) {
    switch (weight) {
        case BorderWeight::None:
            return 0;
        case BorderWeight::Hairline:
        case BorderWeight::Thin:
            return 1;
        case BorderWeight::Medium:
            return 2;
        case BorderWeight::Thick:
            return 3;
    }
    return 1;
}

// The spreadsheet's hatch patterns, by how dense they look.
Qt::BrushStyle patternStyle(const QString& pattern) {
    if (pattern == QLatin1String("darkGray"))
        return Qt::Dense3Pattern;
    if (pattern == QLatin1String("mediumGray"))
        return Qt::Dense4Pattern;
    if (pattern == QLatin1String("lightGray"))
        return Qt::Dense5Pattern;
    if (pattern == QLatin1String("gray125") || pattern == QLatin1String("gray0625"))
        return Qt::Dense6Pattern;
    if (pattern.contains(QLatin1String("Horizontal")))
        return Qt::HorPattern;
    if (pattern.contains(QLatin1String("Vertical")))
        return Qt::VerPattern;
    if (pattern.contains(QLatin1String("Down")))
        return Qt::FDiagPattern;
    if (pattern.contains(QLatin1String("Up")))
        return Qt::BDiagPattern;
    return Qt::CrossPattern;
}

// Workbooks name Windows' Chinese fonts, which a Linux desktop seldom has. Without a stand-in the font
// machinery takes a Latin font several tenths wider in its digits, so amounts no longer fit the columns
// the workbook sized for them, and Chinese falls to whichever Noto variant comes first. The stand-ins are
// the Simplified Chinese Noto fonts, serif for the Song and Kai families, sans for the others; a font the
// desktop does have keeps its place in front.
QStringList fontFamilies(const QString& name) {
    static const QStringList serifNames = {
        QStringLiteral("宋体"),        QStringLiteral("新宋体"), QStringLiteral("仿宋"),
        QStringLiteral("仿宋_GB2312"), QStringLiteral("楷体"),   QStringLiteral("楷体_GB2312"),
        QStringLiteral("华文宋体"),    QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
        QStringLiteral("FangSong"),    QStringLiteral("KaiTi"),  QStringLiteral("STSong")};
    const bool serif = std::any_of(serifNames.begin(), serifNames.end(), [&](const QString& known) {
        return name.compare(known, Qt::CaseInsensitive) == 0;
    });
    return {name, serif ? QStringLiteral("Noto Serif CJK SC") : QStringLiteral("Noto Sans CJK SC")};
}

}  // namespace

CellLook lookOf(const spreadsheet::CellFormat& format, const ThemeColors& theme) {
    CellLook look;
    if (!format.fontName.isEmpty())
        look.font.setFamilies(fontFamilies(format.fontName));
    look.font.setPointSizeF(format.fontSize > 0 ? format.fontSize : 11);
    look.font.setBold(format.bold);
    if (format.fontColor)
        if (const QColor colour = theme.resolve(*format.fontColor); colour.isValid())
            look.textColour = colour;

    if (format.fillPattern == QLatin1String("solid")) {
        if (const QColor colour = format.fillColor ? theme.resolve(*format.fillColor) : QColor();
            colour.isValid())
            look.fill = QBrush(colour);
    } else if (format.fillPattern != QLatin1String("none") && !format.fillPattern.isEmpty()) {
        const QColor lines = format.patternColor ? theme.resolve(*format.patternColor) : QColor(Qt::black);
        look.fill = QBrush(lines.isValid() ? lines : QColor(Qt::black), patternStyle(format.fillPattern));
        if (format.fillColor)
            look.patternBackground = theme.resolve(*format.fillColor);
    }

    look.horizontal = format.horizontal;
    look.vertical = format.vertical;
    look.indent = format.indent;
    look.wrapText = format.wrapText;
    for (std::size_t edge = 0; edge < look.borders.size(); ++edge) {
        const spreadsheet::Border& border = format.borders[edge];
        look.borders[edge].width = lineWidth(border.weight);
        if (border.color)
            if (const QColor colour = theme.resolve(*border.color); colour.isValid())
                look.borders[edge].colour = colour;
    }
    return look;
}

QFont defaultFont(model::Styles& styles) {
    spreadsheet::CellFormat format;
    readFontXml(StyleItemList(styles, "fonts", "font").item(0), format);
    return lookOf(format, ThemeColors()).font;
}

}  // namespace embedded::viewer
