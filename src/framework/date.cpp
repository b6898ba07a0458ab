// Calendar arithmetic of our own (proleptic Gregorian, days counted from
// 1970-01-01), so that dates do not depend on the C library's time zone
// handling; only the offset comes from the clock seam.
#include "framework/date.h"

#include <cmath>
#include <cstdio>

#include "framework/calendar_math.h"
#include "framework/clock.h"

namespace fw {
namespace {

constexpr double kLargestSeconds = kLargestDateSeconds;

// Days from 1970-01-01 to the given date (H. Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t year, int month, int day) {
    year -= month <= 2;
    const int64_t era = floorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

CivilDate civilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = floorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

constexpr int64_t kEpochDaysBefore1970 = kUnixToTotalSeconds / kSecondsPerDay;

const char* const kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

Date::Date() {
    setFromSeconds(fw::totalSeconds());
}

Date Date::fromTotalSeconds(double totalSeconds) {
    return Date(totalSeconds);
}

Date Date::fromParts(int year, int month, int day, int hour, int minute, int second) {
    const int64_t monthIndex = int64_t{month} - 1;
    const int64_t yearCarry = floorDiv(monthIndex, 12);
    const int monthInYear = static_cast<int>(monthIndex - yearCarry * 12) + 1;
    const int64_t days =
        daysFromCivil(year + yearCarry, monthInYear, 1) + kEpochDaysBefore1970 + (int64_t{day} - 1);
    const double local = static_cast<double>(days * kSecondsPerDay + int64_t{hour} * 3600 +
                                             int64_t{minute} * 60 + int64_t{second});
    // The offset belongs to the moment in UTC, which the offset itself decides:
    // a second look settles it across a change of daylight saving time.
    const Clock& seam = clock();
    const double guess = local - static_cast<double>(seam.utcOffsetAt(local));
    return Date(local - static_cast<double>(seam.utcOffsetAt(guess)));
}

Date Date::utcFromTotalSeconds(double totalSeconds) {
    Date date(0);
    date.setFromSeconds(totalSeconds, 0);
    return date;
}

void Date::setFromSeconds(double totalSeconds) {
    setFromSeconds(totalSeconds, clock().utcOffsetAt(totalSeconds));
}

void Date::setFromSeconds(double totalSeconds, int64_t utcOffset) {
    totalSeconds_ = totalSeconds;
    double whole = std::floor(totalSeconds);
    if (std::isnan(whole)) whole = 0;
    if (whole > kLargestSeconds) whole = kLargestSeconds;
    if (whole < -kLargestSeconds) whole = -kLargestSeconds;
    const int64_t local = static_cast<int64_t>(whole) + utcOffset;
    const int64_t days = floorDiv(local, kSecondsPerDay);
    const int64_t secondOfDay = local - days * kSecondsPerDay;
    const int64_t unixDays = days - kEpochDaysBefore1970;

    const CivilDate civil = civilFromDays(unixDays);
    year_ = static_cast<int>(civil.year);
    month_ = civil.month;
    day_ = civil.day;
    hour_ = static_cast<int>(secondOfDay / 3600);
    minute_ = static_cast<int>(secondOfDay / 60 % 60);
    second_ = static_cast<int>(secondOfDay % 60);
    // 1970-01-01 was a Thursday: day 4 counting Sunday as 0.
    dayOfWeek_ = static_cast<int>(unixDays + 4 - floorDiv(unixDays + 4, 7) * 7) + 1;
}

std::string Date::longTime() const {
    const int hour12 = hour_ % 12 == 0 ? 12 : hour_ % 12;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", hour12, minute_, second_,
                  hour_ < 12 ? "AM" : "PM");
    return buffer;
}

std::string Date::abbreviatedDate() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s %d, %d", kMonthAbbreviations[month_ - 1], day_, year_);
    return buffer;
}

// The short texts are written by hand: change lists make thousands of them.
std::string Date::shortTime() const {
    const int hour12 = hour_ % 12 == 0 ? 12 : hour_ % 12;
    std::string text = std::to_string(hour12);
    text += ':';
    text += static_cast<char>('0' + minute_ / 10);
    text += static_cast<char>('0' + minute_ % 10);
    text += hour_ < 12 ? " AM" : " PM";
    return text;
}

std::string Date::shortDate() const {
    // The year's last two digits, also for years before 1 (their distance
    // from 0 is what a two-digit year can show).
    const int yy = (year_ % 100 + 100) % 100;
    std::string text = std::to_string(month_);
    text += '/';
    text += std::to_string(day_);
    text += '/';
    text += static_cast<char>('0' + yy / 10);
    text += static_cast<char>('0' + yy % 10);
    return text;
}

}  // namespace fw
