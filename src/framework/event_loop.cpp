#include "framework/event_loop.h"

#include <memory>
#include <vector>

namespace fw {
namespace {

std::shared_ptr<const std::function<void()>> installedHandler;
// Yields running now, and the handlers replaced meanwhile: an event a
// handler processes may install another, so the one running is kept alive
// until the outermost yield returns. No reference is taken per yield, which
// long loads make hundreds of thousands of.
int runningYields = 0;
std::vector<std::shared_ptr<const std::function<void()>>> replacedWhileRunning;

struct RunningYield {
    RunningYield() { ++runningYields; }
    ~RunningYield() {
        if (--runningYields == 0) replacedWhileRunning.clear();
    }
    RunningYield(const RunningYield&) = delete;
    RunningYield& operator=(const RunningYield&) = delete;
};

}  // namespace

void yield_detail::callHandler() {
    const std::function<void()>* handler = installedHandler.get();
    if (handler == nullptr) return;
    const RunningYield running;
    (*handler)();
}

void skipYields(int count) {
    yield_detail::skippedYields = count > 0 ? count : 0;
}

std::function<void()> setYieldHandler(std::function<void()> handler) {
    yield_detail::skippedYields = 0;
    auto previous = std::move(installedHandler);
    installedHandler =
        handler ? std::make_shared<const std::function<void()>>(std::move(handler)) : nullptr;
    if (!previous) return {};
    std::function<void()> copy = *previous;
    if (runningYields > 0) replacedWhileRunning.push_back(std::move(previous));
    return copy;
}

}  // namespace fw
