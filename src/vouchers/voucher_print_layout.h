#pragma once
// Laying the selected vouchers of "凭证表" out on the blocks of a print template: which rows the selection
// stands for once widened to whole vouchers, and what every page of the print sheet shows. Pure: it works on
// the voucher sheet copied from A1 and returns the pages; the sheet writer puts them on the print sheet.

#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/cell_block.h"
#include "platform/spreadsheet/cell_block_view.h"
#include "platform/spreadsheet/cell_value.h"
#include "vouchers/voucher_paper_style.h"

namespace vouchers {

// The marker and line count of every voucher line from row 3 down, as far as dates and voucher numbers
// run without a gap. Rows are the sheet's; rows past `lastCountedRow` have neither.
class VoucherLineCounts {
  public:
    VoucherLineCounts(const spreadsheet::CellBlockView& vouchers, int voucherUsedRows);

    int lastCountedRow() const { return lastCountedRow_; }
    bool isCounted(int row) const { return row >= 3 && row <= lastCountedRow_; }
    // 1 or -1, alternating from voucher to voucher; 0 for a row without one.
    int marker(int row) const;
    // Lines of the voucher the row belongs to; 0 for a row without one.
    int lineCount(int row) const;

  private:
    int lastCountedRow_ = 2;
    std::vector<int> markers_;  // from row 3
    std::vector<int> counts_;
};

enum class PrintBuild {
    Preview,   // the print preview: a selection from the title rows starts at row 3, extra columns laid out
    OneClick,  // the one-click print: refuses a selection from the title rows, plain layout only
};

struct VoucherRows {
    int first = 0;
    int last = 0;
    int span() const { return last - first; }
};

// The widened range would exceed this many rows apart: the preview asks, the one-click print refuses.
inline constexpr int MaxPrintRowSpan = 200;

// The sheet rows whose vouchers the selection stands for, widened to whole vouchers; nothing when the
// selection holds no voucher line. The range stops above rows that carry no line count (after a gap in
// the dates or voucher numbers), so every voucher walked has at least one line.
std::optional<VoucherRows> selectedVoucherRows(const spreadsheet::CellBlockView& vouchers,
                                               const VoucherLineCounts& counts, int selectionFirstRow,
                                               int selectionLastRow, int voucherUsedRows, int voucherLastRow,
                                               PrintBuild build);

enum class ExtraColumnKind { None, ForeignCurrency, Quantity };

// The fixed texts of every page.
struct PrintTexts {
    QString unitName;
    // 财务主管, 记账, 复核, 出纳, 制单 as the info sheet holds them (C11 to C15).
    std::array<QString, 5> signatories;
};

struct PrintedLine {
    int row = 0;  // on the print sheet
    spreadsheet::CellValue summary;
    spreadsheet::CellValue accountName;
    spreadsheet::CellValue debit;
    spreadsheet::CellValue credit;
    std::optional<spreadsheet::CellValue> extra;  // column D of foreign-currency and quantity vouchers
};

struct PrintedTotals {
    numeric::Decimal debit;
    numeric::Decimal credit;
};

struct PrintedPage {
    int top = 0;  // the row above the block: the block's rows are top + 1 to top + blockHeight
    QString date;
    QString unit;
    QString number;
    QString signatories;
    QString attachments;
    std::vector<PrintedLine> lines;
    // Written only on the pages of a voucher longer than one block (see layOutVouchers).
    std::optional<PrintedTotals> totals;
};

// A block whose columns B to D are laid out for the extra column of a foreign-currency or quantity voucher.
struct ExtraColumnBlock {
    int blockIndex = 0;  // 0-based over the sheet
    ExtraColumnKind kind = ExtraColumnKind::None;
};

struct VoucherPrintLayout {
    std::vector<PrintedPage> pages;
    std::vector<ExtraColumnBlock> extraColumnBlocks;
};

// The units of measure of the chart ("科目设置表" column L), by the numeric value of the account code.
using UnitsByAccount = std::map<unsigned long long, QString>;
UnitsByAccount unitsByAccount(const spreadsheet::CellBlock& chart);

// The kind of a voucher's extra column: foreign currency when a line has a foreign amount, quantity when a
// line has a quantity; the last line that sets one wins, and on one line quantity wins.
ExtraColumnKind extraColumnKind(const spreadsheet::CellBlockView& vouchers, int firstRow, int lineCount);

// Lays out the vouchers of the rows, each from the block after the last page of the one before. A voucher
// of up to n lines gets no totals; a longer one gets the voucher totals on its last page, and one of 2n
// lines or more the running totals through each page's last line on every page. Extra columns are laid out
// only when units is given (the preview).
VoucherPrintLayout layOutVouchers(const spreadsheet::CellBlockView& vouchers, const VoucherLineCounts& counts,
                                  const VoucherRows& rows, const PaperStyle& style, const PrintTexts& texts,
                                  const UnitsByAccount* units);

// The texts of a block.
QString voucherDateText(const spreadsheet::CellValue& date);
QString unitText(const QString& unitName);
QString voucherNumberText(const spreadsheet::CellValue& number, int page, int pageCount);
QString signatoryLine(const std::array<QString, 5>& names);
QString attachmentText(const spreadsheet::CellValue& count);
// "100吨*3.5": the quantity, the unit of the account and the unit price.
QString quantityText(const spreadsheet::CellValue& quantity, const QString& unit,
                     const spreadsheet::CellValue& unitPrice);

}  // namespace vouchers
