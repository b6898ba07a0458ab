// Exceptions never cross Qt's event dispatch: every handler the window layer
// calls runs inside runHandler, which reports a failure under the handler's
// label ("Class.Control_Event") and returns the handler's default result.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace fw::ui {

using ErrorReporter = std::function<void(const std::string& label)>;

// Installs reporter (empty restores the default, fw::messageBox) and returns
// the previous one. The programs install the error box.
ErrorReporter setErrorReporter(ErrorReporter reporter);

// Reports label through the installed reporter. A reporter that fails itself
// is not allowed to escape either: that failure goes to standard error.
void reportHandlerError(const std::string& label) noexcept;

template <class F>
auto runHandler(const std::string& label, F&& body) noexcept -> decltype(body()) {
    using Result = decltype(body());
    try {
        return std::forward<F>(body)();
    } catch (...) {
        reportHandlerError(label);
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
}

}  // namespace fw::ui
