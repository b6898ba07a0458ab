// The framework's date object: a moment with its local date parts, in the
// clock seam's time zone. Texts are English whatever the system locale, so
// that file names and logs read the same everywhere.
#pragma once

#include <cstdint>
#include <string>

namespace fw {

class Date {
public:
    // The current moment.
    Date();
    static Date fromTotalSeconds(double totalSeconds);
    // The same moment with its parts in UTC rather than local time.
    static Date utcFromTotalSeconds(double totalSeconds);
    // A local date and time; out-of-range parts roll over as a calendar does.
    static Date fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0);

    double totalSeconds() const { return totalSeconds_; }
    int year() const { return year_; }
    int month() const { return month_; }  // 1..12
    int day() const { return day_; }
    int hour() const { return hour_; }  // 0..23
    int minute() const { return minute_; }
    int second() const { return second_; }
    int dayOfWeek() const { return dayOfWeek_; }  // 1 = Sunday .. 7 = Saturday

    // "9:07:03 PM": the time with seconds on a 12-hour clock.
    std::string longTime() const;
    // "Jan 5, 2014": the abbreviated date with the month's name.
    std::string abbreviatedDate() const;
    // "9:05 PM": the time without seconds on a 12-hour clock.
    std::string shortTime() const;
    // "3/4/14": month, day and the year's last two digits.
    std::string shortDate() const;

private:
    explicit Date(double totalSeconds) { setFromSeconds(totalSeconds); }
    void setFromSeconds(double totalSeconds);
    void setFromSeconds(double totalSeconds, int64_t utcOffset);
    double totalSeconds_ = 0;
    int year_ = 0, month_ = 0, day_ = 0, hour_ = 0, minute_ = 0, second_ = 0, dayOfWeek_ = 0;
};

}  // namespace fw
