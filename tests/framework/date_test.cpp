/*
 * Checks the conversion between seconds since 1904 and calendar parts in both directions, and the
 * texts made from the parts. The fixture installs a fixed clock, so the current moment and the
 * time zone are the test's own and the results do not depend on the machine. Most checks go
 * through partsOf, which gathers the seven parts of a date into one comparable value. Tests that
 * need another zone set the offset on the clock before they make the date.
 */
#include "framework/date.h"

#include <gtest/gtest.h>

#include <limits>

#include "framework/clock.h"

namespace {

// Known moments (UTC), as seconds since 1904-01-01.
constexpr double k2014Jan5At210703 = 3471800823;
// The same day, 74223 seconds (20:37:03) before the moment above.
constexpr double k2014Jan5At003000 = 3471726600;

class DateTest : public ::testing::Test {
protected:
    // The clock is declared before the ScopedClock that refers to it: members are built in this
    // order and destroyed in reverse, so the clock outlives its installation.
    fw::TestClock testClock{k2014Jan5At210703, 0};
    fw::ScopedClock installed{testClock};
};

// The weekday runs from 1 for Sunday to 7 for Saturday. The defaulted comparison covers all seven
// fields, so a single EXPECT_EQ checks a whole date.
struct Parts {
    int year, month, day, hour, minute, second, dayOfWeek;
    bool operator==(const Parts&) const = default;
};

Parts partsOf(const fw::Date& date) {
    return {date.year(),   date.month(),  date.day(),      date.hour(),
            date.minute(), date.second(), date.dayOfWeek()};
}

// Lets a failed comparison print a readable date; without it the test library would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Parts& p) {
    return out << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute
               << ":" << p.second << " weekday " << p.dayOfWeek;
}

TEST_F(DateTest, PartsOfAKnownMoment) {
    const fw::Date now;
    EXPECT_EQ(now.totalSeconds(), k2014Jan5At210703);
    EXPECT_EQ(partsOf(now), (Parts{2014, 1, 5, 21, 7, 3, 1}));  // a Sunday
    EXPECT_EQ(now.longTime(), "9:07:03 PM");
    EXPECT_EQ(now.abbreviatedDate(), "Jan 5, 2014");
}

TEST_F(DateTest, PartsAcrossTheCalendar) {
    struct Case {
        double totalSeconds;
        Parts parts;
    };
    const Case cases[] = {
        {0, {1904, 1, 1, 0, 0, 0, 6}},  // the epoch, a Friday
        {3034670400, {2000, 2, 29, 12, 0, 0, 3}},
        {-121046400, {1900, 3, 1, 0, 0, 0, 5}},  // 1900 has no 29 February
        {-121046400 - 1, {1900, 2, 28, 23, 59, 59, 4}},
        {-60052752000, {1, 1, 1, 0, 0, 0, 2}},
        {255485145599, {9999, 12, 31, 23, 59, 59, 6}},
        {k2014Jan5At210703 + 0.999, {2014, 1, 5, 21, 7, 3, 1}},  // parts of the whole second
        {-0.5, {1903, 12, 31, 23, 59, 59, 5}},
    };
    for (const Case& c : cases) {
        // Parts are taken from the second rounded down, also before the epoch: -0.5 belongs to
        // second -1, which is 23:59:59 on 31 December 1903. Cutting toward zero would give the
        // epoch itself. The fraction stays in totalSeconds.
        const fw::Date date = fw::Date::fromTotalSeconds(c.totalSeconds);
        EXPECT_EQ(partsOf(date), c.parts) << std::fixed << c.totalSeconds;
        EXPECT_EQ(date.totalSeconds(), c.totalSeconds);
    }
}

TEST_F(DateTest, TwelveHourClock) {
    struct Case {
        double totalSeconds;
        const char* longTime;
    };
    // The offsets count from half past midnight: 11.5 hours reach noon, one second less is still
    // AM, and 12.5 hours and 9 seconds reach 13:00:09, shown as 1:00:09 PM.
    const Case cases[] = {
        {k2014Jan5At003000, "12:30:00 AM"},
        {k2014Jan5At003000 + 11.5 * 3600, "12:00:00 PM"},
        {k2014Jan5At003000 + 11.5 * 3600 - 1, "11:59:59 AM"},
        {k2014Jan5At003000 + 12.5 * 3600 + 9, "1:00:09 PM"},
        {k2014Jan5At003000 + 23.5 * 3600 - 1, "11:59:59 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::Date::fromTotalSeconds(c.totalSeconds).longTime(), c.longTime);
    }
}

TEST_F(DateTest, ShortTimesAndDates) {
    struct Case {
        fw::Date date;
        const char* shortTime;
        const char* shortDate;
    };
    // Seconds are dropped and not rounded, so 21:05:59 is 9:05 PM. Month and day carry no leading
    // zero, while the year keeps its last two digits: 2000 gives 00, and 1904 gives 04 just as
    // 2004 would.
    const Case cases[] = {
        {fw::Date::fromParts(2014, 3, 4, 21, 5, 59), "9:05 PM", "3/4/14"},
        {fw::Date::fromParts(2014, 12, 31, 0, 0), "12:00 AM", "12/31/14"},
        {fw::Date::fromParts(2005, 1, 9, 12, 30), "12:30 PM", "1/9/05"},
        {fw::Date::fromParts(2000, 10, 10, 11, 59), "11:59 AM", "10/10/00"},
        {fw::Date::fromParts(1904, 1, 1), "12:00 AM", "1/1/04"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.shortTime(), c.shortTime);
        EXPECT_EQ(c.date.shortDate(), c.shortDate);
    }
}

TEST_F(DateTest, TheClocksTimeZoneMovesTheParts) {
    // The offset is in seconds, positive to the east. Three hours after 21:07:03 is 00:07:03 the
    // next day, so the day and the weekday must move along with the hour.
    testClock.setUtcOffset(3 * 3600);
    const fw::Date east = fw::Date::fromTotalSeconds(k2014Jan5At210703);
    EXPECT_EQ(partsOf(east), (Parts{2014, 1, 6, 0, 7, 3, 2}));
    EXPECT_EQ(east.abbreviatedDate(), "Jan 6, 2014");

    testClock.setUtcOffset(-10 * 3600);
    EXPECT_EQ(partsOf(fw::Date::fromTotalSeconds(k2014Jan5At210703)),
              (Parts{2014, 1, 5, 11, 7, 3, 1}));
}

TEST_F(DateTest, UtcPartsIgnoreTheTimeZone) {
    for (int64_t offset : {0, 3 * 3600, -10 * 3600}) {
        testClock.setUtcOffset(offset);
        EXPECT_EQ(partsOf(fw::Date::utcFromTotalSeconds(k2014Jan5At210703)),
                  (Parts{2014, 1, 5, 21, 7, 3, 1}))
            << offset;
    }
}

TEST_F(DateTest, FromPartsIsLocalTime) {
    EXPECT_EQ(fw::Date::fromParts(2014, 1, 5, 21, 7, 3).totalSeconds(), k2014Jan5At210703);
    // At one hour east, 22:07:03 local is 21:07:03 UTC, so the parts differ by an hour from those
    // above but name the same moment.
    testClock.setUtcOffset(3600);
    const fw::Date date = fw::Date::fromParts(2014, 1, 5, 22, 7, 3);
    EXPECT_EQ(date.totalSeconds(), k2014Jan5At210703);
    EXPECT_EQ(partsOf(date), (Parts{2014, 1, 5, 22, 7, 3, 1}));
}

TEST_F(DateTest, FromPartsRollsOverLikeACalendar) {
    struct Case {
        int year, month, day, hour, minute, second;
        Parts expected;
    };
    // Parts out of range carry into the next larger one, in both directions: month 13 is January
    // of the next year, month 0 is December of the one before, and month -11 is eleven months
    // further back, January 2013. In the last row 31 days' worth of seconds carry from 5 January
    // to 5 February.
    const Case cases[] = {
        {2014, 13, 1, 0, 0, 0, {2015, 1, 1, 0, 0, 0, 5}},
        {2014, 0, 1, 0, 0, 0, {2013, 12, 1, 0, 0, 0, 1}},
        {2014, -11, 1, 0, 0, 0, {2013, 1, 1, 0, 0, 0, 3}},
        {2000, 2, 30, 0, 0, 0, {2000, 3, 1, 0, 0, 0, 4}},
        {1900, 2, 29, 0, 0, 0, {1900, 3, 1, 0, 0, 0, 5}},
        {2014, 1, 0, 0, 0, 0, {2013, 12, 31, 0, 0, 0, 3}},
        {2014, 1, 5, 24, 0, 0, {2014, 1, 6, 0, 0, 0, 2}},
        {2014, 1, 5, 0, -1, 0, {2014, 1, 4, 23, 59, 0, 7}},
        {2014, 1, 5, 0, 0, 86400 * 31, {2014, 2, 5, 0, 0, 0, 4}},
    };
    for (const Case& c : cases) {
        const fw::Date date =
            fw::Date::fromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(partsOf(date), c.expected) << c.year << "-" << c.month << "-" << c.day << " "
                                             << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST_F(DateTest, FromPartsRoundTripsEveryDayOfALeapYearAndFarYears) {
    testClock.setUtcOffset(-5 * 3600);
    for (int day = 1; day <= 366; ++day) {
        // The day is counted from 1 January without regard to the month, so day 60 becomes 29
        // February and day 366 is 31 December. Building the date again from its normalised parts
        // must give the same moment.
        const fw::Date date = fw::Date::fromParts(2024, 1, day, 13, 14, 15);
        const fw::Date again = fw::Date::fromParts(date.year(), date.month(), date.day(),
                                                   date.hour(), date.minute(), date.second());
        ASSERT_EQ(again.totalSeconds(), date.totalSeconds()) << "day " << day;
        ASSERT_EQ(date.year(), 2024) << "day " << day;
    }
    EXPECT_EQ(partsOf(fw::Date::fromParts(2024, 1, 366)), (Parts{2024, 12, 31, 0, 0, 0, 3}));
    EXPECT_EQ(partsOf(fw::Date::fromParts(1, 1, 1)), (Parts{1, 1, 1, 0, 0, 0, 2}));
    EXPECT_EQ(partsOf(fw::Date::fromParts(9999, 12, 31, 23, 59, 59)),
              (Parts{9999, 12, 31, 23, 59, 59, 6}));
    EXPECT_EQ(fw::Date::fromParts(12000, 3, 1).year(), 12000);
}

TEST_F(DateTest, AbbreviatedDatesInEnglish) {
    const char* expected[] = {"Jan 31, 2023", "Feb 28, 2023", "Mar 31, 2023", "Apr 30, 2023",
                              "May 31, 2023", "Jun 30, 2023", "Jul 31, 2023", "Aug 31, 2023",
                              "Sep 30, 2023", "Oct 31, 2023", "Nov 30, 2023", "Dec 31, 2023"};
    // For December the month passed is 13, so the month rolls forward to January and day 0 rolls
    // back to 31 December 2023.
    for (int month = 1; month <= 12; ++month) {
        // Day 0 of the next month is the last of this one.
        EXPECT_EQ(fw::Date::fromParts(2023, month + 1, 0).abbreviatedDate(), expected[month - 1]);
    }
}

TEST_F(DateTest, AbsurdMomentsDoNotBreakTheParts) {
    // Converting such a value straight to an integer is undefined in C++. No particular date is
    // expected for them, just a month that stays within 1 to 12 and a time text that is not empty.
    for (double seconds : {1e300, -1e300, std::numeric_limits<double>::quiet_NaN()}) {
        const fw::Date date = fw::Date::fromTotalSeconds(seconds);
        EXPECT_GE(date.month(), 1);
        EXPECT_LE(date.month(), 12);
        EXPECT_FALSE(date.longTime().empty());
    }
}

}  // namespace
