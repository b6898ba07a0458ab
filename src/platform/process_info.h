// The background-activity request. On macOS the program asked the system's
// process information to let its timers and sockets run on while it was in
// the background, and ended that activity when its token was released.
// Linux does not throttle a hidden program, so here the token only records
// that an activity is running; the start-up code is the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// One running background activity; it ends when the token is destroyed.
class NSProcessInfoToken {
public:
    NSProcessInfoToken(uint64_t options, std::string reason);
    ~NSProcessInfoToken();
    NSProcessInfoToken(const NSProcessInfoToken&) = delete;
    NSProcessInfoToken& operator=(const NSProcessInfoToken&) = delete;

    uint64_t options() const { return options_; }
    const std::string& reason() const { return reason_; }

    // How many activities are running now.
    static int activeCount();

private:
    uint64_t options_;
    std::string reason_;
};

class NSProcessInfo {
public:
    // A new wrapper of the process information.
    static std::shared_ptr<NSProcessInfo> processInfo();

    std::string operatingSystemVersionString() const;
    std::string processName() const;
    int32_t processorCount() const;
    // Begins an activity that lasts as long as the returned token.
    std::shared_ptr<NSProcessInfoToken> beginActivityWithOptions(uint64_t options,
                                                                 const std::string& reason);
};

}  // namespace platform
