#include "framework/event_loop.h"

#include <memory>

namespace fw {
namespace {

// Shared so that a handler replaced while it runs (an event it processes may
// install another) stays alive until it returns.
std::shared_ptr<const std::function<void()>> installedHandler;

}  // namespace

void yieldToEventLoop() {
    const auto handler = installedHandler;
    if (handler)
        (*handler)();
}

std::function<void()> setYieldHandler(std::function<void()> handler) {
    const auto previous = std::move(installedHandler);
    installedHandler =
        handler ? std::make_shared<const std::function<void()>>(std::move(handler)) : nullptr;
    return previous ? *previous : std::function<void()>();
}

}  // namespace fw
