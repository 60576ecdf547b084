/*
 * Carries findings to the sheet and the user. For each finding in turn the flagged cells are
 * coloured, the row is scrolled into view and a message box waits; the answer or the finding's
 * kind decides whether the next one is reached. Marking and scrolling can also be used alone,
 * which lets a caller colour many cells without messages. Sheets that had to be made visible stay
 * visible afterwards.
 */
#include "checks/check_presenter.h"

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/cell_formatting.h"
#include "platform/spreadsheet/sheet_structure.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/worksheet.h"
#include "platform/ui/message_box.h"

namespace checks {
namespace {

// The number of rows on an xlsx sheet, used to drop scroll steps that would leave it.
constexpr int SheetRows = 1048576;

spreadsheet::Worksheet& visibleSheet(spreadsheet::Workbook& workbook, const QString& name) {
    spreadsheet::Worksheet& sheet = workbook.sheetNamed(name);
    if (sheet.visibility() != spreadsheet::SheetVisibility::Visible)
        sheet.setVisibility(spreadsheet::SheetVisibility::Visible);
    return sheet;
}

// A step outside the sheet is skipped, not clamped: for row 1048550 the step 50 rows down does
// nothing, and the later steps still run.
void selectCell(spreadsheet::Worksheet& sheet, int row, int column) {
    if (row < 1 || row > SheetRows)
        return;
    sheet.cell(row, column).select();
}

}  // namespace

// Each selection pulls the window along, so the order matters. Row 100 in the Scroll style selects
// 150, then 85, then 100; row 18 goes from 68 straight to 18. A finding without a row or column
// leaves sheet and selection untouched.
void showRow(spreadsheet::Workbook& workbook, const QString& sheetName, int row, int column,
             ShowStyle style) {
    if (style == ShowStyle::None || row < 1 || column < 1)
        return;
    spreadsheet::Worksheet& sheet = visibleSheet(workbook, sheetName);
    sheet.activate();
    if (style != ShowStyle::CellOnly)
        selectCell(sheet, row + 50, column);
    if (style == ShowStyle::Scroll && row > 18)
        selectCell(sheet, row - 15, column);
    selectCell(sheet, row, column);
}

void markFinding(spreadsheet::Workbook& workbook, const CheckFinding& finding) {
    if (!finding.flagged.empty()) {
        spreadsheet::Worksheet& sheet = visibleSheet(workbook, finding.sheet);
        sheet.activate();
        spreadsheet::FormatChange yellow;
        yellow.fillColor = spreadsheet::Color::fromRgb(FlagFillRgb);
        for (const spreadsheet::CellAddress& cell : finding.flagged) {
            sheet.formatting().applyFormat({cell.row, cell.column, cell.row, cell.column}, yellow);
            if (finding.widenTo <= 0)
                continue;
            spreadsheet::SheetStructure& structure = sheet.structure();
            // Evaluated afresh for each cell. With widenOnlyHidden, a second flagged cell in the
            // same column finds it already widened and leaves it alone.
            const bool hidden =
                structure.isColumnHidden(cell.column) || structure.columnWidth(cell.column) == 0;
            if (finding.widenOnlyHidden && !hidden)
                continue;
            // A hidden column is unhidden first, then given its width.
            if (structure.isColumnHidden(cell.column))
                structure.setColumnsHidden(cell.column, cell.column, false);
            structure.setColumnWidth(cell.column, cell.column, finding.widenTo);
        }
    }
    showRow(workbook, finding.sheet, finding.row, finding.column, finding.show);
}

// Findings behind the one that stops the run are neither marked nor shown, so their order in the
// list matters. An empty list counts as completed.
CheckEnd presentFindings(spreadsheet::Application& application, spreadsheet::Workbook& workbook,
                         const std::vector<CheckFinding>& findings) {
    for (const CheckFinding& finding : findings) {
        markFinding(workbook, finding);
        // The user sees the flagged cell while the message waits for an answer.
        application.setScreenUpdating(true);
        switch (finding.kind) {
            case FindingKind::Notice:
                ui::MessageBox(finding.message);
                break;
            case FindingKind::Soft:
                if (ui::MessageBox(finding.message, ui::Buttons::YesNo, SoftFindingTitle) != ui::Answer::Yes)
                    return CheckEnd::StoppedByUser;
                break;
            case FindingKind::Hard:
                ui::MessageBox(finding.message);
                return finding.closingFollows ? CheckEnd::Stopped : CheckEnd::StoppedQuietly;
        }
    }
    return CheckEnd::Completed;
}

}  // namespace checks
