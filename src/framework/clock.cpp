/*
 * Answers each question about the time through one shared pointer to the clock in force, which
 * starts at the system clock. The free functions load it anew on each call. ScopedClock swaps the
 * pointer and its destructor puts the former one back, so nested guards must end in reverse order
 * and a replacement must outlive its guard.
 */
#include "framework/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace fw {
namespace {

class SystemClock final : public Clock {
public:
    double totalSeconds() const override {
        const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration<double>(sinceUnixEpoch).count() + kUnixToTotalSeconds;
    }

    int64_t microseconds() const override {
        const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(sinceStart).count();
    }

    int64_t utcOffsetAt(double totalSeconds) const override {
        const double unixSeconds = std::floor(totalSeconds - kUnixToTotalSeconds);
        // Beyond any calendar the C library handles (and for NaN) local is UTC.
        if (!(std::fabs(unixSeconds) < 1e15))
            return 0;
        // The range check above keeps this cast defined.
        const auto moment = static_cast<time_t>(unixSeconds);
        struct tm parts;
        if (localtime_r(&moment, &parts) == nullptr)
            return 0;
        return parts.tm_gmtoff;
    }
};

SystemClock systemClock;
// Atomic because worker threads read the time while a test may install a clock.
std::atomic<Clock*> activeClock{&systemClock};

}  // namespace

const Clock& clock() {
    return *activeClock.load();
}
double totalSeconds() {
    return clock().totalSeconds();
}
int64_t microseconds() {
    return clock().microseconds();
}
int64_t ticks() {
    // Multiplied before dividing, so no fraction is lost early: 16667 us gives 1000020 / 1000000 =
    // 1 tick, 16666 us still 0.
    return microseconds() * 60 / 1'000'000;
}

ScopedClock::ScopedClock(Clock& replacement) : previous_(activeClock.exchange(&replacement)) {}
ScopedClock::~ScopedClock() {
    activeClock.store(previous_);
}

TestClock* activeTestClock() {
    return dynamic_cast<TestClock*>(activeClock.load());
}

}  // namespace fw
