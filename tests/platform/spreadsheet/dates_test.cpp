#include "platform/spreadsheet/dates.h"

#include <gtest/gtest.h>

namespace spreadsheet {
namespace {

TEST(SerialDate, KeepsTheFictitiousLeapDay) {
    const struct {
        double serial;
        SerialDate date;
        int weekday;
    } cases[] = {
        {0, {1900, 1, 0}, 7},         {1, {1900, 1, 1}, 1},         {59, {1900, 2, 28}, 3},
        {60, {1900, 2, 29}, 4},       {61, {1900, 3, 1}, 5},        {45000, {2023, 3, 15}, 4},
        {45000.99, {2023, 3, 15}, 4}, {2958465, {9999, 12, 31}, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serialDate(c.serial), c.date) << c.serial;
        EXPECT_EQ(serialWeekday(c.serial), c.weekday) << c.serial;
    }
    EXPECT_FALSE(serialDate(-1));
    EXPECT_FALSE(serialDate(2958466));
}

TEST(SerialDate, ConvertsToAndFromQDate) {
    const struct {
        double serial;
        QDate date;
    } cases[] = {
        {1, {1900, 1, 1}},      {59, {1900, 2, 28}},   {61, {1900, 3, 1}},
        {45000, {2023, 3, 15}}, {36526, {2000, 1, 1}}, {2958465, {9999, 12, 31}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateFromSerial(c.serial), c.date) << c.serial;
        EXPECT_EQ(serialFromDate(c.date), c.serial) << c.serial;
    }
    // 1900-02-29 and 1900-01-00 exist only in the spreadsheet.
    EXPECT_FALSE(dateFromSerial(60).isValid());
    EXPECT_FALSE(dateFromSerial(0).isValid());
    EXPECT_FALSE(serialFromDate(QDate(1899, 12, 31)));
    EXPECT_FALSE(serialFromDate(QDate()));

    for (QDate day(1900, 1, 1); day < QDate(1901, 1, 1); day = day.addDays(1)) {
        const auto serial = serialFromDate(day);
        ASSERT_TRUE(serial);
        ASSERT_EQ(dateFromSerial(*serial), day);
    }
}

TEST(SerialTime, TheFractionIsTheTimeOfDay) {
    EXPECT_EQ(timeFromSerial(0.5), QTime(12, 0));
    EXPECT_EQ(timeFromSerial(45000.75), QTime(18, 0));
    EXPECT_EQ(timeFromSerial(1.0 / 3), QTime(8, 0));
    EXPECT_EQ(dateTimeFromSerial(45000.25), QDateTime(QDate(2023, 3, 15), QTime(6, 0)));
    // A fraction a hair below midnight rounds into the next day.
    EXPECT_EQ(dateTimeFromSerial(45000.9999999999), QDateTime(QDate(2023, 3, 16), QTime(0, 0)));
    EXPECT_EQ(serialFromTime(QTime(6, 0)), 0.25);
    EXPECT_EQ(serialFromDateTime(QDateTime(QDate(2023, 3, 15), QTime(18, 0))), 45000.75);
    EXPECT_FALSE(serialFromDateTime(QDateTime(QDate(1800, 1, 1), QTime(1, 0))));
    EXPECT_FALSE(dateTimeFromSerial(-0.5).isValid());
}

}  // namespace
}  // namespace spreadsheet
