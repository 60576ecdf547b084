/*
 * Writes the parts of a statement sheet at the rows and columns the caller gives, so that a
 * template is assembled from a title block, headings, line rows, total formulas and print setup.
 * No state is kept here: a caller that wants totals has to record the row of each line itself and
 * pass that map to totalFormula. Later formats are laid over earlier ones, which matters where
 * ranges overlap, as in the title block and the line rows.
 */
#include "templates/sheets/statement_template_parts.h"

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/sheet_page_setup.h"

namespace templates::statement_parts {
namespace {

using spreadsheet::Border;
using spreadsheet::BorderWeight;
using spreadsheet::FormatChange;
using spreadsheet::HorizontalAlignment;
using spreadsheet::RangeAddress;
using spreadsheet::VerticalAlignment;

const QString kFont = QStringLiteral("宋体");
const QString kAmountFormat = QStringLiteral("#,##0.00");
constexpr std::uint32_t kHeadingFill = 0xF2F2F2;

// Iterates by reference, so every edge in borders is set in the change itself and not in a copy.
FormatChange thinGrid() {
    FormatChange change;
    for (std::optional<Border>& edge : change.borders)
        edge = Border{BorderWeight::Thin, std::nullopt};
    return change;
}

// Bold is set in either case: font(10) asks for a regular weight and does not leave the weight
// open.
FormatChange font(double size, bool bold = false) {
    FormatChange change;
    change.fontName = kFont;
    change.fontSize = size;
    change.bold = bold;
    return change;
}

}  // namespace

// The caller chooses lastColumn, which fixes the width of the merged title as well as the place of
// the form code and the currency unit.
void writeTitleBlock(spreadsheet::Worksheet& sheet, const TitleBlock& block) {
    const RangeAddress titleArea{TitleRow, 1, TitleRow, block.lastColumn};
    sheet.cell(TitleRow, 1).setValue(block.title);
    sheet.formatting().merge(titleArea);
    FormatChange title = font(18, true);
    title.horizontal = HorizontalAlignment::Center;
    title.vertical = VerticalAlignment::Center;
    sheet.formatting().applyFormat(titleArea, title);
    sheet.structure().setRowHeight(TitleRow, TitleRow, 32);

    sheet.formatting().applyFormat(RangeAddress{PeriodRow, 1, UnitRow, block.lastColumn}, font(10));
    // periodColumn has to differ from lastColumn, because the form code goes into the same row
    // next and would replace the placeholder.
    sheet.cell(PeriodRow, block.periodColumn).setValue(QStringLiteral("      年    月"));
    sheet.cell(PeriodRow, block.lastColumn).setValue(block.formCode);
    sheet.cell(UnitRow, 1).setValue(QStringLiteral("编制单位："));
    sheet.cell(UnitRow, block.lastColumn).setValue(QStringLiteral("单位：元"));
    FormatChange right;
    right.horizontal = HorizontalAlignment::Right;
    // Covers the last column of both rows, so the form code and the unit line up at the right edge
    // of the statement.
    sheet.formatting().applyFormat(RangeAddress{PeriodRow, block.lastColumn, UnitRow, block.lastColumn},
                                   right);
}

// lastRow and lastColumn bound the shaded area independently of the headings, so cells without a
// heading text in that area still get the grid and fill.
void writeHeadings(spreadsheet::Worksheet& sheet, const std::vector<Heading>& headings, int lastRow,
                   int lastColumn) {
    for (const Heading& heading : headings) {
        sheet.cell(heading.firstRow, heading.firstColumn).setValue(heading.text);
        const RangeAddress area{heading.firstRow, heading.firstColumn, heading.lastRow, heading.lastColumn};
        if (area.cellCount() > 1)
            sheet.formatting().merge(area);
    }
    FormatChange look = thinGrid();
    look.fontName = kFont;
    look.fontSize = 10;
    look.bold = true;
    look.horizontal = HorizontalAlignment::Center;
    look.vertical = VerticalAlignment::Center;
    look.wrapText = true;
    look.fillColor = spreadsheet::Color::fromRgb(kHeadingFill);
    sheet.formatting().applyFormat(RangeAddress{HeadingRow, 1, lastRow, lastColumn}, look);
}

void writeLineRow(spreadsheet::Worksheet& sheet, int row, int labelColumn, const QString& label,
                  int lineColumn, int line) {
    sheet.cell(row, labelColumn).setValue(label);
    if (line != 0)
        sheet.cell(row, lineColumn).setValue(line);
}

// Every column is first treated as an amount, then the label and line-number columns are changed.
// The order matters, since the full-width pass would otherwise put the amount format and right
// alignment back on them. A column in neither list stays an amount column.
void formatLineRows(spreadsheet::Worksheet& sheet, int firstRow, int lastRow, int lastColumn,
                    const std::vector<int>& labelColumns, const std::vector<int>& lineColumns) {
    FormatChange grid = thinGrid();
    grid.fontName = kFont;
    grid.fontSize = 10;
    grid.vertical = VerticalAlignment::Center;
    grid.numberFormat = kAmountFormat;
    grid.horizontal = HorizontalAlignment::Right;
    sheet.formatting().applyFormat(RangeAddress{firstRow, 1, lastRow, lastColumn}, grid);
    for (const int column : labelColumns) {
        FormatChange label;
        label.numberFormat = QStringLiteral("@");
        label.horizontal = HorizontalAlignment::Left;
        sheet.formatting().applyFormat(RangeAddress{firstRow, column, lastRow, column}, label);
    }
    for (const int column : lineColumns) {
        FormatChange line;
        line.numberFormat = QStringLiteral("General");
        line.horizontal = HorizontalAlignment::Center;
        sheet.formatting().applyFormat(RangeAddress{firstRow, column, lastRow, column}, line);
    }
    sheet.structure().setRowHeight(firstRow, lastRow, 18);
}

QString totalFormula(int column, QStringView terms, const std::map<int, int>& rowOfLine) {
    QString formula = QStringLiteral("=");
    const QString letters = spreadsheet::columnLetters(column);
    qsizetype at = 0;
    while (at < terms.size()) {
        const QChar sign = terms[at++];
        qsizetype end = at;
        while (end < terms.size() && terms[end].isDigit())
            ++end;
        // A sign with no digits after it makes toInt return 0, which is then looked up like any
        // other line number.
        const int line = terms.mid(at, end - at).toInt();
        at = end;
        // A total that names a line the template does not have is a fault of the tables: at() throws.
        const int row = rowOfLine.at(line);
        // A leading plus is dropped and a leading minus kept: "+1-2" starts "=C5" and "-3" gives
        // "=-C7". The size exceeds 1 once a first term follows the equals sign.
        if (formula.size() > 1 || sign == QLatin1Char('-'))
            formula += sign;
        formula += letters + QString::number(row);
    }
    return formula;
}

// Changes a copy of the page layout and hands it back with setLayout. The print area and the
// repeated rows are set on the page setup directly.
void setStatementPrintLayout(spreadsheet::Worksheet& sheet, int lastRow, int lastColumn, int lastHeadingRow) {
    spreadsheet::SheetPageSetup& setup = sheet.pageSetup();
    spreadsheet::PageLayout layout = setup.layout();
    layout.orientation = spreadsheet::PageOrientation::Portrait;
    layout.paperSize = spreadsheet::paper::A4;
    layout.fitToPages = spreadsheet::FitToPages{1, 0};
    layout.centerHorizontally = true;
    setup.setLayout(layout);
    setup.setPrintArea(RangeAddress{1, 1, lastRow, lastColumn});
    setup.setTitleRows({1, lastHeadingRow});
}

void setColumnWidths(spreadsheet::Worksheet& sheet, const std::vector<std::pair<int, double>>& widths) {
    for (const auto& [column, width] : widths)
        sheet.structure().setColumnWidth(column, column, width);
}

}  // namespace templates::statement_parts
