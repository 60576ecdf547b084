#pragma once
// The period the reports are computed for: a year and a run of months, either one month or one quarter.
// The period selectors of the reports tab set it; a batch caller that reports on other periods borrows it
// through ScopedReportPeriod, so the selectors and the next report still agree afterwards.

#include <QString>
#include <cstdint>

namespace lanhe {

struct ReportPeriod {
    std::int32_t reportYear = 0;
    // First and last month of the period, 1 to 12; equal in month mode.
    std::int32_t reportStartMonth = 0;
    std::int32_t reportEndMonth = 0;
    // 0 in month mode; 1 to 4 in quarter mode, covering months 3q-2 to 3q.
    std::int16_t reportQuarter = 0;

    friend bool operator==(const ReportPeriod&, const ReportPeriod&) = default;
};

constexpr int firstMonthOfQuarter(int quarter) {
    return 3 * quarter - 2;
}
constexpr int lastMonthOfQuarter(int quarter) {
    return 3 * quarter;
}
constexpr bool isValidMonth(int month) {
    return month >= 1 && month <= 12;
}
constexpr bool isValidQuarter(int quarter) {
    return quarter >= 1 && quarter <= 4;
}

// Month mode: the one month, quarter 0. The month must be 1 to 12.
ReportPeriod monthPeriod(std::int32_t year, int month);
// Quarter mode: months 3q-2 to 3q. The quarter must be 1 to 4.
ReportPeriod quarterPeriod(std::int32_t year, int quarter);

// The shape of a period as the selectors show it: which month label or which quarter label is selected.
// A period that is neither a valid month nor a valid quarter selects nothing.
struct PeriodSelection {
    int month = 0;    // 1-12 in month mode, else 0
    int quarter = 0;  // 1-4 in quarter mode, else 0
};
PeriodSelection selectionOf(const ReportPeriod& period);

// A quarter that begins after the month of the last voucher of the last voucher year cannot be reported on.
// The first quarter, and every quarter of another year, is always open.
bool isQuarterOpen(const ReportPeriod& current, int quarter, std::int32_t lastVoucherYear,
                   std::int32_t lastVoucherMonth);
// What the user is told when a quarter is refused.
QString quarterRefusedMessage();

// The choices the selectors make: a month or quarter keeps the year; a year keeps the month or quarter.
void chooseMonth(ReportPeriod& period, int month);
void chooseQuarter(ReportPeriod& period, int quarter);
void chooseYear(ReportPeriod& period, std::int32_t year);

// Lends the shared period to a batch that reports on periods of its own, and puts the user's period back
// however the batch ends.
class ScopedReportPeriod {
  public:
    explicit ScopedReportPeriod(ReportPeriod& shared);
    ScopedReportPeriod(ReportPeriod& shared, const ReportPeriod& temporary);
    ~ScopedReportPeriod();
    ScopedReportPeriod(const ScopedReportPeriod&) = delete;
    ScopedReportPeriod& operator=(const ScopedReportPeriod&) = delete;

    // Sets the period the next report of the batch is computed for.
    void set(const ReportPeriod& period) { shared_ = period; }
    const ReportPeriod& saved() const { return saved_; }

  private:
    ReportPeriod& shared_;
    ReportPeriod saved_;
};

}  // namespace lanhe
