#pragma once
// Layout of the chart of accounts "科目设置表": the header row of its table in row 2, then one account per
// row from row 3 down in code order, without empty rows. Columns are never inserted or deleted.

#include <QString>
#include <QStringView>
#include <optional>

namespace workbook {

// Columns the program reads or writes; H, J, M to O, W and Y carry nothing of the program's.
enum class ChartColumn : int {
    Code = 1,                    // A "科目编码": AccountCode, required and unique
    Level = 2,                   // B "科目级次": AccountLevel, written by the format repair
    Name = 3,                    // C "科目名称": this level's name only
    Category = 4,                // D "科目类别": AccountCategory
    Direction = 5,               // E "余额方向": BalanceDirection
    AuxFlag = 6,                 // F: "是" = each voucher line needs an auxiliary item in voucher column M
    AuxClass = 7,                // G: a leading digit is the class its item codes begin with
    ForeignCurrency = 9,         // I: currency name; not empty = a foreign-currency account
    QuantityFlag = 11,           // K: "是" = a quantity account
    Unit = 12,                   // L: unit of measure on the quantity-amount ledger
    OpeningDebit = 16,           // P "年初余额借方"
    OpeningCredit = 17,          // Q "年初余额贷方"
    OpeningForeignDebit = 18,    // R
    OpeningForeignCredit = 19,   // S
    OpeningQuantityDebit = 20,   // T
    OpeningQuantityCredit = 21,  // U
    ReportLine1 = 22,            // V: statement line in each standard's current format
    ReportLine2 = 24,            // X: the older system's format
    ReportLine3 = 26,            // Z: the small-enterprise tax-filing format
    Notes = 27,                  // AA: notes and the marks of used accounts
    ReportLine4 = 28,            // AB: income statement 04
    Notes2 = 29,                 // AC
};

constexpr int columnNumber(ChartColumn column) {
    return static_cast<int>(column);
}

inline constexpr int ChartHeaderRow = 2;
inline constexpr int ChartFirstDataRow = 3;
inline constexpr int ChartLastColumn = columnNumber(ChartColumn::Notes2);

// The column's title as the workbook carries it and as check messages name it; empty for F to L, whose
// titles come with the template and are not the program's.
QStringView chartColumnTitle(ChartColumn column);
// Re-initialisation for the non-profit standard titles column V this way.
inline constexpr QStringView NonProfitReportLine1Title = u"归属报表项目行次";

// The chart checks recognise the layout by three header cells: A2 begins with "科目编码" or "科目代码",
// Z2 contains "归属报表项目3" and AA2 begins with "科目说明".
bool isChartHeader(QStringView textOfA2, QStringView textOfZ2, QStringView textOfAA2);

// The flag value of columns F and K.
inline constexpr QStringView YesFlag = u"是";
bool isYesFlag(QStringView text);

// The auxiliary item class of column G: its leading digit, or nothing when it does not begin with one.
std::optional<int> auxItemClass(QStringView textOfG);

// An account as account lists show it: code, ten blanks, name; a quantity account shows "    ≡    "
// between code and name instead.
QString accountListEntry(QStringView code, QStringView name, bool isQuantityAccount);

// The workbook name over the chart that re-initialisation defines (columns A to O from the header row).
// It reaches down to lastRow, at least the template's row 5000, so a longer chart stays covered.
inline constexpr QStringView ChartRangeName = u"kemushezhibiao";
inline constexpr int ChartRangeNameTemplateLastRow = 5000;
QString chartRangeNameFormula(int lastRow = ChartRangeNameTemplateLastRow);

}  // namespace workbook
