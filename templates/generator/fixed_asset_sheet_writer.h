#pragma once
// The fixed-asset register "固定资产表": report date in L2, header in row 3, asset rows from row 4 with the
// straight-line depreciation formulas in N to R, and the total row at row 100 ("合计" in B, sums of J and N
// to R). The input columns (A to M, S to X and L2) are left unlocked and the sheet is protected with the
// fixed-asset password, so only the formulas are guarded.

#include <QDate>
#include <QString>
#include <QStringView>
#include <span>

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/worksheet.h"

namespace templates::generator {

inline constexpr int FixedAssetHeaderRow = 3;
inline constexpr int FirstAssetRow = 4;
// The upgrade fits an old register's rows to this row by deleting the rows that end at row 99.
inline constexpr int FixedAssetTotalRow = 100;

// One asset as the register's input columns hold it.
struct FixedAsset {
    QStringView code = {};                 // A
    QStringView name = {};                 // B
    QStringView category = {};             // C
    QStringView model = {};                // D
    QStringView department = {};           // E
    QDate inService = {};                  // F: depreciated from the month after
    int usefulMonths = 0;                  // G
    numeric::Decimal residualRate = {};    // H
    numeric::Decimal cost = {};            // J
    QStringView expenseAccount = {};       // K: debited with the depreciation
    QDate disposed = {};                   // L: depreciated through this month; invalid = in use
    QStringView location = {};             // S
    int quantity = 1;                      // T
    QStringView depreciationAccount = {};  // U: credited when 累计折旧 has sub-accounts
};

// reportDate: L2 (an invalid date leaves it for the user); assets: at most the rows above the total row.
void writeFixedAssetSheet(spreadsheet::Worksheet& sheet, const QDate& reportDate,
                          std::span<const FixedAsset> assets, const QString& password);

// The formula of a depreciation column N to R (14 to 18) for an asset row.
QString fixedAssetFormula(int column, int row);

}  // namespace templates::generator
