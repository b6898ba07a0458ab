/*
 * Checks the texts made from a date or from the clock: the GMT form with its weekday, the short
 * and long dates, the twelve-hour time, and the stamp that joins time and date. Dates are built
 * from fixed parts, so the results do not depend on the day of the run. The stamp takes no date
 * and reads the installed clock instead, which is why its test sets one first.
 */
#include "util/date_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/clock.h"
#include "framework/date.h"

namespace {

using CommonModule::dayName;
using CommonModule::formatGMTDate;
using CommonModule::monthAbbreviation;

TEST(DateTexts, TheFixedFormsOfOneMoment) {
    const fw::Date date = fw::Date::fromParts(2014, 1, 5, 21, 7, 3);
    EXPECT_EQ(formatGMTDate(date), "Sunday, 05 Jan 2014 21:07:03 GMT");
    EXPECT_EQ(formatGMTDate(fw::Date::fromParts(2014, 1, 5, 9, 7, 3)),
              "Sunday, 05 Jan 2014 09:07:03 GMT");
    EXPECT_EQ(Module1::shortDateText(&date), "5Jan2014");
    EXPECT_EQ(Module1::longDateText(&date), "5 January 2014");
    EXPECT_EQ(Module1::longTimeText(&date), "9:07:03pm");
}

TEST(DateTexts, DayAndYearPatterns) {
    // The short and long dates take four digits of the year: 12345 gives 2345 and 999 gives 0999.
    // The GMT form writes the year as it is and pads the day instead, 7 as 07.
    const struct {
        int year, month, day;
        std::string shortText, longText, gmtDatePart;
    } cases[] = {
        {2013, 12, 25, "25Dec2013", "25 December 2013", ", 25 Dec 2013 "},
        {2014, 3, 7, "7Mar2014", "7 March 2014", ", 07 Mar 2014 "},
        {12345, 6, 1, "1Jun2345", "1 June 2345", ", 01 Jun 12345 "},
        {999, 6, 1, "1Jun0999", "1 June 0999", ", 01 Jun 999 "},
    };
    for (const auto& c : cases) {
        const fw::Date date = fw::Date::fromParts(c.year, c.month, c.day, 12, 0, 0);
        EXPECT_EQ(Module1::shortDateText(&date), c.shortText);
        EXPECT_EQ(Module1::longDateText(&date), c.longText);
        EXPECT_NE(formatGMTDate(date).find(c.gmtDatePart), std::string::npos) << formatGMTDate(date);
    }
}

TEST(DateTexts, NoDateGivesTheEmptyText) {
    EXPECT_EQ(Module1::shortDateText(nullptr), "");
    EXPECT_EQ(Module1::longDateText(nullptr), "");
    EXPECT_EQ(Module1::longTimeText(nullptr), "");
}

TEST(DateTexts, NamesOutsideTheirRangeAreEmpty) {
    EXPECT_EQ(dayName(1), "Sunday");
    EXPECT_EQ(dayName(2), "Monday");
    EXPECT_EQ(dayName(7), "Saturday");
    for (int n : {0, 9, -1}) EXPECT_EQ(dayName(n), "") << n;
    EXPECT_EQ(monthAbbreviation(1), "Jan");
    EXPECT_EQ(monthAbbreviation(12), "Dec");
    for (int n : {0, 13}) EXPECT_EQ(monthAbbreviation(n), "") << n;
}

TEST(DateTexts, ClockFieldsAreWrittenInTheDatesOwnZone) {
    // The zone is 5 hours 30 minutes ahead, 19800 seconds. The hour stays 09; a shift to GMT would
    // give 03:37:03.
    fw::TestClock clock(0, 5 * 3600 + 1800);
    fw::ScopedClock installed(clock);
    const fw::Date date = fw::Date::fromParts(2014, 1, 5, 9, 7, 3);
    EXPECT_EQ(formatGMTDate(date), "Sunday, 05 Jan 2014 09:07:03 GMT");
}

TEST(DateTexts, TimeDateStampHasNoBlankInItsTimePart) {
    fw::TestClock clock(fw::Date::fromParts(2014, 1, 5, 21, 7, 3).totalSeconds());
    fw::ScopedClock installed(clock);
    EXPECT_EQ(Module1::timeDateStamp(), "9:07:03pm Jan 5, 2014");
    // The first hour of the day is written as 12 with am, not as 0.
    clock.setTotalSeconds(fw::Date::fromParts(2014, 1, 5, 0, 30, 0).totalSeconds());
    EXPECT_EQ(Module1::timeDateStamp(), "12:30:00am Jan 5, 2014");
}

}  // namespace
