// The clock seam: every read of the time goes through here, so a test can set
// and advance it. Seconds count from 1904-01-01 00:00:00 UTC, the framework's
// epoch (Unix time + 2082844800); ticks are sixtieths of a second from a
// monotonic clock.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

namespace fw {

inline constexpr int64_t kUnixToTotalSeconds = 2082844800;

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the framework's epoch, with fractions.
    virtual double totalSeconds() const = 0;
    // Monotonic microseconds since an arbitrary start.
    virtual int64_t microseconds() const = 0;
    // Offset of local time from UTC, in seconds, at the given total seconds.
    virtual int64_t utcOffsetAt(double totalSeconds) const = 0;
};

// The clock in force: the system clock unless a test installed another.
const Clock& clock();
double totalSeconds();
int64_t ticks();
int64_t microseconds();

// A clock that moves only when told to. Installing it replaces the system
// clock until the returned guard ends.
class TestClock : public Clock {
public:
    explicit TestClock(double totalSeconds = 3786825600.0 /* 2024-01-01 UTC */,
                       int64_t utcOffsetSeconds = 0)
        : seconds_(totalSeconds), micros_(0), offset_(utcOffsetSeconds) {}
    double totalSeconds() const override { return seconds_; }
    int64_t microseconds() const override { return micros_; }
    int64_t utcOffsetAt(double) const override { return offset_; }

    void setTotalSeconds(double s) { seconds_ = s; }
    void setUtcOffset(int64_t seconds) { offset_ = seconds; }
    // Moves both the date clock and the monotonic clock forward. Rounded, not
    // truncated, so that advancing one tick (16666.67 us) moves ticks() by one.
    void advanceSeconds(double s) {
        seconds_ += s;
        micros_ += std::llround(s * 1e6);
    }
    void advanceTicks(int64_t t) { advanceSeconds(t / 60.0); }

private:
    double seconds_;
    int64_t micros_;
    int64_t offset_;
};

class ScopedClock {
public:
    explicit ScopedClock(Clock& replacement);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

// Returns the active test clock, or nullptr when the system clock is in force.
TestClock* activeTestClock();

}  // namespace fw
