// The framework's timer: Mode off, single or multiple, a Period in
// milliseconds and an Action. The programs' event loop drives it; a test fires
// it directly with fire() instead of waiting.
#pragma once

#include <functional>
#include <memory>

namespace fw {

class Timer {
public:
    enum class Mode { Off, Single, Multiple };

    Timer();
    explicit Timer(int periodMs, Mode mode = Mode::Off);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    Mode mode() const { return mode_; }
    // Setting a mode other than Off (re)starts the period.
    void setMode(Mode mode);
    int period() const { return periodMs_; }
    void setPeriod(int periodMs);
    void setAction(std::function<void()> action) { action_ = std::move(action); }
    bool enabled() const { return mode_ != Mode::Off; }

    // Runs the Action as an expiry would: a single timer switches itself off
    // first. Does nothing while the mode is off.
    void fire();
    // Restarts the period without changing the mode.
    void reset();

private:
    void applyToDriver();
    struct Driver;
    std::unique_ptr<Driver> driver_;
    std::function<void()> action_;
    Mode mode_ = Mode::Off;
    int periodMs_ = 1000;
};

}  // namespace fw
