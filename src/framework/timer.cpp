// A QTimer drives the timer only when an application object exists as it
// starts: without one (unit tests) there is no event loop to deliver expiry,
// and the timer only keeps its state for fire() to act on.
#include "framework/timer.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <string>

#include "framework/ui/handler_guard.h"

namespace fw {

struct Timer::Driver {
    explicit Driver(Timer* owner) {
        qtimer.setTimerType(Qt::CoarseTimer);
        QObject::connect(&qtimer, &QTimer::timeout, [owner] { owner->fire(); });
    }
    // Qt allows a timer to be destroyed inside its own timeout, which is what
    // an action that deletes its Timer does.
    QTimer qtimer;
};

Timer::Timer() = default;

Timer::Timer(int periodMs, Mode mode) : mode_(mode), periodMs_(periodMs) {
    applyToDriver();
}

Timer::~Timer() = default;

void Timer::setMode(Mode mode) {
    mode_ = mode;
    applyToDriver();
}

void Timer::setPeriod(int periodMs) {
    periodMs_ = periodMs;
    if (enabled()) applyToDriver();
}

void Timer::reset() {
    if (enabled()) applyToDriver();
}

void Timer::fire() {
    if (mode_ == Mode::Off) return;
    if (mode_ == Mode::Single) setMode(Mode::Off);
    // Copies, and nothing of the timer touched after the call: the action may
    // change the timer's action or mode, or destroy the timer.
    const std::function<void()> action = action_;
    if (!action) return;
    const std::string label = label_;
    ui::runHandler(label, action);
}

void Timer::applyToDriver() {
    if (mode_ == Mode::Off) {
        if (driver_) driver_->qtimer.stop();
        return;
    }
    if (!driver_) {
        if (QCoreApplication::instance() == nullptr) return;
        driver_ = std::make_unique<Driver>(this);
    }
    driver_->qtimer.setSingleShot(mode_ == Mode::Single);
    driver_->qtimer.start(std::max(periodMs_, 0));
}

}  // namespace fw
