/*
 * Serves one prepared reply, well formed or deliberately awkward, to a limited number of
 * connections and counts how each ended. The static makers fill a Reply, the constructor starts
 * serve() on a thread, and serve() gives each connection its own thread running answer(). That
 * method reads the request, then sends the reply piece by piece, checking between pieces for a
 * departed client, the stop flag and the connection's deadline. The counters are atomic and the
 * request list has a mutex, so a test may read them while replies are still running.
 */
#include "support/paced_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <zlib.h>

#include "support/http_wire.h"

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// 16384 bytes, written as "4000" in a chunk's size line.
constexpr size_t kChunkBytes = 16 * 1024;

std::string statusLine(int status) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
}

std::string chunkedHead(int status) {
    return statusLine(status) +
           "Content-Type: application/octet-stream\r\nTransfer-Encoding: chunked\r\n"
           "Connection: close\r\n\r\n";
}

// The length is the caller's claim and is not checked against the body, which is what lets
// CutShort announce more than it sends.
std::string lengthHead(int status, size_t length) {
    return statusLine(status) +
           "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(length) +
           "\r\nConnection: close\r\n\r\n";
}

// The length is that of the compressed bytes, as Content-Length counts what travels on the wire.
std::string gzipHead(int status, size_t length) {
    return statusLine(status) +
           "Content-Type: application/octet-stream\r\nContent-Encoding: gzip\r\n"
           "Content-Length: " +
           std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

// One gzip stream of inflated zero bytes, deflated a piece at a time so that
// the zeros are never held whole.
std::string gzipOfZeros(size_t inflated) {
    // Zeroed so that zlib uses its own allocator. In the call below, 15 is the largest window and
    // the added 16 asks for a gzip header and trailer instead of zlib's.
    z_stream z{};
    // Runs of one byte: the RLE strategy deflates them as tightly, and fast.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_RLE) != Z_OK)
        throw std::runtime_error("paced test server: no deflate");
    std::string zeros(1 << 20, '\0');
    std::string out;
    char room[64 * 1024];
    size_t left = inflated;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // 2.5 MiB is fed as 1, 1 and 0.5 MiB from the same buffer; the third piece leaves nothing
        // over and so goes in with Z_FINISH. A size of 0 finishes at once with an empty stream.
        const size_t piece = std::min(left, zeros.size());
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(piece);
        left -= piece;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means that more may be pending, so deflate runs again before new
        // input is given. That extra call may find nothing to do and return Z_BUF_ERROR, which is
        // harmless; only Z_STREAM_ERROR counts as a failure.
        do {
            z.next_out = reinterpret_cast<Bytef*>(room);
            z.avail_out = sizeof room;
            status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) throw std::runtime_error("paced test server: deflate");
            out.append(room, sizeof room - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

std::string chunk(const std::string& piece) {
    char size[24];
    // The size is in hexadecimal and leaves out the line ends. An empty piece would give
    // "0\r\n\r\n", which ends the body, so callers pass at least one byte.
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    return size + piece + "\r\n";
}

}  // namespace

PacedHttpServer::Reply PacedHttpServer::chunked(std::string body, int status, bool lastChunk) {
    Reply reply;
    reply.kind = Reply::Kind::Chunked;
    reply.status = status;
    reply.body = std::move(body);
    reply.lastChunk = lastChunk;
    return reply;
}

PacedHttpServer::Reply PacedHttpServer::endless() {
    Reply reply;
    reply.kind = Reply::Kind::Endless;
    return reply;
}

PacedHttpServer::Reply PacedHttpServer::trickle(size_t bytes, int intervalMs) {
    Reply reply;
    reply.kind = Reply::Kind::Trickle;
    // The body is made in full here, so its size also serves as the Content-Length.
    reply.body = std::string(bytes, 'x');
    reply.intervalMs = intervalMs;
    return reply;
}

PacedHttpServer::Reply PacedHttpServer::cutShort(std::string body, size_t announced) {
    Reply reply;
    reply.kind = Reply::Kind::CutShort;
    reply.body = std::move(body);
    reply.announced = announced;
    return reply;
}

PacedHttpServer::Reply PacedHttpServer::chunkedAsIs(std::string wire) {
    Reply reply;
    reply.kind = Reply::Kind::ChunkedAsIs;
    reply.body = std::move(wire);
    return reply;
}

PacedHttpServer::Reply PacedHttpServer::gzipBomb(size_t inflated) {
    Reply reply;
    reply.kind = Reply::Kind::GzipBomb;
    // Compressed on the caller's thread before any server exists, so the work does not eat into a
    // connection's time limit.
    reply.body = gzipOfZeros(inflated);
    return reply;
}

// Throws when no port can be had, so a constructed server is always listening. The port is read
// back before the thread starts.
PacedHttpServer::PacedHttpServer(Reply reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("paced test server: cannot listen");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

// serve() joins the client threads before it returns, so this one join waits for them all and the
// listener is closed when nobody uses it any more.
PacedHttpServer::~PacedHttpServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string PacedHttpServer::url(const std::string& path) const {
    return "http://" + address(path);
}

std::string PacedHttpServer::address(const std::string& path) const {
    return "127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> PacedHttpServer::requests() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void PacedHttpServer::serve() {
    int accepted = 0;
    // After the eighth connection the loop ends, and later clients are no longer accepted. The
    // short poll keeps stop_ noticed while nobody connects.
    while (!stop_ && accepted < kMaxConnections) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ++accepted;
        clients_.emplace_back([this, client] {
            answer(client);
            ::close(client);
        });
    }
    for (std::thread& t : clients_)
        t.join();
}

namespace {

// Stopped means that the deadline passed or the server is shutting down, while the client was
// still connected.
enum class Outcome { Sent, ClientGone, Stopped };

}  // namespace

// Waits up to waitMs; false when the client closed its end meanwhile.
bool PacedHttpServer::clientStillThere(int client, int waitMs) {
    // POLLRDHUP reports a client that has closed its sending side, even if unread bytes remain. A
    // client that only half-closes therefore counts as gone.
    pollfd watch{client, POLLIN | POLLRDHUP, 0};
    if (::poll(&watch, 1, waitMs) <= 0) return true;
    if (watch.revents & (POLLHUP | POLLERR | POLLRDHUP)) return false;
    char scrap[256];
    // Bytes the client sends after its request are read and thrown away, and mean it is still
    // there. A result of 0 is the end of its stream. Such bytes also end the wait early.
    const ssize_t n = ::recv(client, scrap, sizeof scrap, MSG_DONTWAIT);
    return n > 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
}

void PacedHttpServer::answer(int client) {
    // One deadline covers both reading the request and sending the reply.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kConnectionSeconds);
    const auto timeLeft = [&] { return !stop_ && Clock::now() < deadline; };

    std::string request;
    char buffer[4096];
    // The largest value stands for a length not yet known, so reading goes on until the head is
    // complete. A blank line at 100 with a Content-Length of 20 then sets it to 124.
    size_t want = std::string::npos;
    while (timeLeft() && request.size() < want) {
        pollfd readable{client, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<size_t>(n));
        const size_t end = request.find("\r\n\r\n");
        if (end != std::string::npos && want == std::string::npos)
            want = end + 4 + contentLength(request.substr(0, end));
    }
    // A request still incomplete at the deadline or at shutdown is dropped: it is neither recorded
    // nor counted in either total.
    if (request.size() < want) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request.substr(0, request.find("\r\n\r\n")));
    }

    // Writes bytes whole unless the client goes or the time is up.
    const auto send = [&](const std::string& bytes, bool body) {
        size_t done = 0;
        while (done < bytes.size()) {
            if (!timeLeft()) return Outcome::Stopped;
            pollfd watch{client, POLLOUT | POLLIN | POLLRDHUP, 0};
            if (::poll(&watch, 1, 50) <= 0) continue;
            // Readable may mean either data or a close, so clientStillThere() decides, with no
            // wait. Without this a client that left would be noticed only once a send failed.
            if ((watch.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR)) &&
                !clientStillThere(client, 0))
                return Outcome::ClientGone;
            if (!(watch.revents & POLLOUT)) continue;
            // May take only part of the bytes, hence the running offset. MSG_NOSIGNAL turns a
            // write to a closed connection into an error instead of a SIGPIPE that would kill the
            // test program.
            const ssize_t n =
                ::send(client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
                return Outcome::ClientGone;
            }
            done += static_cast<size_t>(n);
            // Counted as it goes, so a reply broken off midway still shows what was written. Chunk
            // size lines and line ends are included.
            if (body) bodyBytesSent_ += n;
        }
        return Outcome::Sent;
    };
    // Stopped is counted with Sent, so servedToTheEnd() also covers replies cut by the deadline or
    // the destructor.
    const auto finish = [&](Outcome outcome) {
        if (outcome == Outcome::ClientGone)
            ++closedByClient_;
        else
            ++servedToTheEnd_;
    };

    const Reply& reply = reply_;
    switch (reply.kind) {
        case Reply::Kind::Chunked: {
            Outcome outcome = send(chunkedHead(reply.status), false);
            // A body of 40000 bytes goes out as chunks of 16384, 16384 and 7232. The loop stops at
            // the first piece that is not fully sent.
            for (size_t at = 0; outcome == Outcome::Sent && at < reply.body.size();
                 at += kChunkBytes)
                outcome = send(chunk(reply.body.substr(at, kChunkBytes)), true);
            if (outcome == Outcome::Sent && reply.lastChunk) outcome = send("0\r\n\r\n", false);
            // Closing the sending side shows the client an end of stream where the last chunk
            // should have been.
            if (!reply.lastChunk) ::shutdown(client, SHUT_WR);
            finish(outcome);
            break;
        }
        case Reply::Kind::Endless: {
            const std::string piece = chunk(std::string(kChunkBytes, 'x'));
            Outcome outcome = send(chunkedHead(reply.status), false);
            // The bound uses the total over all connections, framing included. Each chunk is 16392
            // bytes on the wire, so a lone connection gets 4095 of them before 64 MiB is passed; a
            // later connection gets only what is left.
            while (outcome == Outcome::Sent && bodyBytesSent_ < kEndlessLimitBytes)
                outcome = send(piece, true);
            finish(outcome);
            break;
        }
        case Reply::Kind::Trickle: {
            Outcome outcome = send(lengthHead(reply.status, reply.body.size()), false);
            for (size_t at = 0; outcome == Outcome::Sent && at < reply.body.size(); ++at) {
                // The pause is spent watching the client, so a close is noticed during it and not
                // after. Time is checked next, since a long interval may have used up the
                // deadline.
                if (!clientStillThere(client, reply.intervalMs))
                    outcome = Outcome::ClientGone;
                else if (!timeLeft())
                    outcome = Outcome::Stopped;
                else
                    outcome = send(reply.body.substr(at, 1), true);
            }
            finish(outcome);
            break;
        }
        case Reply::Kind::CutShort: {
            // Only the head carries the announced length; the body goes out as given, and closing
            // the sending side then leaves the client short of the rest.
            Outcome outcome = send(lengthHead(reply.status, reply.announced), false);
            if (outcome == Outcome::Sent) outcome = send(reply.body, true);
            ::shutdown(client, SHUT_WR);
            finish(outcome);
            break;
        }
        case Reply::Kind::ChunkedAsIs: {
            Outcome outcome = send(chunkedHead(reply.status), false);
            // Sent without chunk(), because the test's bytes already contain their own framing.
            if (outcome == Outcome::Sent) outcome = send(reply.body, true);
            ::shutdown(client, SHUT_WR);
            finish(outcome);
            break;
        }
        case Reply::Kind::GzipBomb: {
            Outcome outcome = send(gzipHead(reply.status, reply.body.size()), false);
            // The body is complete and its length true; only its inflated size is unusual, so no
            // early close is needed.
            if (outcome == Outcome::Sent) outcome = send(reply.body, true);
            finish(outcome);
            break;
        }
    }
}

}  // namespace testsupport
