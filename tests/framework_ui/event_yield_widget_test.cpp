// The programs' yield handler: events are processed during a long loop, but
// at most once per interval however often the loop yields, and never again
// from inside an event it is processing.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "framework/clock.h"
#include "framework/event_loop.h"
#include "framework/event_yield.h"

namespace {

class EventYieldTest : public ::testing::Test {
protected:
    EventYieldTest()
        : clockInForce_(clock_), previous_(fw::setYieldHandler(fw::throttledEventYield(6))) {}
    ~EventYieldTest() override {
        fw::setYieldHandler(previous_);
        // Nothing posted here may reach a later test.
        QCoreApplication::processEvents();
    }

    // A loop of count elements, each yielding once.
    static void loop(int count) {
        for (int i = 0; i < count; ++i)
            fw::yieldToEventLoop();
    }

    fw::TestClock clock_;

private:
    fw::ScopedClock clockInForce_;
    std::function<void()> previous_;
};

TEST_F(EventYieldTest, ProcessesEventsOncePerIntervalNotPerElement) {
    int runs = 0;
    QTimer::singleShot(0, [&] { ++runs; });
    loop(100);
    EXPECT_EQ(runs, 0) << "the interval has not passed";

    clock_.advanceTicks(5);
    loop(100);
    EXPECT_EQ(runs, 0);

    clock_.advanceTicks(1);
    loop(100);
    EXPECT_EQ(runs, 1);

    // The next one waits for the next interval.
    QTimer::singleShot(0, [&] { ++runs; });
    loop(100);
    EXPECT_EQ(runs, 1);
    clock_.advanceTicks(6);
    loop(100);
    EXPECT_EQ(runs, 2);
}

TEST_F(EventYieldTest, AYieldInsideAProcessedEventProcessesNothing) {
    int inner = 0;
    bool innerRanInside = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { ++inner; });
        clock_.advanceTicks(60);
        loop(100);
        innerRanInside = inner != 0;
    });
    clock_.advanceTicks(6);
    loop(100);
    EXPECT_FALSE(innerRanInside);
    for (int interval = 0; interval < 3; ++interval) {
        clock_.advanceTicks(6);
        loop(100);
    }
    EXPECT_EQ(inner, 1) << "processed by a later yield of the outer loop";
}

}  // namespace
