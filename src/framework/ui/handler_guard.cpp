#include "framework/ui/handler_guard.h"

#include <cstdio>

#include "framework/interaction.h"

namespace fw::ui {
namespace {

ErrorReporter& installed() {
    static ErrorReporter reporter;
    return reporter;
}

}  // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter) {
    ErrorReporter previous = std::move(installed());
    installed() = std::move(reporter);
    return previous;
}

void reportHandlerError(const std::string& label) noexcept {
    try {
        // A copy: the reporter may replace itself while its box is up.
        const ErrorReporter reporter = installed();
        if (reporter) {
            reporter(label);
        } else {
            fw::messageBox(label);
        }
    } catch (...) {
        std::fprintf(stderr, "error report failed: %s\n", label.c_str());
    }
}

}  // namespace fw::ui
