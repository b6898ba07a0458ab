// The splash stays at least 180 ticks; under the test clock the wait moves
// the clock, so nothing sleeps.
#include "util/splash_wait.h"

#include <gtest/gtest.h>

#include "util/shell_state.h"
#include "framework/clock.h"

namespace {

class SplashWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedStart_ = App::splashStartTicks;
        // Members are built before SetUp runs, so this already reads the test clock and each test
        // starts with zero ticks elapsed.
        App::splashStartTicks = fw::ticks();
    }
    // The start time is program-wide, so the earlier value is put back.
    void TearDown() override { App::splashStartTicks = savedStart_; }
    fw::TestClock clock;
    fw::ScopedClock installed{clock};

private:
    int64_t savedStart_ = 0;
};

TEST_F(SplashWaitTest, ReturnsAtOnceWhenTheTimeHasPassed) {
    clock.advanceTicks(200);
    const int64_t before = fw::ticks();
    Module1::waitTicksAfter();
    EXPECT_EQ(fw::ticks(), before);
}

TEST_F(SplashWaitTest, WaitsOutTheRestOfTheMinimum) {
    clock.advanceTicks(60);
    // 60 of the 180 ticks have passed, so the wait moves the clock on by the other 120.
    Module1::waitTicksAfter();
    EXPECT_EQ(fw::ticks() - App::splashStartTicks, 180);
}

TEST_F(SplashWaitTest, ExactlyAtTheMinimumDoesNotWait) {
    // The edge case: 180 minus 180 leaves nothing to wait for.
    clock.advanceTicks(180);
    const int64_t before = fw::ticks();
    Module1::waitTicksAfter();
    EXPECT_EQ(fw::ticks(), before);
}

}  // namespace
