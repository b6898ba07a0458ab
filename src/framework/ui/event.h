// A control's or window's event in the framework's style: one handler, bound
// by the window that holds the control, called inside the catch-all helper
// under the handler's label. An unbound event returns the default result
// (false for the events that answer whether they handled something).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "framework/ui/handler_guard.h"

namespace fw::ui {

template <class Signature>
class Event;

template <class R, class... Args>
class Event<R(Args...)> {
public:
    using Handler = std::function<R(Args...)>;

    void bind(std::string label, Handler handler) {
        label_ = std::move(label);
        handler_ = std::move(handler);
    }
    void unbind() { handler_ = nullptr; }
    bool isBound() const { return static_cast<bool>(handler_); }
    const std::string& label() const { return label_; }

    // Runs the handler. A copy is called: the handler may rebind the event or
    // destroy the control that holds it.
    R operator()(Args... args) const {
        if (!handler_) return R();
        const Handler handler = handler_;
        return runHandler(label_, [&]() -> R { return handler(args...); });
    }

private:
    std::string label_;
    Handler handler_;
};

}  // namespace fw::ui
