/*
 * Builds, recognises and changes report periods, in which quarter 0 means month mode. Choosing a
 * month or quarter rebuilds the whole value from its year, so the months and the quarter number
 * cannot drift apart. selectionOf goes the other way, and ScopedReportPeriod restores the saved
 * copy on destruction.
 */
#include "session/report_period.h"

#include <cassert>

namespace lanhe {

ReportPeriod monthPeriod(std::int32_t year, int month) {
    assert(isValidMonth(month));
    return {year, month, month, 0};
}

ReportPeriod quarterPeriod(std::int32_t year, int quarter) {
    assert(isValidQuarter(quarter));
    return {year, firstMonthOfQuarter(quarter), lastMonthOfQuarter(quarter),
            static_cast<std::int16_t>(quarter)};
}

PeriodSelection selectionOf(const ReportPeriod& period) {
    if (period.reportQuarter != 0) {
        const int quarter = period.reportQuarter;
        // The months must match the quarter exactly: quarter 2 with months 4 to 6 is selected,
        // with 4 to 5 nothing is.
        if (isValidQuarter(quarter) && period.reportStartMonth == firstMonthOfQuarter(quarter) &&
            period.reportEndMonth == lastMonthOfQuarter(quarter)) {
            return {0, quarter};
        }
        return {};
    }
    if (isValidMonth(period.reportEndMonth) && period.reportStartMonth == period.reportEndMonth) {
        return {period.reportEndMonth, 0};
    }
    return {};
}

bool isQuarterOpen(const ReportPeriod& current, int quarter, std::int32_t lastVoucherYear,
                   std::int32_t lastVoucherMonth) {
    if (quarter <= 1)
        return true;
    if (current.reportYear != lastVoucherYear)
        return true;
    // With a last voucher in month 5, quarter 2 is open because 5 >= 4, and quarter 3 is closed
    // because 5 < 7.
    return lastVoucherMonth >= firstMonthOfQuarter(quarter);
}

QString quarterRefusedMessage() {
    return QStringLiteral("提示：凭证表中尚未发生业务的季度不能选中。");
}

void chooseMonth(ReportPeriod& period, int month) {
    period = monthPeriod(period.reportYear, month);
}

void chooseQuarter(ReportPeriod& period, int quarter) {
    period = quarterPeriod(period.reportYear, quarter);
}

void chooseYear(ReportPeriod& period, std::int32_t year) {
    period.reportYear = year;
}

ScopedReportPeriod::ScopedReportPeriod(ReportPeriod& shared) : shared_(shared), saved_(shared) {}

// saved_ is filled before the body overwrites the shared period, so the destructor puts back the
// earlier one.
ScopedReportPeriod::ScopedReportPeriod(ReportPeriod& shared, const ReportPeriod& temporary)
    : shared_(shared), saved_(shared) {
    shared_ = temporary;
}

ScopedReportPeriod::~ScopedReportPeriod() {
    shared_ = saved_;
}

}  // namespace lanhe
