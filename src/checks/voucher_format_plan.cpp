/*
 * Works out the voucher-sheet repair from cell values alone and hands back planned changes, row
 * numbers and formula text; nothing here writes to a sheet. The header tests read the top three
 * rows, and the row scans give the repair its limits. The clean-up walks the voucher lines once
 * and relies on small helpers that return nothing when a cell needs no change, so untouched cells
 * never enter the plan.
 */
#include "checks/voucher_format_plan.h"

#include "checks/check_cells.h"
#include "platform/numeric/decimal.h"
#include "platform/spreadsheet/dates.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

namespace checks {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellValue;
using workbook::VoucherColumn;

// As the spreadsheet's IsNumeric: an empty cell counts as numeric.
bool looksNumeric(const CellValue& cell) {
    if (cell.isEmpty() || cell.isNumber())
        return true;
    if (!cell.isText())
        return false;
    // Thousands separators are dropped before parsing, so the text "1,234.50" counts as numeric,
    // while a text of blanks alone does not.
    QString tidy = cell.toText().trimmed();
    tidy.remove(u',');
    return !tidy.isEmpty() && numeric::Decimal::fromString(tidy.toStdString()).has_value();
}

// The first four characters of what A3 shows: a date shows its year first.
bool beginsWithFourDigits(const CellValue& cell) {
    if (cell.isNumber())
        return true;
    if (!cell.isText())
        return false;
    const QString start = cell.toText().left(4);
    // Empty text is turned away here because looksNumeric accepts empty cells. "2024-3-5" is
    // judged by "2024".
    return !start.isEmpty() && looksNumeric(CellValue::text(start));
}

// The match is exact, blanks and line breaks included, and a number never matches.
bool textIs(const CellBlock& block, int row, int column, QStringView text) {
    const CellValue& cell = cellAt(block, row, column);
    return cell.isText() && cell.toText() == text;
}

bool textContains(const CellBlock& block, int row, int column, QStringView text) {
    const CellValue& cell = cellAt(block, row, column);
    return cell.isText() && cell.toText().contains(text);
}

std::optional<double> numberWithoutBlanks(const QString& text) {
    QString tidy = text;
    tidy.remove(u',');
    if (tidy.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = tidy.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The text with dots as dashes and without a weekday suffix; nothing when that changes nothing.
std::optional<QString> cleanedDateText(const CellValue& cell) {
    if (!cell.isText())
        return std::nullopt;
    QString text = cell.toText();
    text.replace(u'.', u'-');
    const qsizetype weekday = text.indexOf(QStringLiteral(" 星期"));
    if (weekday >= 0)
        text.truncate(weekday);
    // Text that is already tidy yields nothing, so "2024-3-5" typed as text is neither changed nor
    // reported as skipped.
    if (text == cell.toText())
        return std::nullopt;
    return text;
}

// Only text containing a blank is touched. "1 234.50" becomes the number 1234.5, "12 a" becomes
// the text "12a", and with keepText "00 12" stays text as "0012".
std::optional<CellValue> cleanedAmount(const CellValue& cell, bool keepText) {
    if (!cell.isText() || !cell.toText().contains(u' '))
        return std::nullopt;
    QString text = cell.toText();
    text.remove(u' ');
    if (!keepText)
        if (const auto number = numberWithoutBlanks(text))
            return CellValue::number(*number);
    return CellValue::text(text);
}

}  // namespace

// Index 0 is column A, so the order of the texts must follow the sheet's columns. Blanks and line
// breaks inside a text count, because voucherHeaderChanges compares exactly.
const std::array<QString, VoucherTableLastColumn>& voucherHeaderTexts() {
    static const std::array<QString, VoucherTableLastColumn> texts = {
        QStringLiteral("年-月-日"),
        QStringLiteral("凭证号"),
        QStringLiteral("摘 要"),
        QStringLiteral("科目代码"),
        QStringLiteral("科目名称"),
        QStringLiteral("本币借方"),
        QStringLiteral("本币贷方"),
        QStringLiteral("外币借方"),
        QStringLiteral("外币贷方"),
        QStringLiteral("数量借方"),
        QStringLiteral("数量贷方"),
        QStringLiteral("单价"),
        QStringLiteral("核算项目"),
        QStringLiteral("核算项目2\r\n（暂不用）"),
        QStringLiteral("核算项目3\r\n（暂不用）"),
        QStringLiteral("附件张数"),
        QStringLiteral("现金流量"),
        QStringLiteral("附件图片"),
        QStringLiteral("结账标志\r\n（暂不用）"),
        QStringLiteral("列1\r\n（暂不用）"),
        QStringLiteral("格式标识"),
    };
    return texts;
}

bool voucherHeaderLost(const CellBlock& topRows) {
    const bool genericNames = textIs(topRows, 2, 1, u"列1") && textIs(topRows, 2, 2, u"列2") &&
                              textIs(topRows, 2, 3, u"列3") && textIs(topRows, 2, 4, u"列4") &&
                              textIs(topRows, 2, 5, u"列5") && textIs(topRows, 2, 21, u"列21");
    // looksNumeric is true for an empty cell, so each negated test also demands that the cell be
    // filled: a title in A1, a voucher number in B3 and a summary in C3. D3 may be empty or
    // numeric.
    const bool voucherLine = !looksNumeric(cellAt(topRows, 1, 1)) &&
                             beginsWithFourDigits(cellAt(topRows, 3, 1)) &&
                             !looksNumeric(cellAt(topRows, 3, 2)) && !looksNumeric(cellAt(topRows, 3, 3)) &&
                             looksNumeric(cellAt(topRows, 3, 4));
    return genericNames && voucherLine;
}

std::vector<CellChange> voucherHeaderChanges(const CellBlock& topRows) {
    std::vector<CellChange> changes;
    for (int column = 1; column <= VoucherTableLastColumn; ++column) {
        const QString& header = voucherHeaderTexts()[static_cast<std::size_t>(column - 1)];
        if (!textIs(topRows, 2, column, header))
            changes.push_back({2, column, CellValue::text(header)});
    }
    return changes;
}

// Searches within the cell text, so extra characters around the two names do not matter, but both
// columns must match.
bool voucherHeaderMovedDown(const CellBlock& topRows) {
    return textContains(topRows, 3, 2, u"凭证号") && textContains(topRows, 3, 6, u"本币借方");
}

// Scans upwards, so gaps between dated rows do not end the search early. The fallback 2 is the
// header row, which lets callers add offsets to the result without a special case.
int lastRowWithDateCell(const CellBlock& vouchers) {
    for (int row = vouchers.rows(); row >= 3; --row)
        if (!isEmptyCell(cellAt(vouchers, row, 1)))
            return row;
    return 2;
}

// Row numbers count from the top of the block, not of the sheet; a caller passing a block that
// starts lower must add the offset. Each row is listed once, in ascending order.
std::vector<int> rowsHoldingData(const CellBlock& vouchers, int first) {
    std::vector<int> rows;
    for (int row = std::max(first, 1); row <= vouchers.rows(); ++row) {
        for (int column = 1; column <= vouchers.columns(); ++column) {
            if (column != MarkerColumn && !isEmptyCell(cellAt(vouchers, row, column))) {
                rows.push_back(row);
                break;
            }
        }
    }
    return rows;
}

// Comparing the month as well as the number starts a new voucher when a number recurs in the next
// month. With 1 in U3, a second line of that voucher gives 1, the next voucher -1 and the one
// after it 1 again. Row 3 cannot use this formula, since the row above it is the header.
QString markerFormula(int row) {
    return QStringLiteral("=IF(OR(MONTH(A%1)<>MONTH(A%2),B%1<>B%2)=TRUE,U%2*-1,U%2)").arg(row).arg(row - 1);
}

std::vector<CellChange> voucherCleanupChanges(const CellBlock& vouchers, int lastRow,
                                              std::vector<RepairSkip>& skipped) {
    std::vector<CellChange> changes;
    // Keeps the loop inside the block when the caller names a later row than was read.
    const int last = std::min(lastRow, vouchers.rows());
    for (int row = 3; row <= last; ++row) {
        if (const auto text = cleanedDateText(cellAt(vouchers, row, 1))) {
            // The tidied text must pass both conversions, to a date and then to a serial number.
            // If either fails, the cell goes to `skipped` and gets no change.
            const auto date = lanhe::dateFromText(*text);
            const auto serial = date ? spreadsheet::serialFromDate(*date) : std::nullopt;
            if (serial)
                changes.push_back({row, 1, CellValue::date(*serial)});
            else
                skipped.push_back(
                    {row, 1,
                     QStringLiteral("“%1”整理后仍不是日期，未改动").arg(cellAt(vouchers, row, 1).toText())});
        }
        for (int column = columnNumber(VoucherColumn::Debit); column <= columnNumber(VoucherColumn::AuxItem);
             ++column)
            if (const auto amount = cleanedAmount(cellAt(vouchers, row, column),
                                                  column == columnNumber(VoucherColumn::AuxItem)))
                changes.push_back({row, column, *amount});
        // The cash-flow column stands apart from the loop above because the columns between it and
        // the auxiliary item are not cleaned.
        if (const auto item =
                cleanedAmount(cellAt(vouchers, row, columnNumber(VoucherColumn::CashFlow)), false))
            changes.push_back({row, columnNumber(VoucherColumn::CashFlow), *item});
    }
    return changes;
}

}  // namespace checks
