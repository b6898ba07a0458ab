// A synchronous HTTP or HTTPS GET that lets the event loop run while it
// waits: timers fire and windows redraw, and the caller goes on once the
// reply, an error or the time-out ends the request. The user's input is
// refused meanwhile (framework/input_refusal.h).
#pragma once

#include <string>

namespace fw {

struct HttpGetLimits {
    // The request is abandoned after this long without its end.
    int timeoutMs = 20000;
    // At most this many bytes of the body are kept; the rest is not read.
    size_t maxBodyBytes = 1024 * 1024;
    int maxRedirects = 5;
};

// The body of a GET of url ("http://…" or "https://…"), whatever the status;
// the empty text on any failure or time-out. No request header is added.
std::string httpGetBody(const std::string& url, const HttpGetLimits& limits = {});

}  // namespace fw
