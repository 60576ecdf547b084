/*
 * Builds the trial balance, the monthly trial balance and the account summary from one set of
 * helpers: title, captions, two heading rows, formatted data rows, widths and print setup. Row
 * positions and column counts come from the balance report layout header, while the heading groups
 * each function passes decide how many columns are headed. The two must agree, or the headings end
 * at a different column than the data rows. The two trial balances also carry the waiting note;
 * the account summary does not. None of the three looks at the standard.
 */
#include "templates/sheets/trial_balance_templates.h"

#include "balances/balance_report_layout.h"
#include "platform/spreadsheet/sheet_page_setup.h"

#include <QStringList>
#include <vector>

namespace templates {
namespace {

using spreadsheet::Border;
using spreadsheet::BorderWeight;
using spreadsheet::FormatChange;
using spreadsheet::HorizontalAlignment;
using spreadsheet::RangeAddress;
using spreadsheet::VerticalAlignment;
using spreadsheet::Worksheet;

const QString kFont = QStringLiteral("宋体");
const QString kAmountFormat = QStringLiteral("#,##0.00");
const QString kTextFormat = QStringLiteral("@");
constexpr std::uint32_t kHeadingFill = 0xF2F2F2;

FormatChange thinGrid() {
    FormatChange change;
    for (std::optional<Border>& edge : change.borders)
        edge = Border{BorderWeight::Thin, std::nullopt};
    return change;
}

// lastColumn is the width of the merged title only and may be less than the width of the sheet, as
// in the monthly report.
void writeTitle(Worksheet& sheet, const QString& title, int lastColumn) {
    const RangeAddress area{1, 1, 1, lastColumn};
    sheet.cell(1, 1).setValue(title);
    sheet.formatting().merge(area);
    FormatChange look;
    look.fontName = kFont;
    look.fontSize = 18;
    look.bold = true;
    look.horizontal = HorizontalAlignment::Center;
    look.vertical = VerticalAlignment::Center;
    sheet.formatting().applyFormat(area, look);
    sheet.structure().setRowHeight(1, 1, 30);
}

// Row 3: the writers put the unit after "核算单位：" and the period after "期间：".
void writeCaptions(Worksheet& sheet, int periodColumn, int lastColumn) {
    sheet.cell(balances::ReportHeadingRow, 1).setValue(QStringLiteral("核算单位："));
    sheet.cell(balances::ReportHeadingRow, periodColumn).setValue(QStringLiteral("期间："));
    // Reaches to the last column, so a text added to this row later, such as the currency unit of
    // the trial balance, already has the font.
    FormatChange look;
    look.fontName = kFont;
    look.fontSize = 10;
    sheet.formatting().applyFormat(
        RangeAddress{balances::ReportHeadingRow, 1, balances::ReportHeadingRow, lastColumn}, look);
}

// One heading: its text in the top-left cell of the area, the area merged when it spans several cells.
void writeHeading(Worksheet& sheet, const RangeAddress& area, const QString& text) {
    sheet.cell(area.firstRow, area.firstColumn).setValue(text);
    if (area.cellCount() > 1)
        sheet.formatting().merge(area);
}

// A caption over row 4 and the captions of its columns in row 5.
struct HeadingGroup {
    // Stands in the first column of the group and is merged over all its columns.
    QString caption;
    // The number of entries is also the width of the group, so adding a caption shifts every group
    // after it to the right.
    QStringList columns;
};

// The code and name headings over both heading rows, then the groups from column C on.
void writeHeadings(Worksheet& sheet, const std::vector<HeadingGroup>& groups) {
    constexpr int top = balances::ReportHeaderFirstRow;
    constexpr int bottom = balances::ReportHeaderLastRow;
    // Code and name have no second level, so each is merged over both heading rows.
    writeHeading(sheet, RangeAddress{top, 1, bottom, 1}, QStringLiteral("科目代码"));
    writeHeading(sheet, RangeAddress{top, 2, bottom, 2}, QStringLiteral("科目名称"));
    // Columns A and B hold code and name, hence the groups start at 3.
    int column = 3;
    for (const HeadingGroup& group : groups) {
        // Each group needs at least one column caption; with none, the area would end one column
        // before it starts.
        const int width = static_cast<int>(group.columns.size());
        writeHeading(sheet, RangeAddress{top, column, top, column + width - 1}, group.caption);
        for (int part = 0; part < width; ++part)
            sheet.cell(bottom, column + part).setValue(group.columns[part]);
        // For the four two-column groups of the trial balance the start moves 3, 5, 7, 9 and ends
        // at 11.
        column += width;
    }
    FormatChange look = thinGrid();
    look.fontName = kFont;
    look.fontSize = 10;
    look.bold = true;
    look.horizontal = HorizontalAlignment::Center;
    look.vertical = VerticalAlignment::Center;
    look.wrapText = true;
    look.fillColor = spreadsheet::Color::fromRgb(kHeadingFill);
    // After the loop column is one past the last heading, so column - 1 closes the area: 11
    // becomes 10 in the trial balance.
    sheet.formatting().applyFormat(RangeAddress{top, 1, bottom, column - 1}, look);
}

// The data rows the writers fill: codes and names as text on the left, amounts with thousands separators.
void formatDataRows(Worksheet& sheet, int lastRow, int lastColumn) {
    constexpr int first = balances::ReportFirstDataRow;
    FormatChange grid = thinGrid();
    grid.fontName = kFont;
    grid.fontSize = 10;
    grid.vertical = VerticalAlignment::Center;
    // The grid goes over the full width first. The two changes that follow set only number format
    // and horizontal alignment, on separate columns, so their order between themselves does not
    // matter.
    sheet.formatting().applyFormat(RangeAddress{first, 1, lastRow, lastColumn}, grid);

    FormatChange text;
    // The text format keeps an account code as the characters entered, so leading zeros are not
    // lost by reading it as a number.
    text.numberFormat = kTextFormat;
    text.horizontal = HorizontalAlignment::Left;
    sheet.formatting().applyFormat(RangeAddress{first, 1, lastRow, 2}, text);

    FormatChange amount;
    amount.numberFormat = kAmountFormat;
    amount.horizontal = HorizontalAlignment::Right;
    sheet.formatting().applyFormat(RangeAddress{first, 3, lastRow, lastColumn}, amount);

    // Starts at the first heading row, not the first data row, so headings and data share one
    // height; the taller title row lies above and keeps its own.
    sheet.structure().setRowHeight(balances::ReportHeaderFirstRow, lastRow, balances::ReportRowHeight);
}

// One width serves every column from C on, so debit, credit and balance columns cannot differ.
void setColumnWidths(Worksheet& sheet, double codeWidth, double nameWidth, double amountWidth,
                     int lastColumn) {
    sheet.structure().setColumnWidth(1, 1, codeWidth);
    sheet.structure().setColumnWidth(2, 2, nameWidth);
    sheet.structure().setColumnWidth(3, lastColumn, amountWidth);
}

// Printed with the title and both heading rows on every page, centred, numbered in the footer.
void setPrintLayout(Worksheet& sheet, spreadsheet::PageOrientation orientation, int paperSize,
                    spreadsheet::FitToPages fit) {
    // The layout is a copy, and setLayout below is what applies it; the repeated rows are set on
    // the page setup itself.
    spreadsheet::SheetPageSetup& setup = sheet.pageSetup();
    spreadsheet::PageLayout layout = setup.layout();
    layout.orientation = orientation;
    layout.paperSize = paperSize;
    // The first number is the pages across and the second the pages down, where 0 leaves the
    // length open.
    layout.fitToPages = fit;
    layout.margins.left = 36;
    layout.margins.right = 36;
    layout.centerHorizontally = true;
    layout.footer.center = QStringLiteral("第 &P 页，共 &N 页");
    setup.setLayout(layout);
    setup.setTitleRows({1, balances::ReportHeaderLastRow});
}

// Text and position both come from the layout header, so moving the note is done there and not
// here.
void writeWaitingNote(Worksheet& sheet) {
    sheet.cell(balances::WaitingNoteRow, balances::WaitingNoteColumn)
        .setValue(balances::WaitingNote.toString());
}

// The caption pair of every two-column group, so the wording stays the same across the reports.
QStringList debitCredit() {
    return {QStringLiteral("借方"), QStringLiteral("贷方")};
}

}  // namespace

void writeTrialBalanceTemplate(Worksheet& sheet, workbook::StandardCode) {
    constexpr int lastColumn = balances::TrialBalanceSheetColumns;
    writeTitle(sheet, QStringLiteral("科目余额表"), lastColumn);
    // Column 5 is E, where the current-period group begins below.
    writeCaptions(sheet, 5, lastColumn);
    // Goes into the caption row after writeCaptions has set its font; the change below adds the
    // right alignment to this one cell.
    sheet.cell(balances::ReportHeadingRow, lastColumn).setValue(QStringLiteral("金额单位：元"));
    FormatChange right;
    right.horizontal = HorizontalAlignment::Right;
    sheet.formatting().applyFormat(
        RangeAddress{balances::ReportHeadingRow, lastColumn, balances::ReportHeadingRow, lastColumn}, right);
    // Four groups of two after code and name make 2 + 8 = 10 columns, which lastColumn has to
    // equal.
    writeHeadings(sheet, {{QStringLiteral("期初余额"), debitCredit()},
                          {QStringLiteral("本期发生额"), debitCredit()},
                          {QStringLiteral("本年累计发生额"), debitCredit()},
                          {QStringLiteral("期末余额"), debitCredit()}});
    formatDataRows(sheet, balances::TrialBalancePreformattedLastRow, lastColumn);
    writeWaitingNote(sheet);
    setColumnWidths(sheet, 12, 30, 15, lastColumn);
    setPrintLayout(sheet, spreadsheet::PageOrientation::Landscape, spreadsheet::paper::A4, {1, 0});
}

void writeMonthlyTrialBalanceTemplate(Worksheet& sheet, workbook::StandardCode) {
    constexpr int lastColumn = balances::MonthlySheetColumns;
    // The title stays over the first screen's width rather than the 52 columns.
    writeTitle(sheet, QStringLiteral("科目余额表（按月）"), balances::TrialBalanceSheetColumns);
    writeCaptions(sheet, 5, lastColumn);
    // Month m takes columns 4m+1 to 4m+4: debit, credit and the closing balance on either side.
    std::vector<HeadingGroup> groups = {{QStringLiteral("年初余额"), debitCredit()}};
    // The opening balance takes C and D, so January starts at column 5 and covers E to H, and
    // December covers columns 49 to 52, AW to AZ. The months get their columns from the order in
    // which they are appended.
    for (int month = 1; month <= 12; ++month) {
        groups.push_back({QStringLiteral("%1月").arg(month),
                          {QStringLiteral("借方"), QStringLiteral("贷方"), QStringLiteral("借方余额"),
                           QStringLiteral("贷方余额")}});
    }
    writeHeadings(sheet, groups);
    formatDataRows(sheet, balances::MonthlyPreformattedLastRow, lastColumn);
    writeWaitingNote(sheet);
    setColumnWidths(sheet, 12, 26, 13, lastColumn);
    // The 52 columns are spread over four A3 pages across, as fitting them to one would shrink the
    // figures too far to read.
    setPrintLayout(sheet, spreadsheet::PageOrientation::Landscape, spreadsheet::paper::A3, {4, 0});
}

// The narrowest of the three: one group after code and name, so the headings end at column D and
// the period caption moves forward to column C.
void writeAccountSummaryTemplate(Worksheet& sheet, workbook::StandardCode) {
    constexpr int lastColumn = balances::SummarySheetColumns;
    writeTitle(sheet, QStringLiteral("科目汇总表"), lastColumn);
    writeCaptions(sheet, 3, lastColumn);
    writeHeadings(sheet, {{QStringLiteral("本期发生额"), debitCredit()}});
    formatDataRows(sheet, balances::SummaryPreformattedLastRow, lastColumn);
    setColumnWidths(sheet, 14, 34, 18, lastColumn);
    // Four columns fit an upright page, unlike the two landscape trial balances.
    setPrintLayout(sheet, spreadsheet::PageOrientation::Portrait, spreadsheet::paper::A4, {1, 0});
}

}  // namespace templates
