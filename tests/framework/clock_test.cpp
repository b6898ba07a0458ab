/*
 * Checks the time functions against a settable clock: a ScopedClock installs a TestClock for its
 * scope, and the free functions and default-built dates then read that one. Two kinds of time are
 * kept apart here, the date clock, which counts seconds from 1904 and may jump, and the ticks,
 * which only follow the time that is advanced.
 */
#include "framework/clock.h"

#include <gtest/gtest.h>

#include "framework/date.h"

namespace {

TEST(Clock, TestClockReplacesTheSystemClockForItsScope) {
    EXPECT_EQ(fw::activeTestClock(), nullptr);
    fw::TestClock testClock(1000.5);
    {
        fw::ScopedClock installed(testClock);
        EXPECT_EQ(fw::activeTestClock(), &testClock);
        EXPECT_EQ(fw::totalSeconds(), 1000.5);
        testClock.setTotalSeconds(2000);
        EXPECT_EQ(fw::totalSeconds(), 2000);
        fw::TestClock inner(5);
        {
            fw::ScopedClock nested(inner);
            EXPECT_EQ(fw::totalSeconds(), 5);
        }
        // Leaving the inner scope brings back the clock that was installed before it, not the
        // system clock.
        EXPECT_EQ(fw::activeTestClock(), &testClock);
    }
    EXPECT_EQ(fw::activeTestClock(), nullptr);
}

TEST(Clock, SystemClockCountsFromThe1904Epoch) {
    // 2020-01-01 UTC as Unix time, far below any real now.
    EXPECT_GT(fw::totalSeconds(), 1577836800.0 + fw::kUnixToTotalSeconds);
    const int64_t before = fw::microseconds();
    EXPECT_GE(fw::microseconds(), before);
}

TEST(Clock, TicksAreSixtiethsOfTheMonotonicClock) {
    fw::TestClock testClock;
    fw::ScopedClock installed(testClock);
    const int64_t start = fw::ticks();
    testClock.advanceSeconds(1);
    EXPECT_EQ(fw::ticks() - start, 60);
    EXPECT_EQ(fw::totalSeconds(), 3786825600.0 + 1);

    // One tick at a time must move ticks by one each time, not lose them to
    // truncated microseconds.
    for (int i = 1; i <= 120; ++i) {
        testClock.advanceTicks(1);
        ASSERT_EQ(fw::ticks() - start, 60 + i);
    }
    testClock.setTotalSeconds(0);  // the date clock jumps; ticks stay monotonic
    // 60 ticks from the full second and 120 single ones make 180; setting the date clock back to 0
    // takes none of them away.
    EXPECT_EQ(fw::ticks() - start, 180);
}

TEST(Clock, UnixEpochIsTheFrameworkEpochPlusOffset) {
    fw::TestClock testClock(static_cast<double>(fw::kUnixToTotalSeconds));
    fw::ScopedClock installed(testClock);
    const fw::Date unixEpoch;
    EXPECT_EQ(unixEpoch.year(), 1970);
    EXPECT_EQ(unixEpoch.month(), 1);
    EXPECT_EQ(unixEpoch.day(), 1);
    EXPECT_EQ(unixEpoch.hour(), 0);
    // 1904 to 1970 is 66 years with 17 leap days: 24107 days of 86400 seconds.
    EXPECT_EQ(fw::kUnixToTotalSeconds, 2082844800);

    const fw::Date frameworkEpoch = fw::Date::fromTotalSeconds(0);
    EXPECT_EQ(frameworkEpoch.year(), 1904);
    EXPECT_EQ(frameworkEpoch.month(), 1);
    EXPECT_EQ(frameworkEpoch.day(), 1);
}

}  // namespace
