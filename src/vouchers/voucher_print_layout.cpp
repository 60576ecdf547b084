/*
 * Turns a selection on the voucher sheet into the pages of a print sheet, without writing a cell
 * itself. VoucherLineCounts marks off the vouchers from row 3 down; selectedVoucherRows compares
 * its markers to widen the selection to whole vouchers, and layOutVouchers walks that range, using
 * the line counts to step from one voucher to the next. The three must work on the same view,
 * since the row numbers of one index the counts of another. Small text helpers supply the wording
 * of each block.
 */
#include "vouchers/voucher_print_layout.h"

#include <algorithm>

#include "workbook/cell_readers.h"
#include "workbook/chart_sheet.h"
#include "workbook/voucher_date.h"
#include "workbook/voucher_sheet.h"

namespace vouchers {
namespace {

using spreadsheet::CellBlock;
using spreadsheet::CellBlockView;
using spreadsheet::CellValue;
using workbook::VoucherColumn;

// Widening a selection to whole vouchers moves each end at most this many rows.
constexpr int MaxWideningSteps = 201;
// Six blanks stand in for a signatory without a name.
const QString MissingName = QStringLiteral("      ");

// Reads outside the view give an empty value, so callers may look past the last row, or at columns
// a narrower sheet lacks, without testing bounds themselves.
CellValue valueAt(const CellBlockView& block, int row, VoucherColumn column) {
    const int col = workbook::columnNumber(column);
    if (row < 1 || row > block.rows() || col > block.columns())
        return {};
    return block.at(row, col);
}

bool isBlank(const CellValue& value) {
    return value.isEmpty() || (value.isText() && value.toText().isEmpty());
}

// Neither empty nor 0, as the print tests foreign amounts and quantities.
bool holdsFigure(const CellValue& value) {
    if (isBlank(value))
        return false;
    // Text that cannot be read as an amount still counts as a figure, so it is printed rather than
    // dropped.
    const std::optional<numeric::Decimal> number = workbook::exactAmountFromCell(value);
    return !number || *number != numeric::Decimal();
}

// Two dates that give no month compare equal, so between such rows the voucher number alone
// decides where a voucher ends.
std::optional<int> monthOf(const CellValue& date) {
    const std::optional<lanhe::VoucherMonth> month = lanhe::voucherMonth(date);
    return month ? std::optional<int>(month->month) : std::nullopt;
}

// Amounts that are no numbers add nothing to the totals; the voucher data check reports them.
numeric::Decimal amountOf(const CellValue& value) {
    return workbook::exactAmountFromCell(value).value_or(numeric::Decimal());
}

QString nameOrBlanks(const QString& name) {
    return name.isEmpty() ? MissingName : name;
}

}  // namespace

// A new voucher starts where the month or the number's text differs from the row above, and each
// start flips the marker's sign. With numbers 1, 1, 2, 3 in one month on rows 3 to 6 and a first
// marker m, the markers are m, m, -m, m and the counts 2, 2, 1, 1.
VoucherLineCounts::VoucherLineCounts(const CellBlockView& vouchers, int voucherUsedRows) {
    const int first = workbook::VoucherFirstDataRow;
    for (int row = first; row <= voucherUsedRows; ++row) {
        const CellValue& date = valueAt(vouchers, row, VoucherColumn::Date);
        const CellValue& number = valueAt(vouchers, row, VoucherColumn::VoucherNumber);
        // Row 3 is counted even when blank, so markers_.back() has an entry to read from row 4 on.
        if (row > first && (isBlank(date) || isBlank(number)))
            break;
        int marker = workbook::FirstFormatMarker;
        if (row > first) {
            const int above = markers_.back();
            const bool newVoucher =
                monthOf(date) != monthOf(valueAt(vouchers, row - 1, VoucherColumn::Date)) ||
                number.asText() != valueAt(vouchers, row - 1, VoucherColumn::VoucherNumber).asText();
            marker = newVoucher ? -above : above;
        }
        markers_.push_back(marker);
        lastCountedRow_ = row;
    }
    // Each voucher's count goes to all of its rows.
    counts_.assign(markers_.size(), 0);
    std::size_t start = 0;
    // The index runs one past the last marker so that the final run of equal markers is closed
    // too.
    for (std::size_t index = 1; index <= markers_.size(); ++index) {
        if (index == markers_.size() || markers_[index] != markers_[start]) {
            std::fill(counts_.begin() + static_cast<std::ptrdiff_t>(start),
                      counts_.begin() + static_cast<std::ptrdiff_t>(index), static_cast<int>(index - start));
            start = index;
        }
    }
}

int VoucherLineCounts::marker(int row) const {
    // Index 0 stands for row 3. The 0 given for uncounted rows matches neither 1 nor -1, which
    // stops the widening at the title rows and at the last counted row.
    return isCounted(row) ? markers_[static_cast<std::size_t>(row - 3)] : 0;
}

int VoucherLineCounts::lineCount(int row) const {
    return isCounted(row) ? counts_[static_cast<std::size_t>(row - 3)] : 0;
}

std::optional<VoucherRows> selectedVoucherRows(const CellBlockView& vouchers, const VoucherLineCounts& counts,
                                               int selectionFirstRow, int selectionLastRow,
                                               int voucherUsedRows, int voucherLastRow, PrintBuild build) {
    int first = selectionFirstRow;
    int last = selectionLastRow;
    const int firstDataRow = workbook::VoucherFirstDataRow;
    // The preview cuts a selection of rows 1 to 6 down to 3 to 6, but rows 1 to 2 alone give
    // nothing; the one-click print refuses both.
    if (first < firstDataRow) {
        if (build == PrintBuild::OneClick || last < firstDataRow)
            return std::nullopt;
        first = firstDataRow;
    }
    if (isBlank(valueAt(vouchers, first, VoucherColumn::Date)))
        return std::nullopt;
    last = std::min(last, voucherLastRow);
    // Rows below a gap in the dates or voucher numbers belong to no counted voucher: the range ends above.
    last = std::min(last, counts.lastCountedRow());
    // The two cuts above can bring last below first, for instance when the selection begins under
    // a gap.
    if (!counts.isCounted(first) || last < first)
        return std::nullopt;

    // Adjoining vouchers have opposite markers, so comparing with the neighbour finds the border:
    // if rows 5 to 7 are one voucher, selecting row 6 alone grows to 5 to 7. A full 201 steps one
    // way already put the span above MaxPrintRowSpan.
    for (int step = 0; step < MaxWideningSteps && counts.marker(first - 1) == counts.marker(first); ++step)
        --first;
    if (last < voucherUsedRows) {
        for (int step = 0; step < MaxWideningSteps; ++step) {
            const int below = last + 1;
            if (isBlank(valueAt(vouchers, below, VoucherColumn::Date)) ||
                counts.marker(below) != counts.marker(last))
                break;
            last = below;
        }
    }
    return VoucherRows{first, last};
}

UnitsByAccount unitsByAccount(const CellBlock& chart) {
    UnitsByAccount units;
    constexpr int codeColumn = workbook::columnNumber(workbook::ChartColumn::Code);
    constexpr int unitColumn = workbook::columnNumber(workbook::ChartColumn::Unit);
    for (int row = 3; row <= chart.rows(); ++row) {
        const CellValue& code = chart.at(row, codeColumn);
        if (isBlank(code))
            break;
        const auto value = workbook::codeValueFromCell(code);
        if (!value)
            continue;
        // emplace keeps an existing entry, so when a code value occurs twice the upper row's unit
        // holds.
        units.emplace(*value, unitColumn <= chart.columns() ? chart.at(row, unitColumn).asText() : QString());
    }
    return units;
}

ExtraColumnKind extraColumnKind(const CellBlockView& vouchers, int firstRow, int lineCount) {
    ExtraColumnKind kind = ExtraColumnKind::None;
    for (int row = firstRow; row < firstRow + lineCount; ++row) {
        // A 0 counts as an entry here, whereas extraValue passes over it. A voucher can thus have
        // the column laid out while its lines leave it empty.
        if (!isBlank(valueAt(vouchers, row, VoucherColumn::ForeignDebit)) ||
            !isBlank(valueAt(vouchers, row, VoucherColumn::ForeignCredit)))
            kind = ExtraColumnKind::ForeignCurrency;
        if (!isBlank(valueAt(vouchers, row, VoucherColumn::QuantityDebit)) ||
            !isBlank(valueAt(vouchers, row, VoucherColumn::QuantityCredit)))
            kind = ExtraColumnKind::Quantity;
    }
    return kind;
}

namespace {

// The debit side is tried first, and the first figure found is used. An account code that is
// unreadable or not in the map leaves the unit out, as in "100*3.5".
std::optional<CellValue> extraValue(const CellBlockView& vouchers, int row, ExtraColumnKind kind,
                                    const UnitsByAccount& units) {
    if (kind == ExtraColumnKind::ForeignCurrency) {
        for (const VoucherColumn column : {VoucherColumn::ForeignDebit, VoucherColumn::ForeignCredit})
            if (holdsFigure(valueAt(vouchers, row, column)))
                return valueAt(vouchers, row, column);
        return std::nullopt;
    }
    if (kind == ExtraColumnKind::Quantity) {
        for (const VoucherColumn column : {VoucherColumn::QuantityDebit, VoucherColumn::QuantityCredit}) {
            if (!holdsFigure(valueAt(vouchers, row, column)))
                continue;
            QString unit;
            if (const auto code =
                    workbook::codeValueFromCell(valueAt(vouchers, row, VoucherColumn::AccountCode)))
                if (const auto found = units.find(*code); found != units.end())
                    unit = found->second;
            return CellValue::text(quantityText(valueAt(vouchers, row, column), unit,
                                                valueAt(vouchers, row, VoucherColumn::UnitPrice)));
        }
    }
    return std::nullopt;
}

}  // namespace

// The range must begin on the first line of a voucher, since each round adds that voucher's whole
// line count to the start. A page's index in layout.pages is also its block's place on the sheet.
VoucherPrintLayout layOutVouchers(const CellBlockView& vouchers, const VoucherLineCounts& counts,
                                  const VoucherRows& rows, const PaperStyle& style, const PrintTexts& texts,
                                  const UnitsByAccount* units) {
    VoucherPrintLayout layout;
    const int n = style.linesPerBlock;
    const QString unit = unitText(texts.unitName);
    const QString signatories = signatoryLine(texts.signatories);
    int voucherStart = rows.first;
    while (voucherStart <= rows.last) {
        const int count = counts.lineCount(voucherStart);
        // Only counted rows reach here (selectedVoucherRows), so the walk always moves on.
        if (count < 1)
            break;
        const int firstBlock = static_cast<int>(layout.pages.size());
        // Rounds up: with 5 lines a block, 10 lines take 2 pages and 11 take 3.
        const int pageCount = count % n == 0 ? count / n : count / n + 1;
        const ExtraColumnKind kind =
            units != nullptr ? extraColumnKind(vouchers, voucherStart, count) : ExtraColumnKind::None;
        if (kind != ExtraColumnKind::None)
            for (int block = 0; block < (count - 1) / n + 1; ++block)
                layout.extraColumnBlocks.push_back({firstBlock + block, kind});

        const CellValue& date = valueAt(vouchers, voucherStart, VoucherColumn::Date);
        const CellValue& number = valueAt(vouchers, voucherStart, VoucherColumn::VoucherNumber);
        const QString attachments =
            attachmentText(valueAt(vouchers, voucherStart, VoucherColumn::AttachmentCount));
        PrintedTotals running;
        for (int j = 1; j <= count; ++j) {
            const int row = voucherStart + j - 1;
            if (j % n == 1 || n == 1) {
                PrintedPage page;
                // The page is not yet added, so the size is its own 0-based index: the third page
                // of 15-row blocks gets top 30.
                page.top = static_cast<int>(layout.pages.size()) * style.blockHeight;
                page.date = voucherDateText(date);
                page.unit = unit;
                page.number = voucherNumberText(number, j / n + 1, pageCount);
                page.signatories = signatories;
                page.attachments = attachments;
                layout.pages.push_back(std::move(page));
            }
            PrintedPage& page = layout.pages.back();
            PrintedLine line;
            line.row = page.top + (j % n == 0 ? n : j % n) + 5;
            line.summary = valueAt(vouchers, row, VoucherColumn::Summary);
            line.accountName = valueAt(vouchers, row, VoucherColumn::AccountName);
            line.debit = valueAt(vouchers, row, VoucherColumn::Debit);
            line.credit = valueAt(vouchers, row, VoucherColumn::Credit);
            if (units != nullptr)
                line.extra = extraValue(vouchers, row, kind, *units);
            page.lines.push_back(std::move(line));
            if (count > n) {
                running.debit += amountOf(valueAt(vouchers, row, VoucherColumn::Debit));
                running.credit += amountOf(valueAt(vouchers, row, VoucherColumn::Credit));
                if (j == count || count / n > 1)
                    page.totals = running;
            }
        }
        voucherStart += count;
    }
    return layout;
}

QString voucherDateText(const CellValue& date) {
    const std::optional<lanhe::VoucherDay> day = lanhe::voucherDay(date);
    // A value that gives no day prints an empty date and does not stop the layout.
    if (!day)
        return {};
    return QStringLiteral("%1  年  %2  月  %3  日").arg(day->year).arg(day->month).arg(day->day);
}

QString unitText(const QString& unitName) {
    return QStringLiteral("核算单位：  ") + unitName;
}

QString voucherNumberText(const CellValue& number, int page, int pageCount) {
    return QStringLiteral("凭证号： %1 - %2/%3").arg(number.asText()).arg(page).arg(pageCount);
}

// The names are matched to the labels by position alone, so their order must be that of the
// labels.
QString signatoryLine(const std::array<QString, 5>& names) {
    return QStringLiteral("  财务主管：") + nameOrBlanks(names[0]) + QStringLiteral("     记账：") +
           nameOrBlanks(names[1]) + QStringLiteral("     复核：") + nameOrBlanks(names[2]) +
           QStringLiteral("     出纳：") + nameOrBlanks(names[3]) + QStringLiteral("     制单：") +
           nameOrBlanks(names[4]);
}

QString attachmentText(const CellValue& count) {
    return QStringLiteral("附单据数   ") + count.asText() + QStringLiteral("   张 ");
}

QString quantityText(const CellValue& quantity, const QString& unit, const CellValue& unitPrice) {
    return quantity.asText() + unit + QLatin1Char('*') + unitPrice.asText();
}

}  // namespace vouchers
