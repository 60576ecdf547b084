#include "platform/spreadsheet/dates.h"

#include <cmath>

namespace spreadsheet {
namespace {

constexpr int kFictitiousLeapDay = 60;
constexpr qint64 kMillisecondsPerDay = 86'400'000;

// Before the fictitious leap day serial n is n days after 1899-12-31; from 1900-03-01 on, the extra day
// shifts the origin to 1899-12-30.
const QDate& originBeforeLeapDay() {
    static const QDate origin(1899, 12, 31);
    return origin;
}
const QDate& originAfterLeapDay() {
    static const QDate origin(1899, 12, 30);
    return origin;
}

bool inDateRange(double serial) {
    return std::isfinite(serial) && serial >= 0 && serial < kMaxDateSerial + 1;
}

QDate calendarDay(int days) {
    if (days < 1 || days == kFictitiousLeapDay || days > kMaxDateSerial)
        return {};
    return days < kFictitiousLeapDay ? originBeforeLeapDay().addDays(days)
                                     : originAfterLeapDay().addDays(days);
}

}  // namespace

std::optional<SerialDate> serialDate(double serial) {
    if (!inDateRange(serial))
        return std::nullopt;
    const int days = static_cast<int>(std::floor(serial));
    if (days == 0)
        return SerialDate{1900, 1, 0};
    if (days == kFictitiousLeapDay)
        return SerialDate{1900, 2, 29};
    const QDate date = calendarDay(days);
    return SerialDate{date.year(), date.month(), date.day()};
}

int serialWeekday(double serial) {
    if (!inDateRange(serial))
        return 0;
    const long long days = static_cast<long long>(std::floor(serial));
    return static_cast<int>((days + 6) % 7) + 1;
}

QDate dateFromSerial(double serial) {
    if (!inDateRange(serial))
        return {};
    return calendarDay(static_cast<int>(std::floor(serial)));
}

QTime timeFromSerial(double serial) {
    if (!std::isfinite(serial))
        return {};
    const qint64 milliseconds = std::llround((serial - std::floor(serial)) * kMillisecondsPerDay);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds % kMillisecondsPerDay));
}

QDateTime dateTimeFromSerial(double serial) {
    if (!inDateRange(serial))
        return {};
    const qint64 total = std::llround(serial * kMillisecondsPerDay);
    const QDate date = calendarDay(static_cast<int>(total / kMillisecondsPerDay));
    if (!date.isValid())
        return {};
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(total % kMillisecondsPerDay)));
}

std::optional<double> serialFromDate(const QDate& date) {
    if (!date.isValid())
        return std::nullopt;
    static const QDate firstAfterLeapDay(1900, 3, 1);
    const qint64 days =
        date < firstAfterLeapDay ? originBeforeLeapDay().daysTo(date) : originAfterLeapDay().daysTo(date);
    if (days < 1 || days > kMaxDateSerial)
        return std::nullopt;
    return static_cast<double>(days);
}

double serialFromTime(const QTime& time) {
    if (!time.isValid())
        return 0;
    return static_cast<double>(time.msecsSinceStartOfDay()) / kMillisecondsPerDay;
}

std::optional<double> serialFromDateTime(const QDateTime& dateTime) {
    const auto days = serialFromDate(dateTime.date());
    if (!days)
        return std::nullopt;
    return *days + serialFromTime(dateTime.time());
}

}  // namespace spreadsheet
