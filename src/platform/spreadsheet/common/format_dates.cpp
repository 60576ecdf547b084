/*
 * Renders a date serial through the tokens of a parsed date section. momentOf first rounds the
 * serial to the smallest unit the section shows and splits it into calendar and clock parts;
 * renderDateSection then walks the tokens and appends the text of each from that one moment. The
 * helpers choose digits, English names or Chinese names by the token's letter count and the
 * section's flags.
 */
#include "platform/spreadsheet/common/format_dates.h"

#include "platform/spreadsheet/dates.h"

#include <array>
#include <cmath>

namespace spreadsheet::format {
namespace {

constexpr qint64 kSecondsPerDay = 86'400;

constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

QString chineseDigit(int digit) {
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    return digits.mid(digit, 1);
}

// 1..99 the way a date reads in Chinese: 十, 十五, 二十, 三十一.
QString chineseNumber(int value) {
    // Zero takes this path too and gives 〇, as hours and minutes can be 0.
    if (value < 10)
        return chineseDigit(value);
    const QString tens = value / 10 == 1 ? QString() : chineseDigit(value / 10);
    return tens + u'十' + (value % 10 == 0 ? QString() : chineseDigit(value % 10));
}

// Weekdays count from 1 for Sunday, so 4 gives 三.
QString chineseWeekday(int weekday) {
    static const QString names = QStringLiteral("日一二三四五六");
    return names.mid(weekday - 1, 1);
}

// The width is a minimum and longer numbers are not cut: 125 elapsed hours at width 2 stay "125".
QString padded(qint64 value, int width) {
    return QString::number(value).rightJustified(width, u'0');
}

// The parts of a serial once it is rounded to the finest unit the section shows.
struct Moment {
    SerialDate date;
    int weekday = 1;
    // Counted from serial 0 and not from midnight, as elapsed times run past a day.
    qint64 totalSeconds = 0;
    int hour = 0, minute = 0, second = 0;
    qint64 fraction = 0;  // of a second, in units of the section's sub-second digits
};

std::optional<Moment> momentOf(double serial, int subSecondDigits) {
    // Comparing with the limit plus one keeps the times of day on the last date valid.
    if (!std::isfinite(serial) || serial < 0 || serial >= kMaxDateSerial + 1)
        return std::nullopt;
    const qint64 unitsPerSecond = static_cast<qint64>(std::llround(std::pow(10, subSecondDigits)));
    // Rounds once, before splitting, so that a carry reaches every part: 0.99999999 without
    // sub-second digits becomes 86400 seconds, which is day 1 at 00:00:00. Rounding the seconds
    // alone could show 60.
    const qint64 units = std::llround(serial * static_cast<double>(kSecondsPerDay * unitsPerSecond));
    Moment moment;
    moment.totalSeconds = units / unitsPerSecond;
    moment.fraction = units % unitsPerSecond;
    const qint64 days = moment.totalSeconds / kSecondsPerDay;
    // Uses the rounded day and not the original serial, so that date and time agree after a carry.
    const auto date = serialDate(static_cast<double>(days));
    // Checked again because rounding can carry a serial just under the limit into the next day.
    if (!date)
        return std::nullopt;
    moment.date = *date;
    moment.weekday = serialWeekday(static_cast<double>(days));
    const qint64 secondOfDay = moment.totalSeconds % kSecondsPerDay;
    moment.hour = static_cast<int>(secondOfDay / 3600);
    moment.minute = static_cast<int>(secondOfDay / 60 % 60);
    moment.second = static_cast<int>(secondOfDay % 60);
    return moment;
}

// More than two letters pad no further than two, and Chinese numerals are not padded at all.
QString numberPart(const Section& section, int value, int letters) {
    if (section.chineseNumerals)
        return chineseNumber(value);
    return padded(value, letters >= 2 ? 2 : 1);
}

QString yearText(const Section& section, int year, int letters) {
    // 2005 gives "05" for "yy" and "2005" for three letters or more.
    const QString digits = letters <= 2 ? padded(year % 100, 2) : QString::number(year);
    if (!section.chineseNumerals)
        return digits;
    QString text;
    // Years are read digit by digit, 2024 as 二〇二四, unlike months and days, which go through
    // chineseNumber.
    for (const QChar c : digits)
        text += chineseDigit(c.digitValue());
    return text;
}

QString monthText(const Section& section, int month, int letters) {
    if (letters <= 2)
        return numberPart(section, month, letters);
    // For March, three letters give 3月, four give 三月 and five or more give 三; the English forms
    // are Mar, March and M.
    if (section.chineseNames) {
        if (letters == 3)
            return QString::number(month) + u'月';
        return letters == 4 ? chineseNumber(month) + u'月' : chineseNumber(month);
    }
    const QString name = QString::fromLatin1(kMonthNames[static_cast<std::size_t>(month - 1)]);
    if (letters == 3)
        return name.left(3);
    return letters == 4 ? name : name.left(1);
}

QString dayText(const Section& section, const Moment& moment, int letters) {
    // One or two letters mean the day of the month, three or more the weekday.
    if (letters <= 2)
        return numberPart(section, moment.date.day, letters);
    if (section.chineseNames)
        return (letters == 3 ? QStringLiteral("周") : QStringLiteral("星期")) +
               chineseWeekday(moment.weekday);
    const QString name = QString::fromLatin1(kWeekdayNames[static_cast<std::size_t>(moment.weekday - 1)]);
    return letters == 3 ? name.left(3) : name;
}

// Chinese names take precedence over the letters written in the code.
QString amPmText(const Section& section, const Token& token, bool afternoon) {
    if (section.chineseNames)
        return afternoon ? QStringLiteral("下午") : QStringLiteral("上午");
    // "AM/PM" and "A/P" show the half that applies, in the case it is written.
    if (token.text.size() == 5)
        return afternoon ? token.text.mid(3, 2) : token.text.left(2);
    return afternoon ? token.text.mid(2, 1) : token.text.left(1);
}

}  // namespace

std::optional<QString> renderDateSection(const Section& section, double serial) {
    const auto found = momentOf(serial, section.subSecondDigits);
    if (!found)
        return std::nullopt;
    const Moment& moment = *found;
    // On the twelve-hour clock both 0 and 12 show as 12, and 13 shows as 1.
    const int hour = section.twelveHour ? (moment.hour % 12 == 0 ? 12 : moment.hour % 12) : moment.hour;

    QString out;
    for (const Token& token : section.tokens) {
        switch (token.kind) {
            case TokenKind::Year:
                out += yearText(section, moment.date.year, token.count);
                break;
            case TokenKind::Month:
                out += monthText(section, moment.date.month, token.count);
                break;
            case TokenKind::Day:
                out += dayText(section, moment, token.count);
                break;
            case TokenKind::Hour:
                out += numberPart(section, hour, token.count);
                break;
            case TokenKind::Minute:
                out += numberPart(section, moment.minute, token.count);
                break;
            case TokenKind::Second:
                out += numberPart(section, moment.second, token.count);
                break;
            case TokenKind::SubSecond:
                // Pads to the section's digits before cutting to the token's: 50 thousandths are
                // "050", so a token with one digit shows ".0".
                out += u'.' + padded(moment.fraction, section.subSecondDigits).left(token.count);
                break;
            case TokenKind::AmPm:
                // Takes the 24-hour value, since the converted hour no longer tells morning from
                // afternoon.
                out += amPmText(section, token, moment.hour >= 12);
                break;
            case TokenKind::AsianWeekday:
                // "aaa" shows 三 alone, while "aaaa" shows 星期三.
                out +=
                    (token.count >= 4 ? QStringLiteral("星期") : QString()) + chineseWeekday(moment.weekday);
                break;
            case TokenKind::ElapsedHours:
                // Serial 1.5 is 129600 seconds, so "[h]" shows 36 and includes the whole days.
                out += padded(moment.totalSeconds / 3600, token.count);
                break;
            case TokenKind::ElapsedMinutes:
                out += padded(moment.totalSeconds / 60, token.count);
                break;
            case TokenKind::ElapsedSeconds:
                out += padded(moment.totalSeconds, token.count);
                break;
            case TokenKind::Skip:
                // One space stands for the blank, whatever the width of the character in the
                // token.
                out += u' ';
                break;
            default:  // literals and fill characters
                out += token.text;
                break;
        }
    }
    return out;
}

}  // namespace spreadsheet::format
