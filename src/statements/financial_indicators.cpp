/*
 * Turns statement totals that have already been read into the cells of column D, and words the
 * captions and the check of the analysis year. The calculation first derives averages, profits and
 * quick assets as exact decimals, then passes each quotient to a collector that rounds it and
 * drops what has no value. An empty optional therefore means two things: as the result of a
 * calculation it leaves the cell out, as an input it writes "--". The functions share nothing but
 * constants, so a calculation depends on its inputs alone.
 */
#include "statements/financial_indicators.h"

#include <QRegularExpression>
#include <cmath>

namespace statements {
namespace {

using numeric::Decimal;

const Decimal Two = Decimal::fromInteger(2);
// The days ratios count a year as 360 days: a receivables turnover of 4 gives 360 / 4 = 90 days in
// D20.
const Decimal DaysOfYear = Decimal::fromInteger(360);
const Decimal One = Decimal::fromInteger(1);

// Callers can't tell a zero divisor from an overflow, and needn't: both leave the cell out. A
// negative divisor is divided as usual, so negative equity gives a negative ratio and not an empty
// cell.
std::optional<Decimal> divide(const Decimal& numerator, const Decimal& denominator) {
    if (denominator.isZero())
        return std::nullopt;
    try {
        return numerator / denominator;
    } catch (const numeric::DecimalOverflow&) {
        // A ratio beyond any amount's range is as meaningless as one over zero.
        return std::nullopt;
    }
}

// Cells come out in the order they were put; nothing sorts them or notices a repeated address, so
// the calls must follow the order of the sheet.
class IndicatorSheetCells {
  public:
    void put(const char* cell, const std::optional<Decimal>& value, int decimals) {
        // Rounding happens only here, on the finished ratio, so D20 and D22 are derived from the
        // unrounded turnover. Ties go to the even digit: at two decimals 0.125 becomes 0.12 and
        // 0.135 becomes 0.14.
        if (value)
            cells_.push_back({QString::fromLatin1(cell), value->roundHalfEven(decimals).toDouble()});
    }
    void put(const char* cell, std::optional<double> value, int decimals) {
        if (!value || !std::isfinite(*value))
            return;
        // The cube root is a double; converting it back gives it the same half-even rounding as
        // the other cells. A value the decimal type can't take is left out.
        if (const std::optional<Decimal> exact = Decimal::fromDouble(*value))
            put(cell, exact, decimals);
    }
    void notApplicable(const char* cell) { cells_.push_back({QString::fromLatin1(cell), NotApplicable}); }
    // Moves the list out, so it must be the last call on the collector.
    std::vector<IndicatorCell> take() { return std::move(cells_); }

  private:
    std::vector<IndicatorCell> cells_;
};

// Hands on a missing ratio as missing; growth from a base of zero then stays out instead of
// appearing as -1.
std::optional<Decimal> minusOne(const std::optional<Decimal>& ratio) {
    if (!ratio)
        return std::nullopt;
    return *ratio - One;
}

// (now / then)^(1/3) - 1; nothing for a zero divisor or a negative ratio, whose cube root the
// spreadsheet's power refuses.
std::optional<double> threeYearGrowth(const Decimal& now, const Decimal& then) {
    const std::optional<Decimal> ratio = divide(now, then);
    // A ratio of exactly zero passes and yields -1, a fall of 100 percent.
    if (!ratio || ratio->sign() < 0)
        return std::nullopt;
    // The yearly rate that compounds to the whole change: 133.1 against 100 is 1.331, whose cube
    // root 1.1 gives 0.1.
    return std::pow(ratio->toDouble(), 1.0 / 3.0) - 1.0;
}

}  // namespace

std::vector<IndicatorCell> computeFinancialIndicators(const IndicatorInputs& in) {
    const IndicatorBalanceSheet& b = in.balance;
    const IndicatorIncomeStatement& i = in.income;
    const Decimal quickAssets = b.currentAssetsEnd - b.prepaymentsEnd - b.inventoriesEnd;
    const Decimal averageReceivables = (b.receivablesEnd + b.receivablesStart) / Two;
    const Decimal averageInventory = (b.inventoriesEnd + b.inventoriesStart) / Two;
    const Decimal averageTotalAssets = (b.totalAssetsEnd + b.totalAssetsStart) / Two;
    const Decimal averageFixedCost = (b.fixedAssetsCostEnd + b.fixedAssetsCostStart) / Two;
    const Decimal averageFixedNet = (b.fixedAssetsNetEnd + b.fixedAssetsNetStart) / Two;
    const Decimal averageEquity = (b.equityStart + b.equityEnd) / Two;
    const Decimal tangibleNetWorth = b.equityEnd - b.intangiblesEnd;
    const Decimal grossProfit = i.revenue - i.costOfSales;
    const Decimal coreProfit = i.revenue - i.costOfSales - i.taxes;
    // Interest is added back because total profit is already net of it: a profit of 90 after
    // interest of 10 gives 100, and D16 shows 100 / 10 = 10.
    const Decimal ebit = i.totalProfit + i.interestExpense;

    IndicatorSheetCells cells;
    // Solvency.
    cells.put("D8", divide(b.currentAssetsEnd, b.currentLiabilitiesEnd), 2);
    cells.put("D9", divide(quickAssets, b.currentLiabilitiesEnd), 2);
    // The "--" marks only an absent statement. A cash flow that is present but meets current
    // liabilities of zero leaves D10 out instead.
    if (in.operatingCashFlow)
        cells.put("D10", divide(*in.operatingCashFlow, b.currentLiabilitiesEnd), 2);
    else
        cells.notApplicable("D10");
    cells.put("D13", divide(b.totalLiabilitiesEnd, b.totalAssetsEnd), 4);
    cells.put("D14", divide(b.totalLiabilitiesEnd, b.equityEnd), 4);
    cells.put("D15", divide(b.totalLiabilitiesEnd, tangibleNetWorth), 4);
    cells.put("D16", divide(ebit, i.interestExpense), 2);
    // Turnover.
    const std::optional<Decimal> receivablesTurnover = divide(i.revenue, averageReceivables);
    cells.put("D19", receivablesTurnover, 2);
    // Without revenue the turnover is a valid 0 and is shown in D19, but as the divisor here it
    // leaves D20 out.
    cells.put("D20", receivablesTurnover ? divide(DaysOfYear, *receivablesTurnover) : std::nullopt, 2);
    const std::optional<Decimal> inventoryTurnover = divide(i.revenue, averageInventory);
    cells.put("D21", inventoryTurnover, 2);
    cells.put("D22", inventoryTurnover ? divide(DaysOfYear, *inventoryTurnover) : std::nullopt, 2);
    cells.put("D23", divide(i.revenue, averageTotalAssets), 2);
    cells.put("D24", divide(i.revenue, averageFixedNet), 2);
    // Profitability.
    cells.put("D28", divide(grossProfit, i.revenue), 4);
    cells.put("D29", divide(coreProfit, i.revenue), 4);
    cells.put("D30", divide(i.netProfit, averageTotalAssets), 4);
    cells.put("D31", divide(i.netProfit, averageEquity), 4);
    // D40 below uses the same quotient less one: equity of 110 against 100 gives 1.1 here and 0.1
    // there.
    cells.put("D32", divide(b.equityEnd, b.equityStart), 2);
    // Growth.
    if (in.priorYearRevenue)
        cells.put("D39", minusOne(divide(i.revenue, *in.priorYearRevenue)), 4);
    else
        cells.notApplicable("D39");
    cells.put("D40", minusOne(divide(b.equityEnd, b.equityStart)), 4);
    cells.put("D41", minusOne(divide(b.totalAssetsEnd, b.totalAssetsStart)), 4);
    cells.put("D42", divide(averageFixedNet, averageFixedCost), 4);
    if (in.profitThreeYearsBefore)
        cells.put("D43", threeYearGrowth(i.totalProfit, *in.profitThreeYearsBefore), 4);
    else
        cells.notApplicable("D43");
    if (in.equityThreeYearsBefore)
        cells.put("D44", threeYearGrowth(b.equityEnd, *in.equityThreeYearsBefore), 4);
    else
        cells.notApplicable("D44");
    return cells.take();
}

QString indicatorUnitCaption(const QString& unitName) {
    return QStringLiteral("核算单位： ") + unitName;
}

// With vouchers up to March 2024, 2023 is captioned as month 12 and 2024 as month 3. A year after
// the last voucher year would get month 3 too, so the year has to pass analysisYearFault first.
QString indicatorPeriodCaption(int year, int lastVoucherYear, int lastVoucherMonth) {
    const QString lead = QStringLiteral("      报表期间： ") + QString::number(year);
    if (year < lastVoucherYear)
        return lead + QStringLiteral(" 年 12 月份");
    return lead + QStringLiteral(" 年 ") + QString::number(lastVoucherMonth) + QStringLiteral(" 月份");
}

int analysisYear(const QString& text) {
    // The match is anchored at the start but not at the end, so trailing text is ignored: "
    // 2024年度" reads as 2024, while "年度2024" gives 0. For "2023.5" lround rounds the half away from
    // zero, to 2024.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?\\d+(\\.\\d*)?)"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0;
    return static_cast<int>(std::lround(match.captured(1).toDouble()));
}

// Both bounds belong to the valid range. The 0 that analysisYear returns for unreadable text is
// refused here as long as the first voucher year is above 0.
QString analysisYearFault(int year, int firstVoucherYear, int lastVoucherYear) {
    if (year > lastVoucherYear || year < firstVoucherYear)
        return QStringLiteral("年度值录入有误");
    return {};
}

}  // namespace statements
