#include "portable/change_lines.h"

#include <cmath>

#include "framework/calendar_math.h"
#include "framework/clock.h"
#include "framework/date.h"

namespace Portable {
namespace {

using fw::floorDiv;
using fw::kSecondsPerDay;
constexpr double kLargestSeconds = fw::kLargestDateSeconds;

// Writes value's one or two digits at at.
char* putNumber(char* at, int value) {
    if (value >= 10) *at++ = static_cast<char>('0' + value / 10 % 10);
    *at++ = static_cast<char>('0' + value % 10);
    return at;
}

// "3/4/14": the month, the day and the year's last two digits, also for
// years before 1.
size_t writeDate(char* text, const fw::Date& date) {
    char* at = putNumber(text, date.month());
    *at++ = '/';
    at = putNumber(at, date.day());
    *at++ = '/';
    const int yy = (date.year() % 100 + 100) % 100;
    *at++ = static_cast<char>('0' + yy / 10);
    *at++ = static_cast<char>('0' + yy % 10);
    return static_cast<size_t>(at - text);
}

// "9:05pm".
char* writeTime(char* at, int hour, int minute) {
    at = putNumber(at, hour % 12 == 0 ? 12 : hour % 12);
    *at++ = ':';
    *at++ = static_cast<char>('0' + minute / 10);
    *at++ = static_cast<char>('0' + minute % 10);
    *at++ = hour < 12 ? 'a' : 'p';
    *at++ = 'm';
    return at;
}

}  // namespace

void ChangeLineWriter::appendTime(std::string& text, double updateTime) {
    const double seconds = std::fabs(updateTime);
    char buffer[40];
    char* at = buffer;
    // The local moment as fw::Date works it out: whole seconds, held within
    // its range, then the clock seam's offset at the moment.
    double whole = std::floor(seconds);
    if (std::isnan(whole)) whole = 0;
    if (whole > kLargestSeconds) whole = kLargestSeconds;
    if (whole < -kLargestSeconds) whole = -kLargestSeconds;
    const int64_t local = static_cast<int64_t>(whole) + fw::clock().utcOffsetAt(seconds);
    const int64_t day = floorDiv(local, kSecondsPerDay);
    const int64_t secondOfDay = local - day * kSecondsPerDay;
    const auto dayStart = static_cast<double>(day * kSecondsPerDay);
    if (std::fabs(dayStart) > kLargestSeconds) {
        // Beyond the range fw::Date holds its UTC parts in: its own parts.
        const fw::Date date = fw::Date::fromTotalSeconds(seconds);
        at = writeTime(at, date.hour(), date.minute());
        *at++ = ' ';
        at += writeDate(at, date);
        text.append(buffer, static_cast<size_t>(at - buffer));
        return;
    }
    if (!haveDay_ || day != day_) {
        // The day's calendar date: that of its first second in UTC.
        dateLength_ = writeDate(date_, fw::Date::utcFromTotalSeconds(dayStart));
        day_ = day;
        haveDay_ = true;
    }
    at = writeTime(at, static_cast<int>(secondOfDay / 3600),
                   static_cast<int>(secondOfDay / 60 % 60));
    *at++ = ' ';
    text.append(buffer, static_cast<size_t>(at - buffer)).append(date_, dateLength_);
}

std::string ChangeLineWriter::line(std::string_view label, std::string_view category,
                                   std::string_view name, double updateTime) {
    std::string text;
    // The time is at most "12:00pm 12/31/99" long.
    text.reserve(label.size() + category.size() + 3 + name.size() + 2 + 24 + 1);
    text.append(label).append(category).append(" / ").append(name).append(" (");
    appendTime(text, updateTime);
    text += ')';
    return text;
}

std::string changeTimeText(double updateTime) {
    std::string text;
    ChangeLineWriter().appendTime(text, updateTime);
    return text;
}

std::string changeLine(std::string_view label, std::string_view category, std::string_view name,
                       double updateTime) {
    return ChangeLineWriter().line(label, category, name, updateTime);
}

}  // namespace Portable
