#include <QCoreApplication>
#include <QEventLoop>
#include <algorithm>
#include <memory>

#include "framework/clock.h"
#include "framework/event_loop.h"
#include "framework/event_yield.h"

namespace fw {
namespace {

// Loads yield once per element, often every few hundred nanoseconds: the
// clock is read only every stride calls (the others pass over it), the stride growing (up to 16)
// while calls come faster than a tick and back to 1 as soon as a stride of them took the interval,
// so that slow elements still let the windows repaint in time.
class ThrottledYield {
public:
    explicit ThrottledYield(int64_t intervalTicks)
        : interval_(std::max<int64_t>(intervalTicks, 1)) {}

    void operator()() {
        const int64_t now = ticks();
        if (!started_) {
            started_ = true;
            lastCheck_ = now;
            due_ = now + interval_;
        }
        if (now == lastCheck_) {
            stride_ = std::min(stride_ * 2, kMaxStride);
        } else if (now - lastCheck_ >= interval_) {
            stride_ = 1;
        }
        lastCheck_ = now;
        // The calls between two clock readings do not reach the handler.
        skipYields(static_cast<int>(stride_ - 1));
        if (now < due_ || processing_ || QCoreApplication::instance() == nullptr) return;
        processing_ = true;
        struct Done {
            bool& flag;
            ~Done() { flag = false; }
        } done{processing_};
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
        due_ = ticks() + interval_;
    }

private:
    static constexpr int64_t kMaxStride = 16;

    const int64_t interval_;
    int64_t stride_ = 1;
    int64_t lastCheck_ = 0;
    int64_t due_ = 0;
    bool started_ = false;
    bool processing_ = false;
};

}  // namespace

std::function<void()> throttledEventYield(int64_t intervalTicks) {
    auto state = std::make_shared<ThrottledYield>(intervalTicks);
    return [state] { (*state)(); };
}

}  // namespace fw
