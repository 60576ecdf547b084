#pragma once
// The report-period selectors of the reports tab as plain data: the row of four year labels that pages
// through the voucher years, the names of the month, quarter and year labels, and which neighbours a
// hovered selector sets back. The window draws the labels from these values and the ReportPeriod.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace lanhe {

// One year label: the year it offers and whether it shows.
struct YearSlot {
    std::int32_t year = 0;
    bool visible = false;
    friend bool operator==(const YearSlot&, const YearSlot&) = default;
};

// The year labels Label26, Label27, Label28 and Label48, from left to right, years rising.
using YearRow = std::array<YearSlot, 4>;
inline constexpr int YearSlotCount = 4;

// The row as the reports tab fills it: at most four consecutive years ending with the last voucher year.
// Years out of order (the first after the last) show the last voucher year alone.
YearRow fillYearRow(std::int32_t firstVoucherYear, std::int32_t lastVoucherYear);

// Pages the row back by four years: the four years before the first one shown, those earlier than the
// first voucher year hidden. Returns false, leaving the row alone, when the first label is hidden or
// already shows the first voucher year (or an earlier one).
bool pageYearRowBack(YearRow& row, std::int32_t firstVoucherYear);
// Pages the row forward by four years, all four shown. Returns false when the last label is hidden or
// already shows the last voucher year (or a later one).
bool pageYearRowForward(YearRow& row, std::int32_t lastVoucherYear);

// The year the row selects after a page: always its last label's.
inline std::int32_t selectedYearAfterPaging(const YearRow& row) {
    return row[YearSlotCount - 1].year;
}

// The paging labels offer themselves only when the vouchers span more years than the row shows.
constexpr bool yearsNeedPaging(std::int32_t firstVoucherYear, std::int32_t lastVoucherYear) {
    return lastVoucherYear - firstVoucherYear > 3;
}

// A year label's caption: three blanks, then the year.
QString yearCaption(std::int32_t year);

// Label names of the selectors.
QString monthLabel(int month);      // Label14 .. Label25
QString quarterLabel(int quarter);  // Label44 .. Label47
const std::array<QString, 4>& yearLabels();
inline const QString PageBackLabel = QStringLiteral("Label65");
inline const QString PageForwardLabel = QStringLiteral("Label66");
// The sixteen month and quarter labels, which hold one selection between them.
QStringList monthAndQuarterLabels();
// Every selector label in the order the panel's background reset visits them: years, months, quarters.
QStringList selectorLabels();

// The month (1-12) or quarter (1-4) a label selects; std::nullopt for any other label.
std::optional<int> monthOfLabel(const QString& label);
std::optional<int> quarterOfLabel(const QString& label);
// 0-3 for the year labels.
std::optional<int> yearSlotOfLabel(const QString& label);

// The selectors that a hover over this one sets back: its neighbours in its row, plus the quarter that
// holds a month, or the three months of a quarter.
QStringList hoverNeighbours(const QString& label);

}  // namespace lanhe
