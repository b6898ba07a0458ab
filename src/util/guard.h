// The one catch-all error report of the program: a routine runs its body
// inside Guarded(label, body); on any exception it beeps, shows the label in a
// modal box and returns its default result, abandoning the operation.
#pragma once

#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Util {

// An error whose reason the box shows under the label, for refusals the user
// has to understand (the box otherwise shows the label alone).
class UserFacingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ReportChannel { ShowMessage, MsgboxException };

// Reports the exception in flight under label; called from a catch block.
void reportCurrentException(const char* label, ReportChannel channel);

template <class F>
auto guardedThrough(ReportChannel channel, const char* label, F&& body) -> decltype(body()) {
    using Result = decltype(body());
    try {
        return std::forward<F>(body)();
    } catch (...) {
        reportCurrentException(label, channel);
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
}

}  // namespace Util

// Reports through CommonModule::showMessage.
template <class F>
auto Guarded(const char* label, F&& body) -> decltype(body()) {
    return Util::guardedThrough(Util::ReportChannel::ShowMessage, label, std::forward<F>(body));
}

// Reports through Module1::msgboxException, as a few routines do.
template <class F>
auto GuardedWithMsgbox(const char* label, F&& body) -> decltype(body()) {
    return Util::guardedThrough(Util::ReportChannel::MsgboxException, label,
                                std::forward<F>(body));
}
