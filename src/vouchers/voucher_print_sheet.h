#pragma once
// The voucher print sheet "凭证打印": a fresh copy of the paper style's print template, filled page by page
// from a layout and cut after its last block.

#include "vouchers/voucher_paper_style.h"
#include "vouchers/voucher_print_layout.h"

namespace spreadsheet {
class Workbook;
class Worksheet;
}  // namespace spreadsheet

namespace vouchers {

// Rows the fresh copy keeps of its template when there is nothing to print, and the rows below the last
// block that a finished sheet gives up (the preview's and the one-click print's).
inline constexpr int EmptyPrintSheetFirstDroppedRow = 16;
inline constexpr int EmptyPrintSheetLastDroppedRow = 1440;
inline constexpr int PreviewLastDroppedRow = 4320;
inline constexpr int OneClickLastDroppedRow = 2160;

// The maker's text that PrintWithoutBrandText (C17 = 1) removes from the print sheet.
inline const QString BrandText = QStringLiteral("[澜禾软件]");

// Removes an earlier print sheet, showing it first when it is hidden; a workbook without one is fine, and a
// sheet that cannot be removed stays (the copy then cannot take its name and says so).
void removeVoucherPrintSheet(spreadsheet::Workbook& workbook);

// Copies the style's template in front of "凭证表", names the copy "凭证打印" and hides the template again.
// Throws SpreadsheetError when the template or the voucher sheet is missing.
spreadsheet::Worksheet& copyVoucherPrintTemplate(spreadsheet::Workbook& workbook, const PaperStyle& style);

// Keeps only the first block of a print sheet that has nothing to show.
void emptyVoucherPrintSheet(spreadsheet::Worksheet& sheet);

// Lays a block out for its extra column: B and C merged, hairlines inside B to D, the header, format and
// sum formula of column D.
void prepareExtraColumnBlock(spreadsheet::Worksheet& sheet, const PaperStyle& style,
                             const ExtraColumnBlock& block);

// Writes every page of the layout (preparing the blocks of extra columns first).
void writeVoucherPages(spreadsheet::Worksheet& sheet, const PaperStyle& style,
                       const VoucherPrintLayout& layout);

// The tip beside the first voucher that tells where the paper style is chosen.
inline const QString TemplateChoiceTip = QStringLiteral(
    "提示： "
    "如需选择其他凭证打印模板，请通过澜禾软件上【设置】标签-【软件设置】按钮-新窗口中的【凭证打印纸选项】"
    "按钮进行设置。");
inline constexpr int TemplateChoiceTipRow = 15;
inline constexpr int TemplateChoiceTipColumn = 8;  // H, outside the print area

struct PrintSheetFinish {
    int pageCount = 0;
    bool removeBrandText = false;
    bool pageBreaks = false;  // one voucher page on each sheet of paper
    int lastDroppedRow = PreviewLastDroppedRow;
};

// Removes the brand text when asked, sets the print area to the pages written, breaks the pages when asked
// and deletes the template's unused blocks.
void finishVoucherPrintSheet(spreadsheet::Worksheet& sheet, const PaperStyle& style,
                             const PrintSheetFinish& finish);

}  // namespace vouchers
