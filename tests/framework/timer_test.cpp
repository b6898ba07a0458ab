/*
 * Checks when fw::Timer runs its action and how its mode changes around that run. The first tests
 * call fire() by hand with no application object, so every run happens inside the call and can be
 * counted exactly. The DrivenTimerTest cases build a QCoreApplication and pump its event loop
 * instead, so the timer expires by itself. Actions capture the test's locals by reference and may
 * change, replace or destroy the timer that is running them.
 */
#include "framework/timer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Mode = fw::Timer::Mode;

TEST(Timer, FireDoesNothingWhileOff) {
    fw::Timer timer(100);
    int runs = 0;
    timer.setAction([&] { ++runs; });
    timer.fire();
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(timer.enabled());
}

// modeDuringAction starts as Multiple, a value the timer never has here, so the check for Off
// passes only if the action ran and saw the mode already switched.
TEST(Timer, ASingleTimerSwitchesOffBeforeItsAction) {
    fw::Timer timer(100, Mode::Single);
    Mode modeDuringAction = Mode::Multiple;
    int runs = 0;
    timer.setAction([&] {
        modeDuringAction = timer.mode();
        ++runs;
    });
    timer.fire();
    EXPECT_EQ(modeDuringAction, Mode::Off);
    EXPECT_EQ(timer.mode(), Mode::Off);
    timer.fire();
    EXPECT_EQ(runs, 1);
}

// Because the mode goes Off before the action runs, a setMode(Single) made inside it survives.
// Fires 1 and 2 switch the timer on again, fire 3 leaves it Off, and fires 4 and 5 do nothing, so
// runs ends at 3.
TEST(Timer, ASingleActionCanStartItsTimerAgain) {
    fw::Timer timer(100, Mode::Single);
    int runs = 0;
    timer.setAction([&] {
        if (++runs < 3)
            timer.setMode(Mode::Single);
    });
    for (int i = 0; i < 5; ++i)
        timer.fire();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(timer.mode(), Mode::Off);
}

TEST(Timer, AMultipleTimerStaysOnUntilItsActionSwitchesItOff) {
    fw::Timer timer(100, Mode::Multiple);
    int runs = 0;
    timer.setAction([&] {
        if (++runs == 3)
            timer.setMode(Mode::Off);
    });
    for (int i = 0; i < 5; ++i)
        timer.fire();
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(timer.enabled());
}

TEST(Timer, PeriodAndResetKeepTheMode) {
    fw::Timer timer;
    EXPECT_EQ(timer.mode(), Mode::Off);
    EXPECT_EQ(timer.period(), 1000);
    timer.setPeriod(250);
    EXPECT_EQ(timer.mode(), Mode::Off);
    timer.setMode(Mode::Multiple);
    timer.setPeriod(500);
    timer.reset();
    EXPECT_EQ(timer.mode(), Mode::Multiple);
    EXPECT_EQ(timer.period(), 500);
}

TEST(Timer, AnActionMayReplaceItselfOrDestroyItsTimer) {
    auto timer = std::make_unique<fw::Timer>(100, Mode::Multiple);
    int replacementRuns = 0;
    timer->setAction([&] {
        timer->setAction([&] {
            // The counter is reached through this closure after the timer is gone, so the timer
            // must keep a running action alive until it returns.
            timer.reset();
            ++replacementRuns;
        });
    });
    timer->fire();  // replaces the running action
    ASSERT_NE(timer, nullptr);
    timer->fire();  // destroys the timer from inside its action
    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(replacementRuns, 1);
}

// With an application object, expiry comes from Qt's event loop and takes the
// path fire() takes. Zero periods expire at the next pass of the loop, so
// nothing waits on real time.
class DrivenTimerTest : public ::testing::Test {
protected:
    // The limit of 100 passes lets a timer that never expires fail the caller's expectations
    // instead of hanging the test.
    template <class Done>
    void processEventsUntil(Done done) {
        for (int pass = 0; pass < 100 && !done(); ++pass)
            QCoreApplication::processEvents();
    }

    int argc = 1;
    char name[16] = "framework_tests";
    char* argv[2] = {name, nullptr};
    // Declared last because QCoreApplication keeps referring to argc and argv, which must be built
    // before it and outlive it.
    QCoreApplication application{argc, argv};
};

TEST_F(DrivenTimerTest, ExpirySwitchesASingleTimerOffAndRunsTheActionOnce) {
    fw::Timer timer(0, Mode::Single);
    int runs = 0;
    Mode modeDuringAction = Mode::Multiple;
    timer.setAction([&] {
        modeDuringAction = timer.mode();
        ++runs;
    });
    processEventsUntil([&] { return runs > 0; });
    // Extra passes give a wrong second expiry the chance to show up in runs.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(modeDuringAction, Mode::Off);
}

TEST_F(DrivenTimerTest, AMultipleTimerRepeatsAndMayDestroyItselfOnExpiry) {
    auto timer = std::make_unique<fw::Timer>(0, Mode::Multiple);
    int runs = 0;
    timer->setAction([&] {
        if (++runs == 3)
            timer.reset();
    });
    processEventsUntil([&] { return timer == nullptr; });
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    EXPECT_EQ(runs, 3);
}

TEST_F(DrivenTimerTest, SwitchingOffStopsExpiry) {
    fw::Timer timer(0, Mode::Multiple);
    int runs = 0;
    timer.setAction([&] { ++runs; });
    timer.setMode(Mode::Off);
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

}  // namespace
