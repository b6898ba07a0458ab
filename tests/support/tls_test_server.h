// A TLS server on 127.0.0.1 for the tests of the secure socket and the page
// fetch, with certificates made for the test run: an authority of the test's
// own, a server certificate it signed for 127.0.0.1, and a self-signed one
// nobody trusts. The server runs on a thread of its own (OpenSSL), so that a
// client waiting in the test's event loop is answered.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct TestCertificates {
    std::string authorityPem;   // the test authority's certificate
    std::string serverCertPem;  // signed by the authority, for 127.0.0.1 and localhost
    std::string serverKeyPem;
    std::string strangerCertPem;  // self-signed, for 127.0.0.1 too
    std::string strangerKeyPem;

    // Made once per test program.
    static const TestCertificates& get();
};

class TlsTestServer {
public:
    enum class Versions {
        Tls12OrLater,
        // TLS 1.0 and 1.1 only, at security level 0, as an old server
        // would speak.
        Tls11OrEarlier,
    };
    // Answers each request with what respond gives for it (the whole request
    // as read, up to its blank line).
    using Responder = std::function<std::string(const std::string& request)>;

    // port 0 takes a free one; a fixed one is taken again at once after an
    // earlier run's close.
    TlsTestServer(const std::string& certPem, const std::string& keyPem, Versions versions,
                  Responder respond, int port = 0);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // The requests read after a completed handshake.
    std::vector<std::string> requests() const;
    // Handshakes that were begun, and those that completed.
    int handshakesBegun() const { return begun_; }
    int handshakesCompleted() const { return completed_; }

private:
    void serve();
    void answer(int client);

    void* context_ = nullptr;  // SSL_CTX
    int listener_ = -1;
    int port_ = 0;
    Responder respond_;
    std::atomic<bool> stop_{false};
    std::atomic<int> begun_{0};
    std::atomic<int> completed_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
    std::vector<std::thread> clients_;
};

}  // namespace testsupport
