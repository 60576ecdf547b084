#pragma once
// Where things stand on the ledger sheets "明细账" and "数量金额明细账": the cells the writers fill, the
// rows the templates format ahead, the model row whose look is copied down, the key columns of the
// multi-column ledger, the quick-jump list and the tip block. The templates "明细账模板" and
// "数量金额明细账模板" are laid out to these positions, so the writers and the templates share them.

#include "platform/spreadsheet/address.h"
#include "platform/spreadsheet/cell_formatting.h"

#include <QStringView>
#include <array>

namespace ledgers::sheet_layout {

using spreadsheet::CellAddress;

// Header cells of both sheets.
inline constexpr CellAddress TitleCell{1, 1};      // A1
inline constexpr CellAddress UnitCell{2, 1};       // A2
inline constexpr CellAddress AccountCell{3, 1};    // A3
inline constexpr CellAddress StartYearCell{4, 1};  // A4
// "明细账" shows the period in E3; "数量金额明细账" in G3 with the unit or currency in N3.
inline constexpr CellAddress LedgerPeriodCell{3, 5};
inline constexpr CellAddress QuantityPeriodCell{3, 7};
inline constexpr CellAddress UnitOrCurrencyCell{3, 14};

// Rows: the captions of the columns end in row 5, the ledger rows begin in row 6. The templates format
// rows 6 to 15 themselves; below them the writers copy the look of row 10 down to 20 rows past the last
// ledger row. The print area reaches at least row 21, so a short ledger still prints a whole page.
inline constexpr int SideHeaderRow = 4;
inline constexpr int ColumnCaptionRow = 5;
inline constexpr int FirstLedgerRow = 6;
inline constexpr int ModelFormatRow = 10;
inline constexpr int LastPreformattedRow = 15;
inline constexpr int FormatRowsPastLedger = 20;
inline constexpr int MinimumPrintLastRow = 21;

// "明细账": columns A to H, then the key columns of the multi-column ledger from I. The template brings
// three key columns (I to K); the writer inserts or deletes columns to fit the number of keys.
inline constexpr int LedgerColumns = 8;
inline constexpr int FirstKeyColumn = 9;
inline constexpr int TemplateKeyColumns = 3;
// "数量金额明细账": columns A to N.
inline constexpr int QuantityColumns = 14;

// The quick-jump list of a detail ledger: the caption in K4, one entry per month below it.
inline constexpr CellAddress QuickJumpCaptionCell{4, 11};  // K4
inline constexpr QStringView QuickJumpCaption = u"快速直达";
inline constexpr QStringView QuickJumpLastEntry = u"最 后";

// The tip block of a small account set's three-column detail ledger, L7 to L11.
inline constexpr CellAddress TipFirstCell{7, 12};
inline constexpr int TipChartRowLimit = 200;  // charts of this many used rows or more are past the tips
inline constexpr std::array<QStringView, 5> TipLines = {
    u"   小提示:",
    u"1、鼠标选中凭证号列，可以自动打开对应凭证。",
    u"2、重新生成其他明细账时，程序默认会自动删除当前明细账，",
    u"   以保证当前文件不会越来越大，如需保留当前明细账工作表，",
    u"   可以在生成其他明细账前，先修改下当前明细账工作表名称即可。",
};
inline constexpr int TipFontThemeColor = 7;  // accent 3, as the object model numbers theme colours
// The single-line tip of the earlier and backup builders.
inline constexpr CellAddress SingleTipCell{8, 10};  // J8
inline constexpr QStringView SingleTip = u"鼠标选中凭证号列，可以自动打开对应凭证。";

// The fill of the opening, month-total and year-to-date rows and of the quick-jump list: accent 5, lightened.
inline const spreadsheet::Color MarkedRowFill = spreadsheet::Color::fromThemeColor(9, 0.799981688894314);

// The quantity sheet's amount-count columns never fall below this width, its price and rate columns
// never grow beyond it (characters).
inline constexpr double QuantityColumnWidth = 9;
inline constexpr std::array<int, 3> QuantityCountColumns = {5, 8, 12};  // E, H, L
inline constexpr std::array<int, 3> QuantityPriceColumns = {6, 9, 13};  // F, I, M

}  // namespace ledgers::sheet_layout
