// A plain HTTP server on 127.0.0.1 whose replies are the awkward ones a
// hostile or broken server sends: a body in chunks with no length, a chunked
// body that never ends, a body trickled one byte at a time, a body shorter
// than its Content-Length, chunks whose framing is broken, and a gzip body
// that inflates to far more than it weighs. It runs on threads of its own,
// so that a client waiting in the test's event loop is served, and it sees
// when the client closes the connection before the reply has ended.
//
// Every loop is bounded: at most kMaxConnections connections are served,
// an endless body stops after kEndlessLimitBytes or kConnectionSeconds, a
// trickle after its bytes or kConnectionSeconds, every other body after its
// bytes or kConnectionSeconds, and the destructor stops whatever still runs.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class PacedHttpServer {
public:
    static constexpr int kMaxConnections = 8;
    static constexpr int kConnectionSeconds = 15;
    static constexpr long long kEndlessLimitBytes = 64LL * 1024 * 1024;

    struct Reply {
        enum class Kind {
            Chunked,
            Endless,
            Trickle,
            CutShort,
            ChunkedAsIs,
            GzipBomb
        } kind = Kind::Chunked;
        int status = 200;
        std::string body;
        // CutShort: the length the headers announce.
        size_t announced = 0;
        // Trickle: the pause before each byte.
        int intervalMs = 0;
        // Chunked: whether the last chunk ends the body.
        bool lastChunk = true;
    };
    // body sent with Transfer-Encoding: chunked, no Content-Length, in
    // chunks of 16 KiB, then the last chunk (or, without lastChunk, the
    // close instead).
    static Reply chunked(std::string body, int status = 200, bool lastChunk = true);
    // Chunks of 16 KiB one after another until the client goes (or a bound).
    static Reply endless();
    // A Content-Length of bytes, sent one byte each intervalMs.
    static Reply trickle(size_t bytes, int intervalMs);
    // A Content-Length of announced, then body (shorter) and the close.
    static Reply cutShort(std::string body, size_t announced);
    // Transfer-Encoding: chunked, then wire as it stands (chunk sizes, data
    // and ends as the test wrote them, broken or not) and the close.
    static Reply chunkedAsIs(std::string wire);
    // Content-Encoding: gzip with its Content-Length: one gzip stream of
    // inflated zero bytes (a thousandth of that on the wire), made at once.
    static Reply gzipBomb(size_t inflated);

    explicit PacedHttpServer(Reply reply);
    ~PacedHttpServer();
    PacedHttpServer(const PacedHttpServer&) = delete;
    PacedHttpServer& operator=(const PacedHttpServer&) = delete;

    // "http://127.0.0.1:<port>" and path; the same without its scheme.
    std::string url(const std::string& path) const;
    std::string address(const std::string& path) const;
    std::string baseUrl() const { return url(""); }

    // The requests read (each up to its blank line), in order.
    std::vector<std::string> requests() const;
    // Body bytes written, over all connections.
    long long bodyBytesSent() const { return bodyBytesSent_; }
    // Connections the client closed while their reply was still being sent.
    int closedByClient() const { return closedByClient_; }
    // Connections whose reply ran to its end or to a bound.
    int servedToTheEnd() const { return servedToTheEnd_; }

private:
    void serve();
    void answer(int client);
    // False once the client has gone (or the server stops).
    bool sendAll(int client, const std::string& bytes);
    bool clientStillThere(int client, int waitMs);

    Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<long long> bodyBytesSent_{0};
    std::atomic<int> closedByClient_{0};
    std::atomic<int> servedToTheEnd_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
    std::vector<std::thread> clients_;
};

}  // namespace testsupport
