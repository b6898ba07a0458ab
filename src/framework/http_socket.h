// The HTTP and HTTPS client socket of the framework, over Qt Network: form
// posts and gets that run asynchronously and report through four events, as
// the framework's socket did:
//   Connected()                              the request went out
//   HeadersReceived(headers, status)         the reply's status and headers
//   PageReceived(url, status, headers, body) the whole reply
//   Error(code)                              no reply: the connection failed
// kErrorConnectionLost (102) means only a close after a complete reply, which
// owners may ignore; Qt's client ends every request with its reply, so it is
// never reported here. A refused connection and a connection dropped before
// its reply was whole are errors of their own, so that no owner takes them
// for an ended request: kErrorConnectionDropped before the reply's status,
// kErrorBodyCutShort after it (a body shorter than its Content-Length,
// chunks without their last one, or a success in chunks that holds no byte,
// which is what chunks broken at their first size leave), never a page.
// An HTTP status of 4xx or 5xx is a reply (PageReceived), not an Error.
//
// Dropping a request (Close, a new request, the body cap) aborts its
// transfer and closes its connection: nothing of a dropped body is read on.
//
// A secure socket speaks TLS 1.2 or later and checks the server: its
// certificate must chain to a trusted authority (the system's, or one added
// with addCaCertificatesPem) and name the host. A request that fails that
// check ends in Error(kErrorTlsFailed) and sends nothing.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/event.h"

namespace fw {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HTTPSocket {
public:
    // The error codes Error reports, as the framework numbered them.
    static constexpr int kErrorConnectionLost = 102;
    static constexpr int kErrorNameResolution = 103;
    static constexpr int kErrorConnectionRefused = 104;
    static constexpr int kErrorConnectionDropped = 105;
    static constexpr int kErrorTimedOut = 106;
    static constexpr int kErrorTlsFailed = 107;
    static constexpr int kErrorOther = 100;
    static constexpr int kErrorTooLarge = 108;
    // The reply's status came but its body broke off (the connection ended
    // before the length announced or the last chunk): a reply cut short is
    // no page. A time-out after the status is kErrorTimedOut.
    static constexpr int kErrorBodyCutShort = 109;

    // secure: an HTTPS socket (http:// addresses are refused with Error).
    explicit HTTPSocket(bool secure = false);
    ~HTTPSocket();
    HTTPSocket(const HTTPSocket&) = delete;
    HTTPSocket& operator=(const HTTPSocket&) = delete;

    bool Secure() const { return secure_; }
    // The form fields of the next Post, sent as
    // application/x-www-form-urlencoded in this order.
    void setFormData(std::vector<std::pair<std::string, std::string>> fields);
    void setRequestHeader(const std::string& name, const std::string& value);
    // Extra authorities a secure socket trusts (PEM text), for a server with
    // its own certificate (the LAN server, tests).
    void addCaCertificatesPem(const std::string& pem);
    // No reply within this time ends the request with Error(kErrorTimedOut);
    // 0 waits without limit (the owners' timeout timers decide then).
    void setTimeoutMs(int milliseconds);
    // A reply body longer than this ends the request with
    // Error(kErrorTooLarge) as soon as it outgrows it, whatever its framing
    // (with a length, in chunks, without an end); a gzip or deflate body is
    // counted as the bytes it inflates to, as they are made. 0 takes any
    // size.
    void setMaxBodyBytes(long long bytes);

    // Start a request; one at a time: a new one drops the pending one
    // without events.
    void Post(const std::string& url);
    void Get(const std::string& url);
    // Drops the pending request without events.
    void Close();
    bool isBusy() const;
    // Lets a pending request make progress when the caller holds the event
    // loop (the one-second housekeeping calls it); harmless otherwise.
    void Poll();

    fw::ui::Event<void()> Connected;
    fw::ui::Event<void(int code)> Error;
    fw::ui::Event<void(const HttpHeaders& headers, int status)> HeadersReceived;
    fw::ui::Event<void(const std::string& url, int status, const HttpHeaders& headers,
                       const std::string& content)>
        PageReceived;

    struct Impl;

private:
    void start(const std::string& url, bool post);

    bool secure_;
    std::unique_ptr<Impl> impl_;
};

// application/x-www-form-urlencoded: each name and value percent-encoded
// (blanks as "+"), pairs joined by "&".
std::string formEncoded(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace fw
