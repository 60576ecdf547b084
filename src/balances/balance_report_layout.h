#pragma once
// What the balance report sheets ("科目余额表", "科目余额表02", "科目汇总表") and their hidden templates
// agree on: where the heading, the column headings and the data go, the row whose formats longer tables copy
// down, the waiting note, and the fills that mark first-level and parent rows. The template layouts and the
// sheet writers both read these, so the two cannot drift apart.

#include <QStringView>

namespace balances {

// A3 holds the unit; the period goes into E3 ("科目汇总表": C3).
inline constexpr int ReportHeadingRow = 3;
// Column headings take rows 4 and 5; data rows begin in row 6.
inline constexpr int ReportHeaderFirstRow = 4;
inline constexpr int ReportHeaderLastRow = 5;
inline constexpr int ReportFirstDataRow = 6;
// A data row of the template whose formats a table longer than the preformatted rows copies down.
inline constexpr int ReportFormatRow = 8;
// Every row from the column headings to the totals gets this height (points).
inline constexpr double ReportRowHeight = 18;

// The template's note in E9 while the report is being computed; the data overwrite it, and a table too short
// to reach row 9 clears it.
inline constexpr QStringView WaitingNote = u"   计算中，请等待，大约用时 1~20秒...";
inline constexpr int WaitingNoteRow = 9;
inline constexpr int WaitingNoteColumn = 5;

// "科目余额表": A to J. The template formats rows 6 to 25: 18 account rows, the empty row and the totals row.
inline constexpr int TrialBalanceSheetColumns = 10;
inline constexpr int TrialBalancePreformattedLastRow = 25;
// "科目余额表02": A to AZ, preformatted like the trial balance.
inline constexpr int MonthlySheetColumns = 52;
inline constexpr int MonthlyPreformattedLastRow = 25;
// "科目汇总表": A to D; the template formats rows 6 to 14 (7 accounts, the empty row and the totals row).
inline constexpr int SummarySheetColumns = 4;
inline constexpr int SummaryPreformattedLastRow = 14;

// G4 of "科目余额表" when the year columns run across years.
inline constexpr QStringView CumulativeYearHeading = u"累计发生（跨年度）";

// Fills of the level layout, as the spreadsheet's object model numbers theme colours (9 is accent 5, 10 is
// accent 6), lightened by the same tint.
inline constexpr int FirstLevelFillTheme = 9;
inline constexpr int ParentFillTheme = 10;
inline constexpr double LevelFillTint = 0.799981688894314;

}  // namespace balances
