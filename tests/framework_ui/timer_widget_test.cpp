// A timer's Action runs inside the catch-all helper: a failure is reported
// under the timer's label ("Class.<Timer>_Action" for a window's timer) and
// never crosses Qt's event dispatch.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <stdexcept>

#include "framework/timer.h"
#include "framework/ui/handler_guard.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

using Mode = fw::Timer::Mode;

// Lets timer actions throw and checks that each failure reaches the error reporter under the right
// label without leaving the event loop. The fixture swaps in a reporter that collects labels, and
// the tests turn the event loop until their condition holds or call fire() directly.
class PollWindow : public fw::ui::Window {
public:
    PollWindow() : Window("PollWindow") { CX_HANDLE_TIMER(PollTimer); }
    void PollTimer_Action() {
        // Counted before the throw, so failed runs count too and can be matched with the reports.
        ++runs;
        throw std::runtime_error("poll failed");
    }
    fw::Timer PollTimer{0};
    int runs = 0;
};

class TimerGuardTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        // The new reporter captures this fixture, so the former one is kept and put back in
        // TearDown, before the fixture is gone.
        previous_ = fw::ui::setErrorReporter(
            [this](const std::string& label) { reported.push_back(label); });
    }
    void TearDown() override {
        fw::ui::setErrorReporter(previous_);
        WidgetTest::TearDown();
    }
    template <class Done>
    void processEventsUntil(Done done) {
        // The bound makes a timer that never fires fail its test instead of hanging it.
        // processEvents does not wait, which suits the timers' interval of 0.
        for (int pass = 0; pass < 100 && !done(); ++pass)
            QCoreApplication::processEvents();
    }
    std::vector<std::string> reported;

private:
    fw::ui::ErrorReporter previous_;
};

TEST_F(TimerGuardTest, AFailingExpiryIsReportedUnderTheWindowsHandlerLabel) {
    PollWindow window;
    EXPECT_EQ(window.PollTimer.label(), "PollWindow.PollTimer_Action");
    window.PollTimer.setMode(Mode::Multiple);
    EXPECT_NO_THROW(processEventsUntil([&] { return window.runs >= 2; }));
    window.PollTimer.setMode(Mode::Off);
    ASSERT_GE(window.runs, 2) << "the timer goes on after a failure";
    EXPECT_EQ(reported, std::vector<std::string>(window.runs, "PollWindow.PollTimer_Action"));
}

TEST_F(TimerGuardTest, FireIsGuardedAsAnExpiryIs) {
    PollWindow window;
    window.PollTimer.setMode(Mode::Single);
    // No events are processed here, so the single report can only come from this call.
    EXPECT_NO_THROW(window.PollTimer.fire());
    EXPECT_EQ(reported, std::vector<std::string>{"PollWindow.PollTimer_Action"});
}

TEST_F(TimerGuardTest, AnActionSetWithoutALabelIsReportedAsTheTimers) {
    fw::Timer timer(0, Mode::Single);
    // An int is no std::exception, so only a handler that catches everything can stop it.
    timer.setAction([] { throw 7; });
    EXPECT_NO_THROW(processEventsUntil([&] { return !reported.empty(); }));
    EXPECT_EQ(reported, std::vector<std::string>{"Timer.Action"});
    EXPECT_FALSE(timer.enabled());
}

TEST_F(TimerGuardTest, AnActionMayDestroyItsTimerAndStillFail) {
    auto timer = std::make_unique<fw::Timer>(0, Mode::Multiple);
    timer->setAction(
        [&] {
            // The timer is gone before the throw, so its label must outlive it to be reported.
            timer.reset();
            throw std::runtime_error("after the end");
        },
        "Owner.CleanupTimer_Action");
    EXPECT_NO_THROW(processEventsUntil([&] { return timer == nullptr; }));
    EXPECT_EQ(reported, std::vector<std::string>{"Owner.CleanupTimer_Action"});
}

}  // namespace
