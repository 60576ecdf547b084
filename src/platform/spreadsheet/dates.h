#pragma once
// Dates in cells: serial days of the 1900 date system, serial 1 = 1900-01-01, the fraction being the time
// of day. The numbering keeps the spreadsheet's fictitious 1900-02-29 as serial 60, so 59 is 1900-02-28 and
// 61 is 1900-03-01; serial 0 reads as "1900-01-00".

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

namespace spreadsheet {

// 9999-12-31, the last day a cell can show as a date.
constexpr int kMaxDateSerial = 2958465;

struct SerialDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const SerialDate&, const SerialDate&) = default;
};

// YEAR, MONTH and DAY of a serial, including 1900-02-29 (60) and 1900-01-00 (0); nullopt below 0 or past
// 9999-12-31.
std::optional<SerialDate> serialDate(double serial);
// WEEKDAY of a serial: 1 = Sunday ... 7 = Saturday (serial 0 is a Saturday as the spreadsheet counts); 0
// outside the range serialDate accepts.
int serialWeekday(double serial);

// The calendar day of a serial; invalid for 0, for the fictitious 60 and out of range.
QDate dateFromSerial(double serial);
// The time of day of the fraction, to the millisecond.
QTime timeFromSerial(double serial);
// Date and time together (local time); a fraction that rounds to midnight moves to the next day.
QDateTime dateTimeFromSerial(double serial);

// nullopt for dates before 1900-01-01 or after 9999-12-31.
std::optional<double> serialFromDate(const QDate& date);
double serialFromTime(const QTime& time);
std::optional<double> serialFromDateTime(const QDateTime& dateTime);

}  // namespace spreadsheet
