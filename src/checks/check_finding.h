#pragma once
// What a check found: where (sheet, row, column), what the user is told, how hard it stops the check, and
// which cells turn yellow. The checks compute findings from blocks of values; presenting them on the sheet
// and in message boxes is a step of its own (check_presenter.h), so the batch driver can list them as text.

#include <QString>
#include <vector>

#include "platform/spreadsheet/address.h"

namespace checks {

enum class FindingKind {
    Notice,  // OK button; the check goes on
    Soft,    // Yes and No, title "错误提示": Yes goes on, No ends the check
    Hard,    // OK button; the check ends
};

// How the spreadsheet is scrolled to the finding's cell.
enum class ShowStyle {
    None,           // nothing selected
    Scroll,         // row + 50, then row - 15 when row > 18, then the cell: the row sits below the top
    SkipUpperStep,  // row + 50, then the cell
    CellOnly,       // the cell alone
};

inline const QString SoftFindingTitle = QStringLiteral("错误提示");
// The spreadsheet's yellow of flagged cells (65535 as a VB colour), as red, green and blue.
inline constexpr unsigned FlagFillRgb = 0xFFFF00;

struct CheckFinding {
    FindingKind kind = FindingKind::Notice;
    QString sheet;
    int row = 0;     // the row the finding points at; 0 for the sheet as a whole
    int column = 0;  // the column at which the row is shown; 0 for a whole row
    QString message;
    std::vector<spreadsheet::CellAddress> flagged;  // filled yellow, on `sheet`
    ShowStyle show = ShowStyle::Scroll;
    // Columns of the flagged cells get this width (characters) so the cell can be seen; 0 leaves them.
    double widenTo = 0;
    bool widenOnlyHidden = false;  // only a column hidden by a width of 0 is widened
    // After a hard finding: whether the check's closing message still follows (outside a chain).
    bool closingFollows = true;
};

// "A", "AA": a column's letters, for texts that name a cell.
QString columnLetters(int column);
// One line for a listing: sheet, row, column and message, tab-separated, line breaks of the message kept
// as the two characters "\n" so that one finding stays one line.
QString findingLine(const CheckFinding& finding);

}  // namespace checks
