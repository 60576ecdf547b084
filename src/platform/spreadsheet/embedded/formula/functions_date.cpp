// Building dates and taking them apart, on serial day numbers.

#include <QDate>
#include <cmath>

#include "platform/spreadsheet/dates.h"
#include "platform/spreadsheet/embedded/formula/functions.h"

namespace embedded::formula {
namespace {

// The serial of a day counted from the first of a month; months outside 1..12 and days outside the month
// roll over as DATE does (month 13 is January of the next year, day 0 the last day of the month before).
// Counting on serials keeps the spreadsheet's 29 February 1900.
CellValue serialFromParts(long long year, long long month, long long day) {
    year += static_cast<long long>(std::floor((static_cast<double>(month) - 1) / 12));
    month = ((month - 1) % 12 + 12) % 12 + 1;
    if (year < 1900 || year > 9999)
        return CellValue::error(CellError::Num);
    const auto monthStart =
        spreadsheet::serialFromDate(QDate(static_cast<int>(year), static_cast<int>(month), 1));
    if (!monthStart)
        return CellValue::error(CellError::Num);
    const double serial = *monthStart + static_cast<double>(day) - 1;
    if (serial < 0 || serial > spreadsheet::kMaxDateSerial)
        return CellValue::error(CellError::Num);
    return CellValue::number(serial);
}

// A whole-number argument, small enough that date arithmetic cannot overflow.
OrError<long long> wholeArgument(const Arguments& arguments, int index) {
    const auto number = toNumber(arguments.value(index));
    if (number.error)
        return *number.error;
    if (!(std::fabs(number.value) < 1e9))
        return CellError::Num;
    return static_cast<long long>(std::trunc(number.value));
}

CellValue date(const Arguments& arguments) {
    const auto year = wholeArgument(arguments, 0);
    if (year.error)
        return CellValue::error(*year.error);
    const auto month = wholeArgument(arguments, 1);
    if (month.error)
        return CellValue::error(*month.error);
    const auto day = wholeArgument(arguments, 2);
    if (day.error)
        return CellValue::error(*day.error);
    // Years below 1900 count from 1900, so DATE(24,1,1) is 1924-01-01.
    if (year.value < 0 || year.value >= 10000)
        return CellValue::error(CellError::Num);
    return serialFromParts(year.value < 1900 ? year.value + 1900 : year.value, month.value, day.value);
}

OrError<spreadsheet::SerialDate> dateArgument(const Arguments& arguments, int index) {
    const auto serial = toNumber(arguments.value(index));
    if (serial.error)
        return *serial.error;
    const auto civil = spreadsheet::serialDate(serial.value);
    if (!civil)
        return CellError::Num;
    return *civil;
}

template <int spreadsheet::SerialDate::*part>
CellValue datePartOf(const Arguments& arguments) {
    const auto civil = dateArgument(arguments, 0);
    if (civil.error)
        return CellValue::error(*civil.error);
    return CellValue::number(civil.value.*part);
}

// EDATE and EOMONTH: months later, keeping the day (cut to the month's end) or at the month's end.
CellValue shiftMonths(const Arguments& arguments, bool toMonthEnd) {
    const auto start = dateArgument(arguments, 0);
    if (start.error)
        return CellValue::error(*start.error);
    const auto months = wholeArgument(arguments, 1);
    if (months.error)
        return CellValue::error(*months.error);
    const long long month = start.value.month + months.value;
    const CellValue nextMonthStart = serialFromParts(start.value.year, month + 1, 1);
    if (nextMonthStart.isError())
        return nextMonthStart;
    const CellValue monthStart = serialFromParts(start.value.year, month, 1);
    if (monthStart.isError())
        return monthStart;
    const double lastDay = nextMonthStart.toNumber() - monthStart.toNumber();
    const double day = toMonthEnd ? lastDay : std::min<double>(start.value.day, lastDay);
    return CellValue::number(monthStart.toNumber() + day - 1);
}

CellValue today(const Arguments&) {
    const auto serial = spreadsheet::serialFromDate(QDate::currentDate());
    if (!serial)
        return CellValue::error(CellError::Num);
    return CellValue::number(*serial);
}

const FunctionInfo kDateFunctions[] = {
    {"DATE", 3, 3, date},
    {"YEAR", 1, 1, datePartOf<&spreadsheet::SerialDate::year>},
    {"MONTH", 1, 1, datePartOf<&spreadsheet::SerialDate::month>},
    {"DAY", 1, 1, datePartOf<&spreadsheet::SerialDate::day>},
    {"EDATE", 2, 2, [](const Arguments& a) { return shiftMonths(a, false); }},
    {"EOMONTH", 2, 2, [](const Arguments& a) { return shiftMonths(a, true); }},
    {"TODAY", 0, 0, today},
};

}  // namespace

std::span<const FunctionInfo> dateFunctions() {
    return kDateFunctions;
}

}  // namespace embedded::formula
