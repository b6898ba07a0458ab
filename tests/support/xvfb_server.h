// An Xvfb server of the test's own on a display number it picks itself
// (-displayfd), ended with the object. Plain POSIX: a test that talks to the
// display links X11 itself.
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// The Xvfb program, or "" when it is not installed.
std::string findXvfb();

class XvfbServer {
public:
    // screen as Xvfb takes it, "width x height x depth": "1280x800x24".
    XvfbServer(const std::string& program, const std::string& screen);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N", or "" when the server did not start within a few seconds.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace testsupport
