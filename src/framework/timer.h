// The framework's timer: Mode off, single or multiple, a Period in
// milliseconds and an Action. The programs' event loop drives it; a test fires
// it directly with fire() instead of waiting. The Action runs inside the
// catch-all helper of the window layer: a failure is reported under the
// timer's label and never crosses the event loop.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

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
    // label: what a failing action is reported under; a window binds its
    // timers as "Class.<Timer>_Action".
    void setAction(std::function<void()> action, std::string label = "Timer.Action") {
        action_ = std::move(action);
        label_ = std::move(label);
    }
    const std::string& label() const { return label_; }
    bool enabled() const { return mode_ != Mode::Off; }

    // Runs the Action as an expiry would, guarded the same way: a single
    // timer switches itself off first. Does nothing while the mode is off.
    void fire();
    // Restarts the period without changing the mode.
    void reset();

private:
    void applyToDriver();
    struct Driver;
    std::unique_ptr<Driver> driver_;
    std::function<void()> action_;
    std::string label_ = "Timer.Action";
    Mode mode_ = Mode::Off;
    int periodMs_ = 1000;
};

}  // namespace fw
